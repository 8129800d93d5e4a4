// Standard streams that are pipes nobody reads any more. A write to such a
// pipe fails (on POSIX systems it would end the process with SIGPIPE, which
// the program ignores): a lost failure report is silent and the closing step
// still runs; a report written to the console is refused.

#include <gtest/gtest.h>

#include <string>

#include "host/failure.h"
#include "real-fault.h"
#include "support/test-host.h"

namespace trovel {
namespace {

using test::ChildProgram;
using test::kExampleReport;
using test::readBytes;
using test::RealFault;
using test::reportOf;

TEST_F(RealFault, ADeadStandardErrorLosesTheFailureReportButNoReportBlock) {
  writeCase(kExampleReport, "0");  // method C divides by zero
  ChildProgram child;
  child.deadPipe = ChildProgram::DeadPipe::Error;
  const test::ChildResult result = run(child);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(readBytes(kExampleReport), test::zeroTiReport()) << "the header to method B";
  EXPECT_EQ(result.standardOutput, "");
  expectInputsUnchanged();
}

TEST_F(RealFault, ADeadStandardErrorChangesNothingInAGoodRun) {
  writeCase(kExampleReport);
  ChildProgram child;
  child.deadPipe = ChildProgram::DeadPipe::Error;
  const test::ChildResult result = run(child);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(readBytes(kExampleReport), test::goldenReport());
}

TEST_F(RealFault, AReportToADeadStandardOutputIsRefusedAtItsFirstTransfer) {
  writeCase("CON");
  ChildProgram child;
  child.deadPipe = ChildProgram::DeadPipe::Output;
  const test::ChildResult result = run(child);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.standardError, reportOf(FailureKind::WriteRefused, Statement::Write, "CON"));
  expectInputsUnchanged();
}

}  // namespace
}  // namespace trovel
