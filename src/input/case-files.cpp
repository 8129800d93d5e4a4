#include "input/case-files.h"

#include <array>
#include <string_view>

#include "input/value-reader.h"

namespace trovel {
namespace {

constexpr int kInputUnit = 8;
constexpr std::string_view kIndexFileName = "Trovel_1p1_dados.txt";

// The real values of a case, in the order of their lines between caso and titulo.
constexpr std::array kMeasurements = {&CaseData::g,    &CaseData::tH,    &CaseData::tI,
                                      &CaseData::LO,   &CaseData::alfa,  &CaseData::LI,
                                      &CaseData::gama, &CaseData::lambda};

}  // namespace

FixedText<50> CaseFiles::readCaseFileName() {
  FixedText<50> caseFileName;
  units_.openUnit(kInputUnit, kIndexFileName);
  readText(units_, kInputUnit, caseFileName);
  units_.closeUnit(kInputUnit);
  return caseFileName;
}

void CaseFiles::loadCase(const FixedText<50>& caseFileName, CaseData& data) {
  units_.openUnit(kInputUnit, caseFileName.view());
  readText(units_, kInputUnit, data.caso);
  for (double CaseData::*field : kMeasurements) readReal(units_, kInputUnit, data.*field);
  readText(units_, kInputUnit, data.titulo);
  units_.closeUnit(kInputUnit);
}

}  // namespace trovel
