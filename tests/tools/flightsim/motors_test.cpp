#include "flightsim/motors.h"

#include <gtest/gtest.h>

namespace trovel::flightsim {
namespace {

// Thrust rising to 10 N at 1 s and falling to nothing at 2 s: 10 N s.
const Motor kTriangle("T", 18, {3}, 0.020, 0.010, {{0.0, 0.0}, {1.0, 10.0}, {2.0, 0.0}});

TEST(Motor, ThrustIsStraightBetweenPointsAndNothingOutsideTheBurn) {
  EXPECT_DOUBLE_EQ(kTriangle.thrust(0.5), 5.0);
  EXPECT_DOUBLE_EQ(kTriangle.thrust(1.0), 10.0);
  EXPECT_DOUBLE_EQ(kTriangle.thrust(1.75), 2.5);
  EXPECT_EQ(kTriangle.thrust(-0.1), 0.0);
  EXPECT_EQ(kTriangle.thrust(2.0), 0.0);
  EXPECT_EQ(kTriangle.thrust(5.0), 0.0);
  EXPECT_EQ(kTriangle.burnout(), 2.0);
}

TEST(Motor, PropellantBurnsOffWithTheImpulseDelivered) {
  EXPECT_DOUBLE_EQ(kTriangle.totalImpulse(), 10.0);
  EXPECT_DOUBLE_EQ(kTriangle.impulse(0.5), 1.25);
  EXPECT_DOUBLE_EQ(kTriangle.impulse(1.0), 5.0);
  EXPECT_DOUBLE_EQ(kTriangle.mass(0.0), 0.020);
  EXPECT_DOUBLE_EQ(kTriangle.mass(0.5), 0.01875);
  EXPECT_DOUBLE_EQ(kTriangle.mass(1.0), 0.015);
  EXPECT_DOUBLE_EQ(kTriangle.mass(3.0), 0.010);
}

TEST(Motor, ACurveThatStartsLaterStartsFromNoThrustAtIgnition) {
  const Motor late("L", 18, {3}, 0.02, 0.01, {{0.1, 4.0}, {0.3, 0.0}});
  EXPECT_DOUBLE_EQ(late.thrust(0.05), 2.0);
  EXPECT_DOUBLE_EQ(late.totalImpulse(), 0.6);
}

// Each club motor's impulse lies in the class its letter names, and its burn
// time and peak are the certified ones.
TEST(Motor, ClubMotorsHaveTheirCertifiedClassBurnAndPeak) {
  struct Certified {
    const char* name;
    double leastImpulse, mostImpulse, burnout, peak;
  };
  const Certified certified[] = {{"A8", 1.26, 2.50, 0.73, 9.73},
                                 {"B6", 2.51, 5.00, 0.86, 12.14},
                                 {"C6", 5.01, 10.0, 1.86, 14.09},
                                 {"C11", 5.01, 10.0, 0.81, 21.73},
                                 {"D12", 10.01, 20.0, 1.65, 29.73}};
  ASSERT_EQ(clubMotors().size(), std::size(certified));
  for (std::size_t i = 0; i < std::size(certified); ++i) {
    const Motor& motor = clubMotors()[i];
    const Certified& c = certified[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(motor.name(), c.name);
    EXPECT_GE(motor.totalImpulse(), c.leastImpulse);
    EXPECT_LE(motor.totalImpulse(), c.mostImpulse);
    EXPECT_EQ(motor.burnout(), c.burnout);
    double peak = 0.0;
    for (double t = 0.0; t < c.burnout; t += 0.0005) peak = std::max(peak, motor.thrust(t));
    EXPECT_NEAR(peak, c.peak, 0.01);
    EXPECT_NEAR(motor.mass(c.burnout), motor.loadedMass() - motor.propellantMass(), 1e-12);
  }
}

}  // namespace
}  // namespace trovel::flightsim
