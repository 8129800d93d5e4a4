#include "flightsim/population.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flightsim/random-draws.h"

namespace trovel::flightsim {
namespace {

// The airframes that fly each motor size, from the kits of the hobby: 18 mm
// motors in body tubes of 19 to 34 mm weighing 20 to 60 g without the motor,
// 24 mm motors in tubes of 25 to 42 mm weighing 50 to 150 g. Wind-tunnel
// tests of finished model rockets give drag coefficients of about 0.4 to 0.8
// on the body's cross-section (G. M. Gregorek, "Aerodynamic Drag of Model
// Rockets", Estes Technical Report TR-11, 1970): 0.45 to 0.75 here.
struct AirframeRange {
  double motorDiameter;  // mm
  double thinnest, thickest;
  double lightest, heaviest;
};

constexpr std::array<AirframeRange, 2> kAirframes = {{
    {18, 0.019, 0.034, 0.020, 0.060},
    {24, 0.025, 0.042, 0.050, 0.150},
}};
constexpr double kLeastDragCoefficient = 0.45;
constexpr double kMostDragCoefficient = 0.75;

// How often each device flies: mostly parachutes, some streamers, a few
// models tumbling and fewer with nothing at all.
constexpr std::array<double, kRecoveryKinds.size()> kRecoveryShares = {0.45, 0.25, 0.20, 0.10};

// The flyer picks, of the delays the motor is made with, the one nearest the
// model's coast from burnout to the apogee, as the makers' charts teach; the
// delay that burns varies from motor to motor, by 10 % of the nominal and
// 30 % at most. These are assumptions, as is the rest of this list: rods of
// 0.9 to 1.2 m; launch sites from sea level to 1000 m, g from the equator's
// to the poles'; wind profiles with exponents about the neutral 1/7; the
// observer between half and three times the apogee's height from the rod
// (the user guide advises half to four), in any direction, the eye 1.4 to
// 1.7 m high.
constexpr double kDelayScatter = 0.10;
constexpr double kDelayTolerance = 0.30;

Airframe drawAirframe(const Motor& motor, Draws& draws) {
  const AirframeRange& range =
      *std::find_if(kAirframes.begin(), kAirframes.end(),
                    [&](const AirframeRange& r) { return r.motorDiameter == motor.diameter(); });
  Airframe airframe;
  airframe.diameter = draws.uniform(range.thinnest, range.thickest);
  airframe.mass = draws.uniform(range.lightest, range.heaviest);
  airframe.dragCoefficient = draws.uniform(kLeastDragCoefficient, kMostDragCoefficient);
  return airframe;
}

Recovery drawRecovery(Draws& draws) {
  double u = draws.uniform();
  std::size_t i = 0;
  while (i + 1 < kRecoveryShares.size() && u >= kRecoveryShares[i]) u -= kRecoveryShares[i++];
  const RecoveryKind& kind = kRecoveryKinds[i];
  return {kind.device, draws.uniform(kind.slowest, kind.fastest)};
}

// The nominal delay nearest the coast to the apogee of `setup` flown with no ejection.
double chosenDelay(FlightSetup setup, const Steps& steps) {
  setup.ejectionDelay = std::numeric_limits<double>::infinity();
  const double coast = fly(setup, steps).apogeeTime - setup.motor.burnout();
  const std::vector<double>& delays = setup.motor.delays();
  return *std::min_element(delays.begin(), delays.end(), [&](double a, double b) {
    return std::fabs(a - coast) < std::fabs(b - coast);
  });
}

FlightSetup drawSetup(const Population& population, Draws& draws, const Steps& steps) {
  const std::vector<Motor>& motors = clubMotors();
  const Motor& motor = motors[static_cast<std::size_t>(draws.uniform() * motors.size())];
  FlightSetup setup{motor, 0.0, {}, {}, {}, {}, 9.81};
  const double delayFactor = std::clamp(1.0 + draws.normal(0.0, kDelayScatter),
                                        1.0 - kDelayTolerance, 1.0 + kDelayTolerance);
  setup.airframe = drawAirframe(motor, draws);
  setup.recovery = drawRecovery(draws);
  setup.rod = {draws.uniform(0.9, 1.2), draws.uniform(0.0, population.steepestTilt),
               draws.uniform(0.0, 360.0)};
  setup.air.wind = {draws.uniform(0.0, population.strongestWind), draws.uniform(0.0, 360.0),
                    draws.uniform(0.10, 0.20)};
  setup.air.siteAltitude = draws.uniform(0.0, 1000.0);
  setup.gravity = draws.uniform(9.78, 9.83);
  setup.ejectionDelay = chosenDelay(setup, steps) * delayFactor;
  return setup;
}

}  // namespace

SimulatedFlight simulateFlight(const Population& population, std::uint64_t seed,
                               std::uint64_t index, const Steps& steps) {
  Draws draws(itemSeed(itemSeed(seed, population.stream), index));
  const FlightSetup setup = drawSetup(population, draws, steps);
  const double distanceOverHeight = draws.uniform(0.5, 3.0);
  Station station{0.0, draws.uniform(0.0, 360.0), draws.uniform(1.4, 1.7)};
  Flight flight = fly(setup, steps);
  station.distance = distanceOverHeight * flight.apogee.z;
  const FieldNotes exact = exactNotes(flight, station, setup.gravity);
  const FieldNotes noted = observe(flight, station, ObserverErrors{}, draws);
  const RecoveryDevice seen = flight.ejection ? setup.recovery.device : RecoveryDevice::None;
  return {setup, station, std::move(flight), exact, noted, seen};
}

}  // namespace trovel::flightsim
