#pragma once
// What the user can tell the analysis about a flight beyond its case file:
// the instruments' precisions, the recovery device seen, the wind as
// estimated and the observer's eye height. Each may be left out.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/uncertainty.h"

namespace trovel::analysis {

// What came down, as a user on the ground sees it: a model tumbling on its
// own and one with no device at all look alike, "none".
enum class RecoveryDevice { Parachute, Streamer, None };

inline constexpr std::array<std::string_view, 3> kRecoveryDeviceNames = {"parachute", "streamer",
                                                                         "none"};

// The device called `name` in kRecoveryDeviceNames; none for any other name.
constexpr std::optional<RecoveryDevice> recoveryDeviceNamed(std::string_view name) {
  for (std::size_t i = 0; i < kRecoveryDeviceNames.size(); ++i) {
    if (kRecoveryDeviceNames[i] == name) return static_cast<RecoveryDevice>(i);
  }
  return std::nullopt;
}

// An adult's eye, standing.
inline constexpr double kDefaultEyeHeight = 1.5;

struct FlightSettings {
  Precisions precisions;
  std::optional<RecoveryDevice> recovery;
  // The wind's speed, m/s at 10 m above the ground (where forecasts and
  // weather stations give it), when the user gave one.
  std::optional<double> windSpeed;
  // m above the ground of the eye that sighted the apogee: the angle methods
  // give heights above the eye.
  double eyeHeight = kDefaultEyeHeight;
};

}  // namespace trovel::analysis
