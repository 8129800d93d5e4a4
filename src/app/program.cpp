#include "app/program.h"

#include "host/command-runner.h"
#include "host/connection.h"
#include "input/case-files.h"
#include "report/report-writer.h"
#include "run/driver.h"

namespace trovel {

RunEnd runProgram(Platform& os) {
  Units units(os);
  InterpreterCommandRunner commands(os);
  CaseFiles input(units);
  ReportWriter report(units);
  RunDriver driver(commands, input, report);
  return runToEnd(os, units, [&] { driver.run(); });
}

}  // namespace trovel
