#include "analysis/analysis-json.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace trovel::analysis {
namespace {

// 17 significant digits tell every double from its neighbours. The program
// never sets a locale, so the decimal mark is always ".".
void appendNumber(std::string& out, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) {
    out += "null";
    return;
  }
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%.17g", *value);
  out.append(digits, static_cast<std::size_t>(n));
}

// A JSON string of ASCII: quotes, backslashes, line ends, control characters and bytes
// above 127 (code page 1252 in file names) are escaped, the last ones as the
// Latin-1 characters of the same codes.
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

void appendShares(std::string& out, const std::optional<std::array<double, kInputCount>>& shares) {
  if (!shares) {
    out += "null";
    return;
  }
  out += '{';
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (i > 0) out += ',';
    appendString(out, kMeasurements[i].name);
    out += ':';
    appendNumber(out, (*shares)[i]);
  }
  out += '}';
}

void appendEstimate(std::string& out, const Estimate& estimate) {
  out += "{\"name\":";
  appendString(out, estimate.name);
  out += ",\"value\":";
  appendNumber(out, estimate.value);
  out += ",\"u\":";
  appendNumber(out, estimate.u);
  out += ",\"shares\":";
  appendShares(out, estimate.shares);
  out += ",\"why\":";
  appendOptionalString(out, estimate.why);
  out += '}';
}

}  // namespace

std::string analysisJson(const CaseData& data, const Precisions& precisions) {
  const Analysis analysis = analyzeCase(data, precisions);
  std::string out = "{\"failure\":null,\"estimates\":[";
  for (std::size_t i = 0; i < analysis.estimates.size(); ++i) {
    if (i > 0) out += ',';
    appendEstimate(out, analysis.estimates[i]);
  }
  out += "],\"recovery\":";
  appendNumber(out, analysis.recovery);
  out += ",\"spread\":{\"angleMethodsMean\":";
  appendNumber(out, analysis.spread.angleMethodsMean);
  out += ",\"timeMethodsMean\":";
  appendNumber(out, analysis.spread.timeMethodsMean);
  out += ",\"relative\":";
  appendNumber(out, analysis.spread.relative);
  out += "}}";
  return out;
}

std::string unreadableCaseJson(std::string_view report) {
  std::string out = "{\"failure\":";
  appendString(out, report);
  out += ",\"estimates\":null,\"recovery\":null,\"spread\":null}";
  return out;
}

}  // namespace trovel::analysis
