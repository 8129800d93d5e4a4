#pragma once
// The run: one fixed sequence of steps from the first Notepad window to the
// exit status, with no loop and no branch. The driver computes with the
// apogee methods itself; commands, the case files and the report it reaches
// through the interfaces it is given.

#include "host/command-runner.h"
#include "run/case-input.h"
#include "run/report-sink.h"

namespace trovel {

class RunDriver {
 public:
  RunDriver(CommandRunner& commands, CaseInput& input, ReportSink& report)
      : commands_(commands), input_(input), report_(report) {}
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;

  // The whole run, each step once and in order: Notepad on the index file,
  // the case file's name, Notepad on the case file, the case, the report
  // block by block with each method's block right after the method, and
  // Notepad on the report. The first step that fails raises its Failure,
  // which ends the run there. The commands' exit codes change nothing.
  void run();

 private:
  CommandRunner& commands_;
  CaseInput& input_;
  ReportSink& report_;
};

}  // namespace trovel
