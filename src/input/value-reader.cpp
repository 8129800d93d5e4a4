#include "input/value-reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "input/number-text.h"

namespace trovel {
namespace {

using enum FailureKind;

// What a byte means to the scan of a value that is not quoted. This table is
// the one definition of a blank: the byte-wise scan and the skipping of
// blank runs below both read it.
enum class ByteClass : std::uint8_t {
  Ordinary,
  LineFeed,
  CarriageReturn,
  Blank,  // blank and tab
  Open,
  Close,
  Quote,  // apostrophe and double quote
  Star,
  Comma,
  Slash,
};

constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};  // every byte is Ordinary unless named here
  classes['\n'] = ByteClass::LineFeed;
  classes['\r'] = ByteClass::CarriageReturn;
  classes[' '] = ByteClass::Blank;
  classes['\t'] = ByteClass::Blank;
  classes['('] = ByteClass::Open;
  classes[')'] = ByteClass::Close;
  classes['\''] = ByteClass::Quote;
  classes['"'] = ByteClass::Quote;
  classes['*'] = ByteClass::Star;
  classes[','] = ByteClass::Comma;
  classes['/'] = ByteClass::Slash;
  return classes;
}();

constexpr ByteClass classOf(unsigned char byte) {
  return kByteClasses[byte];
}
constexpr ByteClass classOf(char byte) {
  return classOf(static_cast<unsigned char>(byte));
}

// A run of blanks goes on over blanks and line feeds; a carriage return joins
// it only with a line feed right after it (the pair ends one record).
constexpr bool skippedInRun(ByteClass byteClass) {
  return byteClass == ByteClass::Blank || byteClass == ByteClass::LineFeed;
}
constexpr bool startsPairInRun(ByteClass byteClass) {
  return byteClass == ByteClass::CarriageReturn;
}
constexpr bool endsPairInRun(ByteClass byteClass) {
  return byteClass == ByteClass::LineFeed;
}

// The bytes whose class meets `test`, in an array just long enough for them.
template <auto test>
constexpr auto bytesWhere() {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (unsigned b = 0; b < 256; ++b) n += test(classOf(static_cast<unsigned char>(b)));
    return n;
  }();
  std::array<unsigned char, count> bytes{};
  std::size_t n = 0;
  for (unsigned b = 0; b < 256; ++b) {
    if (test(classOf(static_cast<unsigned char>(b)))) bytes[n++] = static_cast<unsigned char>(b);
  }
  return bytes;
}

constexpr auto kSkippedBytes = bytesWhere<skippedInRun>();
constexpr auto kPairStarts = bytesWhere<startsPairInRun>();
constexpr auto kPairEnds = bytesWhere<endsPairInRun>();

// Blocks of bytes are tested a 64-bit word at a time, with the same
// operations on every build: each test below leaves the high bit of a byte of
// the word set or clear, and the other bits clear.
using Word = std::uint64_t;
constexpr Word kEveryByte = ~Word{0} / 0xFF;  // 0x0101...01
constexpr Word kHighBits = kEveryByte * 0x80;
constexpr Word kLowBits = kEveryByte * 0x7F;

