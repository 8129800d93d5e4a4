#pragma once
// Cases the analysis tests share.

#include "run/records.h"

namespace trovel::test {

struct Measurements {
  double g, tH, tI, LO, alfa, LI, gama, lambda;
};

inline CaseData caseOf(const Measurements& m) {
  CaseData data;
  data.g = m.g;
  data.tH = m.tH;
  data.tI = m.tI;
  data.LO = m.LO;
  data.alfa = m.alfa;
  data.LI = m.LI;
  data.gama = m.gama;
  data.lambda = m.lambda;
  return data;
}

// The methods' worked example: beta 90, HA 78.19352, HB 79.87241, HC 79.46627.
inline constexpr Measurements kWorkedExample = {9.81, 5.0, 11.5, 60, 52.5, 25, 30, 120};
// The report's worked example: beta -60.
inline constexpr Measurements kReportExample = {9.81, 4, 10, 100, 30, 50, 10, 250};

}  // namespace trovel::test
