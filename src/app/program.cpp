#include "app/program.h"

#include "host/command-runner.h"
#include "host/connection.h"
#include "input/case-files.h"
#include "report/report-writer.h"
#include "run/driver.h"

namespace trovel {

RunEnd runProgram(Platform& os) {
  ConnectionTable connections(os);
  InterpreterCommandRunner commands(os);
  CaseFiles input(connections);
  ReportWriter report(connections);
  RunDriver driver(commands, input, report);
  return runToEnd(os, connections, [&] { driver.run(); });
}

}  // namespace trovel
