#include "analysis/method-calls.h"

#include "host/failure.h"
#include "run/apogee.h"
#include "run/checked-arithmetic.h"

namespace trovel::analysis {
namespace {

double height(Method method, const CaseData& measured) {
  const CheckedArithmetic math;
  const double pi = computePi();
  CaseData data = measured;
  switch (method) {
    case Method::IdealMethod1:
      return idealMethod1(math, data);
    case Method::IdealMethod2:
      return idealMethod2(math, data);
    case Method::MethodA:
      return methodA(math, pi, data);
    case Method::MethodB:
      data.beta = deriveBeta(math, data);
      return methodB(math, pi, data).H;
    case Method::MethodC:
      data.beta = deriveBeta(math, data);
      return methodC(math, pi, data).H;
  }
  return 0.0;  // not reached: every method is a case above
}

}  // namespace

Height computeHeight(Method method, const CaseData& data) {
  try {
    return {height(method, data), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, std::string(failure.message.view())};
  }
}

}  // namespace trovel::analysis
