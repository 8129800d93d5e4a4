#pragma once
// A platform for tests: it passes file calls to the real system, keeps the
// standard streams in memory, can make any call fail on its Nth use, notes
// what the program leaves behind (open handles, the failure cause).

#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <set>

#include "host/platform.h"
#include "support/forwarding-platform.h"

namespace trovel::test {

enum class Call {
  FileExists,
  OpenFile,
  ReadFile,
  WriteFile,  // writes to files; standard error has its own entry
  CutFile,
  CloseFile,
  StartProcess,
  WriteStandardError,
};

class TestPlatform final : public ForwardingPlatform {
 public:
  explicit TestPlatform(Platform& real = systemPlatform(0, nullptr)) : ForwardingPlatform(real) {}

  // What the program sees of its surroundings.
  std::string standardInput;
  bool consoleInput = false;  // read standard input a line per request, as a console
  std::vector<std::string> commandLineArguments;
  std::map<std::string, std::optional<std::string>> environment;  // overrides the real one
  std::optional<bool> parsingInterpreter;  // overrides the real interpreterParsesCommands()

  // What the program wrote to its standard streams.
  std::string standardOutput;
  std::string standardError;

  // The Nth call (counting from 1) of `call` fails with `error`; with
  // `persistent`, so does every later one. A fault on FileExists makes it answer false.
  void failAt(Call call, int nth, OsError error, bool persistent = false);
  // Each write to a file moves at most this many bytes.
  std::size_t maxWriteBytes = std::numeric_limits<std::size_t>::max();
  // How often `call` was made.
  int calls(Call call) const;
  // The file handles opened and not closed yet.
  std::size_t openHandles() const { return open_.size(); }
  // Closes the handles left open, as the end of the process would, and
  // returns how many there were.
  std::size_t releaseHandles();
  // The access obtained by the latest successful open.
  std::optional<Access> grantedAccess;
  // The cause recorded by the latest unsuccessful command start.
  int failureCause = 0;

  FileHandle standardHandle(StandardStream stream) override;
  bool isConsole(FileHandle handle) override;
  bool fileExists(const std::string& name) override;
  Opened openFile(const std::string& name, Access access, Disposition disposition) override;
  Transfer readFile(FileHandle handle, std::span<char> buffer) override;
  Transfer writeFile(FileHandle handle, std::span<const char> bytes) override;
  OsError cutFile(FileHandle handle, std::uint64_t position) override;
  OsError closeFile(FileHandle handle) override;
  std::vector<std::string> arguments() override { return commandLineArguments; }
  std::optional<std::string> environmentVariable(const std::string& name) override;
  bool interpreterParsesCommands() override {
    return parsingInterpreter.value_or(next().interpreterParsesCommands());
  }
  Started startProcess(char* commandLine) override;
  void recordFailureCause(int cause) override {
    failureCause = cause;
    next().recordFailureCause(cause);
  }

 private:
  struct Fault {
    Call call;
    int nth;
    OsError error;
    bool persistent;
  };
  // Counts the call and returns the error of a fault armed for it, if any.
  OsError count(Call call);
  static std::optional<StandardStream> streamOf(FileHandle handle);

  std::vector<Fault> faults_;
  std::set<std::intptr_t> open_;
  std::map<Call, int> calls_;
  std::size_t inputPosition_ = 0;
};

}  // namespace trovel::test
