#pragma once
// A vector of the ground frame: x east, y north, z up, in metres (or metres
// per second, or newtons). Azimuths are degrees clockwise from north, as a
// compass reads them.

#include <cmath>

namespace trovel::flightsim {

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
};

inline double dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline double length(Vec3 a) {
  return std::sqrt(dot(a, a));
}

// The distance on the ground, heights left out.
inline double groundDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

inline constexpr double kPi = 3.141592653589793;

inline double radians(double degrees) {
  return degrees * kPi / 180.0;
}

inline double degrees(double radians) {
  return radians * 180.0 / kPi;
}

// The horizontal unit vector that points to `azimuth`.
inline Vec3 towards(double azimuth) {
  return {std::sin(radians(azimuth)), std::cos(radians(azimuth)), 0.0};
}

// The azimuth of the ground direction from `from` to `to`, in [0, 360).
inline double azimuthOf(Vec3 from, Vec3 to) {
  const double a = degrees(std::atan2(to.x - from.x, to.y - from.y));
  return a < 0.0 ? a + 360.0 : a;
}

}  // namespace trovel::flightsim
