#include "host/failure-message.h"

#include <array>
#include <utility>

namespace trovel {
namespace {

using enum Message;

// A value is quoted in a message up to this many bytes, then "...".
constexpr std::size_t kQuotedValueLength = 40;

constexpr std::array<std::pair<Message, std::string_view>, 29> kTexts = {{
    {NoMemory, "not enough memory for a file connection; close other programs and run again"},
    {NoMemoryForTextCopy, "not enough memory for a text copy; close other programs and run again"},
    {NoMemoryForCommandBuffer,
     "not enough memory for a command line; close other programs and run again"},
    {FileNotFound,
     "no such file or folder; check the name as written (Trovel_1p1_dados.txt in the folder "
     "where trovel runs names the case file on its first line, and the case file names the "
     "report on its first line) and that each folder of the path exists"},
    {FileAccessDenied,
     "access refused; close the file in any other program, check that it is not read-only and "
     "that you may write in its folder"},
    {FileAlreadyExists, "a file of this name appeared while it was being created; run again"},
    {InvalidFileName,
     "the system rejects this file name; leave out the characters : * ? \" < > | and check the "
     "name on the first line of the file that gives it"},
    {TooManyOpenFiles, "too many files are open; close other programs and run again"},
    {EndOfFile, "the file ends before this value; each value stands on its own line"},
    {ReadFailure, "the system could not read the file; copy it to a working disk and run again"},
    {ReadAfterEndOfFile, "read after the end of the file"},
    {InvalidNumber,
     "\"{value}\" is not a number; write it in digits with a point for decimals, such as 41.5"},
    {NumberOverflow, "\"{value}\" is too large for a number; check the value and its exponent"},
    {ValueFormMismatch,
     "a number is written in quotes or parentheses; write the number alone, such as 41.5"},
    {ZeroRepeatCount,
     "\"{value}\": a star (*) needs a count of 1 or more before it; write the "
     "value alone, without a star"},
    {RepeatCountTwice, "\"{value}\" has two stars (*); write the value alone, without a star"},
    {InvalidInteger,
     "\"{value}\": what stands before a star (*) must be a whole number; write "
     "the value alone, without a star"},
    {IntegerOverflow,
     "\"{value}\": the count before a star (*) is too large, or the value too "
     "long; write the value alone, without a star"},
    {RadixMarkTwice,
     "\"{value}\": the count before a star (*) has two # marks; write the value "
     "alone, without a star"},
    {InvalidRadix,
     "\"{value}\": the base of the count before a star (*) is not 2 to 36; write "
     "the value alone, without a star"},
    {DiskFull, "the disk is full; free some space or run the program on another disk"},
    {WriteRefused,
     "writing refused; close the report in any other program (an editor or a spreadsheet) and "
     "check that it is not read-only"},
    {NoFileNameTyped,
     "no file name was typed before the input ended; write the name on the first line of the "
     "file that gives it"},
    {NotANumberWithFix,
     "\"{value}\" is not a number; write {fix} and put a blank before any comment"},
    {DecimalComma, "\"{value}\" has a decimal comma; the decimal mark is a point: {fix}"},
    {IndexFileEmpty,
     "the file is empty; write the case file's name on its first line, such as caso1.txt"},
    {CaseFileEmpty,
     "the file is empty; write the ten values one a line: the case name, g, tH, tI, LO, alfa, "
     "LI, gama, lambda and the title"},
    {CaseFileEndsEarly, "the file ends here; each of the ten values stands on its own line"},
    {ReportWouldReplaceInput,
     "this is the same file as the input \"{value}\", which the report would replace; give the "
     "case a name of its own on the first line of the case file, such as caso1-relatorio.txt"},
}};

// The value as a message quotes it: cut to a readable length, with control
// bytes shown as '?' so that they cannot disturb the console.
void appendQuotedValue(std::string_view value, MessageText& text) {
  const bool cut = value.size() > kQuotedValueLength;
  for (const char byte : value.substr(0, kQuotedValueLength)) {
    const auto code = static_cast<unsigned char>(byte);
    text.append(code < 0x20 || code == 0x7F ? '?' : byte);
  }
  if (cut) text.append("...");
}

constexpr bool inMessageOrder() {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].first) != i) return false;
  }
  return kTexts.size() == static_cast<std::size_t>(ReportWouldReplaceInput) + 1;
}

}  // namespace

std::string_view messageText(Message message) {
  static_assert(inMessageOrder(), "one text for each message, in the order of Message");
  return kTexts[static_cast<std::size_t>(message)].second;
}

void composeMessage(Message message, std::string_view value, std::string_view fix,
                    MessageText& text) {
  constexpr std::string_view kValue = "{value}";
  constexpr std::string_view kFix = "{fix}";
  std::string_view rest = messageText(message);
  while (!rest.empty()) {
    if (rest.starts_with(kValue)) {
      appendQuotedValue(value, text);
      rest.remove_prefix(kValue.size());
    } else if (rest.starts_with(kFix)) {
      text.append(fix);
      rest.remove_prefix(kFix.size());
    } else {
      text.append(rest.front());
      rest.remove_prefix(1);
    }
  }
}

void composeReadMessage(Message message, const ReadPlace& place, MessageText& text) {
  text.append("line ");
  text.appendNumber(place.line);
  if (!place.quantity.empty()) {
    text.append(" (");
    text.append(place.quantity);
    text.append(')');
  }
  text.append(": ");
  composeMessage(message, place.value, place.fix, text);
}

}  // namespace trovel
