#include "analysis/model-error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "run/methods.h"

namespace trovel::analysis {
namespace {

constexpr ModelErrorRow kRows[] = {
#include "analysis/model-errors.inc"
};

constexpr std::string_view kAny = "any";
constexpr std::string_view kSlowed = kDescents[4];
constexpr std::string_view kWindNotGiven = kWindClasses[3];

// The angle methods' rows give the error per tan(alfa): an angle method's
// error is the apogee's unknown offset along the line of sight over LO.
bool perTangent(std::string_view method) {
  return std::any_of(kApogeeMethods.begin(), kApogeeMethods.end(), [&](const ApogeeMethod& m) {
    return m.height == method && m.family == MethodFamily::Angle;
  });
}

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
                                const FlightConditions& conditions, bool angle) {
  const std::string_view impact = angle ? conditions.impact : kAny;
  const std::string_view wind = angle ? conditions.wind : kAny;
  const std::string_view noWind = angle ? kWindNotGiven : kAny;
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
  const bool angle = perTangent(method);
  if (angle && !(alfa > 0.0 && alfa < 90.0)) return std::nullopt;
  const ModelErrorRow* row = nearestRow(rows, method, conditions, angle);
  if (!row) return std::nullopt;
  const double scale = angle ? std::tan(alfa * 3.141592653589793 / 180.0) : 1.0;
  return ModelError{row->median * scale, row->low * scale, row->high * scale};
}

}  // namespace trovel::analysis
