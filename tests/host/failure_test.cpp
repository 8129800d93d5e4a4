#include "host/failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test-host.h"

namespace trovel {
namespace {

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

// A failure of `kind` in `statement` on caso1.txt with `message`, made by hand.
Failure failureOf(FailureKind kind, Statement statement, std::string_view fileName,
                  std::string_view message) {
  Failure failure;
  failure.kind = kind;
  failure.statement = statement;
  failure.fileName.append(fileName);
  failure.message.append(message);
  return failure;
}

std::string composed(const Failure& failure) {
  ReportText report;
  composeReport(failure, report);
  return std::string(report.view());
}

std::string composed(FailureKind kind, Statement statement, std::string_view message) {
  return composed(failureOf(kind, statement, "caso1.txt", message));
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
    ASSERT_EQ(info.message.empty(), row.statementClass == StatementClass::Math) << row.number;
    if (!info.message.empty()) {
      EXPECT_EQ(info.message, test::ownMessageOf(row.kind));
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
    std::string_view message;
    ReadPlace place;
    std::string_view expected;
  };
  const std::string longValue(45, '7');
  const Row rows[] = {
      {messageText(Message::NotANumberWithFix),
       {6, "alfa", "41.5\xB0", "41.5"},
       "line 6 (alfa): \"41.5\xB0\" is not a number; write 41.5 and put a blank before any "
       "comment"},
      {messageText(Message::DecimalComma),
       {2, "g", "9,79", "9.79"},
       "line 2 (g): \"9,79\" has a decimal comma; the decimal mark is a point: 9.79"},
      // Control bytes are shown as '?'; a long value is cut with "...".
      {describe(FailureKind::NumberOverflow).message,
       {12, "LO", std::string_view("1\0\t", 3), ""},
       "line 12 (LO): \"1??\" is too large for a number; check the value and its exponent"},
      {describe(FailureKind::InvalidNumber).message,
       {3, "tH", longValue, ""},
       "line 3 (tH): \"7777777777777777777777777777777777777777...\" is not a number; write it "
       "in digits with a point for decimals, such as 41.5"},
      {messageText(Message::CaseFileEndsEarly),
       {11, "titulo", "", ""},
       "line 11 (titulo): the file ends here; each of the ten values stands on its own line"},
      {describe(FailureKind::ReadFailure).message,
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
  EXPECT_EQ(composed(failureOf(FailureKind::InvalidNumber, Statement::Read, " a b.txt", "m")),
            "\r\nrun-time error F6103: READ( a b.txt)\r\n- m\r\n");
}

// Each raise carries the statement and the file its operation hands it, and
// the cause and the place where it has them.
TEST(RaiseFailure, TheFailureCarriesWhatItsOperationHandsIt) {
  const auto raised = [](const std::function<void()>& raise) {
    try {
      raise();
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "nothing raised";
    return Failure{};
  };
  const Failure open = raised([] {
    raiseSystemFailure(FailureKind::FileNotFound, {Statement::Open, "saida/r.txt"},
                       OsError::NotFound);
  });
  EXPECT_EQ(open.kind, FailureKind::FileNotFound);
  EXPECT_EQ(open.statement, Statement::Open);
  EXPECT_EQ(open.fileName.view(), "saida/r.txt");
  EXPECT_EQ(open.message.view(), test::ownMessageOf(FailureKind::FileNotFound));
  EXPECT_EQ(open.cause, OsError::NotFound);
  EXPECT_EQ(open.line, 0u);

  const Failure read = raised([] {
    raiseReadFailure(FailureKind::InvalidNumber, {Statement::Read, "caso1.txt"},
                     ReadPlace{2, "g", "9,79", "9.79"}, Message::DecimalComma);
  });
  EXPECT_EQ(read.statement, Statement::Read);
  EXPECT_EQ(read.fileName.view(), "caso1.txt");
  EXPECT_EQ(read.message.view(),
            "line 2 (g): \"9,79\" has a decimal comma; the decimal mark is a point: 9.79");
  EXPECT_EQ(read.cause, OsError::None);
  EXPECT_EQ(read.line, 2u);
  EXPECT_EQ(read.quantity.view(), "g");

  const Failure math = raised(
      [] { raiseMathFailure(FailureKind::DivideByZero, "floating-point error: divide by zero"); });
  EXPECT_EQ(math.statement, std::nullopt);
  EXPECT_EQ(math.fileName.view(), "");
  EXPECT_EQ(composed(math),
            "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n");

  const Failure memory = raised([] { raiseFailure(FailureKind::NoMemory); });
  EXPECT_EQ(memory.statement, std::nullopt);
  EXPECT_EQ(composed(memory), test::reportOf(FailureKind::NoMemory, Statement::Open, ""));
}

// A name longer than any system takes is cut, never grown into new memory.
TEST(RaiseFailure, OverlongFileNameIsCutInTheReport) {
  const std::string name(kFileNameCapacity + 10, 'n');
  EXPECT_EQ(test::failureReportOf([&] {
              raiseFailure(FailureKind::FileNotFound, {Statement::Open, name});
            }),
            test::reportOf(FailureKind::FileNotFound, Statement::Open,
                           name.substr(0, kFileNameCapacity)));
}

}  // namespace
}  // namespace trovel
