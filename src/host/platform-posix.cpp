// The platform layer on POSIX systems. Only POSIX calls live here.

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>

#include "host/os-error-posix.h"
#include "host/platform.h"
#include "host/program-start.h"

extern char** environ;

namespace trovel {
namespace {

int fdOf(FileHandle handle) {
  return static_cast<int>(handle.value);
}

int openFlags(Access access, Disposition disposition) {
  constexpr std::array kAccess = {O_RDWR, O_RDONLY, O_WRONLY};
  int flags = kAccess[static_cast<int>(access)] | O_NOCTTY;
  if (disposition == Disposition::CreateNew) flags |= O_CREAT | O_EXCL;
  return flags;
}

// A failed start, in the classes the command runner tells apart. EACCES is a
// file without execute permission or a folder: neither is a program to run.
OsError startError(int code) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return OsError::NotFound;
    case ENOEXEC:
    case EACCES:
      return OsError::NotExecutable;
    default:
      return OsError::Other;
  }
}

// True when `name` certainly names nothing: no such file, or a part of its
// path that is no folder. Any other refusal leaves it possibly there.
bool missingOnDisk(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The folders where a bare program name is looked for, or nothing when PATH is not set.
std::optional<std::string_view> searchPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  return path;
}

bool isFifo(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A FIFO opened for reading and writing makes this process a writer of its
// own, so that a read never meets the end of the data. Both at once are
// refused: the FIFO is opened for writing when a reader waits at its other
// end, and otherwise left to the read-only attempt, which waits for a writer.
Opened openFifoForReader(const std::string& name) {
  const int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Opened{{}, OsError::AccessDenied};  // no reader (ENXIO)
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Opened{FileHandle{fd}, OsError::None};
}

// A process started with a standard stream closed would give that number to
// the first file it opens, and a failure report meant for standard error
// would then land in the case file. The null device takes each closed one.
void occupyClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      if (open("/dev/null", O_RDWR) < 0) return;  // the lowest free number: this one
    }
  }
}

// By default a write to a pipe whose reader has gone (SIGPIPE) and a write
// beyond the file-size limit (SIGXFSZ) end the process at once, losing the
// buffered report and the closing step. Ignored, the write fails with EPIPE
// or EFBIG instead, which the program reports as any refused write.
constexpr std::array kWriteSignals = {SIGPIPE, SIGXFSZ};

void ignoreWriteSignals() {
  for (const int number : kWriteSignals) signal(number, SIG_IGN);
}

// Start attributes that give a new process the default action for the
// signals that ignoreWriteSignals set aside.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : kWriteSignals) sigaddset(&defaults, number);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

class PosixPlatform final : public Platform {
 public:
  PosixPlatform(int argc, char** argv) {
    ignoreWriteSignals();
    occupyClosedStandardStreams();
    for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
  }

  FileHandle standardHandle(StandardStream stream) override {
    return FileHandle{static_cast<int>(stream)};
  }

  bool isConsole(FileHandle handle) override { return isatty(fdOf(handle)) == 1; }

  // A symbolic link counts even when what it names is missing or is a loop
  // of links: it is then opened as an existing file, and the open tells why
  // it cannot be (NotFound, Other), as on Windows, where the existence test
  // sees the link itself. Created new, it would only meet itself (EEXIST).
  bool fileExists(const std::string& name) override {
    struct stat status;
    return stat(name.c_str(), &status) == 0 || lstat(name.c_str(), &status) == 0;
  }

