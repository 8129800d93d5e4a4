// Files that are not regular files, on POSIX systems: FIFOs as the index, case
// and report files, and symbolic links that lead nowhere.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/failure.h"
#include "real-fault.h"
#include "support/test-host.h"

namespace trovel {
namespace {

using test::kCaseFile;
using test::kExampleReport;
using test::kIndexFile;
using test::readBytes;
using test::RealFault;
using test::reportOf;

void makeFifo(const char* name) {
  ASSERT_EQ(mkfifo(name, 0600), 0) << name;
}

// Writes `bytes` to the FIFO once a reader has opened it, then closes it, as
// a program that produces a file and ends. Gives up after 20 s.
void feed(const std::string& fifo, const std::string& bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int fd;
  while ((fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  close(fd);
}

class SpecialFile : public RealFault {
 protected:
  // The program under `timeout`, so that a run that waits forever fails (124).
  test::ChildResult runForAtMost20Seconds() {
    test::ChildProgram child;
    child.program = "timeout";
    child.arguments = {"20", test::trovelPath()};
    child.workingFolder = folder.path();
    child.environment = {{"COMSPEC", "trovel-no-such-interpreter"}};
    return test::runChild(child);
  }
};

TEST_F(SpecialFile, IndexAndCaseFileAsFifosFedByAnotherWriterAreReadToTheirEnd) {
  // Without a line end after the last value, as Notepad saves a file: each
  // value then ends only where the data ends.
  writeCase(kExampleReport);
  const std::string caseBytes = caseBytes_.substr(0, caseBytes_.size() - 2);
  std::filesystem::remove(kIndexFile);
  std::filesystem::remove(kCaseFile);
  makeFifo(kIndexFile);
  makeFifo(kCaseFile);
  std::thread writer([&] {
    feed(kIndexFile, "caso.txt");
    feed(kCaseFile, caseBytes);
  });
  const test::ChildResult result = runForAtMost20Seconds();
  writer.join();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readBytes(kExampleReport), test::goldenReport());
}

TEST_F(SpecialFile, AReportFifoWithAWaitingReaderReceivesTheWholeReport) {
  writeCase(kExampleReport);
  makeFifo(kExampleReport);
  // Opened before the run; the report (2186 bytes) fits in the pipe's buffer.
  const int reader = open(kExampleReport, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const test::ChildResult result = runForAtMost20Seconds();
  std::string received;
  char chunk[4096];
  for (ssize_t count; (count = read(reader, chunk, sizeof chunk)) > 0;)
    received.append(chunk, count);
  close(reader);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(received, test::goldenReport());
}

// A report name that is a link to a missing place is no file that exists
// already: the run ends with the failure of the open that follows the link.
TEST_F(SpecialFile, AReportLinkToAMissingPlaceEndsWithTheFailureOfItsTarget) {
  const struct {
    const char* target;
    FailureKind kind;
  } cases[] = {
      {"ausente.txt", FailureKind::FileNotFound},
      {"pasta-ausente/relatorio.txt", FailureKind::FileNotFound},
      {"Voo01_saida.txt", FailureKind::InvalidFileName},  // a link to itself: a loop
  };
  for (const auto& [target, kind] : cases) {
    SCOPED_TRACE(target);
    std::filesystem::remove(kExampleReport);
    std::filesystem::create_symlink(target, kExampleReport);
    writeCase(kExampleReport);
    const test::ChildResult result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, reportOf(kind, Statement::Open, kExampleReport));
    EXPECT_TRUE(std::filesystem::is_symlink(kExampleReport));
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)))
        << "nothing is created through the link";
    expectInputsUnchanged();
  }
}

}  // namespace
}  // namespace trovel
