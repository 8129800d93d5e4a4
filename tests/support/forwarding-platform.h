#pragma once
// A platform that passes every call on to another one. A test fake derives
// from it and overrides only the calls it changes or watches.

#include "host/platform.h"

namespace trovel::test {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& next) : next_(next) {}
  // Deleted so that a fake given another fake forwards to it instead of copying it.
  ForwardingPlatform(const ForwardingPlatform&) = delete;
  ForwardingPlatform& operator=(const ForwardingPlatform&) = delete;

  FileHandle standardHandle(StandardStream stream) override { return next_.standardHandle(stream); }
  bool isConsole(FileHandle handle) override { return next_.isConsole(handle); }
  bool fileExists(const std::string& name) override { return next_.fileExists(name); }
  std::optional<FileIdentity> fileIdentity(const std::string& name) override {
    return next_.fileIdentity(name);
  }
  std::string devicePath(const std::string& device) override { return next_.devicePath(device); }
  Opened openFile(const std::string& name, Access access, Disposition disposition) override {
    return next_.openFile(name, access, disposition);
  }
  Transfer readFile(FileHandle handle, std::span<char> buffer) override {
    return next_.readFile(handle, buffer);
  }
  Transfer writeFile(FileHandle handle, std::span<const char> bytes) override {
    return next_.writeFile(handle, bytes);
  }
  OsError cutFile(FileHandle handle, std::uint64_t position) override {
    return next_.cutFile(handle, position);
  }
  OsError closeFile(FileHandle handle) override { return next_.closeFile(handle); }
  std::vector<std::string> arguments() override { return next_.arguments(); }
  std::optional<std::string> environmentVariable(const std::string& name) override {
    return next_.environmentVariable(name);
  }
  bool interpreterParsesCommands() override { return next_.interpreterParsesCommands(); }
  Started startProcess(char* commandLine) override { return next_.startProcess(commandLine); }
  int waitForProcess(ProcessHandle process) override { return next_.waitForProcess(process); }
  void recordFailureCause(int cause) override { next_.recordFailureCause(cause); }

 protected:
  Platform& next() { return next_; }

 private:
  Platform& next_;
};

}  // namespace trovel::test
