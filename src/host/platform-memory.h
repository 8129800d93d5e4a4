#pragma once
// The platform layer with its files in memory: the backend of the browser
// build, and of tests and fuzzing that must not touch the disk. It starts no
// process: each command line is recorded instead, cut into the words that
// the POSIX backend would start, and reported as started by an interpreter
// that ended at once with code 0.
//
// Files come from a MemoryHost the first time the run names them and stay in
// memory afterwards; standard input is read from the host on demand, so that
// a host can hand over a folder and a stream it does not read in advance.
// The environment is the host's too.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/platform.h"

namespace trovel {

// What a host's folder holds under a name.
struct HostEntry {
  enum class Kind { Missing, File, Folder };
  Kind kind = Kind::Missing;
  std::string bytes;  // a file's content
};

// The world outside the memory: a folder, standard input and the environment.
class MemoryHost {
 public:
  virtual ~MemoryHost() = default;
  // What `name` (as the program wrote it) stands for in the host's folder.
  virtual HostEntry lookUp(const std::string& name) = 0;
  // True unless the host is sure that nothing of that name exists (a folder
  // counts); unlike lookUp, it reads no file.
  virtual bool exists(const std::string& name) = 0;
  // One read request on standard input; 0 at its end.
  virtual std::size_t readInput(std::span<char> buffer) = 0;
  // True when standard input is an interactive console, which hands over one line a request.
  virtual bool inputIsConsole() = 0;
  // The value of an environment variable (possibly empty), or nothing when it is not set.
  virtual std::optional<std::string> environmentVariable(const std::string& name) = 0;
};

// A host whose folder, standard input and environment are given in advance.
// Besides its files, the current folder "." and every folder a file name
// passes through exist.
class FixedHost final : public MemoryHost {
 public:
  explicit FixedHost(std::map<std::string, std::string> files, std::string input = "",
                     std::map<std::string, std::string> environment = {})
      : files_(std::move(files)), input_(std::move(input)), environment_(std::move(environment)) {}

  HostEntry lookUp(const std::string& name) override;
  bool exists(const std::string& name) override;
  std::size_t readInput(std::span<char> buffer) override;
  bool inputIsConsole() override { return false; }
  std::optional<std::string> environmentVariable(const std::string& name) override;

 private:
  std::map<std::string, std::string> files_;
  std::string input_;
  std::size_t inputPosition_ = 0;
  std::map<std::string, std::string> environment_;
};

// A file as the run left it.
struct MemoryFile {
  std::string name;
  std::string bytes;
  bool written;  // created, written to or cut by the run
};

class MemoryPlatform final : public Platform {
 public:
  // `arguments`: the command line after the program's name. Each read request
  // on a file moves at most `chunk` bytes, as a pipe or a slow device might.
  // Takes the room of two failure reports on standard error up front, so that
  // a run out of memory can still report it.
  MemoryPlatform(MemoryHost& host, std::vector<std::string> arguments,
                 std::size_t chunk = static_cast<std::size_t>(-1));

  // Every file the run named that exists, in name order.
  std::vector<MemoryFile> files() const;
  const std::string& standardOutput() const { return standardOutput_; }
  const std::string& standardError() const { return standardError_; }
  // The words of each command line handed to startProcess, in order, as
  // wordsOfCommandLine cuts them: the interpreter, "/c", the command's words.
  const std::vector<std::vector<std::string>>& startedCommands() const { return startedCommands_; }
  int openHandles() const { return static_cast<int>(handles_.size()); }

  FileHandle standardHandle(StandardStream stream) override;
  bool isConsole(FileHandle handle) override;
  bool fileExists(const std::string& name) override;
  std::optional<FileIdentity> fileIdentity(const std::string& name) override;
  std::string devicePath(const std::string& device) override;
  Opened openFile(const std::string& name, Access access, Disposition disposition) override;
  Transfer readFile(FileHandle handle, std::span<char> buffer) override;
  Transfer writeFile(FileHandle handle, std::span<const char> bytes) override;
  OsError cutFile(FileHandle handle, std::uint64_t position) override;
  OsError closeFile(FileHandle handle) override;
  std::vector<std::string> arguments() override { return arguments_; }
  std::optional<std::string> environmentVariable(const std::string& name) override {
    return host_.environmentVariable(name);
  }
  bool interpreterParsesCommands() override { return false; }
  Started startProcess(char* commandLine) override;
  int waitForProcess(ProcessHandle) override { return 0; }
  void recordFailureCause(int) override {}  // the page keeps no last error

 private:
  struct File {
    HostEntry::Kind kind = HostEntry::Kind::Missing;
    std::string bytes;
    bool written = false;
    std::uint64_t identity = 0;  // tells the entries apart, whatever name reached them
  };
  struct OpenFile {
    std::string name;  // the device's path for the null device
    std::size_t position = 0;
  };

  Transfer writeHeld(FileHandle handle, std::span<const char> bytes);
  File& entryOf(const std::string& name);
  bool folderExists(const std::string& name);
  OpenFile* openFileOf(FileHandle handle);

  MemoryHost& host_;
  std::vector<std::string> arguments_;
  std::size_t chunk_;
  std::map<std::string, File> files_;  // every name asked of the host, with its answer
  std::uint64_t nextIdentity_ = 1;
  std::map<std::intptr_t, OpenFile> handles_;
  std::intptr_t nextHandle_ = 3;  // after the three standard streams
  std::string standardOutput_;
  std::string standardError_;
  std::vector<std::vector<std::string>> startedCommands_;
};

}  // namespace trovel
