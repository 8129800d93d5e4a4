#pragma once
// The program's five apogee methods called on one case each, for the analysis.
// This is the one place that knows the methods' argument lists. A method whose
// arithmetic fails on the case (method C on a zero tI) gives no height but the
// failure's message; nothing is written anywhere and nothing ends.

#include <array>
#include <optional>
#include <string>

#include "run/records.h"

namespace trovel::analysis {

enum class Method { Ideal1, Ideal2, A, B, C };

// In the order of the report: Hi1, Hi2, HA, HB, HC.
inline constexpr std::array<Method, 5> kMethods = {Method::Ideal1, Method::Ideal2, Method::A,
                                                   Method::B, Method::C};

struct Height {
  std::optional<double> value;
  std::string failure;  // the math failure's message ("floating-point error: ...") when no value
};

// The height `method` computes from `data`, with beta derived from its gama
// and lambda as the run derives it for methods B and C (the case's own beta
// is not read).
Height computeHeight(Method method, const CaseData& data);

}  // namespace trovel::analysis
