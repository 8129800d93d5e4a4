#include "flightsim/flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trovel::flightsim {
namespace {

constexpr double g = 9.81;
const Atmosphere kStill{0.0, true, {}};  // the ground's density everywhere, no wind

TEST(Flight, AFallInVacuumTakesTheFreeFallTime) {
  const Flight fall = release(0.1, 0.0, {5.0, -2.0, 100.0}, {}, kStill, g);
  EXPECT_NEAR(fall.impactTime, 4.5152364, 1e-5);  // sqrt(2 h / g)
  EXPECT_NEAR(fall.impact.x, 5.0, 1e-9);
  EXPECT_NEAR(fall.impact.y, -2.0, 1e-9);
  EXPECT_EQ(fall.apogee.z, 100.0);
}

TEST(Flight, AThrowInVacuumPeaksAndLandsWhereKinematicsSay) {
  const Flight thrown = release(0.1, 0.0, {}, {3.0, 0.0, 20.0}, kStill, g);
  EXPECT_NEAR(thrown.apogeeTime, 2.0387360, 1e-6);  // v / g
  EXPECT_NEAR(thrown.apogee.z, 20.387360, 1e-6);    // v^2 / 2g
  EXPECT_NEAR(thrown.apogee.x, 6.1162080, 1e-6);
  EXPECT_NEAR(thrown.impactTime, 4.0774720, 1e-5);
  EXPECT_NEAR(thrown.impact.x, 12.232416, 1e-4);
}

// Quadratic drag from rest: z = h - (vt^2 / g) ln cosh(g t / vt).
TEST(Flight, AFallWithDragFromRestFollowsTheLogCoshLaw) {
  const double dragArea = Recovery{RecoveryDevice::Parachute, 4.0}.dragArea(0.1, 1.225, g);
  const Flight fall = release(0.1, dragArea, {0.0, 0.0, 200.0}, {}, kStill, g);
  EXPECT_NEAR(fall.impactTime, 50.282629, 1e-4);
}

TEST(Flight, ADescentAtItsSteadyRateDriftsWithTheWind) {
  Atmosphere air = kStill;
  air.wind = {3.0, 270.0, 0.0};  // from the west: blows east
  const double dragArea = Recovery{RecoveryDevice::Parachute, 4.0}.dragArea(0.1, 1.225, g);
  const Flight descent = release(0.1, dragArea, {0.0, 0.0, 200.0}, {3.0, 0.0, -4.0}, air, g);
  EXPECT_NEAR(descent.impactTime, 50.0, 1e-6);
  EXPECT_NEAR(descent.impact.x, 150.0, 1e-5);
  EXPECT_NEAR(descent.impact.y, 0.0, 1e-9);
}

// At the steady rate the drift is the integral of the wind over the height
// divided by the rate, and a little more: the model is slow to lose the
// speed of the stronger wind above.
TEST(Flight, ADescentThroughAWindGrowingWithHeightDriftsByItsIntegral) {
  Atmosphere air = kStill;
  air.wind = {5.0, 270.0, 1.0 / 7.0};
  const double dragArea = Recovery{RecoveryDevice::Parachute, 4.0}.dragArea(0.1, 1.225, g);
  const Flight descent =
      release(0.1, dragArea, {0.0, 0.0, 200.0}, {air.wind.at(200.0).x, 0.0, -4.0}, air, g);
  EXPECT_NEAR(descent.impact.x, 335.64, 0.01 * 335.64);
  EXPECT_GT(descent.impact.x, 335.64);
}

// A motor of 20 N for 1 s, 20 g of propellant (exhaust speed 1000 m/s), on a
// 100 g model with no drag, straight up: Tsiolkovsky's equation with gravity
// gives 157.244 m/s and 76.2975 m at burnout, then the coast.
FlightSetup vacuumRocket() {
  FlightSetup setup{Motor("constant", 18, {100}, 0.03, 0.02, {{0.0, 20.0}, {1.0, 20.0}}),
                    100.0,
                    {0.1, 0.03, 0.0},
                    {1.0, 0.0, 0.0},
                    {},
                    kStill,
                    g};
  return setup;
}

TEST(Flight, AVerticalFlightWithoutDragFollowsTheRocketEquation) {
  const Flight flight = fly(vacuumRocket());
  EXPECT_EQ(flight.liftoff, 0.0);
  EXPECT_NEAR(flight.apogeeTime, 17.028959, 1e-5);
  EXPECT_NEAR(flight.apogee.z, 1336.5270, 1e-3);
  EXPECT_NEAR(flight.apogee.x, 0.0, 1e-9);
  EXPECT_NEAR(flight.impactTime, 17.028959 + std::sqrt(2.0 * 1336.5270 / g), 1e-4);
}

TEST(Flight, TheRocketWaitsOnThePadUntilTheThrustExceedsItsWeight) {
  FlightSetup setup = vacuumRocket();
  setup.motor = Motor("ramp", 18, {100}, 0.03, 0.02, {{0.0, 0.0}, {1.0, 20.0}, {2.0, 0.0}});
  // 0.13 kg weighs 1.2753 N: the thrust passes it at 0.0638 s.
  EXPECT_NEAR(fly(setup).liftoff, 0.0638, 0.0011);
}

FlightSetup clubRocket() {
  const Motor& c6 = clubMotors()[2];
  return {c6,           5.0, {0.04, 0.025, 0.6}, {1.0, 0.0, 0.0}, {RecoveryDevice::Parachute, 4.0},
          Atmosphere{}, g};
}

TEST(Flight, TheRodGuidesTheModelAlongItsTilt) {
  FlightSetup setup = clubRocket();
  setup.rod = {1.0, 10.0, 90.0};  // leaning east
  const Flight flight = fly(setup);
  const Vec3 offTheRod = flight.path.at(flight.rodExit);
  EXPECT_NEAR(offTheRod.x / offTheRod.z, std::tan(radians(10.0)), 1e-9);
  EXPECT_NEAR(offTheRod.y, 0.0, 1e-9);
  EXPECT_NEAR(std::hypot(offTheRod.x, offTheRod.z), 1.0, 1e-6);
  EXPECT_GT(flight.apogee.x, 0.2 * flight.apogee.z * std::tan(radians(10.0)));
}

// The model turns into the wind it feels and its parachute drifts downwind.
TEST(Flight, TheModelWeathercocksIntoTheWindAndDriftsDownwind) {
  FlightSetup setup = clubRocket();
  setup.air.wind = {5.0, 0.0, 1.0 / 7.0};  // from the north
  const Flight flight = fly(setup);
  EXPECT_GT(flight.apogee.y, 10.0);
  EXPECT_LT(flight.impact.y, flight.apogee.y - 50.0);
  EXPECT_NEAR(flight.apogee.x, 0.0, 1e-6);
}

TEST(Flight, TheEjectionFiresAtTheDelayAndTheParachuteSetsTheDescentRate) {
  const Flight flight = fly(clubRocket());
  ASSERT_TRUE(flight.ejection);
  EXPECT_NEAR(*flight.ejection, 1.86 + 5.0, 1e-12);
  const double lastSeconds =
      flight.path.at(flight.impactTime - 3.0).z - flight.path.at(flight.impactTime - 1.0).z;
  EXPECT_NEAR(lastSeconds / 2.0, 4.0, 0.02);

  FlightSetup late = clubRocket();
  late.ejectionDelay = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(fly(late).ejection);
}

// The step sizes: halving both moves the apogee of a club flight in a strong
// wind by less than a millimetre and its impact point by less than a
// centimetre.
TEST(Flight, HalvingTheStepsMovesTheApogeeByLessThanAMillimetre) {
  for (const Motor& motor : clubMotors()) {
    SCOPED_TRACE(motor.name());
    FlightSetup setup = clubRocket();
    setup.motor = motor;
    setup.ejectionDelay = motor.delays()[0];
    setup.rod = {1.0, 5.0, 200.0};
    setup.air.wind = {6.0, 30.0, 1.0 / 7.0};
    const Flight normal = fly(setup);
    const Flight halved = fly(setup, {0.0005, 0.025});
    EXPECT_LT(std::fabs(normal.apogee.z - halved.apogee.z), 0.001);
    EXPECT_LT(std::fabs(normal.apogeeTime - halved.apogeeTime), 0.001);
    EXPECT_LT(length(normal.impact - halved.impact), 0.01);
  }
}

}  // namespace
}  // namespace trovel::flightsim
