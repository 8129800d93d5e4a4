#include "analysis/json-text.h"

#include <cmath>
#include <cstdio>

namespace trovel::json {

void appendNumber(std::string& out, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) {
    out += "null";
    return;
  }
  // The program never sets a locale, so the decimal mark is always ".".
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%.17g", *value);
  out.append(digits, static_cast<std::size_t>(n));
}

void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte > 0x7E) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendOptionalString(std::string& out, std::string_view text) {
  if (text.empty()) {
    out += "null";
  } else {
    appendString(out, text);
  }
}

void appendKey(std::string& out, std::string_view name) {
  appendString(out, name);
  out += ':';
}

}  // namespace trovel::json
