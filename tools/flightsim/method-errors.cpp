#include "flightsim/method-errors.h"

#include <algorithm>
#include <cmath>

#include "analysis/flight-conditions.h"
#include "flightsim/program-methods.h"

namespace trovel::flightsim {
namespace {

Heights errorsOf(const Heights& heights, double eyeHeight, double height) {
  Heights errors;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    if (!heights[i]) continue;
    const double above = *heights[i] + (i >= kFirstAngleMethod ? eyeHeight : 0.0);
    errors[i] = (above - height) / height;
  }
  return errors;
}

std::optional<double> spreadOf(const Heights& h) {
  if (!h[1] || !h[2] || !h[3] || !h[4]) return std::nullopt;
  const double angle = (*h[2] + *h[3] + *h[4]) / 3.0;
  const double mean = (angle + *h[1]) / 2.0;
  if (mean == 0.0) return std::nullopt;
  return (angle - *h[1]) / mean;
}

// The angle in [0, 180] between two azimuths.
double between(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return d > 180.0 ? 360.0 - d : d;
}

double descentRatio(const FlightRecord& r) {
  return r.noted.tI / (2.0 * r.noted.tH);
}

// The bin of `value` among the bins that `bounds` part (bounds in increasing order).
template <std::size_t N>
std::size_t binAmong(double value, const std::array<double, N>& bounds) {
  return static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), value) -
                                  bounds.begin());
}

// The index of `name` among `names`.
template <typename Names>
std::size_t indexOf(const Names& names, std::string_view name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

using analysis::kImpactSides;
using analysis::kRecoveryDeviceNames;
using analysis::kSlowedDescent;
using analysis::kWindClasses;

std::optional<std::size_t> byRecovery(const FlightRecord& r) {
  return indexOf(kRecoveryDeviceNames, r.seen);
}

std::optional<std::size_t> byDescentRatio(const FlightRecord& r) {
  return binAmong(descentRatio(r), std::array{kSlowedDescent, 2.5});
}

std::optional<std::size_t> byImpact(const FlightRecord& r) {
  return indexOf(kImpactSides, impactSideOf(r));
}

std::optional<std::size_t> byElevation(const FlightRecord& r) {
  return binAmong(r.noted.alfa, std::array{30.0, 60.0});
}

std::optional<std::size_t> byWind(const FlightRecord& r) {
  return indexOf(kWindClasses, windClassOf(r, true));
}

std::optional<std::size_t> byWindDirection(const FlightRecord& r) {
  if (r.windSpeed < 2.0) return std::nullopt;
  return std::fabs(r.windFromSight - 90.0) >= 45.0 ? 0 : 1;
}

std::optional<std::size_t> bySpread(const FlightRecord& r) {
  if (!r.spread) return std::nullopt;
  return binAmong(*r.spread, std::array{-0.25, -0.10, 0.10, 0.25});
}

}  // namespace

FlightRecord recordOf(const Population& population, const SimulatedFlight& s) {
  FlightRecord r;
  r.population = population.name;
  r.height = s.flight.apogee.z;
  r.noted = s.noted;
  r.seen = recoveryKind(s.seen).seenAs;
  r.windSpeed = s.setup.air.wind.speed;
  r.windFromSight = between(s.setup.air.wind.from, s.station.azimuth);
  const Heights noted = programHeights(s.noted);
  r.spread = spreadOf(noted);
  r.modelError = errorsOf(programHeights(s.exact), s.station.eyeHeight, r.height);
  r.totalError = errorsOf(noted, s.station.eyeHeight, r.height);
  const Heights u = instrumentUncertainties(s.noted);
  for (std::size_t i = 0; i < u.size(); ++i) {
    if (u[i]) r.instrumentU[i] = *u[i] / r.height;
  }
  return r;
}

std::string_view descentOf(const FlightRecord& r, bool deviceGiven) {
  return analysis::descentOf(descentRatio(r),
                             deviceGiven ? analysis::recoveryDeviceNamed(r.seen) : std::nullopt);
}

std::string_view windClassOf(const FlightRecord& r, bool windGiven) {
  return analysis::windClassOf(windGiven ? std::optional(r.windSpeed) : std::nullopt);
}

std::string_view impactSideOf(const FlightRecord& r) {
  return analysis::impactSideOf(r.noted.LO, r.noted.LI, r.noted.gama, r.noted.lambda);
}

const std::vector<Condition>& conditions() {
  static const std::vector<Condition> all = {
      {"recovery seen", {kRecoveryDeviceNames.begin(), kRecoveryDeviceNames.end()}, byRecovery},
      {"tI/(2 tH)", {"below 1.3", "1.3 to 2.5", "above 2.5"}, byDescentRatio},
      {"impact seen from O", {kImpactSides.begin(), kImpactSides.end()}, byImpact},
      {"alfa", {"below 30", "30 to 60", "above 60"}, byElevation},
      {"wind", {kWindClasses.begin(), kWindClasses.end() - 1}, byWind},
      {"wind from", {"along OL", "across OL"}, byWindDirection},
      {"angle - time family",
       {"below -25%", "-25 to -10%", "within 10%", "10 to 25%", "above 25%"},
       bySpread},
  };
  return all;
}

ErrorSummary summarize(std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  const auto quantile = [&](double p) {
    const double at = p * static_cast<double>(errors.size() - 1);
    const std::size_t i = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(i);
    return i + 1 < errors.size() ? errors[i] + f * (errors[i + 1] - errors[i]) : errors[i];
  };
  return {errors.size(), quantile(0.5), (quantile(0.75) - quantile(0.25)) / 1.349, quantile(0.05),
          quantile(0.95)};
}

}  // namespace trovel::flightsim
