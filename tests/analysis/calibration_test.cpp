// The best estimate and its 90 % interval held against the truth of
// simulated club flights (tools/flightsim): in each population, calm and
// windy, the interval must hold the true apogee in 85 to 95 % of flights, and
// the best estimate's median error must be no larger than that of the best
// single method, chosen afterwards with the truth known. The flights are
// drawn from seed 2; the model error table the estimate uses was measured on
// flights from seed 1, so the check is not made on the table's own data.
//
// The figures are printed; docs/accuracy.md keeps them, with this command:
//   build/linux/tests/analysis/calibration_tests

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/best-estimate.h"
#include "flightsim/population.h"
#include "flightsim/program-methods.h"
#include "flightsim/random-draws.h"
#include "run/methods.h"

namespace trovel::analysis {
namespace {

using flightsim::Draws;
using flightsim::Population;
using flightsim::SimulatedFlight;

constexpr std::uint64_t kSeed = 2;  // the model error table's flights are seed 1's
// 2000 in each population; fewer where the build is slow (the CMake cache
// variable of the same name).
constexpr std::size_t kFlights = TROVEL_CALIBRATION_FLIGHTS;

// What a user types about a flight, beside its case file: the device seen
// coming down, the wind as a person judges it, the eye height, and the
// precisions of the instruments as the simulated observer has them.
//
// The wind: winds judged by the Beaufort scale's signs differ from
// anemometers' by about 1 m/s even averaged over many reports at sea (da
// Silva, Young and Levitus, "Atlas of Surface Marine Data 1994", on Beaufort
// equivalent scales), and storm spotters overestimate strong gusts by about
// a third (Miller et al., "Quantitative Assessment of Human Wind Speed
// Overestimation", J. Appl. Meteorology and Climatology 55, 2016). No figure
// was found for one person judging the light wind of a launch: this model's
// assumption is no bias and a scatter of 1 m/s. A quarter of the users give
// no wind at all. The eye height is the observer's own, to 0.1 m.
constexpr double kWindScatter = 1.0;
constexpr double kShareWithoutWind = 0.25;

// The observer's errors as standard uncertainties: the tH of a stopwatch
// started at lift-off and stopped at a judged apogee scatters by the root sum
// square of the two presses and the judgement (tI scatters less; the
// analysis takes one figure for both); g is written as 9.81 for sites whose
// g lies between 9.78 and 9.83, a uniform spread of 0.05 / sqrt(12).
Precisions observersPrecisions() {
  const flightsim::ObserverErrors e;
  return {e.elevation, e.compass,
          std::sqrt(e.startScatter * e.startScatter + e.apogeeScatter * e.apogeeScatter +
                    e.apogeeJudgement * e.apogeeJudgement),
          e.tapeRelative, 0.015};
}

FlightSettings settingsOf(const SimulatedFlight& flight, Draws& draws) {
  FlightSettings settings;
  settings.precisions = observersPrecisions();
  settings.recovery = recoveryDeviceNamed(flightsim::recoveryKind(flight.seen).seenAs);
  const double judged = flight.setup.air.wind.speed + draws.normal(0.0, kWindScatter);
  if (draws.uniform() >= kShareWithoutWind) settings.windSpeed = std::max(0.0, judged);
  settings.eyeHeight = std::round(flight.station.eyeHeight * 10.0) / 10.0;
  return settings;
}

// One flight's outcome, errors relative to the true height.
struct Outcome {
  std::string_view device;  // the device flown: parachute, streamer, tumbling or none
  bool estimated = false;
  bool held = false;
  bool flagged = false;  // the families disagreed
  double error = 0.0;
  double halfWidth = 0.0;
  std::array<std::optional<double>, 5> single;  // each method's error alone
};

Outcome outcomeOf(const SimulatedFlight& flight, const FlightSettings& settings) {
  const CaseData data = flightsim::caseOf(flight.noted);
  const Analysis analysis = analyzeCase(data, settings.precisions);
  const BestEstimate best = bestEstimate(data, analysis, settings);
  const double truth = flight.flight.apogee.z;
  Outcome outcome;
  outcome.device = flightsim::recoveryKind(flight.setup.recovery.device).name;
  for (std::size_t m = 0; m < kApogeeMethods.size(); ++m) {
    const std::optional<double> h = analysis.estimates[m].value;
    if (!h) continue;
    const bool angle = kApogeeMethods[m].family == MethodFamily::Angle;
    const double above = *h + (angle ? settings.eyeHeight : 0.0);
    outcome.single[m] = std::fabs(above - truth) / truth;
  }
  if (!best.height) return outcome;
  outcome.estimated = true;
  outcome.held = *best.low <= truth && truth <= *best.high;
  outcome.flagged = best.flag == "families-disagree";
  outcome.error = std::fabs(*best.height - truth) / truth;
  outcome.halfWidth = (*best.high - *best.low) / 2.0 / truth;
  return outcome;
}

std::vector<Outcome> outcomesOf(const Population& population, std::size_t flights) {
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < flights; ++i) {
    const SimulatedFlight flight = flightsim::simulateFlight(population, kSeed, i);
    Draws person(flightsim::itemSeed(flightsim::itemSeed(kSeed, 100 + population.stream), i));
    outcomes.push_back(outcomeOf(flight, settingsOf(flight, person)));
  }
  return outcomes;
}

double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Figures {
  std::size_t flights = 0;
  double coverage = 0.0;  // the share of flights whose interval held the truth
  double medianError = 0.0;
  double medianHalfWidth = 0.0;
  double flagged = 0.0;  // the share where the families disagreed
  std::array<double, 5> singleMedianError{};
};

Figures figuresOf(const std::vector<Outcome>& outcomes) {
  Figures f;
  f.flights = outcomes.size();
  std::vector<double> errors, halfWidths;
  std::array<std::vector<double>, 5> single;
  std::size_t held = 0, flagged = 0;
  for (const Outcome& o : outcomes) {
    held += o.held;
    flagged += o.flagged;
    // A flight without an estimate counts as missed, with an infinite error.
    errors.push_back(o.estimated ? o.error : INFINITY);
    if (o.estimated) halfWidths.push_back(o.halfWidth);
    for (std::size_t m = 0; m < 5; ++m) {
      if (o.single[m]) single[m].push_back(*o.single[m]);
    }
  }
  f.coverage = static_cast<double>(held) / static_cast<double>(f.flights);
  f.flagged = static_cast<double>(flagged) / static_cast<double>(f.flights);
  f.medianError = median(errors);
  f.medianHalfWidth = median(halfWidths);
  for (std::size_t m = 0; m < 5; ++m) f.singleMedianError[m] = median(single[m]);
  return f;
}

void printRow(std::string_view population, std::string_view device, const Figures& f) {
  std::printf("  %-6.*s %-10.*s %7zu %6.1f%% %7.1f%% %10.1f%% %7.1f%% |",
              static_cast<int>(population.size()), population.data(),
              static_cast<int>(device.size()), device.data(), f.flights, 100 * f.coverage,
              100 * f.medianError, 100 * f.medianHalfWidth, 100 * f.flagged);
  for (double e : f.singleMedianError) std::printf(" %7.1f%%", 100 * e);
  std::printf("\n");
}

// The figures of `outcomes`, all flights and by the device flown, as a table.
Figures printFigures(const Population& population, const std::vector<Outcome>& outcomes) {
  std::printf(
      "\n%.*s flights from seed %llu (the model error table's: seed 1): the best estimate and\n"
      "its 90 %% interval against the true apogee; errors relative to it, medians of their size\n"
      "  %-6s %-10s %7s %7s %8s %11s %8s | %s\n"
      "  %-6s %-10s %7s %7s %8s %11s %8s | %8s %8s %8s %8s %8s\n",
      static_cast<int>(population.name.size()), population.name.data(),
      static_cast<unsigned long long>(kSeed), "", "", "", "", "best", "interval", "",
      "each method alone, median error", "", "device", "flights", "held", "error", "half-width",
      "flagged", "Hi1", "Hi2", "HA", "HB", "HC");
  const Figures all = figuresOf(outcomes);
  printRow(population.name, "all", all);
  for (const flightsim::RecoveryKind& kind : flightsim::kRecoveryKinds) {
    std::vector<Outcome> some;
    std::copy_if(outcomes.begin(), outcomes.end(), std::back_inserter(some),
                 [&](const Outcome& o) { return o.device == kind.name; });
    printRow(population.name, kind.name, figuresOf(some));
  }
  return all;
}

void checkPopulation(const Population& population) {
  const Figures f = printFigures(population, outcomesOf(population, kFlights));
  EXPECT_GE(f.coverage, 0.85) << population.name;
  EXPECT_LE(f.coverage, 0.95) << population.name;
  const double bestSingle =
      *std::min_element(f.singleMedianError.begin(), f.singleMedianError.end());
  EXPECT_LE(f.medianError, bestSingle) << population.name;
}

TEST(Calibration, CalmFlights) {
  checkPopulation(flightsim::kCalm);
}

TEST(Calibration, WindyFlights) {
  checkPopulation(flightsim::kWindy);
}

}  // namespace
}  // namespace trovel::analysis
