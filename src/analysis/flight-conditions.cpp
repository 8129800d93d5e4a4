#include "analysis/flight-conditions.h"

#include <cmath>

namespace trovel::analysis {
namespace {

// The angle in [0, 180] degrees between two azimuths.
double between(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return d > 180.0 ? 360.0 - d : d;
}

// Below this share of LO the impact point is too near L to tell a side.
constexpr double kNearL = 0.1;
// Within this many degrees of the line of sight the impact lies along it.
constexpr double kAlongSight = 45.0;

}  // namespace

std::string_view descentOf(std::optional<double> descentRatio, std::optional<RecoveryDevice> seen) {
  if (descentRatio && *descentRatio < kSlowedDescent) return kDescents[0];
  if (!seen) return kDescents[4];
  return kDescents[1 + static_cast<std::size_t>(*seen)];  // parachute, streamer, tumbling
}

std::string_view windClassOf(std::optional<double> speed) {
  if (!speed) return kWindClasses[3];
  if (*speed < 2.0) return kWindClasses[0];
  return *speed < 5.0 ? kWindClasses[1] : kWindClasses[2];
}

std::string_view impactSideOf(double LO, double LI, double gama, double lambda) {
  if (LI < kNearL * LO) return kImpactSides[0];
  // gama + 180 is the way on from O through L, away from the observer.
  const double turn = between(gama + 180.0, lambda);
  if (turn <= kAlongSight) return kImpactSides[1];
  if (turn >= 180.0 - kAlongSight) return kImpactSides[2];
  return kImpactSides[3];
}

FlightConditions conditionsOf(const CaseData& data, std::optional<double> descentRatio,
                              const FlightSettings& settings) {
  return {descentOf(descentRatio, settings.recovery), windClassOf(settings.windSpeed),
          impactSideOf(data.LO, data.LI, data.gama, data.lambda)};
}

}  // namespace trovel::analysis
