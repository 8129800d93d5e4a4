#include "analysis/json-writer.h"

#include <cmath>
#include <cstdio>

namespace trovel {

JsonWriter& JsonWriter::key(std::string_view name) {
  string(name);
  text_ += ':';
  afterValue_ = false;
  return *this;
}

void JsonWriter::number(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return null();
  separate();
  // The program never sets a locale, so the decimal mark is always ".".
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%.17g", *value);
  text_.append(digits, static_cast<std::size_t>(n));
}

void JsonWriter::string(std::string_view text) {
  separate();
  text_ += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (c == '\r') {
      text_ += "\\r";
    } else if (c == '\n') {
      text_ += "\\n";
    } else if (byte < 0x20 || byte > 0x7E) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
      text_ += escape;
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void JsonWriter::optionalString(std::string_view text) {
  if (text.empty()) return null();
  string(text);
}

void JsonWriter::null() {
  separate();
  text_ += "null";
}

void JsonWriter::open(char bracket) {
  separate();
  text_ += bracket;
  afterValue_ = false;
}

void JsonWriter::close(char bracket) {
  text_ += bracket;
  afterValue_ = true;
}

void JsonWriter::separate() {
  if (afterValue_) text_ += ',';
  afterValue_ = true;
}

}  // namespace trovel
