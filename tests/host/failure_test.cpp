#include "host/failure.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test-host.h"
#include "support/test-platform.h"

namespace trovel {
namespace {

using test::exitStatusOf;
using test::TestPlatform;

// Every kind with the number and statement class its report must show.
struct KindRow {
  FailureKind kind;
  const char* number;
  StatementClass statementClass;
};

constexpr KindRow kKindRows[] = {
    {FailureKind::NoMemory, "F6700", StatementClass::Generic},
    {FailureKind::NoMemoryForTextCopy, "F6717", StatementClass::Generic},
    {FailureKind::NoMemoryForCommandBuffer, "F6772", StatementClass::Generic},
    {FailureKind::FileNotFound, "F6416", StatementClass::File},
    {FailureKind::FileAccessDenied, "F6414", StatementClass::File},
    {FailureKind::FileAlreadyExists, "F6415", StatementClass::File},
    {FailureKind::InvalidFileName, "F6412", StatementClass::File},
    {FailureKind::TooManyOpenFiles, "F6417", StatementClass::File},
    {FailureKind::EndOfFile, "F6501", StatementClass::File},
    {FailureKind::ReadFailure, "F6500", StatementClass::File},
    {FailureKind::ReadAfterEndOfFile, "F6405", StatementClass::File},
    {FailureKind::InvalidNumber, "F6103", StatementClass::File},
    {FailureKind::NumberOverflow, "F6102", StatementClass::File},
    {FailureKind::ValueFormMismatch, "F6504", StatementClass::File},
    {FailureKind::ZeroRepeatCount, "F6502", StatementClass::File},
    {FailureKind::RepeatCountTwice, "F6503", StatementClass::File},
    {FailureKind::InvalidInteger, "F6101", StatementClass::File},
    {FailureKind::IntegerOverflow, "F6100", StatementClass::File},
    {FailureKind::RadixMarkTwice, "F6302", StatementClass::File},
    {FailureKind::InvalidRadix, "F6303", StatementClass::File},
    {FailureKind::DiskFull, "F6422", StatementClass::File},
    {FailureKind::WriteRefused, "F6421", StatementClass::File},
    {FailureKind::InvalidOperation, "M6101", StatementClass::Math},
    {FailureKind::DivideByZero, "M6103", StatementClass::Math},
    {FailureKind::ArithmeticOverflow, "M6104", StatementClass::Math},
    {FailureKind::FunctionOverflow, "M6203", StatementClass::Math},
    {FailureKind::FunctionTotalLoss, "M6205", StatementClass::Math},
};

struct StatementRow {
  Statement statement;
  const char* text;
};

constexpr StatementRow kStatementRows[] = {
    {Statement::Open, ": OPEN("},
    {Statement::Close, ": CLOSE("},
    {Statement::Read, ": READ("},
    {Statement::Write, ": WRITE("},
};

std::string composed(FailureKind kind, Statement statement, std::string_view message) {
  ReportText report;
  composeReport(describe(kind), statement, "caso1.txt", message, report);
  return std::string(report.view());
}

TEST(FailureReport, EveryKindInEveryStatementHasItsExactBytes) {
  for (const KindRow& row : kKindRows) {
    const FailureKindInfo& info = describe(row.kind);
    ASSERT_EQ(info.kind, row.kind);
    ASSERT_EQ(info.statementClass, row.statementClass) << row.number;
    const std::string start = std::string("\r\nrun-time error ") + row.number;
    for (const StatementRow& statement : kStatementRows) {
      const std::string report = composed(row.kind, statement.statement, "text");
      const std::string empty = composed(row.kind, statement.statement, "");
      switch (row.statementClass) {
        case StatementClass::File:
          EXPECT_EQ(report, start + statement.text + "caso1.txt)\r\n- text\r\n");
          EXPECT_EQ(empty, start + statement.text + "caso1.txt)\r\n\r\n");
          break;
        case StatementClass::Generic:
          EXPECT_EQ(report, start + "\r\n- text\r\n");
          EXPECT_EQ(empty, start + "\r\n- \r\n");
          break;
        case StatementClass::Math:
          EXPECT_EQ(report, start + ": MATH\r\n- text\r\n");
          EXPECT_EQ(empty, start + ": MATH\r\n- \r\n");
          break;
      }
    }
  }
}

TEST(FailureReport, EachNonMathKindHasTheMessageWrittenOutInTheTests) {
  for (const KindRow& row : kKindRows) {
    const FailureKindInfo& info = describe(row.kind);
    ASSERT_EQ(info.message.has_value(), row.statementClass != StatementClass::Math) << row.number;
    if (info.message) {
      EXPECT_EQ(messageText(*info.message), test::ownMessageOf(row.kind));
    }
  }
}

// The messages for particular situations, each written out.
TEST(FailureReport, SituationMessagesHaveTheirExactText) {
  const std::pair<Message, std::string_view> rows[] = {
      {Message::NoFileNameTyped,
       "no file name was typed before the input ended; write the name on the first line of the "
       "file that gives it"},
      {Message::NotANumberWithFix,
       "\"{value}\" is not a number; write {fix} and put a blank before any comment"},
      {Message::DecimalComma,
       "\"{value}\" has a decimal comma; the decimal mark is a point: {fix}"},
      {Message::IndexFileEmpty,
       "the file is empty; write the case file's name on its first line, such as caso1.txt"},
      {Message::CaseFileEmpty,
       "the file is empty; write the ten values one a line: the case name, g, tH, tI, LO, alfa, "
       "LI, gama, lambda and the title"},
      {Message::CaseFileEndsEarly,
       "the file ends here; each of the ten values stands on its own line"},
      {Message::ReportWouldReplaceInput,
       "this is the same file as the input \"{value}\", which the report would replace; give the "
       "case a name of its own on the first line of the case file, such as caso1-relatorio.txt"},
  };
  for (const auto& [message, text] : rows) EXPECT_EQ(messageText(message), text);
}

TEST(FailureReport, ReadMessageNamesLineQuantityAndQuotedValue) {
  struct Row {
    Message message;
    ReadPlace place;
    std::string_view expected;
  };
  const std::string longValue(45, '7');
  const Row rows[] = {
      {Message::NotANumberWithFix,
       {6, "alfa", "41.5\xB0", "41.5"},
       "line 6 (alfa): \"41.5\xB0\" is not a number; write 41.5 and put a blank before any "
       "comment"},
      {Message::DecimalComma,
       {2, "g", "9,79", "9.79"},
       "line 2 (g): \"9,79\" has a decimal comma; the decimal mark is a point: 9.79"},
      // Control bytes are shown as '?'; a long value is cut with "...".
      {Message::NumberOverflow,
       {12, "LO", std::string_view("1\0\t", 3), ""},
       "line 12 (LO): \"1??\" is too large for a number; check the value and its exponent"},
      {Message::InvalidNumber,
       {3, "tH", longValue, ""},
       "line 3 (tH): \"7777777777777777777777777777777777777777...\" is not a number; write it "
       "in digits with a point for decimals, such as 41.5"},
      {Message::CaseFileEndsEarly,
       {11, "titulo", "", ""},
       "line 11 (titulo): the file ends here; each of the ten values stands on its own line"},
      {Message::ReadFailure,
       {1, "", "", ""},
       "line 1: the system could not read the file; copy it to a working disk and run again"},
  };
  for (const Row& row : rows) {
    MessageText text;
    composeReadMessage(row.message, row.place, text);
    EXPECT_EQ(text.view(), row.expected);
  }
}

TEST(FailureReport, FileStatementNamesTheFileAsConnected) {
  ReportText report;
  composeReport(describe(FailureKind::InvalidNumber), Statement::Read, " a b.txt", "m", report);
  EXPECT_EQ(report.view(), "\r\nrun-time error F6103: READ( a b.txt)\r\n- m\r\n");
}

class FailuresTest : public ::testing::Test {
 protected:
  TestPlatform os;
  Failures failures{os};
};

TEST_F(FailuresTest, RaiseWritesTheReportThenClosesThenEndsWithStatus1) {
  std::string seenWhenClosing = "closing step not run";
  failures.setClosingStep([&] { seenWhenClosing = os.standardError; });
  failures.beginStatement(Statement::Open, "saida/r.txt");

  EXPECT_EQ(exitStatusOf([&] { failures.raiseFailure(FailureKind::FileNotFound); }), 1);

  const std::string expected =
      test::reportOf(FailureKind::FileNotFound, Statement::Open, "saida/r.txt");
  EXPECT_EQ(os.standardError, expected);
  EXPECT_EQ(seenWhenClosing, expected);
  EXPECT_EQ(os.standardOutput, "");
}

TEST_F(FailuresTest, MathFailureCarriesTheComposedTextAndNoFileName) {
  failures.beginStatement(Statement::Write, "relatorio.txt");
  EXPECT_EQ(exitStatusOf([&] {
              failures.raiseMathFailure(FailureKind::DivideByZero,
                                        "floating-point error: divide by zero");
            }),
            1);
  EXPECT_EQ(os.standardError,
            "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n");
}

// A name longer than any system takes is cut, never grown into new memory.
TEST_F(FailuresTest, OverlongFileNameIsCutInTheReport) {
  const std::string name(kFileNameCapacity + 10, 'n');
  failures.beginStatement(Statement::Open, name);
  EXPECT_EQ(exitStatusOf([&] { failures.raiseFailure(FailureKind::FileNotFound); }), 1);
  EXPECT_EQ(os.standardError, test::reportOf(FailureKind::FileNotFound, Statement::Open,
                                             name.substr(0, kFileNameCapacity)));
}

TEST_F(FailuresTest, ContextStaysAfterTheStatementUntilTheNextBegins) {
  failures.beginStatement(Statement::Read, "caso1.txt");
  failures.beginStatement(Statement::Close, "x");
  EXPECT_EQ(exitStatusOf([&] { failures.raiseFailure(FailureKind::DiskFull); }), 1);
  EXPECT_EQ(os.standardError, test::reportOf(FailureKind::DiskFull, Statement::Close, "x"));
}

TEST_F(FailuresTest, FailureInsideTheClosingStepReportsStopsItAndKeepsStatus1) {
  int closingRuns = 0;
  failures.setClosingStep([&] {
    ++closingRuns;
    failures.beginStatement(Statement::Close, "r.txt");
    failures.raiseFailure(FailureKind::DiskFull);
  });
  failures.beginStatement(Statement::Read, "caso1.txt");

  EXPECT_EQ(exitStatusOf([&] { failures.raiseFailure(FailureKind::EndOfFile); }), 1);

  EXPECT_EQ(closingRuns, 1);
  EXPECT_EQ(os.standardError, test::reportOf(FailureKind::EndOfFile, Statement::Read, "caso1.txt") +
                                  test::reportOf(FailureKind::DiskFull, Statement::Close, "r.txt"));
}

TEST_F(FailuresTest, NormalExitRunsTheClosingStepAndEndsWith0) {
  int closingRuns = 0;
  failures.setClosingStep([&] { ++closingRuns; });
  EXPECT_EQ(exitStatusOf([&] { failures.exitRun(0); }), 0);
  EXPECT_EQ(closingRuns, 1);
  EXPECT_EQ(os.standardError, "");
}

// A report on standard error after a run that was going to end well must not
// end with status 0: that would tell a caller the run succeeded.
TEST_F(FailuresTest, FailureWhileClosingAfterANormalRunEndsWith1) {
  failures.setClosingStep([&] {
    failures.beginStatement(Statement::Close, "r.txt");
    failures.raiseFailure(FailureKind::DiskFull);
  });
  EXPECT_EQ(exitStatusOf([&] { failures.exitRun(0); }), 1);
  EXPECT_EQ(os.standardError, test::reportOf(FailureKind::DiskFull, Statement::Close, "r.txt"));
}

TEST_F(FailuresTest, UnwritableStandardErrorStillEndsTheRunTheSameWay) {
  int closingRuns = 0;
  failures.setClosingStep([&] { ++closingRuns; });
  os.failAt(test::Call::WriteStandardError, 1, OsError::DiskFull, true);
  EXPECT_EQ(exitStatusOf([&] { failures.raiseFailure(FailureKind::NoMemory); }), 1);
  EXPECT_EQ(closingRuns, 1);
  EXPECT_EQ(os.standardError, "");
}

}  // namespace
}  // namespace trovel
