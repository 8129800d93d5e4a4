#include "analysis/best-estimate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "run/methods.h"

namespace trovel::analysis {
namespace {

constexpr std::size_t kIdeal1 = indexOf(Method::IdealMethod1);

// A method whose median model error here comes this close to -100 % has a
// height that says nothing: its correction would multiply it many times.
constexpr double kLeastFactor = 0.1;

// A normal distribution holds 90 % of its values within this many standard
// deviations of its middle.
constexpr double kNormal90 = 1.6448536269514722;

// The two families disagree when their difference exceeds this many of its
// standard deviations: with normal errors, 1 flight in 20 by chance.
constexpr double kDisagreement = 1.959963984540054;

// One method's evidence on the log of the height above the launch point:
// its own with its median model error taken out, and how far the truth may
// lie below and above that, as standard deviations (the model errors are
// skewed, so the two sides differ).
struct Witness {
  double logHeight = 0.0;
  double below = 0.0;
  double above = 0.0;

  double sigma() const { return (below + above) / 2.0; }
};

struct Candidate {
  std::optional<Witness> witness;
  std::string_view reason;  // "counts", or why there is no witness
};

// Why ideal method 1, a free fall lasting half the flight, cannot count;
// empty when it can.
std::string_view ideal1Refusal(const FlightConditions& conditions, const FlightSettings& settings) {
  if (conditions.descent != kDescents[0]) return "slowed-descent";
  if (settings.recovery && *settings.recovery != RecoveryDevice::None) return "recovery-device";
  return {};
}

// The evidence of a height `above` the launch point whose model error is
// `model` and whose instruments' relative standard uncertainty is
// `instrument`. A height made too high by the error's 95 % quantile puts the
// truth lowest; one whose error reaches -90 % or below says nothing of how
// high the truth could be, and is held there.
Witness witnessOf(double above, const ModelError& model, double instrument) {
  const double middle = std::log(1.0 + model.median);
  const double highest = std::log(1.0 + model.high);
  const double lowest = std::log(std::max(1.0 + model.low, kLeastFactor));
  return {std::log(above) - middle, std::hypot((highest - middle) / kNormal90, instrument),
          std::hypot((middle - lowest) / kNormal90, instrument)};
}

// The flight as the methods' candidates see it.
struct Flight {
  const CaseData& data;
  const FlightConditions& conditions;
  const FlightSettings& settings;
  std::span<const ModelErrorRow> rows;
};

Candidate candidateOf(std::size_t method, const Estimate& estimate, const Flight& flight) {
  const auto& [data, conditions, settings, rows] = flight;
  if (!estimate.value || !estimate.u) return {std::nullopt, "failed"};
  if (method == kIdeal1) {
    const std::string_view refusal = ideal1Refusal(conditions, settings);
    if (!refusal.empty()) return {std::nullopt, refusal};
  }
  const bool angle = kApogeeMethods[method].family == MethodFamily::Angle;
  if (angle && !(data.alfa > 0.0 && data.alfa < 90.0)) return {std::nullopt, "not-upward"};
  const double above = *estimate.value + (angle ? settings.eyeHeight : 0.0);
  if (!(above > 0.0)) return {std::nullopt, "not-above-ground"};
  const std::optional<ModelError> model = modelErrorOf(rows, estimate.name, conditions, data.alfa);
  if (!model || !(1.0 + model->median >= kLeastFactor)) return {std::nullopt, "assumption-broken"};
  return {witnessOf(above, *model, *estimate.u / above), "counts"};
}

// The candidate of `family` with the smallest sigma, if any.
std::optional<std::size_t> representativeOf(MethodFamily family,
                                            const std::array<Candidate, 5>& candidates) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::optional<Witness>& w = candidates[i].witness;
    if (kApogeeMethods[i].family != family || !w) continue;
    if (!best || w->sigma() < candidates[*best].witness->sigma()) best = i;
  }
  return best;
}

// The ends of a 90 % interval, as logs of heights.
struct Interval {
  double low = 0.0;
  double high = 0.0;
};

Interval intervalOf(const Witness& w) {
  return {w.logHeight - kNormal90 * w.below, w.logHeight + kNormal90 * w.above};
}

void setHeight(BestEstimate& best, double logHeight, Interval interval) {
  best.height = std::exp(logHeight);
  best.low = std::exp(interval.low);
  best.high = std::exp(interval.high);
}

// How many standard deviations of their difference lie between two witnesses.
double apart(const Witness& a, const Witness& b) {
  if (a.logHeight < b.logHeight) return apart(b, a);
  return (a.logHeight - b.logHeight) / std::hypot(a.below, b.above);
}

// The two families' representatives combined by their inverse variances.
// When they disagree beyond their combined uncertainty one of them is far
// off, and the two cannot tell which: the interval then spans both their
// own intervals.
void combine(const Witness& time, const Witness& angle, MethodPart& timePart, MethodPart& anglePart,
             BestEstimate& best) {
  const double timeWeight = 1.0 / (time.sigma() * time.sigma());
  const double angleWeight = 1.0 / (angle.sigma() * angle.sigma());
  const double t = timeWeight / (timeWeight + angleWeight);
  const double a = angleWeight / (timeWeight + angleWeight);
  timePart.weight = t;
  anglePart.weight = a;
  const Witness combined{t * time.logHeight + a * angle.logHeight,
                         std::hypot(t * time.below, a * angle.below),
                         std::hypot(t * time.above, a * angle.above)};
  Interval interval = intervalOf(combined);
  if (apart(time, angle) > kDisagreement) {
    best.flag = kFlags[1];
    const Interval ti = intervalOf(time);
    const Interval ai = intervalOf(angle);
    interval = {std::min({interval.low, ti.low, ai.low}),
                std::max({interval.high, ti.high, ai.high})};
  }
  setHeight(best, combined.logHeight, interval);
}

}  // namespace

BestEstimate bestEstimate(const CaseData& data, const Analysis& analysis,
                          const FlightSettings& settings, std::span<const ModelErrorRow> rows) {
  BestEstimate best;
  best.conditions = conditionsOf(data, analysis.recovery, settings);
  const Flight flight{data, best.conditions, settings, rows};
  std::array<Candidate, 5> candidates;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    candidates[i] = candidateOf(i, analysis.estimates[i], flight);
  }
  const std::optional<std::size_t> time = representativeOf(MethodFamily::Time, candidates);
  const std::optional<std::size_t> angle = representativeOf(MethodFamily::Angle, candidates);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const bool stands = i == time || i == angle;
    best.methods[i].reason =
        candidates[i].witness && !stands ? "family-member" : candidates[i].reason;
  }
  if (!time && !angle) {
    best.flag = kFlags[3];
    return best;
  }
  if (!time || !angle) {
    const std::size_t only = time ? *time : *angle;
    const Witness& witness = *candidates[only].witness;
    best.methods[only].weight = 1.0;
    best.flag = kFlags[2];
    setHeight(best, witness.logHeight, intervalOf(witness));
    return best;
  }
  combine(*candidates[*time].witness, *candidates[*angle].witness, best.methods[*time],
          best.methods[*angle], best);
  return best;
}

}  // namespace trovel::analysis
