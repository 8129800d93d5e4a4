#include "analysis/best-estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analysis-cases.h"

namespace trovel::analysis {
namespace {

// A small table of model errors with round quantiles, so that each witness
// is easy to work out by hand. In logs, a height whose error lies between
// -20 % and +25 % puts the truth between it / 1.25 and it / 0.8, the same
// ln 1.25 = 0.2231436 either side: a standard deviation of 0.2231436 /
// 1.6448536 = 0.1356616 on each. Hi2: 100 m gives [80, 125].
constexpr ModelErrorRow kRows[] = {
    {"Hi1", "ballistic", "any", "any", 100, 0.0, 0.2, -0.3, 0.3},
    {"Hi2", "ballistic", "any", "any", 100, 0.0, 0.1, -0.2, 0.25},
    {"Hi2", "slowed", "any", "any", 100, 0.0, 0.1, -0.2, 0.25},
    {"Hi2", "parachute", "any", "any", 100, -0.2, 0.1, -0.36, 0.0},
    // Per tan(alfa); at alfa 45 the tangent is 1. HA's truth lies between
    // it / 1.1 and it / 0.9: sides of 0.0579445 below and 0.0640546 above.
    {"HA", "slowed", "not given", "across", 100, 0.0, 0.05, -0.1, 0.1},
    {"HA", "parachute", "not given", "across", 100, 0.0, 0.05, -0.1, 0.1},
    {"HA", "ballistic", "not given", "across", 100, 0.0, 0.05, -0.1, 0.1},
    {"HB", "slowed", "not given", "across", 100, 0.0, 0.1, -0.3, 0.3},
    {"HC", "slowed", "not given", "across", 100, -0.95, 0.1, -0.99, -0.9},
};

// O 100 m north of L, I 50 m east of L: across the line of sight; the
// apogee seen at 45 degrees.
CaseData flightData() {
  return test::caseOf({9.81, 4.0, 16.0, 100.0, 45.0, 50.0, 0.0, 90.0});
}

// The five estimates with exact instruments (u = 0), none where a value is
// missing, and tI / (2 tH) as `recovery`.
Analysis analysisOf(std::array<std::optional<double>, 5> values, double recovery) {
  Analysis analysis;
  const char* names[] = {"Hi1", "Hi2", "HA", "HB", "HC"};
  for (std::size_t i = 0; i < 5; ++i) {
    analysis.estimates[i].name = names[i];
    analysis.estimates[i].value = values[i];
    if (values[i]) analysis.estimates[i].u = 0.0;
  }
  analysis.recovery = recovery;
  return analysis;
}

BestEstimate estimateOf(std::array<std::optional<double>, 5> values, double recovery = 2.0,
                        FlightSettings settings = {}, CaseData data = flightData()) {
  return bestEstimate(data, analysisOf(values, recovery), settings, kRows);
}

void expectParts(const BestEstimate& best, const std::array<double, 5>& weights,
                 const std::array<std::string_view, 5>& reasons) {
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(best.methods[i].weight, weights[i], 1e-9) << i;
    EXPECT_EQ(best.methods[i].reason, reasons[i]) << i;
  }
}

// Hi2 100 m (sides 0.1356616) and HA 119.5 m seen from an eye 1.5 m up,
// 121 m (sides 0.0579445 and 0.0640546, mean 0.0609995): inverse variances
// 54.34 and 268.75, shares 0.1681781 and 0.8318219; the log of the height
// 0.1681781 ln 100 + 0.8318219 ln 121 gives 117.18248 m; the sides of the
// mean, hypot(0.168 x 0.1357, 0.832 x 0.0579) = 0.0527236 below and
// 0.0571542 above, give 107.34177 and 128.90430 m. They lie 1.29 standard
// deviations of their difference apart: they agree.
TEST(BestEstimate, CombinesTwoIndependentFamiliesByTheirInverseVariances) {
  const BestEstimate best = estimateOf({std::nullopt, 100.0, 119.5, std::nullopt, std::nullopt});
  EXPECT_NEAR(*best.height, 117.182478678, 1e-7);
  EXPECT_NEAR(*best.low, 107.341771888, 1e-7);
  EXPECT_NEAR(*best.high, 128.904301164, 1e-7);
  EXPECT_EQ(best.flag, "");
  expectParts(best, {0, 0.168178148, 0.831821852, 0, 0},
              {"failed", "counts", "counts", "failed", "failed"});
  EXPECT_EQ(best.conditions.descent, "slowed");
  EXPECT_EQ(best.conditions.wind, "not given");
  EXPECT_EQ(best.conditions.impact, "across");
}

// HA, HB and HC share one sighting: only the least uncertain stands for the
// three, whatever the others say, and the rest count nothing. HB's spread
// of 30 % either side loses to HA's 10 %; with its own narrowed to 5 %
// (truth between 130 / 1.05 and 130 / 0.95) it stands instead: shares
// 0.0478835 and 0.9521165, 128.37704 m between 122.40126 and 134.95804.
TEST(BestEstimate, TheAngleMethodsShareOneSightingSoTheLeastUncertainStandsForThem) {
  const BestEstimate best = estimateOf({std::nullopt, 100.0, 119.5, 500.0, std::nullopt});
  EXPECT_NEAR(*best.height, 117.182478678, 1e-7);  // as HA alone: HB's 500 m counts nothing
  expectParts(best, {0, 0.168178148, 0.831821852, 0, 0},
              {"failed", "counts", "counts", "family-member", "failed"});

  std::vector<ModelErrorRow> rows(std::begin(kRows), std::end(kRows));
  rows[7] = {"HB", "slowed", "not given", "across", 100, 0.0, 0.03, -0.05, 0.05};
  const BestEstimate narrower = bestEstimate(
      flightData(), analysisOf({std::nullopt, 100.0, 119.5, 128.5, std::nullopt}, 2.0), {}, rows);
  EXPECT_NEAR(*narrower.height, 128.377035923, 1e-7);
  EXPECT_NEAR(*narrower.low, 122.401255070, 1e-7);
  EXPECT_NEAR(*narrower.high, 134.958039215, 1e-7);
  expectParts(narrower, {0, 0.047883515, 0, 0.952116485, 0},
              {"failed", "counts", "family-member", "counts", "failed"});
}

// Without an angle method Hi2 stands alone, its interval its own.
TEST(BestEstimate, OneFamilyAloneGivesItsOwnIntervalAndSaysNothingChecksIt) {
  const BestEstimate best = estimateOf({std::nullopt, 100.0, std::nullopt, std::nullopt, 300.0});
  EXPECT_NEAR(*best.height, 100.0, 1e-9);
  EXPECT_NEAR(*best.low, 80.0, 1e-9);
  EXPECT_NEAR(*best.high, 125.0, 1e-9);
  EXPECT_EQ(best.flag, "one-family");
  // HC's median error here is -95 %: its height says nothing.
  expectParts(best, {0, 1, 0, 0, 0}, {"failed", "counts", "failed", "failed", "assumption-broken"});
}

// An apogee carried toward the observer: HA 200 m against Hi2 100 m, 4.7
// standard deviations of their difference apart. The combination alone
// (178.0 m, between 163.0 and 195.8) would hold neither; the interval spans
// both families' own, from Hi2's 80 m to HA's 200 / 0.9 = 222.2 m.
TEST(BestEstimate, AWildFamilyWidensTheIntervalToHoldBothAndIsFlagged) {
  const BestEstimate best = estimateOf({std::nullopt, 100.0, 198.5, std::nullopt, std::nullopt});
  EXPECT_EQ(best.flag, "families-disagree");
  EXPECT_NEAR(*best.height, 177.993166257, 1e-7);
  EXPECT_NEAR(*best.low, 80.0, 1e-9);
  EXPECT_NEAR(*best.high, 222.222222222, 1e-7);
  expectParts(best, {0, 0.168178148, 0.831821852, 0, 0},
              {"failed", "counts", "counts", "failed", "failed"});
}

// Under a parachute Hi2 is 20 % low at its median, its error between -36 %
// and 0: 100 m means 125 m, between 100 and 156.25.
TEST(BestEstimate, TakesTheMedianModelErrorOutAndKeepsItsSkew) {
  FlightSettings parachute;
  parachute.recovery = RecoveryDevice::Parachute;
  const BestEstimate best =
      estimateOf({std::nullopt, 100.0, std::nullopt, std::nullopt, std::nullopt}, 2.0, parachute);
  EXPECT_EQ(best.conditions.descent, "parachute");
  EXPECT_NEAR(*best.height, 125.0, 1e-9);
  EXPECT_NEAR(*best.low, 100.0, 1e-9);
  EXPECT_NEAR(*best.high, 156.25, 1e-9);
}

// Ideal method 1 is a free fall lasting half the flight: it counts only
// after a ballistic descent with no parachute or streamer; an angle method
// needs an elevation between 0 and 90; no height counts at or below the ground.
TEST(BestEstimate, MethodsThatTheConditionsMakeMeaninglessNeverCount) {
  struct Row {
    const char* what;
    double recovery;
    std::optional<RecoveryDevice> device;
    double alfa;
    double hi2;
    std::array<std::string_view, 5> reasons;
  };
  const Row rows[] = {
      {"slowed descent", 2.0, std::nullopt, 45, 100, {"slowed-descent", "counts", "counts"}},
      {"parachute seen",
       1.1,
       RecoveryDevice::Parachute,
       45,
       100,
       {"recovery-device", "counts", "counts"}},
      {"ballistic, none seen",
       1.1,
       RecoveryDevice::None,
       45,
       100,
       {"family-member", "counts", "counts"}},
      {"alfa 90", 2.0, std::nullopt, 90, 100, {"slowed-descent", "counts", "not-upward"}},
      {"alfa 0", 2.0, std::nullopt, 0, 100, {"slowed-descent", "counts", "not-upward"}},
      {"Hi2 0", 2.0, std::nullopt, 45, 0, {"slowed-descent", "not-above-ground", "counts"}},
  };
  for (const Row& row : rows) {
    FlightSettings settings;
    settings.recovery = row.device;
    CaseData data = flightData();
    data.alfa = row.alfa;
    const BestEstimate best = estimateOf({100.0, row.hi2, 119.5, std::nullopt, std::nullopt},
                                         row.recovery, settings, data);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(best.methods[i].reason, row.reasons[i]) << row.what << ", method " << i;
    }
  }
}

TEST(BestEstimate, NoMethodThatCanCountGivesNoEstimate) {
  const BestEstimate best =
      estimateOf({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(best.flag, "no-method");
  EXPECT_FALSE(best.height || best.low || best.high);
  expectParts(best, {0, 0, 0, 0, 0}, {"failed", "failed", "failed", "failed", "failed"});
}

}  // namespace
}  // namespace trovel::analysis
