#pragma once
// The host services of one run, on the test platform, in a fresh working
// folder: what most tests of the file, reading and writing code need.

#include <functional>
#include <string>
#include <string_view>

#include "app/run-end.h"
#include "host/connection.h"
#include "host/failure.h"
#include "support/scratch-folder.h"
#include "support/test-platform.h"

namespace trovel::test {

struct TestHost {
  ScratchFolder folder;
  TestPlatform os;
  ConnectionTable connections{os};

  // Runs `action` to the end of a run, as the program's entry does: a
  // failure it raises is reported on os.standardError, the closing step
  // closes every unit still connected, and the exit status comes back
  // (1 after a failure, else 0).
  int exitStatusOf(const std::function<void()>& action) {
    return runToEnd(os, connections, action).status;
  }
};

// The report of the failure that `action` raises, as the program's entry
// writes it; empty (and a test failure) when it raises none. Nothing else
// happens: no closing step runs.
std::string failureReportOf(const std::function<void()>& action);

// A kind's own message, written out in the tests apart from the program.
std::string_view ownMessageOf(FailureKind kind);

// The exact report of a failure of a non-math `kind` with its own message
// text, or with `message`; the file name shows for the file statements only.
std::string reportOf(FailureKind kind, Statement statement, std::string_view fileName);
std::string reportOf(FailureKind kind, Statement statement, std::string_view fileName,
                     std::string_view message);

}  // namespace trovel::test
