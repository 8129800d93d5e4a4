#include "host/failure.h"

#include <array>

namespace trovel {
namespace {

using enum FailureKind;
using enum StatementClass;

// Each kind's number, statement class and own message, one row a kind in
// the order of FailureKind (describe() looks a kind up by its position).
constexpr std::array<FailureKindInfo, 27> kKinds = {{
    {NoMemory, "NoMemory", 'F', 6700, Generic,
     "not enough memory for a file connection; close other programs and run again"},
    {NoMemoryForTextCopy, "NoMemoryForTextCopy", 'F', 6717, Generic,
     "not enough memory for a text copy; close other programs and run again"},
    {NoMemoryForCommandBuffer, "NoMemoryForCommandBuffer", 'F', 6772, Generic,
     "not enough memory for a command line; close other programs and run again"},
    {FileNotFound, "FileNotFound", 'F', 6416, File,
     "no such file or folder; check the name as written (Trovel_1p1_dados.txt in the folder "
     "where trovel runs names the case file on its first line, and the case file names the "
     "report on its first line) and that each folder of the path exists"},
    {FileAccessDenied, "FileAccessDenied", 'F', 6414, File,
     "access refused; close the file in any other program, check that it is not read-only and "
     "that you may write in its folder"},
    {FileAlreadyExists, "FileAlreadyExists", 'F', 6415, File,
     "a file of this name appeared while it was being created; run again"},
    {InvalidFileName, "InvalidFileName", 'F', 6412, File,
     "the system rejects this file name; leave out the characters : * ? \" < > | and check the "
     "name on the first line of the file that gives it"},
    {TooManyOpenFiles, "TooManyOpenFiles", 'F', 6417, File,
     "too many files are open; close other programs and run again"},
    {EndOfFile, "EndOfFile", 'F', 6501, File,
     "the file ends before this value; each value stands on its own line"},
    {ReadFailure, "ReadFailure", 'F', 6500, File,
     "the system could not read the file; copy it to a working disk and run again"},
    {ReadAfterEndOfFile, "ReadAfterEndOfFile", 'F', 6405, File, "read after the end of the file"},
    {InvalidNumber, "InvalidNumber", 'F', 6103, File,
     "\"{value}\" is not a number; write it in digits with a point for decimals, such as 41.5"},
    {NumberOverflow, "NumberOverflow", 'F', 6102, File,
     "\"{value}\" is too large for a number; check the value and its exponent"},
    {ValueFormMismatch, "ValueFormMismatch", 'F', 6504, File,
     "a number is written in quotes or parentheses; write the number alone, such as 41.5"},
    {ZeroRepeatCount, "ZeroRepeatCount", 'F', 6502, File,
     "\"{value}\": a star (*) needs a count of 1 or more before it; write the "
     "value alone, without a star"},
    {RepeatCountTwice, "RepeatCountTwice", 'F', 6503, File,
     "\"{value}\" has two stars (*); write the value alone, without a star"},
    {InvalidInteger, "InvalidInteger", 'F', 6101, File,
     "\"{value}\": what stands before a star (*) must be a whole number; write "
     "the value alone, without a star"},
    {IntegerOverflow, "IntegerOverflow", 'F', 6100, File,
     "\"{value}\": the count before a star (*) is too large, or the value too "
     "long; write the value alone, without a star"},
    {RadixMarkTwice, "RadixMarkTwice", 'F', 6302, File,
     "\"{value}\": the count before a star (*) has two # marks; write the value "
     "alone, without a star"},
    {InvalidRadix, "InvalidRadix", 'F', 6303, File,
     "\"{value}\": the base of the count before a star (*) is not 2 to 36; write "
     "the value alone, without a star"},
    {DiskFull, "DiskFull", 'F', 6422, File,
     "the disk is full; free some space or run the program on another disk"},
    {WriteRefused, "WriteRefused", 'F', 6421, File,
     "writing refused; close the report in any other program (an editor or a spreadsheet) and "
     "check that it is not read-only"},
    // The math kinds' message texts are composed by the arithmetic.
    {InvalidOperation, "InvalidOperation", 'M', 6101, Math, {}},
    {DivideByZero, "DivideByZero", 'M', 6103, Math, {}},
    {ArithmeticOverflow, "ArithmeticOverflow", 'M', 6104, Math, {}},
    {FunctionOverflow, "FunctionOverflow", 'M', 6203, Math, {}},
    {FunctionTotalLoss, "FunctionTotalLoss", 'M', 6205, Math, {}},
}};

constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return kKinds.size() == static_cast<std::size_t>(FunctionTotalLoss) + 1;
}

constexpr std::array<std::string_view, 4> kStatementNames = {"OPEN", "CLOSE", "READ", "WRITE"};

Failure failureOf(FailureKind kind) {
  Failure failure;
  failure.kind = kind;
  return failure;
}

Failure failureIn(FailureKind kind, const FileStatement& where) {
  Failure failure = failureOf(kind);
  failure.statement = where.statement;
  failure.fileName.append(where.fileName);
  return failure;
}

// The message of the situation, or else the kind's own.
std::string_view messageFor(FailureKind kind, std::optional<Message> message) {
  return message ? messageText(*message) : describe(kind).message;
}

}  // namespace

const FailureKindInfo& describe(FailureKind kind) {
  static_assert(inKindOrder(), "one row for each kind, in the order of FailureKind");
  return kKinds[static_cast<std::size_t>(kind)];
}

BoundedText<8> printedNumber(FailureKind kind) {
  const FailureKindInfo& info = describe(kind);
  BoundedText<8> number;
  number.append(info.letter);
  number.appendNumber(static_cast<std::uint64_t>(info.number));
  return number;
}

std::string_view statementName(Statement statement) {
  return kStatementNames[static_cast<std::size_t>(statement)];
}

void raiseFailure(FailureKind kind) {
  Failure failure = failureOf(kind);
  failure.message.append(describe(kind).message);
  throw failure;
}

void raiseFailure(FailureKind kind, const FileStatement& where, std::optional<Message> message,
                  std::string_view value) {
  Failure failure = failureIn(kind, where);
  composeMessage(messageFor(kind, message), value, {}, failure.message);
  throw failure;
}

void raiseSystemFailure(FailureKind kind, const FileStatement& where, OsError cause) {
  Failure failure = failureIn(kind, where);
  failure.message.append(describe(kind).message);
  failure.cause = cause;
  throw failure;
}

void raiseReadFailure(FailureKind kind, const FileStatement& where, const ReadPlace& place,
                      std::optional<Message> message) {
  Failure failure = failureIn(kind, where);
  composeReadMessage(messageFor(kind, message), place, failure.message);
  failure.line = place.line;
  failure.quantity.append(place.quantity);
  throw failure;
}

void raiseMathFailure(FailureKind kind, std::string_view message) {
  Failure failure = failureOf(kind);
  failure.message.append(message);
  throw failure;
}

void composeReport(const Failure& failure, ReportText& report) {
  const FailureKindInfo& info = describe(failure.kind);
  const std::string_view message = failure.message.view();
  report.clear();
  report.append("\r\nrun-time error ");
  report.append(printedNumber(failure.kind).view());
  switch (info.statementClass) {
    case File:
      report.append(": ");
      report.append(statementName(failure.statement.value_or(Statement::Open)));
      report.append('(');
      report.append(failure.fileName.view());
      report.append(message.empty() ? ")\r\n" : ")\r\n- ");
      break;
    case Generic:
      report.append("\r\n- ");
      break;
    case Math:
      report.append(": MATH\r\n- ");
      break;
  }
  report.append(message);
  report.append("\r\n");
}

}  // namespace trovel
