#pragma once
// Run-time failures. A failure is never returned to a caller: the part that
// meets it throws it as a value, a Failure, which carries all that its report
// needs. Nothing below the program's entry writes a report or ends the run:
// the entry (app/run-end.h) catches the value, writes its report on standard
// error, runs the closing step and sets the exit status. Making a failure
// and composing its report ask for no memory, so running out of it is
// reported like anything else.

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/bounded-text.h"
#include "host/failure-message.h"
#include "host/platform.h"

namespace trovel {

enum class FailureKind {
  NoMemory,
  NoMemoryForTextCopy,
  NoMemoryForCommandBuffer,
  FileNotFound,
  FileAccessDenied,
  FileAlreadyExists,
  InvalidFileName,
  TooManyOpenFiles,
  EndOfFile,
  ReadFailure,
  ReadAfterEndOfFile,
  InvalidNumber,
  NumberOverflow,
  ValueFormMismatch,
  ZeroRepeatCount,
  RepeatCountTwice,
  InvalidInteger,
  IntegerOverflow,
  RadixMarkTwice,
  InvalidRadix,
  DiskFull,
  WriteRefused,
  InvalidOperation,
  DivideByZero,
  ArithmeticOverflow,
  FunctionOverflow,
  FunctionTotalLoss,
};

// Whether a report names the file statement in progress, no statement, or MATH.
enum class StatementClass { File, Generic, Math };

enum class Statement { Open, Close, Read, Write };

struct FailureKindInfo {
  FailureKind kind;
  std::string_view name;  // the kind's name, as the page is told it: "DivideByZero"
  char letter;  // 'F' for file, memory and conversion failures, 'M' for math
  int number;
  StatementClass statementClass;
  std::string_view message;  // the kind's own; empty for the math kinds, whose text the
                             // arithmetic composes
};

const FailureKindInfo& describe(FailureKind kind);

// "F6103", "M6103": the kind's letter and number as a report prints them.
BoundedText<8> printedNumber(FailureKind kind);

// "OPEN", "CLOSE", "READ", "WRITE".
std::string_view statementName(Statement statement);

// Longer names are cut in failure reports; no system opens one that long.
inline constexpr std::size_t kFileNameCapacity = 4096;

// A file statement in progress and its file's name: for OPEN the name being
// connected (after the name rules), otherwise the name the unit's file was
// connected with. Each operation on a file hands its own to the failures it
// makes.
struct FileStatement {
  Statement statement;
  std::string_view fileName;
};

// A failure that ends the run, with what its report and its readers need.
struct Failure {
  FailureKind kind = FailureKind::NoMemory;
  // The file statement and its file, for the kinds of the File class only.
  std::optional<Statement> statement;
  BoundedText<kFileNameCapacity> fileName;
  MessageText message;
  // The system's refusal that led to it (an open, a write, a close), else None.
  OsError cause = OsError::None;
  // For a failed read: the line of the file and the quantity read, else 0 and empty.
  std::uint64_t line = 0;
  BoundedText<32> quantity;
};

// Each of these throws the Failure it describes and never returns. A kind's
// own message is used unless `message` names one for the situation.
// A kind without a statement (NoMemory, NoMemoryForTextCopy, NoMemoryForCommandBuffer).
[[noreturn]] void raiseFailure(FailureKind kind);
// A kind of a file statement; `value` fills the message's {value}.
[[noreturn]] void raiseFailure(FailureKind kind, const FileStatement& where,
                               std::optional<Message> message = std::nullopt,
                               std::string_view value = {});
// A refusal of the system met by a file statement.
[[noreturn]] void raiseSystemFailure(FailureKind kind, const FileStatement& where, OsError cause);
// A failure of a read, its message led by the line and the quantity.
[[noreturn]] void raiseReadFailure(FailureKind kind, const FileStatement& where,
                                   const ReadPlace& place,
                                   std::optional<Message> message = std::nullopt);
// A math kind with the message text composed by the arithmetic.
[[noreturn]] void raiseMathFailure(FailureKind kind, std::string_view message);

using ReportText = BoundedText<kFileNameCapacity + kMessageCapacity + 64>;

// The bytes of the failure's report: an empty line, "run-time error ", the
// number, the statement, the file name for a file statement, the message.
void composeReport(const Failure& failure, ReportText& report);

}  // namespace trovel
