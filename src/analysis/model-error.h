#pragma once
// Each apogee method's model error: how far its assumptions put its height
// from the true apogee beyond what the instruments explain, by the
// conditions of a flight. The figures were measured on simulated club
// flights; model-errors.inc says how, and by which command it is written
// again.

#include <optional>
#include <span>
#include <string_view>

#include "analysis/flight-conditions.h"

namespace trovel::analysis {

// One row of model-errors.inc; its header says what the columns hold.
struct ModelErrorRow {
  std::string_view method;   // "Hi1", "Hi2", "HA", "HB" or "HC"
  std::string_view descent;  // one of kDescents
  std::string_view wind;     // one of kWindClasses, or "any"
  std::string_view impact;   // one of kImpactSides, or "any"
  std::size_t flights;
  double median;
  double spread;
  double low;
  double high;
};

// The rows measured on simulated flights, model-errors.inc.
std::span<const ModelErrorRow> modelErrorRows();

// A method's model error on one flight, relative to the true height: its
// median and the quantiles that hold 90 % of the simulated flights between
// them (0.05: the method gives 5 % too much).
struct ModelError {
  double median;
  double low;   // 5 % quantile
  double high;  // 95 % quantile
};

// The model error in `rows` of the method named `method` on a flight in
// `conditions` whose apogee was seen at the elevation `alfa`, in degrees (an
// angle method's error grows with tan(alfa), and it has none unless alfa
// lies between 0 and 90). Where `rows` has no row for the conditions (too
// few simulated flights fell in it), the row without the wind stands in,
// then the row of a slowed descent whose device is not given. None for Hi1
// after any descent but a ballistic one, where it means nothing.
std::optional<ModelError> modelErrorOf(std::span<const ModelErrorRow> rows, std::string_view method,
                                       const FlightConditions& conditions, double alfa);

}  // namespace trovel::analysis
