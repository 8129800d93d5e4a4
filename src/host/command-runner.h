#pragma once
// Runs commands through the system's command interpreter, one at a time,
// each to its end.

#include <string_view>

#include "host/failure.h"
#include "host/platform.h"

namespace trovel {

// What a run needs of commands: each one runs to its end before the call returns.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;

  // Runs `commandText` (its trailing blanks are not part of the command) and
  // returns its exit code, or -1 when nothing was started.
  virtual int run(std::string_view commandText) = 0;
};

// Commands run by the interpreter named by COMSPEC (or "cmd.exe") on `os`.
class InterpreterCommandRunner final : public CommandRunner {
 public:
  explicit InterpreterCommandRunner(Platform& os) : os_(os) {}

  // Has the interpreter run `commandText` without its trailing blanks, as
  // "<interpreter> /c <command>", and blocks until the interpreter has ended.
  // Returns its exit code, whatever it is; or -1 when nothing was started,
  // with the cause recorded in the platform (2: no such interpreter or COMSPEC
  // too long, 7: command longer than 1024 characters, 8: not a program, 12:
  // any other failure). Where the interpreter parses command lines, the
  // command is escaped so that it reaches the program it names as it stands.
  // No memory for the command line raises NoMemoryForCommandBuffer.
  int run(std::string_view commandText) override;

 private:
  Platform& os_;
};

}  // namespace trovel
