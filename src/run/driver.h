#pragma once
// The run: one fixed sequence of steps from the first Notepad window to the
// last, with no loop and no branch. The driver computes with the
// apogee methods itself; commands, the case files and the report it reaches
// through the interfaces it is given.

#include <array>
#include <optional>

#include "host/command-runner.h"
#include "run/apogee.h"
#include "run/case-input.h"
#include "run/methods.h"
#include "run/records.h"
#include "run/report-sink.h"

namespace trovel {

// What a run has found, as far as it got: still readable when a failure has
// ended the run.
struct RunRecord {
  CaseData data;          // the case as read, with beta once derived
  bool caseRead = false;  // loadCase has completed
  // Each method's result once computed, in the order of kApogeeMethods; the
  // methods that give a height alone leave x, y and OH2 at 0.
  std::array<std::optional<Triangulation>, kApogeeMethods.size()> results;
  std::optional<Method> computing;  // the method whose arithmetic was under way
};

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

  // What the latest run found.
  const RunRecord& record() const { return record_; }

 private:
  // Computes `method` with `compute`, noted in the record as under way and
  // then by its result, and writes the method's block.
  template <typename Compute>
  void methodBlock(Method method, Compute compute);

  CommandRunner& commands_;
  CaseInput& input_;
  ReportSink& report_;
  RunRecord record_;
};

}  // namespace trovel
