#include "input/case-files.h"

#include <array>
#include <string_view>

#include "input/value-reader.h"

namespace trovel {
namespace {

constexpr int kInputUnit = 8;

constexpr Message kEndsEarly = Message::CaseFileEndsEarly;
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
    readReal(connections_, kInputUnit, data.*measurement.field, {measurement.name, kEndsEarly});
  }
  readText(connections_, kInputUnit, data.titulo, kTitulo);
  connections_.closeUnit(kInputUnit);
}

}  // namespace trovel
