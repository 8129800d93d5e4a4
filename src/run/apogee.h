#pragma once
// The run's value of pi, the derived azimuth beta and the five methods that
// estimate a model rocket's apogee. Every operation is done in doubles in the
// order written in each function (it decides the last bits of the results),
// through CheckedArithmetic, so the first operation it refuses raises its
// math failure. Angles are in degrees, turned into radians with `pi` / 180.

#include "run/checked-arithmetic.h"
#include "run/records.h"

namespace trovel {

// The height and the ground point under it found by a triangulation method:
// x parallel and y perpendicular to OL from L, OH2 the ground distance from O.
struct Triangulation {
  double H = 0.0;
  double x = 0.0;
  double y = 0.0;
  double OH2 = 0.0;
};

// acos(-1.0), the double nearest to pi.
double computePi();

// Each of the following reads only the fields of `data` it names; beta is
// read as deriveBeta gives it.

// (gama + 180) - lambda, less 360 once if it is 360 or more.
double deriveBeta(const CheckedArithmetic& math, const CaseData& data);

// Ideal method 1, from g and tI: a free fall lasting half the flight time.
double idealMethod1(const CheckedArithmetic& math, const CaseData& data);

// Ideal method 2, from g and tH: a free fall lasting the time to the apogee.
double idealMethod2(const CheckedArithmetic& math, const CaseData& data);

// Method A, from LO and alfa: the apogee vertically above L.
double methodA(const CheckedArithmetic& math, double pi, const CaseData& data);

// Method B, from LO, alfa, LI and beta: the apogee above the middle of LI.
Triangulation methodB(const CheckedArithmetic& math, double pi, const CaseData& data);

// Method C, from LO, alfa, LI, beta, tH and tI: the apogee above the point at
// the fraction tH / tI of LI.
Triangulation methodC(const CheckedArithmetic& math, double pi, const CaseData& data);

}  // namespace trovel
