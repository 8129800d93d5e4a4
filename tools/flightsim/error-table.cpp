#include "flightsim/error-table.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace trovel::flightsim {
namespace {

using Key = std::tuple<std::size_t, std::string_view, std::string_view, std::string_view>;
using Samples = std::map<Key, std::vector<double>>;

constexpr std::string_view kAny = "any";

// Each descent a flight counts under: its own, and "slowed" as well when the
// device might not be given.
std::vector<std::string_view> descentsOf(const FlightRecord& r) {
  const std::string_view own = descentOf(r, true);
  if (own == "ballistic") return {own};
  return {own, descentOf(r, false)};
}

void addTimeMethods(const FlightRecord& r, Samples& samples) {
  for (std::string_view descent : descentsOf(r)) {
    if (r.modelError[0] && descent == "ballistic") {
      samples[{0, descent, kAny, kAny}].push_back(*r.modelError[0]);
    }
    if (r.modelError[1]) samples[{1, descent, kAny, kAny}].push_back(*r.modelError[1]);
  }
}

void addAngleMethods(const FlightRecord& r, Samples& samples) {
  const double perTan = 1.0 / std::tan(r.noted.alfa * 3.141592653589793 / 180.0);
  for (std::size_t m = kFirstAngleMethod; m < kMethodNames.size(); ++m) {
    if (!r.modelError[m]) continue;
    for (std::string_view descent : descentsOf(r)) {
      for (bool windGiven : {true, false}) {
        samples[{m, descent, windClassOf(r, windGiven), impactSideOf(r)}].push_back(
            *r.modelError[m] * perTan);
      }
    }
  }
}

}  // namespace

std::vector<TableRow> buildTable(const std::vector<FlightRecord>& records,
                                 std::size_t fewestFlights) {
  Samples samples;
  for (const FlightRecord& r : records) {
    addTimeMethods(r, samples);
    addAngleMethods(r, samples);
  }
  std::vector<TableRow> rows;
  for (const auto& [key, errors] : samples) {
    if (errors.size() < fewestFlights) continue;
    const auto& [method, descent, wind, impact] = key;
    rows.push_back({kMethodNames[method], descent, wind, impact, summarize(errors)});
  }
  return rows;
}

void writeTable(std::ostream& out, const std::vector<TableRow>& rows, std::size_t fewestFlights,
                const std::string& command) {
  out << "// Each apogee method's error beyond the instruments', measured on simulated\n"
         "// club flights (tools/flightsim: the populations calm and windy, the program's\n"
         "// own methods on what perfect instruments give). Written by\n"
         "//   "
      << command
      << "\n"
         "// The calibration check of the best estimate draws its flights from another\n"
         "// seed (tests/analysis/calibration_test.cpp).\n"
         "// Columns: method, descent, wind, impact, flights, median, spread, low, high:\n"
         "// the median error, its robust standard deviation (interquartile range / 1.349)\n"
         "// and its 5 % and 95 % quantiles. For Hi1 and Hi2 the error is relative to the\n"
         "// true height above L (0.05: 5 % high); for HA, HB and HC, whose heights have the\n"
         "// eye height added, it is the relative error per tan(alfa): multiply by\n"
         "// tan(alfa). descent: \"ballistic\" when tI / (2 tH) is below 1.3, else the device\n"
         "// (\"parachute\", \"streamer\", \"tumbling\" for none) or \"slowed\" when it is not\n"
         "// given; wind: at 10 m, or \"not given\"; impact: where I lies seen from O;\n"
         "// \"any\": every value. Rows with fewer than "
      << fewestFlights << " flights are left out.\n";
  char line[200];
  for (const TableRow& r : rows) {
    std::snprintf(line, sizeof line,
                  "{\"%.*s\", \"%.*s\", \"%.*s\", \"%.*s\", %zu, %.4f, %.4f, %.4f, %.4f},\n",
                  static_cast<int>(r.method.size()), r.method.data(),
                  static_cast<int>(r.descent.size()), r.descent.data(),
                  static_cast<int>(r.wind.size()), r.wind.data(), static_cast<int>(r.impact.size()),
                  r.impact.data(), r.error.flights, r.error.median, r.error.spread, r.error.low,
                  r.error.high);
    out << line;
  }
}

}  // namespace trovel::flightsim
