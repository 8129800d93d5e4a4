#pragma once
// Each method's error on simulated flights, beyond the instruments' (the
// methods computed from what perfect instruments would give), and the
// conditions of a flight that the page knows or can ask, by which the errors
// are sorted: the recovery device, tI / (2 tH), where the impact point lies
// seen from the observer, the elevation (LO over the height), the wind when
// given, and how far the time and angle families disagree. An error is
// relative to the true apogee's height above the launch point; the angle
// methods' heights above the eye have the observer's eye height added, as the
// analysis adds it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "flightsim/population.h"

namespace trovel::flightsim {

inline constexpr std::array<std::string_view, 5> kMethodNames = {"Hi1", "Hi2", "HA", "HB", "HC"};
inline constexpr std::size_t kFirstAngleMethod = 2;  // HA

using Heights = std::array<std::optional<double>, 5>;

// What the error tables need of one flight.
struct FlightRecord {
  std::string_view population;
  double height = 0.0;  // the true apogee above L
  FieldNotes noted;
  std::string_view seen;         // "parachute", "streamer" or "none"
  double windSpeed = 0.0;        // m/s at 10 m
  double windFromSight = 0.0;    // degrees between where the wind comes from and O seen from L
  std::optional<double> spread;  // (mean of HA, HB, HC - Hi2) / their mean, from the notes
  Heights modelError;            // from perfect instruments
  Heights totalError;            // from the observer's notes
  // The analysis's standard uncertainty from the instruments alone, relative
  // to the true height.
  Heights instrumentU;
};

FlightRecord recordOf(const Population& population, const SimulatedFlight& flight);

// A way to sort flights into a few bins by what the page knows.
struct Condition {
  std::string_view name;
  std::vector<std::string_view> bins;
  // The bin of `record`; none when the condition says nothing of it.
  std::optional<std::size_t> (*binOf)(const FlightRecord& record);
};

// The conditions the command prints each method's error by.
const std::vector<Condition>& conditions();

// The three conditions the table is keyed by, as bin names, sorted as the
// analysis sorts a flight it looks the table up for (analysis/flight-conditions.h).
// How the model came down: "ballistic" when tI / (2 tH) is below 1.3, else
// the device seen ("parachute", "streamer", or "tumbling" for none), or
// "slowed" when the device is not given.
std::string_view descentOf(const FlightRecord& record, bool deviceGiven);
// "below 2 m/s", "2 to 5 m/s", "above 5 m/s", or "not given".
std::string_view windClassOf(const FlightRecord& record, bool windGiven);
// Where I lies seen from O: "near L" (LI under a tenth of LO), "beyond L"
// (beta within 45 degrees of 0), "towards O" (within 45 of 180) or "across".
std::string_view impactSideOf(const FlightRecord& record);

// The middle and the spread of a set of relative errors.
struct ErrorSummary {
  std::size_t flights = 0;
  double median = 0.0;
  double spread = 0.0;  // the robust standard deviation: interquartile range / 1.349
  double low = 0.0;     // 5 % quantile
  double high = 0.0;    // 95 % quantile
};

// The summary of `errors` (at least one).
ErrorSummary summarize(std::vector<double> errors);

}  // namespace trovel::flightsim
