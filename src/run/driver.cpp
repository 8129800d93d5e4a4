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

Triangulation asResult(double H) {
  return Triangulation{H, 0.0, 0.0, 0.0};
}
Triangulation asResult(const Triangulation& result) {
  return result;
}

void writeBlock(ReportSink& report, Method method, double H) {
  report.writeHeight(method, H);
}
void writeBlock(ReportSink& report, Method method, const Triangulation& result) {
  report.writeTriangulation(method, result);
}

}  // namespace

template <typename Compute>
void RunDriver::methodBlock(Method method, Compute compute) {
  record_.computing = method;
  const auto result = compute();
  record_.results[indexOf(method)] = asResult(result);
  record_.computing.reset();
  writeBlock(report_, method, result);
}

void RunDriver::run() {
  const CheckedArithmetic math;
  const double pi = computePi();
  record_ = RunRecord{};
  CaseData& data = record_.data;

  commands_.run(kIndexCommand);
  const FixedText<50> caseFileName = input_.readCaseFileName();
  commands_.run(NotepadCommand(caseFileName).view());
  input_.loadCase(caseFileName, data);
  record_.caseRead = true;
  data.beta = deriveBeta(math, data);

  using enum Method;
  report_.open(data.caso);
  report_.writeHeader(data);
  methodBlock(IdealMethod1, [&] { return idealMethod1(math, data); });
  methodBlock(IdealMethod2, [&] { return idealMethod2(math, data); });
  methodBlock(MethodA, [&] { return methodA(math, pi, data); });
  methodBlock(MethodB, [&] { return methodB(math, pi, data); });
  methodBlock(MethodC, [&] { return methodC(math, pi, data); });
  report_.writeDefinitions();
  report_.close();

  commands_.run(NotepadCommand(data.caso).view());
}

}  // namespace trovel
