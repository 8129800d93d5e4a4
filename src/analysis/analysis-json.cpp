#include "analysis/analysis-json.h"

#include <optional>

#include "analysis/json-text.h"

namespace trovel::analysis {
namespace {

using json::appendNumber;
using json::appendOptionalString;
using json::appendString;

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

void appendEstimates(std::string& out, const Analysis& analysis) {
  out += "\"estimates\":[";
  for (std::size_t i = 0; i < analysis.estimates.size(); ++i) {
    if (i > 0) out += ',';
    appendEstimate(out, analysis.estimates[i]);
  }
  out += ']';
}

void appendSpread(std::string& out, const Analysis& analysis) {
  out += "\"spread\":{\"angleMethodsMean\":";
  appendNumber(out, analysis.spread.angleMethodsMean);
  out += ",\"timeMethodsMean\":";
  appendNumber(out, analysis.spread.timeMethodsMean);
  out += ",\"relative\":";
  appendNumber(out, analysis.spread.relative);
  out += '}';
}

std::string analysisJson(const CaseData& data, const Precisions& precisions) {
  const Analysis analysis = analyzeCase(data, precisions);
  std::string out = "{\"failure\":null,";
  appendEstimates(out, analysis);
  out += ",\"recovery\":";
  appendNumber(out, analysis.recovery);
  out += ',';
  appendSpread(out, analysis);
  out += '}';
  return out;
}

std::string unreadableCaseJson(std::string_view report) {
  std::string out = "{\"failure\":";
  appendString(out, report);
  out += ",\"estimates\":null,\"recovery\":null,\"spread\":null}";
  return out;
}

}  // namespace trovel::analysis
