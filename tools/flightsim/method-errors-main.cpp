// flightsim-errors: simulates the calm and the windy population of club
// flights from a seed, has the program's five methods estimate each apogee
// from the observer's notes and from perfect instruments, and prints each
// method's relative error by the conditions the page knows. --table writes
// the model errors as rows the analysis can hold as a constant; --csv writes
// one line a flight.
//
//   flightsim-errors [--seed N] [--flights N] [--table FILE] [--csv FILE]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "flightsim/error-table.h"
#include "flightsim/method-errors.h"

namespace trovel::flightsim {
namespace {

// A row of the table rests on at least this many flights.
constexpr std::size_t kFewestFlights = 40;

struct Options {
  std::uint64_t seed = 1;
  std::size_t flights = 1000;  // in each population
  std::string table;
  std::string csv;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--seed") {
      options.seed = std::strtoull(value, nullptr, 10);
    } else if (flag == "--flights") {
      options.flights = std::strtoull(value, nullptr, 10);
    } else if (flag == "--table") {
      options.table = value;
    } else if (flag == "--csv") {
      options.csv = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.flights > 0;
}

using Records = std::vector<FlightRecord>;

std::vector<double> valuesOf(const Records& records, std::size_t method,
                             Heights FlightRecord::*which, bool absolute) {
  std::vector<double> values;
  for (const FlightRecord& r : records) {
    const std::optional<double> v = (r.*which)[method];
    if (v) values.push_back(absolute ? std::fabs(*v) : *v);
  }
  return values;
}

std::string percent(const std::vector<double>& values, double ErrorSummary::*what) {
  if (values.empty()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * (summarize(values).*what));
  return text;
}

// The share of flights whose noted estimate lies within twice the
// instruments' uncertainty of the truth.
std::string coverage(const Records& records, std::size_t method) {
  std::size_t held = 0, counted = 0;
  for (const FlightRecord& r : records) {
    if (!r.totalError[method] || !r.instrumentU[method]) continue;
    ++counted;
    if (std::fabs(*r.totalError[method]) <= 2.0 * *r.instrumentU[method]) ++held;
  }
  if (counted == 0) return "-";
  return std::to_string((100 * held + counted / 2) / counted) + "%";
}

void printOverview(const Records& records, std::string_view title) {
  std::printf(
      "\n%.*s, %zu flights: the observer's notes (|error|, instruments' u, 2u\n"
      "interval holds the truth) and perfect instruments (model error)\n",
      static_cast<int>(title.size()), title.data(), records.size());
  std::printf("  method  |error| median  u/H median  2u holds  model median  model spread\n");
  for (std::size_t m = 0; m < kMethodNames.size(); ++m) {
    const auto model = valuesOf(records, m, &FlightRecord::modelError, false);
    std::printf(
        "  %-6.*s  %14s  %10s  %8s  %12s  %12s\n", static_cast<int>(kMethodNames[m].size()),
        kMethodNames[m].data(),
        percent(valuesOf(records, m, &FlightRecord::totalError, true), &ErrorSummary::median)
            .c_str(),
        percent(valuesOf(records, m, &FlightRecord::instrumentU, false), &ErrorSummary::median)
            .c_str(),
        coverage(records, m).c_str(), percent(model, &ErrorSummary::median).c_str(),
        percent(model, &ErrorSummary::spread).c_str());
  }
}

std::vector<Records> binned(const Records& records, const Condition& condition) {
  std::vector<Records> bins(condition.bins.size());
  for (const FlightRecord& r : records) {
    if (const std::optional<std::size_t> bin = condition.binOf(r)) bins[*bin].push_back(r);
  }
  return bins;
}

// In each bin of `condition`, each method's median `which` error (and its
// spread, for the model error).
void printCondition(const Records& records, const Condition& condition,
                    Heights FlightRecord::*which) {
  const bool model = which == &FlightRecord::modelError;
  std::printf("\n  %-20.*s flights", static_cast<int>(condition.name.size()),
              condition.name.data());
  for (std::string_view name : kMethodNames) {
    std::printf("  %-*.*s", model ? 15 : 7, static_cast<int>(name.size()), name.data());
  }
  std::printf("\n");
  const std::vector<Records> bins = binned(records, condition);
  for (std::size_t b = 0; b < bins.size(); ++b) {
    std::printf("  %-20.*s %7zu", static_cast<int>(condition.bins[b].size()),
                condition.bins[b].data(), bins[b].size());
    for (std::size_t m = 0; m < kMethodNames.size(); ++m) {
      const std::vector<double> errors = valuesOf(bins[b], m, which, !model);
      if (model) {
        std::printf("  %6s ± %6s", percent(errors, &ErrorSummary::median).c_str(),
                    percent(errors, &ErrorSummary::spread).c_str());
      } else {
        std::printf("  %7s", percent(errors, &ErrorSummary::median).c_str());
      }
    }
    std::printf("\n");
  }
}

Records ofPopulation(const Records& records, std::string_view name) {
  Records kept;
  for (const FlightRecord& r : records) {
    if (r.population == name) kept.push_back(r);
  }
  return kept;
}

void printAll(const Records& records) {
  for (const Population& population : kPopulations) {
    printOverview(ofPopulation(records, population.name), population.name);
  }
  const Condition& windFrom = conditions()[5];
  for (const Population& population : kPopulations) {
    std::printf("\n%.*s: median |error| from the observer's notes, by where the wind comes from\n",
                static_cast<int>(population.name.size()), population.name.data());
    printCondition(ofPopulation(records, population.name), windFrom, &FlightRecord::totalError);
  }
  std::printf("\nmodel error by condition, both populations: median ± spread\n");
  for (const Condition& condition : conditions()) {
    printCondition(records, condition, &FlightRecord::modelError);
  }
}

void writeOptional(std::ofstream& out, const std::optional<double>& v) {
  out << ',';
  if (v) out << *v;
}

// One line a flight: what the page knows, then each method's model error,
// total error and instrument uncertainty, all relative to the true height.
void writeCsv(const Records& records, const std::string& path) {
  std::ofstream out(path);
  out << "population,height,seen,tH,tI,LO,alfa,LI,gama,lambda,wind,windFromSight,spread";
  for (const char* kind : {"model", "total", "u"}) {
    for (std::string_view m : kMethodNames) out << ',' << kind << '_' << m;
  }
  out << '\n';
  for (const FlightRecord& r : records) {
    const FieldNotes& n = r.noted;
    out << r.population << ',' << r.height << ',' << r.seen << ',' << n.tH << ',' << n.tI << ','
        << n.LO << ',' << n.alfa << ',' << n.LI << ',' << n.gama << ',' << n.lambda << ','
        << r.windSpeed << ',' << r.windFromSight;
    writeOptional(out, r.spread);
    for (const Heights& values : {r.modelError, r.totalError, r.instrumentU}) {
      for (const std::optional<double>& v : values) writeOptional(out, v);
    }
    out << '\n';
  }
}

void writeTableFile(const Records& records, const Options& options) {
  std::ofstream out(options.table);
  const std::string command = "flightsim-errors --seed " + std::to_string(options.seed) +
                              " --flights " + std::to_string(options.flights) +
                              " --table FILE (the target flightsim-table)";
  writeTable(out, buildTable(records, kFewestFlights), kFewestFlights, command);
}

}  // namespace
}  // namespace trovel::flightsim

int main(int argc, char** argv) {
  using namespace trovel::flightsim;
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: flightsim-errors [--seed N] [--flights N] [--table FILE] [--csv FILE]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Records records;
  for (const Population& population : kPopulations) {
    for (std::size_t i = 0; i < options.flights; ++i) {
      records.push_back(recordOf(population, simulateFlight(population, options.seed, i)));
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("seed %llu, %zu flights in each population, simulated and evaluated in %.1f s\n",
              static_cast<unsigned long long>(options.seed), options.flights, took.count());
  printAll(records);
  if (!options.csv.empty()) writeCsv(records, options.csv);
  if (!options.table.empty()) writeTableFile(records, options);
  return 0;
}
