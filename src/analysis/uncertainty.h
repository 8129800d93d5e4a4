#pragma once
// How far to trust each of the five apogee estimates of a case: its standard
// uncertainty by first-order propagation of independent measurement errors,
// with each measurement's share of it, and two checks of the flight as a
// whole (how the estimates of the two families agree, and whether the descent
// was a free fall).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "run/methods.h"
#include "run/records.h"

namespace trovel::analysis {

// The standard uncertainty of each instrument.
struct Precisions {
  double elevation = 0.5;  // alfa, degrees
  double azimuth = 2.0;    // gama and lambda, each, degrees
  double time = 0.2;       // tH and tI, each, seconds
  double distance = 0.01;  // LO and LI, each, relative to the distance (0.01 is 1 %)
  double g = 0.01;         // m/s2
};

// The thresholds by which the five heights are read together.
// tI / (2 tH) above this is a slowed descent (a parachute or a streamer): a
// ballistic flight falls back in about the time it took to rise.
inline constexpr double kSlowedDescent = 1.3;
// Two heights agree when they differ by at most this fraction of their sum.
inline constexpr double kAgreement = 0.1;

// The measurements whose errors the analysis propagates: all of kMeasurements.
inline constexpr std::size_t kInputCount = kMeasurements.size();

struct Estimate {
  std::string_view name;        // "Hi1", "Hi2", "HA", "HB" or "HC"
  std::optional<double> value;  // the program's own result; none when the method fails
  std::optional<double> u;      // standard uncertainty (m); none when it cannot be had
  // Each input's share of u squared, in kMeasurements' order, summing to 1; none
  // when u is missing or 0.
  std::optional<std::array<double, kInputCount>> shares;
  // In English: why value or u is missing or, for Hi1 after a slowed descent,
  // why its value means nothing. Empty for an estimate to trust.
  std::string why;
};

// How the two families of methods agree: the mean height of each, and their
// difference relative to the mean of all.
struct Spread {
  std::optional<double> angleMethodsMean;  // mean height of HA, HB, HC (those with an empty why)
  std::optional<double> timeMethodsMean;   // mean height of Hi1, Hi2 (likewise)
  // (angleMethodsMean - timeMethodsMean) / the mean of all those estimates
  std::optional<double> relative;
};

struct Analysis {
  std::array<Estimate, 5> estimates;  // Hi1, Hi2, HA, HB, HC
  std::optional<double> recovery;     // tI / (2 tH): near 1 ballistic, above kSlowedDescent a
                                      // slowed descent; none when tH is 0
  Spread spread;
};

// The analysis of `data` (its beta is derived again from gama and lambda).
// Nothing fails: a method that cannot be computed is reported in its Estimate.
Analysis analyzeCase(const CaseData& data, const Precisions& precisions);

}  // namespace trovel::analysis
