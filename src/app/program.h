#pragma once
// The whole program on a platform: the run driver given the real command
// runner, case files and report writer.

#include "app/run-end.h"
#include "host/platform.h"

namespace trovel {

// Runs the program to its end on `os`: the run, a failure's report and the
// closing step. The status is the process's exit status.
RunEnd runProgram(Platform& os);

}  // namespace trovel
