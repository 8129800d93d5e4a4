#pragma once
// The analysis of a case as one JSON object, the result the page's `analyze`
// call returns: ASCII only, numbers with 17 significant digits (they read back
// as the same doubles), null for every value that is missing.

#include <string>
#include <string_view>

#include "analysis/json-writer.h"
#include "analysis/uncertainty.h"
#include "run/records.h"

namespace trovel::analysis {

// {"failure":null,"estimates":[five objects],"recovery":...,"spread":{...}}
std::string analysisJson(const CaseData& data, const Precisions& precisions);

// The members "estimates":[five objects] and "spread":{...} of an analysis,
// for an object being written.
void writeEstimates(JsonWriter& json, const Analysis& analysis);
void writeSpread(JsonWriter& json, const Analysis& analysis);

// The result for a case that cannot be read: `report` (the failure report's
// bytes) as "failure", every other key null.
std::string unreadableCaseJson(std::string_view report);

}  // namespace trovel::analysis
