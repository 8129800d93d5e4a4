#include "flightsim/error-table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "flightsim/program-methods.h"

namespace trovel::flightsim {
namespace {

// The call site of the program's methods hands them the notes in the case
// file's order: the methods' worked example.
TEST(ProgramMethods, ComputeTheWorkedExample) {
  const auto h = programHeights({9.81, 5.0, 11.5, 60, 52.5, 25, 30, 120});
  ASSERT_TRUE(h[0] && h[1] && h[2] && h[3] && h[4]);
  EXPECT_NEAR(*h[0], 162.1716, 1e-4);
  EXPECT_NEAR(*h[1], 122.6250, 1e-4);
  EXPECT_NEAR(*h[2], 78.19352, 1e-5);
  EXPECT_NEAR(*h[3], 79.87241, 1e-5);
  EXPECT_NEAR(*h[4], 79.46627, 1e-5);
}

TEST(ErrorSummary, TakesQuantilesBetweenTheSortedErrors) {
  const ErrorSummary s = summarize({0.05, -0.01, 0.03, 0.01, 0.02});
  EXPECT_EQ(s.flights, 5u);
  EXPECT_DOUBLE_EQ(s.median, 0.02);
  EXPECT_NEAR(s.spread, 0.02 / 1.349, 1e-15);  // quartiles 0.01 and 0.03
  EXPECT_NEAR(s.low, -0.006, 1e-15);
  EXPECT_NEAR(s.high, 0.046, 1e-15);
}

// A record with the notes that decide its conditions: O north of L at 100 m.
FlightRecord recordWith(double tI, double LI, double lambda, std::string_view seen, double wind) {
  FlightRecord r;
  r.noted = {9.81, 5.0, tI, 100.0, 45.0, LI, 0.0, lambda};
  r.seen = seen;
  r.windSpeed = wind;
  return r;
}

TEST(Conditions, SortAFlightByWhatThePageKnows) {
  struct Case {
    FlightRecord record;
    std::string_view descent, undisclosed, wind, impact;
  };
  const Case cases[] = {
      {recordWith(12.0, 5.0, 0.0, "none", 1.0), "ballistic", "ballistic", "below 2 m/s", "near L"},
      {recordWith(40.0, 50.0, 180.0, "parachute", 2.0), "parachute", "slowed", "2 to 5 m/s",
       "beyond L"},
      {recordWith(20.0, 50.0, 10.0, "streamer", 4.9), "streamer", "slowed", "2 to 5 m/s",
       "towards O"},
      {recordWith(20.0, 50.0, 260.0, "none", 7.0), "tumbling", "slowed", "above 5 m/s", "across"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(descentOf(c.record, true), c.descent);
    EXPECT_EQ(descentOf(c.record, false), c.undisclosed);
    EXPECT_EQ(windClassOf(c.record, true), c.wind);
    EXPECT_EQ(windClassOf(c.record, false), "not given");
    EXPECT_EQ(impactSideOf(c.record), c.impact);
  }
}

const TableRow* rowOf(const std::vector<TableRow>& rows, std::string_view method,
                      std::string_view descent, std::string_view wind, std::string_view impact) {
  for (const TableRow& r : rows) {
    if (r.method == method && r.descent == descent && r.wind == wind && r.impact == impact)
      return &r;
  }
  return nullptr;
}

// Hi1 only after a ballistic descent; a slowed flight counts under its
// device and under "slowed"; an angle method's error is divided by
// tan(alfa) and counts under its wind and under "not given".
TEST(ErrorTable, HoldsEachErrorUnderEveryRowThatMatchesItsFlight) {
  FlightRecord ballistic = recordWith(12.0, 5.0, 0.0, "none", 1.0);
  ballistic.modelError = {0.10, -0.02, 0.01, 0.01, 0.01};
  FlightRecord parachute = recordWith(40.0, 50.0, 180.0, "parachute", 3.0);
  parachute.noted.alfa = 60.0;
  parachute.modelError = {9.0, -0.10, 0.3, 0.6, 0.45};
  const std::vector<TableRow> rows = buildTable({ballistic, parachute}, 1);

  ASSERT_TRUE(rowOf(rows, "Hi1", "ballistic", "any", "any"));
  EXPECT_DOUBLE_EQ(rowOf(rows, "Hi1", "ballistic", "any", "any")->error.median, 0.10);
  EXPECT_FALSE(rowOf(rows, "Hi1", "parachute", "any", "any"));
  EXPECT_FALSE(rowOf(rows, "Hi1", "slowed", "any", "any"));
  EXPECT_DOUBLE_EQ(rowOf(rows, "Hi2", "parachute", "any", "any")->error.median, -0.10);
  EXPECT_DOUBLE_EQ(rowOf(rows, "Hi2", "slowed", "any", "any")->error.median, -0.10);
  EXPECT_NEAR(rowOf(rows, "HA", "ballistic", "below 2 m/s", "near L")->error.median, 0.01, 1e-15);
  for (std::string_view wind : {"2 to 5 m/s", "not given"}) {
    for (std::string_view descent : {"parachute", "slowed"}) {
      const TableRow* row = rowOf(rows, "HB", descent, wind, "beyond L");
      ASSERT_TRUE(row);
      EXPECT_EQ(row->error.flights, 1u);
      EXPECT_NEAR(row->error.median, 0.6 / std::sqrt(3.0), 1e-12);
    }
  }
  // Hi1 1, Hi2 3 and, for each angle method, 2 after the ballistic flight
  // and 4 after the parachute.
  EXPECT_EQ(rows.size(), 22u);
  EXPECT_TRUE(buildTable({ballistic, parachute}, 2).size() == 0u);
}

TEST(ErrorTable, WritesEachRowAsAnInitializer) {
  const std::vector<TableRow> rows = {
      {"HA", "parachute", "below 2 m/s", "across", {138, 0.00621, 0.07, -0.18183, 0.12687}}};
  std::ostringstream out;
  writeTable(out, rows, 40, "flightsim-errors --seed 1");
  const std::string text = out.str();
  EXPECT_NE(text.find("//   flightsim-errors --seed 1\n"), std::string::npos);
  EXPECT_NE(text.find("fewer than 40 flights"), std::string::npos);
  EXPECT_NE(text.find("\n{\"HA\", \"parachute\", \"below 2 m/s\", \"across\", 138, 0.0062, 0.0700, "
                      "-0.1818, 0.1269},\n"),
            std::string::npos);
}

}  // namespace
}  // namespace trovel::flightsim
