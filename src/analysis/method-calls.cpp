#include "analysis/method-calls.h"

#include "host/failure.h"
#include "host/platform.h"
#include "run/apogee.h"
#include "run/checked-arithmetic.h"

namespace trovel::analysis {
namespace {

// Where the run would end the process after a math failure report.
struct MethodFailed {};

// The platform the methods see here. Their only use of it is a failure: the
// report is written to standard error, which is kept in memory, and the end of
// the process becomes MethodFailed, caught below. Every other call refuses.
class ContainedPlatform final : public Platform {
 public:
  const std::string& standardError() const { return standardError_; }

  FileHandle standardHandle(StandardStream) override { return kStandardError; }
  bool isConsole(FileHandle) override { return false; }
  bool fileExists(const std::string&) override { return false; }
  std::optional<FileIdentity> fileIdentity(const std::string&) override { return {}; }
  std::string devicePath(const std::string& device) override { return device; }
  Opened openFile(const std::string&, Access, Disposition) override { return {{}, OsError::Other}; }
  Transfer readFile(FileHandle, std::span<char>) override { return {0, OsError::Other}; }
  Transfer writeFile(FileHandle handle, std::span<const char> bytes) override {
    if (handle != kStandardError) return {0, OsError::Other};
    standardError_.append(bytes.begin(), bytes.end());
    return {bytes.size(), OsError::None};
  }
  OsError cutFile(FileHandle, std::uint64_t) override { return OsError::Other; }
  OsError closeFile(FileHandle) override { return OsError::Other; }
  std::vector<std::string> arguments() override { return {}; }
  std::optional<std::string> environmentVariable(const std::string&) override { return {}; }
  bool interpreterParsesCommands() override { return false; }
  Started startProcess(char*) override { return {{}, OsError::Other}; }
  int waitForProcess(ProcessHandle) override { return -1; }
  void recordFailureCause(int) override {}
  int lastFailureCause() override { return 0; }
  [[noreturn]] void exitProcess(int) override { throw MethodFailed{}; }

 private:
  static constexpr FileHandle kStandardError{-2};
  std::string standardError_;
};

double height(Method method, const CheckedArithmetic& math, const CaseData& measured) {
  const double pi = computePi();
  CaseData data = measured;
  switch (method) {
    case Method::Ideal1:
      return idealMethod1(math, data);
    case Method::Ideal2:
      return idealMethod2(math, data);
    case Method::A:
      return methodA(math, pi, data);
    case Method::B:
      data.beta = deriveBeta(math, data);
      return methodB(math, pi, data).H;
    case Method::C:
      data.beta = deriveBeta(math, data);
      return methodC(math, pi, data).H;
  }
  return 0.0;  // not reached: every method is a case above
}

// The message of a failure report: the text after its last "- ", without the line end.
std::string messageOf(const std::string& report) {
  const std::size_t start = report.rfind("- ");
  if (start == std::string::npos) return report;
  std::string message = report.substr(start + 2);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

Height computeHeight(Method method, const CaseData& data) {
  ContainedPlatform platform;
  Failures failures(platform);
  const CheckedArithmetic math(failures);
  try {
    return {height(method, math, data), {}};
  } catch (const MethodFailed&) {
    return {std::nullopt, messageOf(platform.standardError())};
  }
}

}  // namespace trovel::analysis
