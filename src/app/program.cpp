#include "app/program.h"

#include "host/command-runner.h"
#include "host/connection.h"
#include "host/failure.h"
#include "input/case-files.h"
#include "report/report-writer.h"
#include "run/driver.h"

namespace trovel {

void runProgram(Platform& os) {
  Failures failures(os);
  Units units(os, failures);
  InterpreterCommandRunner commands(os, failures);
  CaseFiles input(units);
  ReportWriter report(units);
  RunDriver(commands, input, report, failures).run();
}

}  // namespace trovel