  std::optional<FileIdentity> fileIdentity(const std::string& name) override {
    struct stat status;
    if (stat(name.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
  }

  std::string devicePath(const std::string& device) override {
    // The devices a Windows name stands for, where this system has them.
    static const std::array<std::pair<std::string_view, std::string_view>, 10> kDevices = {{
        {"NUL", "/dev/null"},
        {"PRN", "/dev/lp0"},
        {"LPT1", "/dev/lp0"},
        {"LPT2", "/dev/lp1"},
        {"LPT3", "/dev/lp2"},
        {"LPT4", "/dev/lp3"},
        {"COM1", "/dev/ttyS0"},
        {"COM2", "/dev/ttyS1"},
        {"COM3", "/dev/ttyS2"},
        {"COM4", "/dev/ttyS3"},
    }};
    for (const auto& [name, path] : kDevices) {
      if (name == device) return std::string(path);
    }
    return device;
  }

  Opened openFile(const std::string& name, Access access, Disposition disposition) override {
    if (access == Access::ReadWrite && disposition == Disposition::OpenExisting && isFifo(name)) {
      return openFifoForReader(name);
    }
    int fd;
    do {
      fd = open(name.c_str(), openFlags(access, disposition), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Opened{{}, osErrorOfErrno(errno)};
    // A folder opens for reading here but not on Windows; refuse it the same way.
    struct stat status;
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
      close(fd);
      return Opened{{}, OsError::AccessDenied};
    }
    return Opened{FileHandle{fd}, OsError::None};
  }

  Transfer readFile(FileHandle handle, std::span<char> buffer) override {
    ssize_t count;
    do {
      count = read(fdOf(handle), buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) return Transfer{0, osErrorOfErrno(errno)};
    return Transfer{static_cast<std::size_t>(count), OsError::None};
  }

  Transfer writeFile(FileHandle handle, std::span<const char> bytes) override {
    ssize_t count;
    do {
      count = write(fdOf(handle), bytes.data(), bytes.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) return Transfer{0, osErrorOfErrno(errno)};
    return Transfer{static_cast<std::size_t>(count), OsError::None};
  }

  OsError cutFile(FileHandle handle, std::uint64_t position) override {
    struct stat status;
    if (fstat(fdOf(handle), &status) != 0) return osErrorOfErrno(errno);
    // Only a regular file has a length to cut; at its length nothing changes.
    if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) == position) {
      return OsError::None;
    }
    const auto offset = static_cast<off_t>(position);
    if (ftruncate(fdOf(handle), offset) != 0) {
      return errno == EINVAL ? OsError::AccessDenied : osErrorOfErrno(errno);
    }
    if (lseek(fdOf(handle), offset, SEEK_SET) < 0) return osErrorOfErrno(errno);
    return OsError::None;
  }

  OsError closeFile(FileHandle handle) override {
    // Never retried: after EINTR the descriptor is already gone on Linux.
    return close(fdOf(handle)) == 0 ? OsError::None : osErrorOfErrno(errno);
  }

  std::vector<std::string> arguments() override { return arguments_; }

  std::optional<std::string> environmentVariable(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

  // No interpreter reads the line here: its words go to the program as they stand.
  bool interpreterParsesCommands() override { return false; }

  // The first word is looked up on PATH like a command; no shell is involved,
  // and glibc's posix_spawnp reports a file that is no program as ENOEXEC
  // rather than handing it to /bin/sh. Without memory for the words the
  // start fails as one that the system refused (Other).
  Started startProcess(char* commandLine) override {
    try {
      return spawn(commandLine);
    } catch (const std::bad_alloc&) {
      return Started{{}, OsError::Other};
    }
  }

  // A program ended by a signal gives 128 + the signal's number, as shells report it.
  int waitForProcess(ProcessHandle process) override {
    int status = 0;
    while (waitpid(static_cast<pid_t>(process.value), &status, 0) < 0) {
      if (errno != EINTR) return -1;
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  }

  // errno is the thread's last error here, and the causes are errno values.
  static_assert(ENOENT == 2 && E2BIG == 7 && ENOEXEC == 8 && ENOMEM == 12);
  void recordFailureCause(int cause) override { errno = cause; }

 private:
  static Started spawn(const char* commandLine) {
    std::vector<std::string> words = wordsOfCommandLine(commandLine);
    // posix_spawnp makes its search in the new process: a missing program is
    // told here without starting one, as on Windows.
    if (words.empty() || !programMayExist(words[0], searchPath(), missingOnDisk)) {
      return Started{{}, OsError::NotFound};
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The signals this process ignores would stay ignored in the command.
    SpawnAttributes attributes;
    pid_t pid;
    const int code = posix_spawnp(&pid, argv[0], nullptr, attributes.get(), argv.data(), environ);
    if (code != 0) return Started{{}, startError(code)};
    return Started{ProcessHandle{pid}, OsError::None};
  }

  std::vector<std::string> arguments_;
};

}  // namespace

Platform& systemPlatform(int argc, char** argv) {
  static PosixPlatform platform(argc, argv);
  return platform;
}

}  // namespace trovel
