#include "flightsim/population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace trovel::flightsim {
namespace {

TEST(Population, AFlightIsDrawnAgainFromItsSeedAndIndex) {
  const SimulatedFlight a = simulateFlight(kWindy, 3, 17);
  const SimulatedFlight b = simulateFlight(kWindy, 3, 17);
  EXPECT_EQ(a.noted.tH, b.noted.tH);
  EXPECT_EQ(a.noted.alfa, b.noted.alfa);
  EXPECT_EQ(a.flight.apogee.z, b.flight.apogee.z);
  EXPECT_NE(simulateFlight(kWindy, 4, 17).flight.apogee.z, a.flight.apogee.z);
  EXPECT_NE(simulateFlight(kWindy, 3, 18).flight.apogee.z, a.flight.apogee.z);
  EXPECT_NE(simulateFlight(kCalm, 3, 17).flight.apogee.z, a.flight.apogee.z);
}

// Every flight keeps to its population's ranges, leaves the rod fast enough
// to fly straight, and the draws reach every motor and recovery device.
TEST(Population, FlightsKeepToTheirRangesAndCoverEveryMotorAndDevice) {
  for (const Population& population : kPopulations) {
    SCOPED_TRACE(std::string(population.name));
    std::set<std::string> motors;
    std::set<RecoveryDevice> devices;
    for (std::uint64_t i = 0; i < 150; ++i) {
      const SimulatedFlight s = simulateFlight(population, 1, i);
      motors.insert(s.setup.motor.name());
      devices.insert(s.setup.recovery.device);
      EXPECT_LE(s.setup.air.wind.speed, population.strongestWind);
      EXPECT_LE(s.setup.rod.tilt, population.steepestTilt);
      EXPECT_GT(s.flight.rodExitSpeed, 10.0);
      EXPECT_GE(s.station.distance, 0.5 * s.flight.apogee.z);
      EXPECT_LE(s.station.distance, 3.0 * s.flight.apogee.z);
      const std::vector<double>& delays = s.setup.motor.delays();
      EXPECT_TRUE(std::any_of(delays.begin(), delays.end(), [&](double nominal) {
        return std::fabs(s.setup.ejectionDelay - nominal) <= 0.3 * nominal + 1e-12;
      })) << s.setup.ejectionDelay;
      EXPECT_EQ(s.seen == RecoveryDevice::None,
                s.setup.recovery.device == RecoveryDevice::None || !s.flight.ejection);
    }
    EXPECT_EQ(motors.size(), clubMotors().size());
    EXPECT_EQ(devices.size(), kRecoveryKinds.size());
  }
}

}  // namespace
}  // namespace trovel::flightsim
