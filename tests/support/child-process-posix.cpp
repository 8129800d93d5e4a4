// The launcher of test programs on POSIX systems.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "support/child-process-system.h"

extern char** environ;

namespace trovel::test {

// The words the stub was started with, joined by one blank, give back the line.
std::string loggedCommandLine(std::string_view commandLine) {
  return std::string(commandLine);
}

std::optional<std::string> environmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

namespace system {
namespace {

// Closes the list of file actions however the start ends.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Start attributes that give the child the default action of every signal
// that this process may ignore (the platform layer ignores SIGPIPE and
// SIGXFSZ), as a shell would start it.
class DefaultSignals {
 public:
  DefaultSignals() {
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int number : {SIGPIPE, SIGXFSZ}) sigaddset(&signals, number);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~DefaultSignals() { posix_spawnattr_destroy(&attributes_); }
  DefaultSignals(const DefaultSignals&) = delete;
  DefaultSignals& operator=(const DefaultSignals&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The writing end of a pipe whose reading end is closed already.
class DeadPipe {
 public:
  DeadPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    close(ends[0]);
    end_ = ends[1];
  }
  ~DeadPipe() { close(end_); }
  DeadPipe(const DeadPipe&) = delete;
  DeadPipe& operator=(const DeadPipe&) = delete;

  int get() const { return end_; }

 private:
  int end_;
};

void check(int code, const std::string& what) {
  if (code != 0) throw std::runtime_error(what + ": " + std::strerror(code));
}

// A program path with a folder in it names a file from this process's folder,
// as on Windows, not from the child's.
std::string programPath(const std::string& program) {
  if (program.find('/') == std::string::npos) return program;
  return std::filesystem::absolute(program).string();
}

}  // namespace

void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  const int result = value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  if (result != 0) throw std::runtime_error("cannot set " + name);
}

Ending startAndWait(const ChildProgram& child, const StreamFiles& streams) {
  FileActions actions;
  constexpr int kCreate = O_WRONLY | O_CREAT | O_TRUNC;
  if (streams.input) {
    check(posix_spawn_file_actions_addopen(actions.get(), 0, streams.input->c_str(), O_RDONLY, 0),
          "input");
  } else {
    check(posix_spawn_file_actions_addclose(actions.get(), 0), "input");
  }
  check(posix_spawn_file_actions_addopen(actions.get(), 1, streams.output.c_str(), kCreate, 0600),
        "output");
  const DeadPipe deadPipe;
  using enum ChildProgram::DeadPipe;
  if (child.deadPipe == Output) {
    check(posix_spawn_file_actions_adddup2(actions.get(), deadPipe.get(), 1), "dead pipe");
  }
  if (child.deadPipe == Error) {
    check(posix_spawn_file_actions_adddup2(actions.get(), deadPipe.get(), 2), "dead pipe");
  } else if (streams.error) {
    check(posix_spawn_file_actions_addopen(actions.get(), 2, streams.error->c_str(), kCreate, 0600),
          "error");
  } else {
    check(posix_spawn_file_actions_addclose(actions.get(), 2), "error");
  }
  if (!child.workingFolder.empty()) {
    check(posix_spawn_file_actions_addchdir_np(actions.get(), child.workingFolder.c_str()),
          "folder");
  }

  const std::string program = programPath(child.program);
  std::vector<std::string> words{program};
  words.insert(words.end(), child.arguments.begin(), child.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid;
  const DefaultSignals signals;
  check(posix_spawnp(&pid, program.c_str(), actions.get(), signals.get(), argv.data(), environ),
        "cannot start " + program);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for " + program);
  }
  const int code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return Ending{code, static_cast<std::size_t>(usage.ru_maxrss) * 1024};
}

}  // namespace system
}  // namespace trovel::test
