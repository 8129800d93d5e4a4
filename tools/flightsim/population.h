#pragma once
// Populations of club flights: each flight's rocket, motor, launch rod,
// weather, recovery device and observer drawn from stated ranges, then flown
// and observed. A flight depends only on the population, the seed and its
// index, so any flight can be drawn again alone.

#include <array>
#include <cstdint>
#include <string_view>

#include "flightsim/flight.h"
#include "flightsim/observer.h"

namespace trovel::flightsim {

struct Population {
  std::string_view name;
  std::uint64_t stream;  // keeps the draws of two populations with one seed apart
  double strongestWind;  // m/s at 10 m; each flight's wind is drawn from 0 up to it
  double steepestTilt;   // degrees; each flight's rod tilt likewise
};

inline constexpr Population kCalm = {"calm", 1, 3.0, 3.0};
inline constexpr Population kWindy = {"windy", 2, 8.0, 10.0};
inline constexpr std::array<Population, 2> kPopulations = {kCalm, kWindy};

// One flight, what happened and what was written down of it.
struct SimulatedFlight {
  FlightSetup setup;
  Station station;
  Flight flight;
  FieldNotes exact;  // perfect instruments
  FieldNotes noted;  // the observer's notes, with human errors
  // What came down as a user sees it: the planned device only when the
  // ejection came before the impact.
  RecoveryDevice seen = RecoveryDevice::None;
};

SimulatedFlight simulateFlight(const Population& population, std::uint64_t seed,
                               std::uint64_t index, const Steps& steps = {});

}  // namespace trovel::flightsim
