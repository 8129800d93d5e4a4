#include "analysis/uncertainty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "analysis/method-calls.h"

namespace trovel::analysis {
namespace {

// A measurement: where the case holds it and its standard uncertainty there.
struct Input {
  double CaseData::*field;
  double (*sigma)(const Precisions& precisions, double value);
};

// In the order of kMeasurements.

constexpr std::array<Input, kInputCount> kInputs = {{
    {&CaseData::g, [](const Precisions& p, double) { return p.g; }},
    {&CaseData::tH, [](const Precisions& p, double) { return p.time; }},
    {&CaseData::tI, [](const Precisions& p, double) { return p.time; }},
    {&CaseData::LO, [](const Precisions& p, double v) { return p.distance * v; }},
    {&CaseData::alfa, [](const Precisions& p, double) { return p.elevation; }},
    {&CaseData::LI, [](const Precisions& p, double v) { return p.distance * v; }},
    {&CaseData::gama, [](const Precisions& p, double) { return p.azimuth; }},
    {&CaseData::lambda, [](const Precisions& p, double) { return p.azimuth; }},
}};

constexpr bool inMeasurementOrder() {
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (kInputs[i].field != kMeasurements[i].field) return false;
  }
  return true;
}
static_assert(inMeasurementOrder());

// The step of a central difference, relative to the larger of the input and
// its uncertainty: the cube root of the double's epsilon balances the error of
// the difference itself (of order step squared) against the rounding of the
// two heights (of order epsilon over step), both then near 1e-11 relative.
// The second difference only tells a flat height (a zero time) from a curved one.
constexpr double kRelativeStep = 6.055454452393343e-06;

// The first and second partial derivatives of the height by one input, by
// central differences through the method itself; none when the method fails
// at either side.
struct Slope {
  double first = 0.0;
  double second = 0.0;
};

std::optional<Slope> slope(Method method, CaseData data, double height, double CaseData::*field,
                           double step, std::string& failure) {
  const double x = data.*field;
  const double above = x + step;
  const double below = x - step;
  data.*field = above;
  const Height up = computeHeight(method, data);
  data.*field = below;
  const Height down = computeHeight(method, data);
  if (!up.value || !down.value) {
    failure = up.value ? down.failure : up.failure;
    return std::nullopt;
  }
  const double width = above - below;
  return Slope{(*up.value - *down.value) / width,
               ((*up.value - height) - (height - *down.value)) / (0.25 * width * width)};
}

// Each input's term of the variance of the height, (slope * sigma)^2, and an
// input the height depends on only to second order; or why they cannot be had.
struct VarianceTerms {
  std::array<double, kInputCount> terms{};
  std::optional<std::size_t> curved;
  std::string why;  // empty when the terms are had
};

VarianceTerms varianceTerms(Method method, const CaseData& data, double height,
                            const Precisions& precisions) {
  VarianceTerms result;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    const std::string name(kMeasurements[i].name);
    const double x = data.*kInputs[i].field;
    const double sigma = std::fabs(kInputs[i].sigma(precisions, x));
    if (!std::isfinite(sigma)) {
      result.why = "the uncertainty of " + name + " is not a number";
      return result;
    }
    if (sigma == 0.0) continue;  // an exact input adds nothing
    std::string failure;
    const std::optional<Slope> s = slope(method, data, height, kInputs[i].field,
                                         kRelativeStep * std::max(std::fabs(x), sigma), failure);
    if (!s) {
      result.why = "the method fails next to this case, when " + name + " changes a little (" +
                   failure + ")";
      return result;
    }
    result.terms[i] = (s->first * sigma) * (s->first * sigma);
    if (s->first == 0.0 && s->second != 0.0) result.curved = i;
  }
  return result;
}

Estimate estimateOf(Method method, const CaseData& data, const Precisions& precisions) {
  Estimate estimate{apogeeMethod(method).height, {}, {}, {}, {}};
  const Height nominal = computeHeight(method, data);
  if (!nominal.value) {
    estimate.why = "the method's arithmetic fails on this case: " + nominal.failure;
    return estimate;
  }
  estimate.value = nominal.value;
  const VarianceTerms terms = varianceTerms(method, data, *nominal.value, precisions);
  estimate.why = terms.why;
  if (!estimate.why.empty()) return estimate;
  const double variance = std::accumulate(terms.terms.begin(), terms.terms.end(), 0.0);
  if (!std::isfinite(variance)) {
    estimate.why = "the uncertainty is beyond the largest double";
    return estimate;
  }
  // At a zero time the free fall's height is flat to first order: a first-order
  // uncertainty of 0 there would claim an exact height from an inexact time.
  if (variance == 0.0 && terms.curved) {
    estimate.why = "the height does not change to first order in " +
                   std::string(kMeasurements[*terms.curved].name) +
                   " here (is it 0?), so its first-order uncertainty means nothing";
    return estimate;
  }
  estimate.u = std::sqrt(variance);
  if (variance > 0.0) {
    std::array<double, kInputCount> shares{};
    std::transform(terms.terms.begin(), terms.terms.end(), shares.begin(),
                   [variance](double term) { return term / variance; });
    estimate.shares = shares;
  }
  return estimate;
}

std::optional<double> meanOf(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The values of the estimates of `family` (of both when none) that carry no
// warning: a failed method, a zero time or a slowed descent would pull a mean
// toward a height nobody measured.
std::vector<double> valuesOf(const std::array<Estimate, 5>& estimates,
                             std::optional<MethodFamily> family = std::nullopt) {
  std::vector<double> values;
  for (std::size_t i = 0; i < estimates.size(); ++i) {
    const bool inFamily = !family || kApogeeMethods[i].family == *family;
    if (inFamily && estimates[i].why.empty()) values.push_back(*estimates[i].value);
  }
  return values;
}

Spread spreadOf(const std::array<Estimate, 5>& estimates) {
  Spread spread{meanOf(valuesOf(estimates, MethodFamily::Angle)),
                meanOf(valuesOf(estimates, MethodFamily::Time)),
                {}};
  const std::optional<double> all = meanOf(valuesOf(estimates));
  if (spread.angleMethodsMean && spread.timeMethodsMean && *all != 0.0) {
    spread.relative = (*spread.angleMethodsMean - *spread.timeMethodsMean) / *all;
  }
  return spread;
}

// A threshold as a message shows it: 1.3.
std::string shortest(double value) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%g", value);
  return std::string(digits, static_cast<std::size_t>(length));
}

std::optional<double> recoveryOf(const CaseData& data) {
  if (data.tH == 0.0) return std::nullopt;
  const double recovery = data.tI / (2.0 * data.tH);
  if (!std::isfinite(recovery)) return std::nullopt;
  return recovery;
}

}  // namespace

Analysis analyzeCase(const CaseData& data, const Precisions& precisions) {
  Analysis analysis;
  for (std::size_t i = 0; i < kApogeeMethods.size(); ++i) {
    analysis.estimates[i] = estimateOf(kApogeeMethods[i].method, data, precisions);
  }
  analysis.recovery = recoveryOf(data);
  Estimate& ideal1 = analysis.estimates[indexOf(Method::IdealMethod1)];
  if (analysis.recovery && *analysis.recovery > kSlowedDescent && ideal1.why.empty()) {
    ideal1.why = "tI / (2 tH) is above " + shortest(kSlowedDescent) +
                 ": the descent was slowed (parachute or streamer), so half the flight time is "
                 "not the time of a free fall and ideal method 1 means nothing here";
  }
  analysis.spread = spreadOf(analysis.estimates);
  return analysis;
}

}  // namespace trovel::analysis
