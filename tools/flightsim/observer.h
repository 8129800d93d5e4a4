#pragma once
// The person on the ground who measures a flight and writes down the eight
// values of the program's case file, with the errors people make.
//
// The values mean what the case file and the user guide say: tH and tI are
// stopwatch times from lift-off to the apogee and to the impact; alfa is the
// elevation of the apogee seen from the observer's eye at O, up from the
// horizontal; LO and LI are the ground distances from the launch point L to O
// and to the impact point I; gama and lambda are the compass azimuths of O and
// of I seen from L, clockwise from north. The methods' heights are heights
// above the eye.

#include "flightsim/flight.h"
#include "flightsim/random-draws.h"
#include "flightsim/vector.h"

namespace trovel::flightsim {

// The eight measurements in the order of the case file.
struct FieldNotes {
  double g = 0.0;
  double tH = 0.0;
  double tI = 0.0;
  double LO = 0.0;
  double alfa = 0.0;
  double LI = 0.0;
  double gama = 0.0;
  double lambda = 0.0;
};

// Where the observer stands: `distance` m from L towards `azimuth`, the eye
// `eyeHeight` m above level ground.
struct Station {
  double distance = 0.0;
  double azimuth = 0.0;
  double eyeHeight = 1.5;

  Vec3 eye() const;
  // The elevation of `point` seen from the eye, degrees up from the horizontal.
  double elevationOf(Vec3 point) const;
};

// The human errors, each a normal distribution (s and degrees). The sources:
// - Reaction times: a simple reaction to a seen event takes about 0.19 to
//   0.25 s with a scatter of a few hundredths (R. J. Kosinski, "A Literature
//   Review on Reaction Time", Clemson University, after Welford 1980), and
//   starting or stopping a stopwatch by hand adds tens to hundreds of
//   milliseconds (NIST Special Publication 960-12, "Stopwatch and Timer
//   Calibrations", 2009). The start is announced by the countdown, so it
//   comes a little sooner than the impact.
// - The apogee is no event but a slow turn-over, and no published figure was
//   found for how well it is timed by eye: 0.3 s of judgement on top of the
//   reaction is this model's assumption.
// - Elevation: a hand-held clinometer reads to 1 degree with an accuracy of
//   about a third of a degree on a still target (Suunto PM-5/360 PC
//   specification); following a moving model by hand, about 1 degree.
// - Compass: hand-held sighting compasses are graduated in 1 or 2 degrees;
//   read by hand at the launch rod, about 3 degrees on each azimuth.
// - Tape: 1 % of the distance, with 0.2 m for finding the points (and 0.5 m
//   for the impact point, which a parachute may drag).
// What is written down is rounded as people write it: times to 0.01 s, the
// elevation to 0.5 degree, azimuths to 1 degree, distances to 0.1 m; g is
// written as 9.81, as the user guide advises.
struct ObserverErrors {
  double startReaction = 0.20;
  double startScatter = 0.05;
  double apogeeReaction = 0.25;
  double apogeeScatter = 0.05;
  double apogeeJudgement = 0.30;
  double impactReaction = 0.25;
  double impactScatter = 0.07;
  double elevation = 1.0;
  double compass = 3.0;
  double tapeRelative = 0.01;
  double tapeAbsolute = 0.2;
  double impactPoint = 0.5;
  double writtenG = 9.81;
};

// What perfect instruments would give, with `gravity` the site's own g.
FieldNotes exactNotes(const Flight& flight, const Station& station, double gravity);

// What an observer with `errors` writes down.
FieldNotes observe(const Flight& flight, const Station& station, const ObserverErrors& errors,
                   Draws& draws);

}  // namespace trovel::flightsim
