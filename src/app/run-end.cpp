#include "app/run-end.h"

namespace trovel {
namespace {

void writeReport(Platform& os, const Failure& failure) {
  ReportText report;
  composeReport(failure, report);
  (void)writeAll(os, os.standardHandle(StandardStream::Error), report.view());
}

// Runs `step`; a failure it raises is reported and ends the run with status 1.
void runStep(Platform& os, RunEnd& end, const std::function<void()>& step) {
  try {
    step();
  } catch (const Failure& failure) {
    writeReport(os, failure);
    end.status = 1;
    if (!end.failure) end.failure = failure;
  }
}

}  // namespace

RunEnd runToEnd(Platform& os, ConnectionTable& connections, const std::function<void()>& steps) {
  RunEnd end;
  runStep(os, end, steps);
  runStep(os, end, [&] { connections.closeAllUnits(); });
  return end;
}

}  // namespace trovel
