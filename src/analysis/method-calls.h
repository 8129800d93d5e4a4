#pragma once
// The program's five apogee methods called on one case each, for the analysis.
// This is the one place that knows the methods' argument lists. A method whose
// arithmetic fails on the case (method C on a zero tI) gives no height but the
// failure's message; nothing is written anywhere and nothing ends.

#include <optional>
#include <string>

#include "run/methods.h"
#include "run/records.h"

namespace trovel::analysis {

struct Height {
  std::optional<double> value;
  std::string failure;  // the math failure's message ("floating-point error: ...") when no value
};

// The height `method` computes from `data`, with beta derived from its gama
// and lambda as the run derives it for methods B and C (the case's own beta
// is not read).
Height computeHeight(Method method, const CaseData& data);

}  // namespace trovel::analysis
