#include "analysis/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <string>

#include "analysis-cases.h"

namespace trovel::analysis {
namespace {

using test::caseOf;
using test::kReportExample;
using test::kWorkedExample;

enum Index { Hi1, Hi2, HA, HB, HC };

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180;
constexpr Precisions kNone = {0, 0, 0, 0, 0};

Precisions only(double Precisions::*instrument, double value) {
  Precisions p = kNone;
  p.*instrument = value;
  return p;
}

// The closed forms of first-order propagation for the methods whose formula is
// a single product: the tangent method HA = tan(e) LO gives dh/h = 2 de / sin 2e
// (plus dLO/LO), a free fall h = g t^2 / 2 gives dh/h = 2 dt / t (plus dg/g).
// The analysis differentiates the program's methods numerically with a central
// difference of relative step 6e-6: its own error is about step^2 (truncation)
// plus epsilon / step (rounding), near 1e-11 relative, so 1e-8 is a safe
// tolerance that still shows any wrong factor, unit or input.
TEST(Uncertainty, AgreesWithTheClosedFormsOfTheTangentAndFreeFallMethods) {
  struct Row {
    const char* what;
    test::Measurements m;
    Precisions p;
    Index estimate;
    double relative;  // u / height by the closed form
  };
  const double tangent52 = 2 * (0.5 * kDegree) / std::sin(2 * 52.5 * kDegree);  // 0.018068978
  const double tangent30 = 2 * (0.5 * kDegree) / std::sin(2 * 30 * kDegree);    // 0.020153326
  const Row rows[] = {
      {"HA, elevation only, 52.5 degrees", kWorkedExample, only(&Precisions::elevation, 0.5), HA,
       tangent52},
      {"HA, elevation only, 30 degrees", kReportExample, only(&Precisions::elevation, 0.5), HA,
       tangent30},
      {"HA, elevation and 1 % of LO",
       kWorkedExample,
       {0.5, 0, 0, 0.01, 0},
       HA,
       std::hypot(tangent52, 0.01)},
      {"Hi2, tH only", kWorkedExample, only(&Precisions::time, 0.2), Hi2, 2 * 0.2 / 5.0},
      {"Hi1, tI only", kWorkedExample, only(&Precisions::time, 0.2), Hi1, 2 * 0.2 / 11.5},
      {"Hi2, tH and g",
       kReportExample,
       {0, 0, 0.2, 0, 0.01},
       Hi2,
       std::hypot(2 * 0.2 / 4.0, 0.01 / 9.81)},
      {"Hi1, g only", kReportExample, only(&Precisions::g, 0.05), Hi1, 0.05 / 9.81},
  };
  EXPECT_NEAR(tangent52, 0.018068978, 1e-9);  // the closed form itself, by hand
  for (const Row& row : rows) {
    const Estimate e = analyzeCase(caseOf(row.m), row.p).estimates[row.estimate];
    ASSERT_TRUE(e.value && e.u) << row.what;
    EXPECT_NEAR(*e.u / *e.value, row.relative, 1e-8 * row.relative) << row.what;
  }
}

TEST(Uncertainty, SharesFollowTheClosedFormOfTheTangentMethod) {
  // r = 2 de / sin 2e = 0.018068978 against 1 % of LO: alfa r^2 / (r^2 + 0.01^2).
  const Estimate e = analyzeCase(caseOf(kWorkedExample), {}).estimates[HA];
  ASSERT_TRUE(e.shares);
  EXPECT_NEAR((*e.shares)[4], 0.76552680, 1e-7);  // alfa
  EXPECT_NEAR((*e.shares)[3], 0.23447320, 1e-7);  // LO
}

// Each estimate shares its variance among exactly the inputs its method reads.
TEST(Uncertainty, OnlyTheInputsAMethodReadsHaveAShareAndTheSharesSumToOne) {
  const std::set<std::string_view> reads[] = {
      {"g", "tI"},
      {"g", "tH"},
      {"LO", "alfa"},
      {"LO", "alfa", "LI", "gama", "lambda"},
      {"tH", "tI", "LO", "alfa", "LI", "gama", "lambda"},
  };
  for (const test::Measurements& m : {kWorkedExample, kReportExample}) {
    const Analysis a = analyzeCase(caseOf(m), {});
    for (std::size_t k = 0; k < 5; ++k) {
      const Estimate& e = a.estimates[k];
      ASSERT_TRUE(e.shares) << e.name;
      EXPECT_NEAR(std::accumulate(e.shares->begin(), e.shares->end(), 0.0), 1.0, 1e-12);
      for (std::size_t i = 0; i < kInputCount; ++i) {
        if (reads[k].count(kMeasurements[i].name)) {
          EXPECT_GT((*e.shares)[i], 0.0) << e.name << " " << kMeasurements[i].name;
        } else {
          EXPECT_EQ((*e.shares)[i], 0.0) << e.name << " " << kMeasurements[i].name;
        }
      }
    }
  }
}

// beta = gama + 180 - lambda: both azimuths, equally precise, weigh the same.
TEST(Uncertainty, BothAzimuthsWeighTheSameThroughBeta) {
  for (const Index k : {HB, HC}) {
    const Estimate e = analyzeCase(caseOf(kReportExample), {}).estimates[k];
    ASSERT_TRUE(e.shares);
    EXPECT_NEAR((*e.shares)[6], (*e.shares)[7], 1e-6 * (*e.shares)[6]) << e.name;
  }
}

TEST(Uncertainty, ExactInputsGiveZeroUncertaintyAndNoShares) {
  for (const Estimate& e : analyzeCase(caseOf(kWorkedExample), kNone).estimates) {
    ASSERT_TRUE(e.value && e.u) << e.name;
    EXPECT_EQ(*e.u, 0.0) << e.name;
    EXPECT_FALSE(e.shares) << e.name;
    EXPECT_EQ(e.why, "") << e.name;
  }
}

TEST(Uncertainty, RecoveryAndSpreadOfTheWorkedExample) {
  const Analysis a = analyzeCase(caseOf(kWorkedExample), {});
  EXPECT_NEAR(*a.recovery, 1.15, 1e-15);                    // 11.5 / (2 x 5)
  EXPECT_NEAR(*a.spread.angleMethodsMean, 79.17740, 1e-5);  // (78.19352 + 79.87241 + 79.46627) / 3
  EXPECT_NEAR(*a.spread.timeMethodsMean, 142.3983, 1e-4);   // (162.1716 + 122.6250) / 2
  EXPECT_NEAR(*a.spread.relative, -0.6051828, 1e-7);        // (the two means differ) / 104.4658
  EXPECT_FALSE(analyzeCase(caseOf({9.81, 0, 3, 60, 45, 25, 30, 120}), {}).recovery);  // tH 0
}

// tI / (2 tH) above 1.3: the descent was slowed, half the flight time is no
// free fall; ideal method 1 keeps the program's value and its u, says why it
// means nothing, and the spread leaves it out.
TEST(Uncertainty, ASlowedDescentMarksIdealMethod1AndLeavesItOutOfTheSpread) {
  struct Row {
    double tI;
    double recovery;
    bool slowed;
    double time;  // spread.timeMethodsMean
  };
  for (const Row& row :
       {Row{10.4, 1.3, false, (132.6312 + 78.48) / 2}, Row{12.0, 1.5, true, 78.48}}) {  // Hi2 alone
    CaseData data = caseOf(kReportExample);                                             // tH = 4
    data.tI = row.tI;
    const Analysis a = analyzeCase(data, {});
    EXPECT_NEAR(*a.recovery, row.recovery, 1e-15);
    const Estimate& ideal1 = a.estimates[Hi1];
    EXPECT_TRUE(ideal1.value && ideal1.u && ideal1.shares);
    EXPECT_EQ(ideal1.why.find("slowed") != std::string::npos, row.slowed) << ideal1.why;
    EXPECT_NEAR(*a.spread.timeMethodsMean, row.time, 1e-4) << row.tI;
  }
}

// A zero tI: method C divides by it and has no value; ideal method 1 gives the
// program's 0, flat in tI, so no first-order uncertainty; the rest as usual,
// and the spread leaves both out.
TEST(Uncertainty, AZeroImpactTimeLeavesMethodCWithoutValueAndEndsNothing) {
  CaseData data = caseOf(kWorkedExample);
  data.tI = 0;
  const Analysis a = analyzeCase(data, {});
  const Estimate& c = a.estimates[HC];
  EXPECT_FALSE(c.value);
  EXPECT_FALSE(c.u);
  EXPECT_FALSE(c.shares);
  EXPECT_EQ(c.why,
            "the method's arithmetic fails on this case: floating-point error: divide by zero");
  const Estimate& ideal1 = a.estimates[Hi1];
  EXPECT_EQ(ideal1.value, 0.0);
  EXPECT_FALSE(ideal1.u);
  EXPECT_NE(ideal1.why.find("first order in tI"), std::string::npos) << ideal1.why;
  for (const Index k : {Hi2, HA, HB}) EXPECT_TRUE(a.estimates[k].u && a.estimates[k].why.empty());
  EXPECT_EQ(*a.recovery, 0.0);
  EXPECT_NEAR(*a.spread.angleMethodsMean, 79.03296, 1e-5);  // (HA + HB) / 2
  EXPECT_EQ(*a.spread.timeMethodsMean, 122.625);            // Hi2 alone
  EXPECT_NEAR(*a.spread.relative, (79.03296 - 122.625) / ((78.19352 + 79.87241 + 122.625) / 3),
              1e-6);
}

}  // namespace
}  // namespace trovel::analysis
