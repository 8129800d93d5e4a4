#include "app/program.h"

#include "host/command-runner.h"
#include "host/connection.h"
#include "input/case-files.h"
#include "report/report-writer.h"

namespace trovel {

ProgramRun runProgram(Platform& os) {
  ConnectionTable connections(os);
  InterpreterCommandRunner commands(os);
  CaseFiles input(connections);
  ReportWriter report(connections);
  RunDriver driver(commands, input, report);
  const RunEnd end = runToEnd(os, connections, [&] { driver.run(); });
  return ProgramRun{end, driver.record()};
}

}  // namespace trovel
