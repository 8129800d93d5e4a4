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

void writeEstimate(JsonWriter& json, const Estimate& estimate, const MethodPart& part) {
  json.beginObject();
  json.key("name").string(estimate.name);
  json.key("value").number(estimate.value);
  json.key("u").number(estimate.u);
  writeShares(json.key("shares"), estimate.shares);
  json.key("why").optionalString(estimate.why);
  json.key("weight").number(part.weight);
  json.key("reason").string(part.reason);
  json.endObject();
}

}  // namespace

void writeEstimates(JsonWriter& json, const Analysis& analysis, const BestEstimate& best) {
  json.key("estimates").beginArray();
  for (std::size_t i = 0; i < analysis.estimates.size(); ++i) {
    writeEstimate(json, analysis.estimates[i], best.methods[i]);
  }
  json.endArray();
}

void writeSpread(JsonWriter& json, const Analysis& analysis) {
  json.key("spread").beginObject();
  json.key("angleMethodsMean").number(analysis.spread.angleMethodsMean);
  json.key("timeMethodsMean").number(analysis.spread.timeMethodsMean);
  json.key("relative").number(analysis.spread.relative);
  json.endObject();
}

void writeBest(JsonWriter& json, const BestEstimate& best) {
  json.key("best").beginObject();
  json.key("height").number(best.height);
  json.key("low").number(best.low);
  json.key("high").number(best.high);
  json.key("flag").optionalString(best.flag);
  json.key("conditions").beginObject();
  json.key("descent").string(best.conditions.descent);
  json.key("wind").string(best.conditions.wind);
  json.key("impact").string(best.conditions.impact);
  json.endObject();
  json.endObject();
}

std::string analysisJson(const CaseData& data, const FlightSettings& settings) {
  const Analysis analysis = analyzeCase(data, settings.precisions);
  const BestEstimate best = bestEstimate(data, analysis, settings);
  JsonWriter json;
  json.beginObject();
  json.key("failure").null();
  writeEstimates(json, analysis, best);
  json.key("recovery").number(analysis.recovery);
  writeSpread(json, analysis);
  writeBest(json, best);
  json.endObject();
  return json.text();
}

std::string unreadableCaseJson(std::string_view report) {
  JsonWriter json;
  json.beginObject();
  json.key("failure").string(report);
  for (const char* key : {"estimates", "recovery", "spread", "best"}) json.key(key).null();
  json.endObject();
  return json.text();
}

}  // namespace trovel::analysis
