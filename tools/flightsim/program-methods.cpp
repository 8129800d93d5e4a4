#include "flightsim/program-methods.h"

#include "analysis/method-calls.h"
#include "analysis/uncertainty.h"
#include "run/methods.h"
#include "run/records.h"

namespace trovel::flightsim {

CaseData caseOf(const FieldNotes& notes) {
  CaseData data;
  data.g = notes.g;
  data.tH = notes.tH;
  data.tI = notes.tI;
  data.LO = notes.LO;
  data.alfa = notes.alfa;
  data.LI = notes.LI;
  data.gama = notes.gama;
  data.lambda = notes.lambda;
  return data;
}

std::array<std::optional<double>, 5> programHeights(const FieldNotes& notes) {
  const CaseData data = caseOf(notes);
  std::array<std::optional<double>, 5> heights;
  for (std::size_t i = 0; i < kApogeeMethods.size(); ++i) {
    heights[i] = analysis::computeHeight(kApogeeMethods[i].method, data).value;
  }
  return heights;
}

std::array<std::optional<double>, 5> instrumentUncertainties(const FieldNotes& notes) {
  const analysis::Analysis analysis = analysis::analyzeCase(caseOf(notes), analysis::Precisions{});
  std::array<std::optional<double>, 5> u;
  for (std::size_t i = 0; i < u.size(); ++i) u[i] = analysis.estimates[i].u;
  return u;
}

}  // namespace trovel::flightsim
