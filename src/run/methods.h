#pragma once
// The five methods that estimate the apogee, in the order of the report,
// with the name each one's height has there.

#include <array>
#include <cstddef>
#include <string_view>

namespace trovel {

enum class Method { IdealMethod1, IdealMethod2, MethodA, MethodB, MethodC };

// What a method takes the apogee from: the flight times (a free fall) or the
// elevation angle seen by the observer (a triangulation).
enum class MethodFamily { Time, Angle };

struct ApogeeMethod {
  Method method;
  std::string_view height;  // the height's name in the report
  MethodFamily family;
  bool groundPoint;  // it finds the ground point under the apogee too (x, y, OH2)
};

inline constexpr std::array<ApogeeMethod, 5> kApogeeMethods = {{
    {Method::IdealMethod1, "Hi1", MethodFamily::Time, false},
    {Method::IdealMethod2, "Hi2", MethodFamily::Time, false},
    {Method::MethodA, "HA", MethodFamily::Angle, false},
    {Method::MethodB, "HB", MethodFamily::Angle, true},
    {Method::MethodC, "HC", MethodFamily::Angle, true},
}};

constexpr std::size_t indexOf(Method method) {
  return static_cast<std::size_t>(method);
}

constexpr const ApogeeMethod& apogeeMethod(Method method) {
  return kApogeeMethods[indexOf(method)];
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kApogeeMethods.size(); ++i) {
        if (indexOf(kApogeeMethods[i].method) != i) return false;
      }
      return true;
    }(),
    "one row for each method, in the order of Method");

}  // namespace trovel
