#pragma once
// Run-time failure reports. A failure is never returned to a caller: the part
// that meets it raises it by kind, the report goes to standard error, the
// closing step runs and the process ends with status 1. Composing a report
// asks for no memory, so running out of it is reported like anything else.

#include <cstdint>
#include <functional>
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
  char letter;  // 'F' for file, memory and conversion failures, 'M' for math
  int number;
  StatementClass statementClass;
  std::optional<Message> message;  // none for the math kinds, whose text the arithmetic composes
};

const FailureKindInfo& describe(FailureKind kind);

// Longer names are cut in failure reports; no system opens one that long.
inline constexpr std::size_t kFileNameCapacity = 4096;
using ReportText = BoundedText<kFileNameCapacity + kMessageCapacity + 64>;

// The bytes of one failure report: an empty line, "run-time error ", the
// number, the statement, the file name for a file statement, the message.
void composeReport(const FailureKindInfo& info, Statement statement, std::string_view fileName,
                   std::string_view message, ReportText& report);

class Failures {
 public:
  explicit Failures(Platform& os) : os_(os) {}
  Failures(const Failures&) = delete;
  Failures& operator=(const Failures&) = delete;

  // The file statement in progress and its file's name; they stay set after
  // the statement ends, until the next one begins.
  void beginStatement(Statement statement, std::string_view fileName);

  // The work of the process's normal exit path, run once by exitRun.
  void setClosingStep(std::function<void()> step) { closingStep_ = std::move(step); }

  // Reports a kind with its own message, then exitRun(1).
  [[noreturn]] void raiseFailure(FailureKind kind);
  // Reports a kind with a message chosen for the situation; `value` fills its {value}.
  [[noreturn]] void raiseFailure(FailureKind kind, Message message, std::string_view value);
  // Reports a failure of a read, its message led by the line and the quantity.
  [[noreturn]] void raiseReadFailure(FailureKind kind, Message message, const ReadPlace& place);
  // Reports a math kind with the message text composed by the arithmetic.
  [[noreturn]] void raiseMathFailure(FailureKind kind, std::string_view message);

  // The process's normal exit path: the closing step, then the end of the
  // process with `status`. A failure raised inside the closing step stops it;
  // the process then ends with 1.
  [[noreturn]] void exitRun(int status);

 private:
  [[noreturn]] void report(const FailureKindInfo& info, std::string_view message);

  Platform& os_;
  Statement statement_ = Statement::Open;
  BoundedText<kFileNameCapacity> fileName_;
  ReportText report_;  // kept here, not on the stack of a run that may be out of room
  std::function<void()> closingStep_;
  bool closing_ = false;
  int exitStatus_ = 0;
};

}  // namespace trovel
