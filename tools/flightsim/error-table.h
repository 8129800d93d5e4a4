#pragma once
// The table of each method's model error (beyond the instruments') by the
// conditions of a flight, in the form the analysis can hold as a constant.
// For Hi1 and Hi2 the error is relative to the height, by how the model came
// down. For HA, HB and HC it is the relative error divided by tan(alfa), by
// how the model came down, the wind and where the impact lies seen from the
// observer: an angle method's error is the apogee's unknown offset along the
// line of sight over LO, which is about H / tan(alfa), so the error per
// tan(alfa) is that offset over the height, and its spread no longer depends
// on how far the observer stood.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "flightsim/method-errors.h"

namespace trovel::flightsim {

struct TableRow {
  std::string_view method;
  std::string_view descent;  // see descentOf; "slowed" when the device is not given
  std::string_view wind;     // see windClassOf; "any" for Hi1 and Hi2
  std::string_view impact;   // see impactSideOf; "any" for Hi1 and Hi2
  ErrorSummary error;
};

// The rows that at least `fewestFlights` of `records` fall in, in the
// methods' order. Hi1 has a row for ballistic descents only: after a slowed
// one it means nothing.
std::vector<TableRow> buildTable(const std::vector<FlightRecord>& records,
                                 std::size_t fewestFlights);

// The rows as C++ aggregate initializers, one a line, after a comment that
// says what they hold and the `command` that writes them again.
void writeTable(std::ostream& out, const std::vector<TableRow>& rows, std::size_t fewestFlights,
                const std::string& command);

}  // namespace trovel::flightsim
