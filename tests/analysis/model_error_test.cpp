#include "analysis/model-error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trovel::analysis {
namespace {

constexpr ModelErrorRow kRows[] = {
    {"Hi1", "ballistic", "any", "any", 50, 0.09, 0.04, 0.06, 0.5},
    {"Hi2", "slowed", "any", "any", 50, -0.07, 0.13, -0.29, 0.12},
    {"Hi2", "parachute", "any", "any", 50, -0.08, 0.14, -0.31, 0.13},
    {"HA", "parachute", "2 to 5 m/s", "beyond L", 50, 0.14, 0.09, -0.09, 0.33},
    {"HA", "parachute", "not given", "towards O", 50, -0.13, 0.15, -0.53, 0.12},
    {"HA", "slowed", "above 5 m/s", "near L", 50, 0.0, 0.5, -0.5, 0.5},
    {"HA", "slowed", "not given", "near L", 50, 0.0, 0.08, -0.18, 0.17},
};

FlightConditions conditions(std::string_view descent, std::string_view wind,
                            std::string_view impact) {
  return {descent, wind, impact};
}

void expectError(std::optional<ModelError> error, double median, double low, double high) {
  ASSERT_TRUE(error);
  EXPECT_NEAR(error->median, median, 1e-12);
  EXPECT_NEAR(error->low, low, 1e-12);
  EXPECT_NEAR(error->high, high, 1e-12);
}

// The time methods' rows hold for any wind and impact; the angle methods'
// errors are per tan(alfa): at 60 degrees, times 1.7320508.
TEST(ModelError, TakesTheRowOfTheConditionsAndScalesTheAngleMethodsByTanAlfa) {
  const FlightConditions parachute = conditions("parachute", "2 to 5 m/s", "beyond L");
  expectError(modelErrorOf(kRows, "Hi2", parachute, 60), -0.08, -0.31, 0.13);
  expectError(modelErrorOf(kRows, "HA", parachute, 60), 0.14 * 1.7320508075688772,
              -0.09 * 1.7320508075688772, 0.33 * 1.7320508075688772);
  expectError(modelErrorOf(kRows, "HA", parachute, 45), 0.14, -0.09, 0.33);
}

// A wind class the table has no row for falls back to "not given", then a
// device to "slowed"; the impact side is never given up.
TEST(ModelError, FallsBackToTheRowWithoutTheWindThenWithoutTheDevice) {
  expectError(modelErrorOf(kRows, "HA", conditions("parachute", "below 2 m/s", "towards O"), 45),
              -0.13, -0.53, 0.12);
  expectError(modelErrorOf(kRows, "HA", conditions("streamer", "above 5 m/s", "near L"), 45), 0.0,
              -0.5, 0.5);
  expectError(modelErrorOf(kRows, "HA", conditions("streamer", "2 to 5 m/s", "near L"), 45), 0.0,
              -0.18, 0.17);
  expectError(modelErrorOf(kRows, "Hi2", conditions("tumbling", "not given", "near L"), 45), -0.07,
              -0.29, 0.12);
  EXPECT_FALSE(modelErrorOf(kRows, "HA", conditions("streamer", "2 to 5 m/s", "across"), 45));
}

TEST(ModelError, HasNoneForIdealMethod1AfterASlowedDescentNorForASightingNotUpward) {
  expectError(modelErrorOf(kRows, "Hi1", conditions("ballistic", "not given", "across"), 45), 0.09,
              0.06, 0.5);
  for (std::string_view descent : {"parachute", "streamer", "tumbling", "slowed"}) {
    EXPECT_FALSE(modelErrorOf(kRows, "Hi1", conditions(descent, "not given", "across"), 45))
        << descent;
  }
  const FlightConditions nearL = conditions("slowed", "not given", "near L");
  for (double alfa : {0.0, -10.0, 90.0, 135.0}) {
    EXPECT_FALSE(modelErrorOf(kRows, "HA", nearL, alfa)) << alfa;
  }
  EXPECT_TRUE(modelErrorOf(kRows, "Hi2", nearL, 90.0));  // a time method needs no elevation
}

// Whatever the user gives, the measured table has a row for every method
// that can count: no flight is left without a model error.
TEST(ModelError, TheMeasuredTableCoversEveryConditionTheAnalysisCanMeet) {
  const std::span<const ModelErrorRow> rows = modelErrorRows();
  for (std::string_view descent : kDescents) {
    for (std::string_view wind : kWindClasses) {
      for (std::string_view impact : kImpactSides) {
        const FlightConditions c{descent, wind, impact};
        for (std::string_view method : {"Hi2", "HA", "HB", "HC"}) {
          const std::optional<ModelError> e = modelErrorOf(rows, method, c, 45);
          ASSERT_TRUE(e) << method << " " << descent << " " << wind << " " << impact;
          EXPECT_LT(e->low, e->median);
          EXPECT_LT(e->median, e->high);
        }
        EXPECT_EQ(modelErrorOf(rows, "Hi1", c, 45).has_value(), descent == "ballistic");
      }
    }
  }
}

}  // namespace
}  // namespace trovel::analysis
