#include "run/apogee.h"

#include <cmath>

namespace trovel {
namespace {

// The elevation e and the azimuth a in radians, each in its own order of operands.
double elevation(const CheckedArithmetic& math, double pi, double alfa) {
  return math.divide(math.multiply(alfa, pi), 180.0);
}

double azimuth(const CheckedArithmetic& math, double pi, double beta) {
  return math.divide(math.multiply(pi, beta), 180.0);
}

// Methods B and C put the apogee over (x, y); OH2 reaches it from O.
Triangulation heightOver(const CheckedArithmetic& math, double pi, const CaseData& data, double x,
                         double y) {
  const double OH2 = math.sqrt(math.add(math.sq(math.add(data.LO, x)), math.sq(y)));
  return {math.multiply(math.tan(elevation(math, pi, data.alfa)), OH2), x, y, OH2};
}

}  // namespace

double computePi() {
  return std::acos(-1.0);
}

double deriveBeta(const CheckedArithmetic& math, const CaseData& data) {
  double b = math.subtract(math.add(data.gama, 180.0), data.lambda);
  if (b >= 360.0) b = math.subtract(b, 360.0);  // once only: no other wrapping
  return b;
}

double idealMethod1(const CheckedArithmetic& math, const CaseData& data) {
  return math.divide(math.multiply(math.sq(math.divide(data.tI, 2.0)), data.g), 2.0);
}

double idealMethod2(const CheckedArithmetic& math, const CaseData& data) {
  return math.divide(math.multiply(math.sq(data.tH), data.g), 2.0);
}

double methodA(const CheckedArithmetic& math, double pi, const CaseData& data) {
  return math.multiply(math.tan(elevation(math, pi, data.alfa)), data.LO);
}

Triangulation methodB(const CheckedArithmetic& math, double pi, const CaseData& data) {
  const double a = azimuth(math, pi, data.beta);
  const double x = math.divide(math.multiply(math.cos(a), data.LI), 2.0);
  const double y = math.divide(math.multiply(math.sin(a), data.LI), 2.0);
  return heightOver(math, pi, data, x, y);
}

Triangulation methodC(const CheckedArithmetic& math, double pi, const CaseData& data) {
  const double a = azimuth(math, pi, data.beta);
  const double q = math.divide(data.tH, data.tI);
  const double x = math.multiply(math.multiply(math.cos(a), q), data.LI);
  const double y = math.multiply(math.multiply(math.sin(a), q), data.LI);
  return heightOver(math, pi, data, x, y);
}

}  // namespace trovel
