#pragma once
// The whole program on a platform: the run driver given the real command
// runner, case files and report writer.

#include "host/platform.h"

namespace trovel {

// Runs the program to its end, which ends the process through `os`.
[[noreturn]] void runProgram(Platform& os);

}  // namespace trovel
