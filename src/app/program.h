#pragma once
// The whole program on a platform: the run driver given the real command
// runner, case files and report writer.

#include "app/run-end.h"
#include "host/platform.h"
#include "run/driver.h"

namespace trovel {

struct ProgramRun {
  RunEnd end;        // the exit status and the run's first failure
  RunRecord record;  // the case and the methods' results, as far as the run got
};

// Runs the program to its end on `os`: the run, a failure's report and the
// closing step.
ProgramRun runProgram(Platform& os);

}  // namespace trovel
