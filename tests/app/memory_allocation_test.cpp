// The whole run on a folder in memory, the browser's platform, with its
// allocations failing: each allocation of a run in turn, once and from then
// on, on the worked example and on a zero tI. The memory platform takes
// memory for the files it holds as well, so a fault may meet it there. Every
// run must end through its exit path: as the run without a fault (a command
// that could not be started is passed over), or with status 1, one report of
// running out of memory or of a full medium (after the run's own failure when
// the closing step meets it), and a report file that holds the start of the
// whole report.

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/platform-memory.h"
#include "support/failing-allocation.h"
#include "support/test-host.h"
#include "worked-example.h"

namespace trovel {
namespace {

using test::kExampleReport;
using test::kIndexFile;
using test::reportOf;

struct SweptRun {
  int status = -1;
  std::string standardError;
  std::optional<std::string> report;  // none when the run left no report file
  std::string escaped;                // what left the run other than its exit, if anything
  bool faultMet = false;
};

SweptRun runWithFault(const std::string& caseBytes, std::size_t nth, bool everyLater) {
  FixedHost host({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseBytes}});
  MemoryPlatform os(host, {});
  SweptRun swept;
  test::failNthAllocation(nth, everyLater);
  try {
    swept.status = runProgram(os).end.status;
  } catch (const std::exception& error) {
    swept.escaped = error.what();
  }
  swept.faultMet = test::disarmAllocationFault();
  swept.standardError = os.standardError();
  for (const MemoryFile& file : os.files()) {
    if (file.name == kExampleReport) swept.report = file.bytes;
  }
  return swept;
}

// The failure reports a run may end with when memory runs out.
std::vector<std::string> memoryReports() {
  return {reportOf(FailureKind::NoMemory, Statement::Open, ""),
          reportOf(FailureKind::NoMemoryForTextCopy, Statement::Open, ""),
          reportOf(FailureKind::NoMemoryForCommandBuffer, Statement::Open, ""),
          reportOf(FailureKind::DiskFull, Statement::Write, kExampleReport),
          reportOf(FailureKind::DiskFull, Statement::Close, kExampleReport)};
}

// Why `swept` is not an allowed end of the run whose clean end is
// (`cleanStatus`, `cleanError`, `cleanReport`); empty when it is.
std::string problemOf(const SweptRun& swept, int cleanStatus, const std::string& cleanError,
                      const std::string& cleanReport) {
  if (!swept.escaped.empty()) return "left the run: " + swept.escaped;
  if (swept.status == cleanStatus && swept.standardError == cleanError &&
      swept.report == cleanReport) {
    return "";
  }
  if (swept.status != 1) return "status " + std::to_string(swept.status);
  // The fault's report alone, or after the run's own failure when the fault
  // met the closing step.
  bool known = false;
  for (const std::string& report : memoryReports()) {
    known |= swept.standardError == report || swept.standardError == cleanError + report;
  }
  if (!known) return "standard error \"" + swept.standardError + "\"";
  if (swept.report && !cleanReport.starts_with(*swept.report)) return "a report that is no start";
  return "";
}

TEST(MemoryRunOutOfMemory, EveryAllocationFailingEndsTheRunThroughItsExit) {
  const struct {
    const char* what;
    std::string caseBytes;
    int status;
    std::string standardError;
    std::string report;
  } rows[] = {
      {"worked example", test::workedExampleCase(), 0, "", test::goldenReport()},
      {"zero tI", test::workedExampleCase("0"), 1, test::kDivisionByZeroReport,
       test::zeroTiReport()},
  };
  for (const auto& row : rows) {
    for (const bool everyLater : {false, true}) {
      std::size_t swept = 0;
      for (std::size_t nth = 1;; ++nth) {
        const SweptRun run = runWithFault(row.caseBytes, nth, everyLater);
        if (!run.faultMet) break;
        ++swept;
        EXPECT_EQ(problemOf(run, row.status, row.standardError, row.report), "")
            << row.what << ", allocation " << nth << (everyLater ? " and every later one" : "");
      }
      EXPECT_GT(swept, 20u) << row.what << ": the run makes allocations to sweep";
    }
  }
}

}  // namespace
}  // namespace trovel
