// The first-order uncertainties against a Monte Carlo run of the same methods:
// every measurement drawn from a normal distribution around its value with its
// instrument's standard uncertainty, the five heights computed by the program's
// methods for each draw.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "analysis-cases.h"
#include "analysis/method-calls.h"
#include "analysis/uncertainty.h"

namespace trovel::analysis {
namespace {

// Standard normal numbers from a seeded mt19937_64 by the Box-Muller
// transform, written out here because std::normal_distribution differs
// between standard libraries: the draws are the same on every system.
class NormalDraws {
 public:
  explicit NormalDraws(std::uint64_t seed) : engine_(seed) {}

  double next() {
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::cos(2.0 * 3.141592653589793 * u2);
  }

 private:
  double uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }  // [0, 1)

  std::mt19937_64 engine_;
};

// Mean and variance in one pass (Welford).
class Moments {
 public:
  void add(double x) {
    ++n_;
    const double delta = x - mean_;
    mean_ += delta / static_cast<double>(n_);
    m2_ += delta * (x - mean_);
  }
  double variance() const { return m2_ / static_cast<double>(n_ - 1); }

 private:
  long n_ = 0;
  double mean_ = 0.0;
  double m2_ = 0.0;
};

// The measurements of `base` with those marked in `varied` drawn around their
// values, with the default precisions (distances relative).
CaseData drawn(const test::Measurements& base, const std::array<bool, kInputCount>& varied,
               NormalDraws& draws) {
  const Precisions p;
  const auto draw = [&](std::size_t i, double sigma) {
    return varied[i] ? sigma * draws.next() : 0.0;
  };
  CaseData d = test::caseOf(base);
  d.g += draw(0, p.g);
  d.tH += draw(1, p.time);
  d.tI += draw(2, p.time);
  d.LO += draw(3, p.distance * base.LO);
  d.alfa += draw(4, p.elevation);
  d.LI += draw(5, p.distance * base.LI);
  d.gama += draw(6, p.azimuth);
  d.lambda += draw(7, p.azimuth);
  return d;
}

std::array<Moments, 5> monteCarlo(const test::Measurements& base,
                                  const std::array<bool, kInputCount>& varied, int n,
                                  std::uint64_t seed) {
  NormalDraws draws(seed);
  std::array<Moments, 5> moments;
  for (int k = 0; k < n; ++k) {
    const CaseData d = drawn(base, varied, draws);
    for (std::size_t m = 0; m < kApogeeMethods.size(); ++m) {
      moments[m].add(*computeHeight(kApogeeMethods[m].method, d).value);
    }
  }
  return moments;
}

constexpr std::array<bool, kInputCount> kAllInputs = {true, true, true, true,
                                                      true, true, true, true};

// N = 100000 draws. The standard deviation of N normal values has a relative
// standard error of 1 / sqrt(2N) = 0.22 %; 4 of them (0.89 %) are the room for
// chance. The heights are not linear in the measurements: the largest second-
// order term here is the free fall's curvature in tH, which raises its standard
// deviation by (dt / t)^2 / 4 = 0.06 % at tH = 4 s; 0.5 % covers it and the
// curvature of the tangent (under 0.05 % at these elevations) with room. The
// sum, 1.4 %, is still far below the error of a wrong input, factor or unit.
TEST(MonteCarlo, StandardDeviationsMatchTheFirstOrderUncertainties) {
  constexpr int kDraws = 100000;
  const double tolerance = 4.0 / std::sqrt(2.0 * kDraws) + 0.005;
  for (const test::Measurements& m : {test::kWorkedExample, test::kReportExample}) {
    const Analysis a = analyzeCase(test::caseOf(m), {});
    const std::array<Moments, 5> mc = monteCarlo(m, kAllInputs, kDraws, 20261212);
    for (std::size_t k = 0; k < 5; ++k) {
      const double sd = std::sqrt(mc[k].variance());
      EXPECT_NEAR(sd / *a.estimates[k].u, 1.0, tolerance)
          << a.estimates[k].name << " at tH " << m.tH << ": Monte Carlo " << sd << ", first order "
          << *a.estimates[k].u;
    }
  }
}

// Each input drawn alone: its variance over the total first-order variance is
// its share. N = 20000 a run: a variance's relative standard error is
// sqrt(2 / N) = 1 %; 4 of them plus 0.5 % for the second-order terms.
TEST(MonteCarlo, EachInputDrawnAloneGivesItsShareOfMethodC) {
  constexpr int kDraws = 20000;
  const double tolerance = 4.0 * std::sqrt(2.0 / kDraws) + 0.005;
  const Estimate hc = analyzeCase(test::caseOf(test::kReportExample), {}).estimates[4];
  for (std::size_t i = 0; i < kInputCount; ++i) {
    std::array<bool, kInputCount> varied{};
    varied[i] = true;
    const double variance =
        monteCarlo(test::kReportExample, varied, kDraws, 1000 + i)[4].variance();
    const double share = (*hc.shares)[i];
    if (share == 0.0) {
      EXPECT_EQ(variance, 0.0) << kMeasurements[i].name;
    } else {
      EXPECT_NEAR(variance / (*hc.u * *hc.u) / share, 1.0, tolerance) << kMeasurements[i].name;
    }
  }
}

}  // namespace
}  // namespace trovel::analysis
