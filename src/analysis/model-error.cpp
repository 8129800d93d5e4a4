#include "analysis/model-error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace trovel::analysis {
namespace {

constexpr ModelErrorRow kRows[] = {
#include "analysis/model-errors.inc"
};

constexpr std::string_view kAny = "any";
constexpr std::string_view kSlowed = kDescents[4];
constexpr std::string_view kWindNotGiven = kWindClasses[3];

// The methods whose rows give the error per tan(alfa): an angle method's
// error is the apogee's unknown offset along the line of sight over LO.
constexpr std::array<std::string_view, 3> kPerTangent = {"HA", "HB", "HC"};

const ModelErrorRow* rowOf(std::span<const ModelErrorRow> rows, std::string_view method,
                           std::string_view descent, std::string_view wind,
                           std::string_view impact) {
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const ModelErrorRow& r) {
    return r.method == method && r.descent == descent && r.wind == wind && r.impact == impact;
  });
  return row == rows.end() ? nullptr : &*row;
}

// The row for `conditions`, or the nearest that the table holds.
const ModelErrorRow* nearestRow(std::span<const ModelErrorRow> rows, std::string_view method,
                                const FlightConditions& conditions, bool perTangent) {
  const std::string_view impact = perTangent ? conditions.impact : kAny;
  const std::string_view wind = perTangent ? conditions.wind : kAny;
  const std::string_view noWind = perTangent ? kWindNotGiven : kAny;
  const std::array<std::pair<std::string_view, std::string_view>, 4> tries = {
      {{conditions.descent, wind},
       {conditions.descent, noWind},
       {kSlowed, wind},
       {kSlowed, noWind}}};
  for (const auto& [descent, w] : tries) {
    if (const ModelErrorRow* row = rowOf(rows, method, descent, w, impact)) return row;
  }
  return nullptr;
}

}  // namespace

std::span<const ModelErrorRow> modelErrorRows() {
  return kRows;
}

std::optional<ModelError> modelErrorOf(std::span<const ModelErrorRow> rows, std::string_view method,
                                       const FlightConditions& conditions, double alfa) {
  const bool perTangent =
      std::find(kPerTangent.begin(), kPerTangent.end(), method) != kPerTangent.end();
  if (perTangent && !(alfa > 0.0 && alfa < 90.0)) return std::nullopt;
  const ModelErrorRow* row = nearestRow(rows, method, conditions, perTangent);
  if (!row) return std::nullopt;
  const double scale = perTangent ? std::tan(alfa * 3.141592653589793 / 180.0) : 1.0;
  return ModelError{row->median * scale, row->low * scale, row->high * scale};
}

}  // namespace trovel::analysis
