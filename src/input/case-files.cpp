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
  ExpectedValue expected;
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

constexpr ExpectedValue kCaseFileName = {"case file name", Message::IndexFileEmpty};
constexpr ExpectedValue kCaso = {"caso", Message::CaseFileEmpty};
constexpr ExpectedValue kTitulo = {"titulo", kEndsEarly};

}  // namespace

FixedText<50> CaseFiles::readCaseFileName() {
  FixedText<50> caseFileName;
  connections_.openUnit(kInputUnit, kIndexFileName);
  readText(connections_, kInputUnit, caseFileName, kCaseFileName);
  connections_.closeUnit(kInputUnit);
  return caseFileName;
}

void CaseFiles::loadCase(const FixedText<50>& caseFileName, CaseData& data) {
  connections_.openUnit(kInputUnit, caseFileName.view());
  readText(connections_, kInputUnit, data.caso, kCaso);
  for (const Measurement& measurement : kMeasurements) {
    readReal(connections_, kInputUnit, data.*measurement.field, measurement.expected);
  }
  readText(connections_, kInputUnit, data.titulo, kTitulo);
  connections_.closeUnit(kInputUnit);
}

}  // namespace trovel
