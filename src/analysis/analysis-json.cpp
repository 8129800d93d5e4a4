#include "analysis/analysis-json.h"

#include <optional>

namespace trovel::analysis {
namespace {

void writeShares(JsonWriter& json, const std::optional<std::array<double, kInputCount>>& shares) {
  if (!shares) return json.null();
  json.beginObject();
  for (std::size_t i = 0; i < kInputCount; ++i)
    json.key(kMeasurements[i].name).number((*shares)[i]);
  json.endObject();
}

void writeEstimate(JsonWriter& json, const Estimate& estimate) {
  json.beginObject();
  json.key("name").string(estimate.name);
  json.key("value").number(estimate.value);
  json.key("u").number(estimate.u);
  writeShares(json.key("shares"), estimate.shares);
  json.key("why").optionalString(estimate.why);
  json.endObject();
}

}  // namespace

void writeEstimates(JsonWriter& json, const Analysis& analysis) {
  json.key("estimates").beginArray();
  for (const Estimate& estimate : analysis.estimates) writeEstimate(json, estimate);
  json.endArray();
}

void writeSpread(JsonWriter& json, const Analysis& analysis) {
  json.key("spread").beginObject();
  json.key("angleMethodsMean").number(analysis.spread.angleMethodsMean);
  json.key("timeMethodsMean").number(analysis.spread.timeMethodsMean);
  json.key("relative").number(analysis.spread.relative);
  json.endObject();
}

std::string analysisJson(const CaseData& data, const Precisions& precisions) {
  const Analysis analysis = analyzeCase(data, precisions);
  JsonWriter json;
  json.beginObject();
  json.key("failure").null();
  writeEstimates(json, analysis);
  json.key("recovery").number(analysis.recovery);
  writeSpread(json, analysis);
  json.endObject();
  return json.text();
}

std::string unreadableCaseJson(std::string_view report) {
  JsonWriter json;
  json.beginObject();
  json.key("failure").string(report);
  for (const char* key : {"estimates", "recovery", "spread"}) json.key(key).null();
  json.endObject();
  return json.text();
}

}  // namespace trovel::analysis
