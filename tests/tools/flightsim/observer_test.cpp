#include "flightsim/observer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flightsim/program-methods.h"

namespace trovel::flightsim {
namespace {

// A flight put together by hand: lift-off at 0.1 s, the apogee 5 s later,
// the impact 10 s after lift-off.
Flight flightOf(Vec3 apogee, Vec3 impact) {
  Flight flight;
  flight.liftoff = 0.1;
  flight.apogeeTime = 5.1;
  flight.apogee = apogee;
  flight.impactTime = 10.1;
  flight.impact = impact;
  return flight;
}

// Perfect notes, given to the program's own methods: where the apogee lies
// over the point that method B assumes (half way from L to I, and with tH /
// tI = 1/2 method C's too), B and C give the height above the eye exactly;
// A, which puts it over L, is off by the ground distances' ratio. Any
// disagreement between the notes and the program on what LO, LI, gama,
// lambda and alfa mean would break these.
TEST(Observer, PerfectNotesMeanToTheProgramWhatTheGeometryIs) {
  struct Case {
    Vec3 apogee, impact;
    Station station;
    double HA;  // tan(alfa) LO, from the geometry
  };
  const Case cases[] = {
      // I east of L, O north of L: I across the line of sight.
      {{20.0, 0.0, 100.0},
       {40.0, 0.0, 0.0},
       {80.0, 0.0, 1.5},
       98.5 * 80.0 / std::hypot(20.0, 80.0)},
      // I west of L, O east of L: I beyond L seen from O.
      {{-15.0, 0.0, 120.0}, {-30.0, 0.0, 0.0}, {50.0, 90.0, 1.5}, 118.5 * 50.0 / 65.0},
      // I south-east of L, O south of L: towards O and to its left.
      {{10.0, -10.0, 60.0},
       {20.0, -20.0, 0.0},
       {70.0, 180.0, 1.7},
       58.3 * 70.0 / std::hypot(10.0, 60.0)},
  };
  for (const Case& c : cases) {
    const FieldNotes notes = exactNotes(flightOf(c.apogee, c.impact), c.station, 9.8);
    EXPECT_EQ(notes.tH, 5.0);
    EXPECT_EQ(notes.tI, 10.0);
    const auto heights = programHeights(notes);
    ASSERT_TRUE(heights[2] && heights[3] && heights[4]);
    EXPECT_NEAR(*heights[1], 9.8 * 25.0 / 2.0, 1e-9);
    EXPECT_NEAR(*heights[2], c.HA, 1e-9);
    EXPECT_NEAR(*heights[3], c.apogee.z - c.station.eyeHeight, 1e-9);
    EXPECT_NEAR(*heights[4], c.apogee.z - c.station.eyeHeight, 1e-9);
  }
}

// A flight rising at 10 m/s and drifting east at 2 m/s, for the observer to
// follow: the apogee (by this path) at 5.1 s.
Flight pathedFlight() {
  Flight flight = flightOf({10.0, 0.0, 50.0}, {20.0, 0.0, 0.0});
  for (int i = 0; i <= 100; ++i) {
    const double t = 0.1 + 0.1 * i;
    const double rise = t - 0.1 < 5.0 ? 10.0 * (t - 0.1) : 50.0 - 10.0 * (t - 5.1);
    flight.path.add(t, {2.0 * (t - 0.1), 0.0, rise});
  }
  return flight;
}

struct Scatter {
  double mean = 0.0;
  double sigma = 0.0;
};

Scatter scatterOf(const std::vector<double>& values) {
  Scatter s;
  for (double v : values) s.mean += v;
  s.mean /= static_cast<double>(values.size());
  for (double v : values) s.sigma += (v - s.mean) * (v - s.mean);
  s.sigma = std::sqrt(s.sigma / static_cast<double>(values.size() - 1));
  return s;
}

TEST(Observer, NotesScatterAsTheErrorModelSays) {
  const Flight flight = pathedFlight();
  const Station station{80.0, 0.0, 1.5};
  const FieldNotes exact = exactNotes(flight, station, 9.8);
  Draws draws(7);
  std::vector<double> tH, tI, gama, LO;
  for (int i = 0; i < 4000; ++i) {
    const FieldNotes n = observe(flight, station, ObserverErrors{}, draws);
    tH.push_back(n.tH - exact.tH);
    tI.push_back(n.tI - exact.tI);
    gama.push_back(n.gama > 180.0 ? n.gama - 360.0 : n.gama);
    LO.push_back(n.LO - exact.LO);
  }
  // Apogee 0.25 s late, start 0.20 s late; scatter sqrt(0.05^2 + 0.3^2 + 0.05^2).
  EXPECT_NEAR(scatterOf(tH).mean, 0.05, 0.015);
  EXPECT_NEAR(scatterOf(tH).sigma, 0.308, 0.015);
  // Impact 0.25 s late; scatter sqrt(0.05^2 + 0.07^2).
  EXPECT_NEAR(scatterOf(tI).mean, 0.05, 0.005);
  EXPECT_NEAR(scatterOf(tI).sigma, 0.086, 0.005);
  EXPECT_NEAR(scatterOf(gama).mean, 0.0, 0.15);
  EXPECT_NEAR(scatterOf(gama).sigma, 3.0, 0.15);
  // 1 % of 80 m and 0.2 m.
  EXPECT_NEAR(scatterOf(LO).sigma, std::hypot(0.8, 0.2), 0.05);
}

TEST(Observer, WritesValuesAsPeopleWriteThem) {
  const Flight flight = pathedFlight();
  Draws draws(11);
  for (int i = 0; i < 200; ++i) {
    const FieldNotes n = observe(flight, {80.0, 355.0, 1.5}, ObserverErrors{}, draws);
    EXPECT_EQ(n.g, 9.81);
    EXPECT_NEAR(n.tH * 100.0, std::round(n.tH * 100.0), 1e-6);
    EXPECT_NEAR(n.alfa * 2.0, std::round(n.alfa * 2.0), 1e-9);
    EXPECT_NEAR(n.LI * 10.0, std::round(n.LI * 10.0), 1e-6);
    EXPECT_EQ(n.gama, std::round(n.gama));
    EXPECT_GE(n.gama, 0.0);
    EXPECT_LT(n.gama, 360.0);
    EXPECT_GE(n.lambda, 0.0);
    EXPECT_LT(n.lambda, 360.0);
  }
}

}  // namespace
}  // namespace trovel::flightsim
