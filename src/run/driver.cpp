#include "run/driver.h"

#include <algorithm>
#include <array>

#include "run/apogee.h"

namespace trovel {
namespace {

constexpr std::string_view kIndexCommand = "Notepad Trovel_1p1_dados.txt";
constexpr std::string_view kNotepad = "notepad ";

// "notepad " and all 50 characters of `name`, trailing blanks included: the
// command runner trims them. Held in place, so composing it needs no memory.
class NotepadCommand {
 public:
  explicit NotepadCommand(const FixedText<50>& name) {
    const auto end = std::copy(kNotepad.begin(), kNotepad.end(), text_.begin());
    std::copy(name.bytes.begin(), name.bytes.end(), end);
  }
  std::string_view view() const { return {text_.data(), text_.size()}; }

 private:
  std::array<char, kNotepad.size() + FixedText<50>::size()> text_{};
};

}  // namespace

void RunDriver::run() {
  const CheckedArithmetic math;
  const double pi = computePi();
  CaseData data;

  commands_.run(kIndexCommand);
  const FixedText<50> caseFileName = input_.readCaseFileName();
  commands_.run(NotepadCommand(caseFileName).view());
  input_.loadCase(caseFileName, data);
  data.beta = deriveBeta(math, data);

  report_.open(data.caso);
  report_.writeHeader(data);
  report_.writeHeight(Method::IdealMethod1, idealMethod1(math, data));
  report_.writeHeight(Method::IdealMethod2, idealMethod2(math, data));
  report_.writeHeight(Method::MethodA, methodA(math, pi, data));
  report_.writeTriangulation(Method::MethodB, methodB(math, pi, data));
  report_.writeTriangulation(Method::MethodC, methodC(math, pi, data));
  report_.writeDefinitions();
  report_.close();

  commands_.run(NotepadCommand(data.caso).view());
}

}  // namespace trovel
