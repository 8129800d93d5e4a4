#include "run/checked-arithmetic.h"

#include <cmath>
#include <string_view>

#include "run/trigonometry.h"

namespace trovel {
namespace {

struct MathFailure {
  FailureKind kind;
  std::string_view message;
};

constexpr MathFailure kInvalid = {FailureKind::InvalidOperation, "floating-point error: invalid"};
constexpr MathFailure kDivideByZero = {FailureKind::DivideByZero,
                                       "floating-point error: divide by zero"};
constexpr MathFailure kOverflow = {FailureKind::ArithmeticOverflow,
                                   "floating-point error: overflow"};
constexpr MathFailure kPowerOverflow = {FailureKind::FunctionOverflow, "**: OVERFLOW error"};
constexpr MathFailure kCosineTotalLoss = {FailureKind::FunctionTotalLoss, "cos: TLOSS error"};
constexpr MathFailure kSineTotalLoss = {FailureKind::FunctionTotalLoss, "sin: TLOSS error"};
constexpr MathFailure kTangentTotalLoss = {FailureKind::FunctionTotalLoss, "tan: TLOSS error"};

[[noreturn]] void raise(const MathFailure& failure) {
  raiseMathFailure(failure.kind, failure.message);
}

// The result of an operation on finite operands, once it is known to be finite.
double finite(double result) {
  if (std::isnan(result)) raise(kInvalid);
  if (std::isinf(result)) raise(kOverflow);
  return result;
}

// An angle the trigonometric functions take; a larger one is the total loss.
double angle(double a, const MathFailure& totalLoss) {
  if (!(std::fabs(a) < trigonometry::kArgumentLimit)) raise(totalLoss);
  return a;
}

}  // namespace

double CheckedArithmetic::add(double a, double b) const {
  return finite(a + b);
}

double CheckedArithmetic::subtract(double a, double b) const {
  return finite(a - b);
}

double CheckedArithmetic::multiply(double a, double b) const {
  return finite(a * b);
}

double CheckedArithmetic::divide(double a, double b) const {
  if (b == 0.0) raise(a == 0.0 || std::isnan(a) ? kInvalid : kDivideByZero);
  return finite(a / b);
}

double CheckedArithmetic::sq(double v) const {
  if (v == 0.0) return +0.0;
  const double magnitude = std::fabs(v);
  const double square = magnitude * magnitude;
  if (std::isinf(square)) raise(kPowerOverflow);
  return finite(square);  // a NaN base
}

double CheckedArithmetic::cos(double a) const {
  return trigonometry::cos(angle(a, kCosineTotalLoss));
}

double CheckedArithmetic::sin(double a) const {
  return trigonometry::sin(angle(a, kSineTotalLoss));
}

double CheckedArithmetic::tan(double a) const {
  return trigonometry::tan(angle(a, kTangentTotalLoss));
}

double CheckedArithmetic::sqrt(double v) const {
  return finite(std::sqrt(v));
}

}  // namespace trovel
