#include "analysis/flight-conditions.h"

#include <gtest/gtest.h>

namespace trovel::analysis {
namespace {

TEST(FlightConditions, TheDescentIsBallisticBelowTheRatioElseTheDeviceSeen) {
  struct Row {
    std::optional<double> ratio;
    std::optional<RecoveryDevice> seen;
    std::string_view descent;
  };
  const Row rows[] = {
      {1.29, RecoveryDevice::Parachute, "ballistic"},  // the times say it fell freely
      {1.3, RecoveryDevice::Parachute, "parachute"},
      {2.0, RecoveryDevice::Streamer, "streamer"},
      {2.0, RecoveryDevice::None, "tumbling"},
      {2.0, std::nullopt, "slowed"},
      {std::nullopt, RecoveryDevice::Streamer, "streamer"},  // tH 0: no ratio
      {std::nullopt, std::nullopt, "slowed"},
  };
  for (const Row& row : rows) EXPECT_EQ(descentOf(row.ratio, row.seen), row.descent);
}

TEST(FlightConditions, TheWindFallsInItsClassOrIsNotGiven) {
  EXPECT_EQ(windClassOf(0.0), "below 2 m/s");
  EXPECT_EQ(windClassOf(1.99), "below 2 m/s");
  EXPECT_EQ(windClassOf(2.0), "2 to 5 m/s");
  EXPECT_EQ(windClassOf(5.0), "above 5 m/s");
  EXPECT_EQ(windClassOf(std::nullopt), "not given");
}

// O north of L (gama 0): the way on from O through L points south (180).
TEST(FlightConditions, TheImpactSideIsWhereITurnsFromTheLineOfSight) {
  struct Row {
    double LI, gama, lambda;
    std::string_view side;
  };
  const Row rows[] = {
      {9.99, 0, 180, "near L"},  {10, 0, 180, "beyond L"},   {50, 0, 225, "beyond L"},
      {50, 0, 226, "across"},    {50, 0, 90, "across"},      {50, 0, 45, "towards O"},
      {50, 0, 0, "towards O"},   {50, 350, 20, "towards O"},  // 30 degrees from O, across north
      {50, 90, 630, "beyond L"},                              // lambda beyond 360
  };
  for (const Row& row : rows) {
    EXPECT_EQ(impactSideOf(100, row.LI, row.gama, row.lambda), row.side)
        << row.LI << " " << row.gama << " " << row.lambda;
  }
}

}  // namespace
}  // namespace trovel::analysis
