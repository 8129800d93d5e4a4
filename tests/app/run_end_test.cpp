// The end of a run: the report of a failure on standard error, the closing
// step after it, and the exit status, also when the closing step fails.

#include "app/run-end.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test-host.h"
#include "support/test-platform.h"
#include "support/test-text.h"

namespace trovel {
namespace {

using test::Call;
using test::readBytes;
using test::reportOf;

class RunEndTest : public ::testing::Test, protected test::TestHost {
 protected:
  // Connects `unit` to `name` with `bytes` waiting in its buffer.
  void pendingOutput(int unit, const char* name, std::string_view bytes) {
    connections.openUnit(unit, name);
    Connection& connection = connections.connectionOf(unit);
    connection.beginWrite();
    connection.append(bytes);
  }

  RunEnd end(const std::function<void()>& steps) { return runToEnd(os, connections, steps); }
};

TEST_F(RunEndTest, NormalRunClosesEveryUnitAndEndsWith0) {
  pendingOutput(10, "r.txt", "report");
  const RunEnd ended = end([] {});
  EXPECT_EQ(ended.status, 0);
  EXPECT_FALSE(ended.failure);
  EXPECT_EQ(readBytes("r.txt"), "report");
  EXPECT_EQ(os.openHandles(), 0u);
  EXPECT_EQ(os.standardError, "");
}

TEST_F(RunEndTest, FailureIsReportedThenTheUnitsAreClosedAndTheStatusIs1) {
  pendingOutput(10, "r.txt", "header");
  const RunEnd ended = end([] {
    raiseFailure(FailureKind::FileNotFound, {Statement::Open, "saida/r.txt"});
  });
  EXPECT_EQ(ended.status, 1);
  ASSERT_TRUE(ended.failure);
  EXPECT_EQ(ended.failure->kind, FailureKind::FileNotFound);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::FileNotFound, Statement::Open, "saida/r.txt"));
  EXPECT_EQ(os.standardOutput, "");
  EXPECT_EQ(readBytes("r.txt"), "header") << "the closing step wrote out the buffer";
  EXPECT_EQ(os.openHandles(), 0u);
}

// The closing step stops at its failure: the second unit is never closed and
// its output never written. The first failure stays the run's.
TEST_F(RunEndTest, FailureInsideTheClosingStepIsReportedAfterTheFirstAndStopsIt) {
  pendingOutput(10, "a.txt", "a");
  pendingOutput(11, "b.txt", "b");
  os.failAt(Call::WriteFile, 1, OsError::DiskFull, true);
  const RunEnd ended = end([] {
    raiseFailure(FailureKind::EndOfFile, {Statement::Read, "caso1.txt"});
  });
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.failure->kind, FailureKind::EndOfFile);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::EndOfFile, Statement::Read, "caso1.txt") +
                                  reportOf(FailureKind::DiskFull, Statement::Close, "a.txt"));
  EXPECT_EQ(readBytes("b.txt"), "");
  EXPECT_EQ(os.releaseHandles(), 2u) << "neither unit was closed";
}

// A report on standard error after a run that was going to end well must not
// end with status 0: that would tell a caller the run succeeded.
TEST_F(RunEndTest, FailureWhileClosingAfterANormalRunEndsWith1) {
  pendingOutput(10, "r.txt", "report");
  os.failAt(Call::WriteFile, 1, OsError::AccessDenied, true);
  const RunEnd ended = end([] {});
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.failure->kind, FailureKind::WriteRefused);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::WriteRefused, Statement::Close, "r.txt"));
  os.releaseHandles();
}

TEST_F(RunEndTest, UnwritableStandardErrorStillEndsTheRunTheSameWay) {
  pendingOutput(10, "r.txt", "header");
  os.failAt(Call::WriteStandardError, 1, OsError::DiskFull, true);
  const RunEnd ended = end([] { raiseFailure(FailureKind::NoMemory); });
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(os.standardError, "");
  EXPECT_EQ(readBytes("r.txt"), "header");
}

}  // namespace
}  // namespace trovel