Word loadWord(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit set in each byte of `word` that is not `byte`. Exact: adding
// the low seven bits of a byte cannot carry into the next one.
constexpr Word bytesOtherThan(Word word, unsigned char byte) {
  const Word difference = word ^ (kEveryByte * byte);
  return (((difference & kLowBits) + kLowBits) | difference) & kHighBits;
}

// The high bit set in each byte of `word` that is none of `bytes`, an array
// known when compiling, so that the tests unfold into constants.
template <auto bytes>
constexpr Word bytesNoneOf(Word word) {
  return [word]<std::size_t... i>(std::index_sequence<i...>) {
    return (kHighBits & ... & bytesOtherThan(word, bytes[i]));
  }
  (std::make_index_sequence<bytes.size()>());
}

// True when a run of blanks takes every byte of the block at `at` (see
// skippedInRun). Reads the byte after the block too.
constexpr std::size_t kBlockSize = sizeof(Word);
bool isSpaceBlock(const char* at) {
  const Word bytes = loadWord(at);
  const Word next = loadWord(at + 1);  // byte i of `next` follows byte i of `bytes`
  const Word noPair = bytesNoneOf<kPairStarts>(bytes) | bytesNoneOf<kPairEnds>(next);
  return (bytesNoneOf<kSkippedBytes>(bytes) & noPair) == 0;
}

// The bytes of a connection one at a time, refilled from the file in chunks
// of the buffer's size, for one read.
class ByteSource {
 public:
  ByteSource(Connection& connection, const ExpectedValue& expected)
      : connection_(connection), expected_(expected) {}

  char take() {
    const char byte = peekOrFail();
    connection_.consume(1);
    return byte;
  }

  // Takes the rest of the record that the byte just taken, a carriage return
  // or a line feed, ends: a line feed ends it there, a carriage return at the
  // next line feed.
  void passRecordEnd(char byte) {
    if (byte == '\r') skipRecord();
  }

  // Takes bytes up to and including the next line feed.
  void skipRecord() {
    for (;;) {
      const std::string_view rest = unread();
      if (const void* lineFeed = std::memchr(rest.data(), '\n', rest.size())) {
        consume(static_cast<std::size_t>(static_cast<const char*>(lineFeed) - rest.data()) + 1);
        return;
      }
      consume(rest.size());
      if (take() == '\n') return;
    }
  }

  // The bytes of the buffer not yet taken, for scanning a run of them in place.
  std::string_view unread() const { return connection_.unread(); }
  void consume(std::size_t count) { connection_.consume(count); }

  // The next byte without taking it; nothing at the end of the file.
  std::optional<char> peek() {
    if (unread().empty() && !refill()) return std::nullopt;
    return unread().front();
  }

  // The line of the byte taken last, and of the next one.
  std::uint64_t lineOfLastTaken() { return connection_.lineOfLastTaken(); }
  std::uint64_t lineOfNext() { return connection_.lineOfNext(); }

  // A failure of this read on `line`; its message is the kind's own unless
  // `message` names one for the situation.
  [[noreturn]] void fail(FailureKind kind, std::optional<Message> message, std::uint64_t line,
                         std::string_view value = {}, std::string_view fix = {}) {
    raiseReadFailure(kind, connection_.statement(Statement::Read),
                     ReadPlace{line, expected_.quantity, value, fix}, message);
  }

 private:
  // The next byte; the end of the file fails the read.
  char peekOrFail() {
    if (unread().empty() && !refill()) fail(EndOfFile, expected_.atEnd, lineOfNext());
    return unread().front();
  }

  // False at the end of the file.
  bool refill() {
    switch (connection_.refill()) {
      case Refill::Bytes:
        return true;
      case Refill::End:
        return false;
      case Refill::Failed:
        break;
    }
    fail(ReadFailure, std::nullopt, lineOfNext());
  }

  Connection& connection_;
  const ExpectedValue& expected_;
};

enum class Mode { Plain, Quoted, Parenthesised };

// Starts a read statement on `unit` (see Connection::beginRead); a read
// after the end of the file fails at once. Returns the unit's connection.
Connection& beginRead(ConnectionTable& connections, int unit, const ExpectedValue& expected) {
  Connection& connection = connections.connectionOf(unit);
  connection.beginRead();
  if (connection.atEnd()) {
    raiseReadFailure(ReadAfterEndOfFile, connection.statement(Statement::Read),
                     ReadPlace{connection.lineOfNext(), expected.quantity, {}, {}});
  }
  return connection;
}

// One read after beginRead: the scan of one value and the finish. The state lives
// for one read only; between reads only the connection carries over.
class ValueScan {
 public:
  // Scans a value of `connection`, on which beginRead has started the statement.
  ValueScan(Connection& connection, const ExpectedValue& expected)
      : source_(connection, expected) {}

  // Scans one value; a quoted value's characters go straight to `quotedTarget`
  // (empty for a real destination) as far as it reaches.
  void scan(std::span<char> quotedTarget) {
    for (;;) {
      const char byte = source_.take();
      const bool ended =
          mode_ == Mode::Quoted ? takeQuoted(byte, quotedTarget) : takeUnquoted(byte);
      if (ended) return;
    }
  }

  // Skips the rest of the value's record, unless its record end ended the value.
  void finish() {
    if (!recordEndPassed_) source_.skipRecord();
  }

  bool isNull() const { return length_ == 0; }
  // A comma ended the value's number, or stood alone as a null value; not
  // one after a repeat count (2*,5), which keeps its meaning as a null value.
  bool endedByCommaAfterNumberOrAlone() const {
    return endedByComma_ && (length_ > 0 || !repeatPending_);
  }
  Mode mode() const { return mode_; }
  std::size_t length() const { return length_; }
  bool isOverlong() const { return length_ > area_.size(); }
  // The collected characters of an unquoted value, as far as the work area holds them.
  std::string_view collected() const {
    return std::string_view(area_.data(), std::min(length_, area_.size()));
  }
  // Fails on the line where the value began, quoting the value as collected.
  [[noreturn]] void fail(FailureKind kind, std::optional<Message> message = std::nullopt,
                         std::string_view fix = {}) {
    failWith(kind, message, collected(), fix);
  }
  [[noreturn]] void failWith(FailureKind kind, std::optional<Message> message,
                             std::string_view value, std::string_view fix = {}) {
    source_.fail(kind, message, started_ ? valueLine_ : source_.lineOfNext(), value, fix);
  }

  // The next byte, when it is a digit: taken, so the run must end after.
  std::optional<char> takeDigit() {
    const std::optional<char> next = source_.peek();
    if (!next || *next < '0' || *next > '9') return std::nullopt;
    (void)source_.take();
    return next;
  }

 private:
  // The first byte of the value itself, for the line failure messages name.
  void markStart() {
    if (started_) return;
    started_ = true;
    valueLine_ = source_.lineOfLastTaken();
  }

  // A blank, a tab or a record end ends an unquoted value once it has begun
  // or a repeat count waits for it; before that, and inside parentheses, it
  // is skipped.
  bool blankEndsValue() const { return mode_ == Mode::Plain && (length_ > 0 || repeatPending_); }

  // Takes one byte of an unquoted value; true when it ends the value.
  bool takeUnquoted(char byte) {
    const ByteClass byteClass = classOf(byte);
    if (byteClass != ByteClass::LineFeed && byteClass != ByteClass::CarriageReturn &&
        byteClass != ByteClass::Blank) {
      markStart();
    }
    switch (byteClass) {
      case ByteClass::Ordinary:
        collect(byte);
        collectOrdinaryRun();
        return false;
      case ByteClass::LineFeed:
      case ByteClass::CarriageReturn:
        source_.passRecordEnd(byte);
        // A record end that ends the value has been consumed with its
        // record; any other is skipped as a blank.
        recordEndPassed_ = blankEndsValue();
        if (recordEndPassed_) return true;
        skipSpaceRun();
        return false;
      case ByteClass::Blank:
        if (blankEndsValue()) return true;
        skipSpaceRun();
        return false;
      case ByteClass::Open:
        if (length_ > 0) break;
        mode_ = Mode::Parenthesised;
        return false;
      case ByteClass::Close:
        if (mode_ == Mode::Parenthesised) return true;
        break;
      case ByteClass::Quote:
        if (length_ > 0) break;
        mode_ = Mode::Quoted;
        quote_ = byte;
        return false;
      case ByteClass::Star:
        takeRepeatCount();
        return false;
      case ByteClass::Comma:
        if (mode_ == Mode::Plain) {
          endedByComma_ = true;
          return true;
        }
        break;
      case ByteClass::Slash:
        return true;
    }
    collect(byte);
    return false;
  }

  // Takes one byte of a quoted value; true when it ends the value.
  bool takeQuoted(char byte, std::span<char> target) {
    if (byte == '\n' || byte == '\r') {
      source_.passRecordEnd(byte);
      (void)source_.take();  // the first byte of a continuation line is dropped
      return false;
    }
    if (byte == quote_) {
      const char next = source_.take();
      if (next != quote_) {
        // The byte after the closing quote goes with the value; a line feed
        // there ends the value's record as well.
        recordEndPassed_ = next == '\n';
        return true;
      }
    }
    if (length_ < target.size()) target[length_] = byte;
    ++length_;
    return false;
  }

  void collect(char byte) {
    if (length_ < area_.size()) area_[length_] = byte;
    ++length_;
  }

  // The ordinary bytes that follow in the buffer, taken in one step.
  void collectOrdinaryRun() {
    const std::string_view rest = source_.unread();
    std::size_t run = 0;
    while (run < rest.size() && classOf(rest[run]) == ByteClass::Ordinary) ++run;
    if (length_ < area_.size()) {
      const std::size_t kept = std::min(run, area_.size() - length_);
      std::memcpy(area_.data() + length_, rest.data(), kept);
    }
    length_ += run;
    source_.consume(run);
  }

  // Where blanks are skipped, a record end is one more blank: the blanks,
  // tabs, line feeds and CR LF pairs that follow in the buffer are skipped in
  // one step, a block of bytes at a time while the block holds nothing else.
  // Any other carriage return is left to the byte-wise scan, which takes the
  // rest of its record with it.
  void skipSpaceRun() {
    const std::string_view rest = source_.unread();
    std::size_t run = 0;
    while (run < rest.size()) {
      if (rest.size() - run > kBlockSize && isSpaceBlock(rest.data() + run)) {
        run += kBlockSize;
      } else if (skippedInRun(classOf(rest[run]))) {
        ++run;
      } else if (startsPairInRun(classOf(rest[run])) && run + 1 < rest.size() &&
                 endsPairInRun(classOf(rest[run + 1]))) {
        run += 2;
      } else {
        break;
      }
    }
    source_.consume(run);
  }

  // The text collected so far is a repeat count: check it, then collect the
  // value itself. The count has no other effect, since a read takes one value.
  void takeRepeatCount() {
    BoundedText<kWorkAreaSize + 1> asRead(collected());
    asRead.append('*');
    if (repeatPending_) failWith(RepeatCountTwice, std::nullopt, asRead.view());
    const std::optional<FailureKind> failure = repeatCountFailure(collected(), isOverlong());
    if (failure) failWith(*failure, std::nullopt, asRead.view());
    repeatPending_ = true;
    length_ = 0;
  }

  ByteSource source_;
  Mode mode_ = Mode::Plain;
  char quote_ = '\'';
  std::size_t length_ = 0;  // characters of the value met so far, also beyond the work area
  bool repeatPending_ = false;
  bool recordEndPassed_ = false;
  bool endedByComma_ = false;
  bool started_ = false;
  std::uint64_t valueLine_ = 0;
  std::array<char, kWorkAreaSize> area_;
};

}  // namespace

