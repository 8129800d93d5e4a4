// The built program with its allocations failing: for every allocation of a
// whole run, in turn, the run is made with that one failing, and again with
// it and every later one failing (allocation-fault-child.cpp), on the worked
// example and on a zero tI, whose run ends in a math failure. The editing
// commands run the stand-in interpreter, found on PATH, so that starting
// them is swept too. Every run must end with status 0 or 1, never by a
// signal or an abort: either as the run without a fault (a command that
// could not be started is passed over), or with one report of running out of
// memory and a report file that holds every block completed before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/failure.h"
#include "support/child-process.h"
#include "support/scratch-folder.h"
#include "support/test-host.h"
#include "worked-example.h"

namespace trovel {
namespace {

using test::kExampleReport;
using test::kIndexFile;
using test::readBytes;
using test::writeBytes;

constexpr const char* kCaseFile = "caso.txt";

struct Outcome {
  int status = -1;
  std::string standardError;
  std::optional<std::string> report;  // none when the report file does not exist
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// On one line: line ends shown as \r and \n.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "status " << outcome.status << ", ";
  if (outcome.report) {
    out << "report of " << outcome.report->size() << " bytes";
  } else {
    out << "no report file";
  }
  out << ", standard error \"";
  for (const char c : outcome.standardError) {
    out << (c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c));
  }
  return out << '"';
}

struct SweptRun {
  Outcome outcome;
  std::optional<std::size_t> allocations;  // none when the run did not end by its exit path
};

// The three reports of running out of memory, by what the memory was for.
const std::vector<FailureKind> kMemoryKinds = {
    FailureKind::NoMemory, FailureKind::NoMemoryForTextCopy, FailureKind::NoMemoryForCommandBuffer};

std::optional<FailureKind> memoryKindOf(const std::string& report) {
  for (const FailureKind kind : kMemoryKinds) {
    if (report == test::reportOf(kind, Statement::Open, "")) return kind;
  }
  return std::nullopt;
}

// The number of whole blocks that `report` holds of `complete`, whose blocks
// end after the given lines; none when it is not such a prefix. A report
// file that was never created holds none either way.
std::optional<std::size_t> completedBlocks(const std::optional<std::string>& report,
                                           const std::string& complete,
                                           const std::vector<std::size_t>& blockEnds) {
  if (!report || report->empty()) return 0;
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = complete.find("\r\n", at)) != std::string::npos; at += 2) {
    ++lines;
    for (std::size_t block = 0; block < blockEnds.size(); ++block) {
      if (blockEnds[block] == lines && *report == complete.substr(0, at + 2)) return block + 1;
    }
  }
  return std::nullopt;
}

class AllocationSweep : public ::testing::Test {
 protected:
  AllocationSweep() { std::filesystem::copy_file(test::stubInterpreterPath(), "stub.exe"); }

  SweptRun run(const std::string& caseBytes, const std::string& fault) {
    writeBytes(kIndexFile, "caso.txt\r\n");
    writeBytes(kCaseFile, caseBytes);
    std::filesystem::remove(kExampleReport);
    test::ChildProgram child;
    child.program = TROVEL_ALLOCATION_CHILD_PATH;
    child.workingFolder = folder.path();
    child.environment = {{"COMSPEC", "stub.exe"},       {"PATH", folder.path().string()},
                         {"STUB_LOG", "stub-log.txt"},  {"STUB_EXIT", std::nullopt},
                         {"STUB_SIGNAL", std::nullopt}, {"TROVEL_FAIL_ALLOCATION", fault}};
    const test::ChildResult result = test::runChild(child);
    SweptRun swept;
    swept.outcome.status = result.exitCode;
    swept.outcome.standardError = result.standardError;
    if (std::filesystem::exists(kExampleReport)) swept.outcome.report = readBytes(kExampleReport);
    const std::string prefix = "allocations: ";
    if (result.standardOutput.starts_with(prefix)) {
      swept.allocations = std::stoul(result.standardOutput.substr(prefix.size()));
    }
    return swept;
  }

  // Sweeps every allocation of the run of `caseBytes`, whose outcome
  // without a fault is `clean`, and returns the memory failures it met. Each
  // run that ends otherwise than allowed is listed in one test failure.
  std::set<FailureKind> sweep(const std::string& caseBytes, const Outcome& clean,
                              const std::vector<std::size_t>& blockEnds) {
    const SweptRun first = run(caseBytes, "");
    EXPECT_EQ(first.outcome, clean) << "the run without a fault";
    EXPECT_TRUE(first.allocations) << "the run without a fault ends by its exit path";
    const std::size_t total = first.allocations.value_or(0);
    std::set<FailureKind> met;
    std::string problems;
    for (const bool fromThenOn : {false, true}) {
      std::size_t blocksBefore = 0;
      for (std::size_t nth = 1; nth <= total; ++nth) {
        const SweptRun swept = run(caseBytes, std::to_string(nth) + (fromThenOn ? "+" : ""));
        const Outcome& outcome = swept.outcome;
        const std::optional<FailureKind> kind = memoryKindOf(outcome.standardError);
        const std::optional<std::size_t> blocks =
            completedBlocks(outcome.report, *clean.report, blockEnds);
        std::string problem;
        if (!swept.allocations) {
          problem = "did not end by its exit path";
        } else if (*swept.allocations < nth) {
          problem = "never made the failing allocation";
        } else if (outcome == clean) {
          continue;  // a command that was not started
        } else if (outcome.status != 1 || !kind) {
          problem = "did not end with one report of running out of memory";
        } else if (!blocks || *blocks < blocksBefore) {
          problem = "lost a completed block of the report";
        }
        if (kind) met.insert(*kind);
        blocksBefore = blocks.value_or(blocksBefore);
        if (!problem.empty()) {
          std::ostringstream line;
          line << "allocation " << nth << (fromThenOn ? " and later" : " alone") << ": " << problem
               << " (" << outcome << ")\n";
          problems += line.str();
        }
      }
    }
    if (!problems.empty()) ADD_FAILURE() << "of " << total << " allocations:\n" << problems;
    // One past the last allocation, the run is the one without a fault.
    EXPECT_EQ(run(caseBytes, std::to_string(total + 1) + "+").outcome, clean);
    return met;
  }

  test::ScratchFolder folder;
};

TEST_F(AllocationSweep, EveryAllocationOfAGoodRunFailsIntoAReportOrIsPassedOver) {
  const std::set<FailureKind> met =
      sweep(test::workedExampleCase(), Outcome{0, "", test::goldenReport()},
            {22, 27, 32, 37, 46, 55, 62});
  EXPECT_EQ(met, std::set<FailureKind>(kMemoryKinds.begin(), kMemoryKinds.end()))
      << "the sweep reaches a connection, a text copy and a command line";
}

TEST_F(AllocationSweep, EveryAllocationOfARunEndingInAMathFailureFailsIntoAReportOrIsPassedOver) {
  const std::set<FailureKind> met =
      sweep(test::workedExampleCase("0"),
            Outcome{1, test::kDivisionByZeroReport, test::zeroTiReport()}, {22, 27, 32, 37, 46});
  EXPECT_FALSE(met.empty());
}

}  // namespace
}  // namespace trovel
