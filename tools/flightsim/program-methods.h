#pragma once
// The one place where the simulator calls the program's own five methods.

#include <array>
#include <optional>

#include "flightsim/observer.h"
#include "run/records.h"

namespace trovel::flightsim {

// The notes as the case the program reads (beta not derived).
CaseData caseOf(const FieldNotes& notes);

// Hi1, Hi2, HA, HB, HC as the program computes them from `notes` (heights
// above the observer's eye); none for a method whose arithmetic fails.
std::array<std::optional<double>, 5> programHeights(const FieldNotes& notes);

// The standard uncertainty of each height that the analysis gives for
// `notes` from the instruments alone, with its default precisions; none
// where it gives none.
std::array<std::optional<double>, 5> instrumentUncertainties(const FieldNotes& notes);

}  // namespace trovel::flightsim
