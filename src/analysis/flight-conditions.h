#pragma once
// The conditions of a flight by which each method's model error is known
// (model-error.h): how the model came down, the wind, and where the impact
// point lies seen from the observer. Each is a few named bins; the names are
// the keys of the model error table, which the flight simulator's table
// builder sorts its flights by with these same functions.

#include <array>
#include <optional>
#include <string_view>

#include "analysis/flight-settings.h"
#include "run/records.h"

namespace trovel::analysis {

inline constexpr std::array<std::string_view, 5> kDescents = {"ballistic", "parachute", "streamer",
                                                              "tumbling", "slowed"};
inline constexpr std::array<std::string_view, 4> kWindClasses = {"below 2 m/s", "2 to 5 m/s",
                                                                 "above 5 m/s", "not given"};
inline constexpr std::array<std::string_view, 4> kImpactSides = {"near L", "beyond L", "towards O",
                                                                 "across"};

struct FlightConditions {
  std::string_view descent;  // one of kDescents
  std::string_view wind;     // one of kWindClasses
  std::string_view impact;   // one of kImpactSides
};

// "ballistic" when `descentRatio` (tI / (2 tH)) is below kSlowedDescent;
// else the device seen ("tumbling" for none), or "slowed" when it is not
// given. Without a ratio (tH is 0) the descent is taken as slowed.
std::string_view descentOf(std::optional<double> descentRatio, std::optional<RecoveryDevice> seen);

// The class of a wind of `speed` m/s at 10 m, or "not given".
std::string_view windClassOf(std::optional<double> speed);

// Where the impact point I lies seen from O, from the case's distances and
// azimuths: "near L" when LI is under a tenth of LO, else "beyond L" when the
// way from L to I turns within 45 degrees of the line of sight from O through
// L, "towards O" within 45 degrees of its reverse, otherwise "across".
std::string_view impactSideOf(double LO, double LI, double gama, double lambda);

// The conditions of the flight `data`, whose tI / (2 tH) is `descentRatio`
// (none when tH is 0), with what the user gave in `settings`.
FlightConditions conditionsOf(const CaseData& data, std::optional<double> descentRatio,
                              const FlightSettings& settings);

}  // namespace trovel::analysis
