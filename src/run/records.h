#pragma once
// The case as read, with the azimuth derived from it. Every field starts at
// zero: texts of NUL characters, reals +0.0.

#include <array>
#include <string_view>

#include "run/fixed-text.h"

namespace trovel {

struct CaseData {
  FixedText<50> caso{};    // case name, also the name of the report file
  double g = 0.0;          // gravitational acceleration at the launch site (m/s2)
  double tH = 0.0;         // flight time from lift-off to apogee (s)
  double tI = 0.0;         // flight time from lift-off to impact (s)
  double LO = 0.0;         // distance between launch point L and observer O (m)
  double alfa = 0.0;       // elevation angle between OL and OH (degrees)
  double LI = 0.0;         // distance between launch point L and impact point I (m)
  double gama = 0.0;       // azimuth between north and LO (degrees)
  double lambda = 0.0;     // azimuth between north and LI (degrees)
  FixedText<90> titulo{};  // case title
  double beta = 0.0;       // azimuth between OL and LI (degrees), derived
};

// A measurement of a case: its name in the report and in failure messages,
// and its field.
struct Measurement {
  std::string_view name;
  double CaseData::*field;
};

// The eight measurements, in the order of their lines in the case file,
// between the case name and the title.
inline constexpr std::array<Measurement, 8> kMeasurements = {{
    {"g", &CaseData::g},
    {"tH", &CaseData::tH},
    {"tI", &CaseData::tI},
    {"LO", &CaseData::LO},
    {"alfa", &CaseData::alfa},
    {"LI", &CaseData::LI},
    {"gama", &CaseData::gama},
    {"lambda", &CaseData::lambda},
}};

}  // namespace trovel
