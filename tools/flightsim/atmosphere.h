#pragma once
// The air a flight goes through: its density by height and the wind.

#include "flightsim/vector.h"

namespace trovel::flightsim {

// Wind speeds are given at 10 m, the height at which weather stations and
// forecasts give them (WMO standard exposure).
inline constexpr double kWindReferenceHeight = 10.0;

// The wind, blowing horizontally, its speed growing with height by the power
// law u(h) = speed * (h / 10 m)^exponent. An exponent of about 1/7 suits open
// level ground in neutral air (Peterson and Hennessey, "On the use of power
// laws for estimates of wind power potential", J. Appl. Meteorology 17, 1978);
// 0 gives the same wind at every height.
struct Wind {
  double speed = 0.0;  // m/s at kWindReferenceHeight
  double from = 0.0;   // azimuth it blows from, degrees
  double exponent = 0.0;

  // The air's velocity at `height` m above the ground.
  Vec3 at(double height) const;
};

struct Atmosphere {
  double siteAltitude = 0.0;    // m above sea level of the launch site
  bool uniformDensity = false;  // the ground's density at every height (for closed forms)
  Wind wind;

  // kg/m3 at `height` m above the launch site, by the International Standard
  // Atmosphere's troposphere (ISO 2533): 1.225 kg/m3 at sea level.
  double density(double height) const;
};

}  // namespace trovel::flightsim
