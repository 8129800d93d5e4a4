#include "host/failure-message.h"

#include <array>
#include <utility>

namespace trovel {
namespace {

using enum Message;

// A value is quoted in a message up to this many bytes, then "...".
constexpr std::size_t kQuotedValueLength = 40;

constexpr std::array<std::pair<Message, std::string_view>, 7> kTexts = {{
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

void composeMessage(std::string_view message, std::string_view value, std::string_view fix,
                    MessageText& text) {
  constexpr std::string_view kValue = "{value}";
  constexpr std::string_view kFix = "{fix}";
  std::string_view rest = message;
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

void composeReadMessage(std::string_view message, const ReadPlace& place, MessageText& text) {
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
