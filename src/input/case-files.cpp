#include "input/case-files.h"

#include <array>
#include <string_view>

#include "input/value-reader.h"

namespace trovel {
namespace {

constexpr int kInputUnit = 8;
constexpr std::string_view kIndexFileName = "Trovel_1p1_dados.txt";

// The real values of a case, in the order of their lines between caso and
// titulo, with the names the report gives them.
struct Measurement {
  double CaseData::*field;
  ValueItem item;
};

constexpr Message kEndsEarly = Message::CaseFileEndsEarly;
constexpr std::array<Measurement, 8> kMeasurements = {{
    {&CaseData::g, {"g", kEndsEarly}},
    {&CaseData::tH, {"tH", kEndsEarly}},
    {&CaseData::tI, {"tI", kEndsEarly}},
    {&CaseData::LO, {"LO", kEndsEarly}},
    {&CaseData::alfa, {"alfa", kEndsEarly}},
    {&CaseData::LI, {"LI", kEndsEarly}},
    {&CaseData::gama, {"gama", kEndsEarly}},
    {&CaseData::lambda, {"lambda", kEndsEarly}},
}};

constexpr ValueItem kCaseFileName = {"case file name", Message::IndexFileEmpty};
constexpr ValueItem kCaso = {"caso", Message::CaseFileEmpty};
constexpr ValueItem kTitulo = {"titulo", kEndsEarly};

}  // namespace

FixedText<50> CaseFiles::readCaseFileName() {
  FixedText<50> caseFileName;
  units_.openUnit(kInputUnit, kIndexFileName);
  readText(units_, kInputUnit, caseFileName, kCaseFileName);
  units_.closeUnit(kInputUnit);
  return caseFileName;
}

void CaseFiles::loadCase(const FixedText<50>& caseFileName, CaseData& data) {
  units_.openUnit(kInputUnit, caseFileName.view());
  readText(units_, kInputUnit, data.caso, kCaso);
  for (const Measurement& measurement : kMeasurements) {
    readReal(units_, kInputUnit, data.*measurement.field, measurement.item);
  }
  readText(units_, kInputUnit, data.titulo, kTitulo);
  units_.closeUnit(kInputUnit);
}

}  // namespace trovel
