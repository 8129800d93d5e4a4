#pragma once
// The end of a run, the one place where a failure becomes its report: the
// steps of the run raise a Failure, and here it is written on standard
// error, the closing step runs, and the exit status is set.

#include <functional>
#include <optional>

#include "host/connection.h"
#include "host/failure.h"
#include "host/platform.h"

namespace trovel {

// How a run ended: status 0 when nothing failed, else 1 and the first failure.
struct RunEnd {
  int status = 0;
  std::optional<Failure> failure;
};

// Runs `steps`, then the closing step: closeAllUnits of `connections`. A failure
// raised by either has its report written on standard error of `os` (a
// report that cannot be written is lost). The closing step runs after a
// failed step as after a normal one; a failure inside it stops it, and the
// run then ends with status 1 too.
RunEnd runToEnd(Platform& os, ConnectionTable& connections, const std::function<void()>& steps);

}  // namespace trovel
