#include "host/failure.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace trovel {
namespace {

using enum FailureKind;
using enum StatementClass;

constexpr std::array kKinds = {
    FailureKindInfo{NoMemory, 'F', 6700, Generic, Message::NoMemory},
    FailureKindInfo{NoMemoryForTextCopy, 'F', 6717, Generic, Message::NoMemoryForTextCopy},
    FailureKindInfo{NoMemoryForCommandBuffer, 'F', 6772, Generic,
                    Message::NoMemoryForCommandBuffer},
    FailureKindInfo{FileNotFound, 'F', 6416, File, Message::FileNotFound},
    FailureKindInfo{FileAccessDenied, 'F', 6414, File, Message::FileAccessDenied},
    FailureKindInfo{FileAlreadyExists, 'F', 6415, File, Message::FileAlreadyExists},
    FailureKindInfo{InvalidFileName, 'F', 6412, File, Message::InvalidFileName},
    FailureKindInfo{TooManyOpenFiles, 'F', 6417, File, Message::TooManyOpenFiles},
    FailureKindInfo{EndOfFile, 'F', 6501, File, Message::EndOfFile},
    FailureKindInfo{ReadFailure, 'F', 6500, File, Message::ReadFailure},
    FailureKindInfo{ReadAfterEndOfFile, 'F', 6405, File, Message::ReadAfterEndOfFile},
    FailureKindInfo{InvalidNumber, 'F', 6103, File, Message::InvalidNumber},
    FailureKindInfo{NumberOverflow, 'F', 6102, File, Message::NumberOverflow},
    FailureKindInfo{ValueFormMismatch, 'F', 6504, File, Message::ValueFormMismatch},
    FailureKindInfo{ZeroRepeatCount, 'F', 6502, File, Message::ZeroRepeatCount},
    FailureKindInfo{RepeatCountTwice, 'F', 6503, File, Message::RepeatCountTwice},
    FailureKindInfo{InvalidInteger, 'F', 6101, File, Message::InvalidInteger},
    FailureKindInfo{IntegerOverflow, 'F', 6100, File, Message::IntegerOverflow},
    FailureKindInfo{RadixMarkTwice, 'F', 6302, File, Message::RadixMarkTwice},
    FailureKindInfo{InvalidRadix, 'F', 6303, File, Message::InvalidRadix},
    FailureKindInfo{DiskFull, 'F', 6422, File, Message::DiskFull},
    FailureKindInfo{WriteRefused, 'F', 6421, File, Message::WriteRefused},
    // The math kinds' message texts are composed by the arithmetic.
    FailureKindInfo{InvalidOperation, 'M', 6101, Math, std::nullopt},
    FailureKindInfo{DivideByZero, 'M', 6103, Math, std::nullopt},
    FailureKindInfo{ArithmeticOverflow, 'M', 6104, Math, std::nullopt},
    FailureKindInfo{FunctionOverflow, 'M', 6203, Math, std::nullopt},
    FailureKindInfo{FunctionTotalLoss, 'M', 6205, Math, std::nullopt},
};

constexpr std::array<std::string_view, 4> kStatementTexts = {": OPEN(", ": CLOSE(", ": READ(",
                                                             ": WRITE("};

}  // namespace

const FailureKindInfo& describe(FailureKind kind) {
  static_assert(kKinds.size() == static_cast<std::size_t>(FunctionTotalLoss) + 1);
  return kKinds[static_cast<std::size_t>(kind)];
}

void composeReport(const FailureKindInfo& info, Statement statement, std::string_view fileName,
                   std::string_view message, ReportText& report) {
  report.clear();
  report.append("\r\nrun-time error ");
  report.append(info.letter);
  report.appendNumber(static_cast<std::uint64_t>(info.number));
  switch (info.statementClass) {
    case File:
      report.append(kStatementTexts[static_cast<std::size_t>(statement)]);
      report.append(fileName);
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

void Failures::beginStatement(Statement statement, std::string_view fileName) {
  statement_ = statement;
  fileName_.clear();
  fileName_.append(fileName);
}

void Failures::raiseFailure(FailureKind kind) {
  const FailureKindInfo& info = describe(kind);
  report(info, info.message ? messageText(*info.message) : std::string_view());
}

void Failures::raiseFailure(FailureKind kind, Message message, std::string_view value) {
  MessageText text;
  composeMessage(message, value, {}, text);
  report(describe(kind), text.view());
}

void Failures::raiseReadFailure(FailureKind kind, Message message, const ReadPlace& place) {
  MessageText text;
  composeReadMessage(message, place, text);
  report(describe(kind), text.view());
}

void Failures::raiseMathFailure(FailureKind kind, std::string_view message) {
  report(describe(kind), message);
}

void Failures::report(const FailureKindInfo& info, std::string_view message) {
  composeReport(info, statement_, fileName_.view(), message, report_);
  // A report that cannot be written is lost; the run ends all the same.
  (void)writeAll(os_, os_.standardHandle(StandardStream::Error), report_.view());
  // A failure in the closing step of a run that was ending well must not end
  // with the status of success.
  if (closing_) exitStatus_ = 1;
  exitRun(1);
}

void Failures::exitRun(int status) {
  if (!closing_) {
    closing_ = true;
    exitStatus_ = status;
    if (closingStep_) closingStep_();
  }
  os_.exitProcess(exitStatus_);
  std::abort();  // not reached: a virtual call does not carry [[noreturn]] for the compiler
}

}  // namespace trovel
