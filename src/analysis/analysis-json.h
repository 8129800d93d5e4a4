#pragma once
// The analysis of a case as one JSON object, the result the page's `analyze`
// call returns: ASCII only, numbers with 17 significant digits (they read back
// as the same doubles), null for every value that is missing.

#include <string>
#include <string_view>

#include "analysis/best-estimate.h"
#include "analysis/flight-settings.h"
#include "analysis/json-writer.h"
#include "analysis/uncertainty.h"
#include "run/records.h"

namespace trovel::analysis {

// {"failure":null,"estimates":[five objects],"recovery":...,"spread":{...},
// "best":{...}} for the flight `data` with what the user told of it in
// `settings`.
std::string analysisJson(const CaseData& data, const FlightSettings& settings);

// The members "estimates", "spread" and "best" of an analysis and its best
// estimate, for an object being written. estimates: the five methods, each
// {"name", "value", "u", "shares", "why", "weight", "reason"}, weight and
// reason as in MethodPart. best: {"height", "low", "high" (m above the launch
// point, or null), "flag" (a code of kFlags, or null for none), "conditions":
// {"descent", "wind", "impact"}}.
void writeEstimates(JsonWriter& json, const Analysis& analysis, const BestEstimate& best);
void writeSpread(JsonWriter& json, const Analysis& analysis);
void writeBest(JsonWriter& json, const BestEstimate& best);

// The result for a case that cannot be read: `report` (the failure report's
// bytes) as "failure", every other key null.
std::string unreadableCaseJson(std::string_view report);

}  // namespace trovel::analysis
