#include "flightsim/observer.h"

#include <cmath>

namespace trovel::flightsim {

Vec3 Station::eye() const {
  return distance * towards(azimuth) + Vec3{0.0, 0.0, eyeHeight};
}

double Station::elevationOf(Vec3 point) const {
  const Vec3 from = eye();
  return degrees(std::atan2(point.z - from.z, groundDistance(point, from)));
}

namespace {

double roundedTo(double value, double step) {
  return std::round(value / step) * step;
}

// An azimuth in [0, 360), to the whole degree.
double writtenAzimuth(double azimuth) {
  const double a = std::fmod(roundedTo(azimuth, 1.0), 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

double taped(double distance, double pointError, const ObserverErrors& errors, Draws& draws) {
  const double d =
      distance * (1.0 + draws.normal(0.0, errors.tapeRelative)) + draws.normal(0.0, pointError);
  return roundedTo(std::fabs(d), 0.1);
}

}  // namespace

FieldNotes exactNotes(const Flight& flight, const Station& station, double gravity) {
  const Vec3 launch{};
  FieldNotes notes;
  notes.g = gravity;
  notes.tH = flight.apogeeTime - flight.liftoff;
  notes.tI = flight.impactTime - flight.liftoff;
  notes.LO = station.distance;
  notes.alfa = station.elevationOf(flight.apogee);
  notes.LI = groundDistance(flight.impact, launch);
  notes.gama = station.azimuth;
  notes.lambda = azimuthOf(launch, flight.impact);
  return notes;
}

FieldNotes observe(const Flight& flight, const Station& station, const ObserverErrors& errors,
                   Draws& draws) {
  // The three presses of the stopwatch, in flight time; the clinometer is
  // read at the press for the apogee.
  const double start = flight.liftoff + draws.normal(errors.startReaction, errors.startScatter);
  const double apogee = flight.apogeeTime +
                        draws.normal(errors.apogeeReaction, errors.apogeeScatter) +
                        draws.normal(0.0, errors.apogeeJudgement);
  const double impact =
      flight.impactTime + draws.normal(errors.impactReaction, errors.impactScatter);
  const double alfa =
      station.elevationOf(flight.path.at(apogee)) + draws.normal(0.0, errors.elevation);
  const Vec3 launch{};
  FieldNotes notes;
  notes.g = errors.writtenG;
  notes.tH = roundedTo(apogee - start, 0.01);
  notes.tI = roundedTo(impact - start, 0.01);
  notes.LO = taped(station.distance, errors.tapeAbsolute, errors, draws);
  notes.alfa = roundedTo(alfa, 0.5);
  notes.LI = taped(groundDistance(flight.impact, launch), errors.impactPoint, errors, draws);
  notes.gama = writtenAzimuth(station.azimuth + draws.normal(0.0, errors.compass));
  notes.lambda =
      writtenAzimuth(azimuthOf(launch, flight.impact) + draws.normal(0.0, errors.compass));
  return notes;
}

}  // namespace trovel::flightsim
