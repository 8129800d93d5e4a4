#pragma once
// What brings a model rocket down after the ejection charge fires, and how
// fast: each device by the steady descent rate it gives the model.

#include <array>
#include <string_view>

namespace trovel::flightsim {

enum class RecoveryDevice { Parachute, Streamer, Tumbling, None };

struct RecoveryKind {
  RecoveryDevice device;
  std::string_view name;
  // What a user sees come down and can tell the analysis: "parachute",
  // "streamer" or "none" (a tumbling model and a model that falls with no
  // device look alike from the ground).
  std::string_view seenAs;
  // The range of steady descent rates, m/s, that the populations draw from,
  // assumed from the usual targets of hobby practice: a parachute sized for 3
  // to 5.5 m/s, a streamer 6 to 10 m/s, a model tumbling broadside 8 to 14
  // m/s. None for None: the model falls on its own body's drag.
  double slowest;
  double fastest;
};

inline constexpr std::array<RecoveryKind, 4> kRecoveryKinds = {{
    {RecoveryDevice::Parachute, "parachute", "parachute", 3.0, 5.5},
    {RecoveryDevice::Streamer, "streamer", "streamer", 6.0, 10.0},
    {RecoveryDevice::Tumbling, "tumbling", "none", 8.0, 14.0},
    {RecoveryDevice::None, "none", "none", 0.0, 0.0},
}};

const RecoveryKind& recoveryKind(RecoveryDevice device);

struct Recovery {
  RecoveryDevice device = RecoveryDevice::None;
  double descentRate = 0.0;  // m/s, steady, in the air at the launch site's ground

  // The drag area (drag coefficient times reference area, m2) that brings a
  // model of `mass` kg down at descentRate through air of `density` kg/m3
  // under `gravity`: weight = 1/2 density rate^2 area. Not for None.
  double dragArea(double mass, double density, double gravity) const;
};

}  // namespace trovel::flightsim
