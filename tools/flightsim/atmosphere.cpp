#include "flightsim/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace trovel::flightsim {
namespace {

// Below this height the power law is held at its value there: it would
// otherwise fall to nothing at the ground, where a launch rod stands.
constexpr double kLowestProfileHeight = 0.5;

}  // namespace

Vec3 Wind::at(double height) const {
  const double h = std::max(height, kLowestProfileHeight);
  const double u = exponent == 0.0 ? speed : speed * std::pow(h / kWindReferenceHeight, exponent);
  return (-u) * towards(from);  // it blows towards the opposite of where it comes from
}

double Atmosphere::density(double height) const {
  const double altitude = uniformDensity ? siteAltitude : siteAltitude + std::max(height, 0.0);
  return 1.225 * std::pow(1.0 - 2.25577e-5 * altitude, 4.25588);
}

}  // namespace trovel::flightsim
