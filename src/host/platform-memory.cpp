#include "host/platform-memory.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "host/failure.h"
#include "host/program-start.h"

namespace trovel {
namespace {

using Kind = HostEntry::Kind;

// The null device's path: no file name can hold a NUL byte, so it names nothing else.
const std::string kNullDevice = std::string(1, '\0') + "NUL";

std::optional<StandardStream> streamOf(FileHandle handle) {
  if (handle.value < 0 || handle.value > 2) return std::nullopt;
  return static_cast<StandardStream>(handle.value);
}

// The name without the "." steps a path may take ("./caso.txt", "a/./b"),
// which reach the same file as the name without them: the one name under
// which the file is held.
std::string withoutCurrentFolderSteps(const std::string& name) {
  std::string path = name;
  while (path.starts_with("./") && path.size() > 2) path.erase(0, 2);
  for (std::size_t at; (at = path.find("/./")) != std::string::npos;) path.erase(at, 2);
  return path;
}

// The folder a name lies in, or nothing for a name in the current folder.
std::optional<std::string> parentOf(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  return slash == 0 ? std::string("/") : name.substr(0, slash);
}

}  // namespace

HostEntry FixedHost::lookUp(const std::string& name) {
  if (const auto found = files_.find(name); found != files_.end()) {
    return HostEntry{Kind::File, found->second};
  }
  const std::string prefix = name + "/";
  const auto next = files_.lower_bound(prefix);
  if (name == "." || (next != files_.end() && next->first.starts_with(prefix))) {
    return HostEntry{Kind::Folder, ""};
  }
  return HostEntry{};
}

bool FixedHost::exists(const std::string& name) {
  return lookUp(name).kind != Kind::Missing;
}

std::optional<std::string> FixedHost::environmentVariable(const std::string& name) {
  const auto found = environment_.find(name);
  if (found == environment_.end()) return std::nullopt;
  return found->second;
}

std::size_t FixedHost::readInput(std::span<char> buffer) {
  const std::size_t count = std::min(buffer.size(), input_.size() - inputPosition_);
  std::memcpy(buffer.data(), input_.data() + inputPosition_, count);
  inputPosition_ += count;
  return count;
}

MemoryPlatform::MemoryPlatform(MemoryHost& host, std::vector<std::string> arguments,
                               std::size_t chunk)
    : host_(host), arguments_(std::move(arguments)), chunk_(chunk) {
  // A failure raised in the closing step adds a second report to the first.
  standardError_.reserve(2 * ReportText::kCapacity);
}

std::vector<MemoryFile> MemoryPlatform::files() const {
  std::vector<MemoryFile> result;
  for (const auto& [name, file] : files_) {
    if (file.kind == Kind::File) result.push_back(MemoryFile{name, file.bytes, file.written});
  }
  return result;
}

MemoryPlatform::File& MemoryPlatform::entryOf(const std::string& name) {
  const std::string path = withoutCurrentFolderSteps(name);
  const auto found = files_.find(path);
  if (found != files_.end()) return found->second;
  HostEntry entry = host_.lookUp(path);
  return files_[path] = File{entry.kind, std::move(entry.bytes), false, nextIdentity_++};
}

std::optional<FileIdentity> MemoryPlatform::fileIdentity(const std::string& name) {
  const File& file = entryOf(name);
  if (file.kind == Kind::Missing) return std::nullopt;
  return FileIdentity{0, file.identity};
}

bool MemoryPlatform::folderExists(const std::string& name) {
  return entryOf(name).kind == Kind::Folder;
}

MemoryPlatform::OpenFile* MemoryPlatform::openFileOf(FileHandle handle) {
  const auto found = handles_.find(handle.value);
  return found == handles_.end() ? nullptr : &found->second;
}

FileHandle MemoryPlatform::standardHandle(StandardStream stream) {
  return FileHandle{static_cast<std::intptr_t>(stream)};
}

bool MemoryPlatform::isConsole(FileHandle handle) {
  return streamOf(handle) == StandardStream::Input && host_.inputIsConsole();
}

bool MemoryPlatform::fileExists(const std::string& name) {
  return entryOf(name).kind != Kind::Missing;
}

std::string MemoryPlatform::devicePath(const std::string& device) {
  // Only the null device exists here; other names are opened as missing files.
  return device == "NUL" ? kNullDevice : std::string(1, '\0') + device;
}

Opened MemoryPlatform::openFile(const std::string& name, Access, Disposition disposition) {
  if (name == kNullDevice) {
    handles_[nextHandle_] = OpenFile{name};
    return Opened{FileHandle{nextHandle_++}, OsError::None};
  }
  if (name.empty() || name.front() == '\0') return Opened{{}, OsError::NotFound};
  File& file = entryOf(name);
  if (disposition == Disposition::CreateNew) {
    if (file.kind != Kind::Missing) return Opened{{}, OsError::AlreadyExists};
    const std::optional<std::string> parent = parentOf(name);
    if (parent && !folderExists(*parent)) return Opened{{}, OsError::NotFound};
    file = File{Kind::File, "", true};
  }
  if (file.kind == Kind::Missing) return Opened{{}, OsError::NotFound};
  if (file.kind == Kind::Folder) return Opened{{}, OsError::AccessDenied};
  handles_[nextHandle_] = OpenFile{withoutCurrentFolderSteps(name)};
  return Opened{FileHandle{nextHandle_++}, OsError::None};
}

Transfer MemoryPlatform::readFile(FileHandle handle, std::span<char> buffer) {
  if (const std::optional<StandardStream> stream = streamOf(handle)) {
    if (*stream != StandardStream::Input) return Transfer{0, OsError::AccessDenied};
    return Transfer{host_.readInput(buffer), OsError::None};
  }
  OpenFile* open = openFileOf(handle);
  if (open == nullptr) return Transfer{0, OsError::AccessDenied};
  if (open->name == kNullDevice) return Transfer{0, OsError::None};
  const std::string& bytes = files_.at(open->name).bytes;
  const std::size_t available = bytes.size() - std::min(open->position, bytes.size());
  const std::size_t count = std::min({chunk_, buffer.size(), available});
  std::memcpy(buffer.data(), bytes.data() + open->position, count);
  open->position += count;
  return Transfer{count, OsError::None};
}

Transfer MemoryPlatform::writeFile(FileHandle handle, std::span<const char> bytes) {
  // The files and streams are held in memory: memory that cannot be had is
  // a full medium, which the program reports like any other.
  try {
    return writeHeld(handle, bytes);
  } catch (const std::bad_alloc&) {
    return Transfer{0, OsError::DiskFull};
  }
}

Transfer MemoryPlatform::writeHeld(FileHandle handle, std::span<const char> bytes) {
  if (const std::optional<StandardStream> stream = streamOf(handle)) {
    if (*stream == StandardStream::Input) return Transfer{0, OsError::AccessDenied};
    (*stream == StandardStream::Output ? standardOutput_ : standardError_)
        .append(bytes.data(), bytes.size());
    return Transfer{bytes.size(), OsError::None};
  }
  OpenFile* open = openFileOf(handle);
  if (open == nullptr) return Transfer{0, OsError::AccessDenied};
  if (open->name == kNullDevice) return Transfer{bytes.size(), OsError::None};
  File& file = files_.at(open->name);
  // Writing past the end fills the gap with zeros, as a file system does.
  if (file.bytes.size() < open->position + bytes.size()) {
    file.bytes.resize(open->position + bytes.size(), '\0');
  }
  std::memcpy(file.bytes.data() + open->position, bytes.data(), bytes.size());
  open->position += bytes.size();
  file.written = true;
  return Transfer{bytes.size(), OsError::None};
}

OsError MemoryPlatform::cutFile(FileHandle handle, std::uint64_t position) {
  if (streamOf(handle)) return OsError::None;  // a stream has no length to cut
  OpenFile* open = openFileOf(handle);
  if (open == nullptr) return OsError::AccessDenied;
  if (open->name == kNullDevice) return OsError::None;
  File& file = files_.at(open->name);
  file.bytes.resize(static_cast<std::size_t>(position), '\0');
  file.written = true;
  open->position = static_cast<std::size_t>(position);
  return OsError::None;
}

OsError MemoryPlatform::closeFile(FileHandle handle) {
  return handles_.erase(handle.value) == 1 ? OsError::None : OsError::Other;
}

Started MemoryPlatform::startProcess(char* commandLine) {
  try {
    startedCommands_.push_back(wordsOfCommandLine(commandLine));
  } catch (const std::bad_alloc&) {
    return Started{{}, OsError::Other};  // as a start refused for lack of memory
  }
  return Started{ProcessHandle{0}, OsError::None};
}

}  // namespace trovel