void readText(ConnectionTable& connections, int unit, std::span<char> destination,
              const ExpectedValue& expected) {
  ValueScan value(beginRead(connections, unit, expected), expected);
  value.scan(destination);
  if (!value.isNull()) {
    if (value.mode() != Mode::Quoted) {
      const std::string_view text = value.collected();
      std::copy_n(text.begin(), std::min(text.size(), destination.size()), destination.begin());
    }
    if (value.length() < destination.size()) {
      std::fill(destination.begin() + value.length(), destination.end(), ' ');
    }
  }
  value.finish();
}

namespace {

// The longest start of `text` that is a number ending in a digit, such as
// 41.5 of "41.5°": what the person most likely meant.
std::string_view numberAtStartOf(std::string_view text) {
  for (std::size_t length = text.size(); length > 0; --length) {
    const std::string_view start = text.substr(0, length);
    if (start.back() >= '0' && start.back() <= '9' && !convertNumber(start).failure) return start;
  }
  return {};
}

[[noreturn]] void failConversion(ValueScan& value, FailureKind kind) {
  if (kind == InvalidNumber) {
    const std::string_view fix = numberAtStartOf(value.collected());
    if (!fix.empty()) value.fail(InvalidNumber, Message::NotANumberWithFix, fix);
  }
  value.fail(kind);
}

// A comma that ended the value, followed by a digit: 9,79 or ,5 written
// with a decimal comma.
void refuseDecimalComma(ValueScan& value) {
  if (!value.endedByCommaAfterNumberOrAlone()) return;
  std::optional<char> digit = value.takeDigit();
  if (!digit) return;
  BoundedText<kWorkAreaSize + 24> asRead(value.collected());
  BoundedText<kWorkAreaSize + 24> fix(value.isNull() ? "0" : value.collected());
  asRead.append(',');
  fix.append('.');
  for (int kept = 0; digit && kept < 20; ++kept, digit = value.takeDigit()) {
    asRead.append(*digit);
    fix.append(*digit);
  }
  value.failWith(InvalidNumber, Message::DecimalComma, asRead.view(), fix.view());
}

}  // namespace

void readReal(ConnectionTable& connections, int unit, double& destination,
              const ExpectedValue& expected) {
  ValueScan value(beginRead(connections, unit, expected), expected);
  value.scan({});
  std::optional<double> number;
  if (!value.isNull()) {
    if (value.mode() != Mode::Plain) value.failWith(ValueFormMismatch, std::nullopt, {});
    // A number cut at the end of the work area could be a different number.
    if (value.isOverlong()) value.fail(InvalidNumber);
    const NumberConversion conversion = convertNumber(value.collected());
    if (conversion.failure) failConversion(value, *conversion.failure);
    number = conversion.value;
  }
  refuseDecimalComma(value);
  if (number) destination = *number;
  value.finish();
}

}  // namespace trovel
