#include "flightsim/atmosphere.h"

#include <gtest/gtest.h>

namespace trovel::flightsim {
namespace {

TEST(Atmosphere, DensityFollowsTheStandardAtmosphere) {
  const Atmosphere sea;
  EXPECT_DOUBLE_EQ(sea.density(0.0), 1.225);
  EXPECT_NEAR(sea.density(1000.0), 1.11164, 1e-5);
  const Atmosphere highSite{1000.0, false, {}};
  EXPECT_NEAR(highSite.density(0.0), 1.11164, 1e-5);
  const Atmosphere uniform{0.0, true, {}};
  EXPECT_DOUBLE_EQ(uniform.density(500.0), 1.225);
}

TEST(Wind, BlowsFromWhereItIsSaidToComeFrom) {
  const Vec3 fromNorth = Wind{5.0, 0.0, 0.0}.at(100.0);
  EXPECT_NEAR(fromNorth.x, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(fromNorth.y, -5.0);
  const Vec3 fromEast = Wind{5.0, 90.0, 0.0}.at(100.0);
  EXPECT_DOUBLE_EQ(fromEast.x, -5.0);
  EXPECT_NEAR(fromEast.y, 0.0, 1e-12);
  EXPECT_EQ(fromEast.z, 0.0);
}

TEST(Wind, GrowsWithHeightByThePowerLawAndIsHeldNearTheGround) {
  const Wind wind{4.0, 180.0, 1.0 / 7.0};  // from the south: blows north
  EXPECT_NEAR(wind.at(10.0).y, 4.0, 1e-12);
  EXPECT_NEAR(wind.at(80.0).y, 5.38360, 1e-5);
  EXPECT_NEAR(wind.at(0.5).y, 2.60735, 1e-5);
  EXPECT_NEAR(wind.at(0.0).y, 2.60735, 1e-5);
}

}  // namespace
}  // namespace trovel::flightsim
