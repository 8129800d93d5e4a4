#include "host/connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test-host.h"
#include "support/test-text.h"

namespace trovel {
namespace {

using test::blankPadded;

using test::Call;
using test::readBytes;
using test::reportOf;
using test::writeBytes;

constexpr const char* kPrompt8 = "File name missing or blank - please enter file name\r\nUNIT 8? ";
constexpr const char* kPrompt10 =
    "File name missing or blank - please enter file name\r\nUNIT 10? ";

class ConnectionTest : public ::testing::Test, protected test::TestHost {
 protected:
  void write(int unit, std::string_view bytes) {
    Connection& connection = connections.connectionOf(unit);
    connection.beginWrite();
    connection.append(bytes);
  }

  // Takes `count` bytes, or all there are, from where the reading stands.
  std::string read(int unit, std::size_t count = std::string::npos) {
    Connection& connection = connections.connectionOf(unit);
    connection.beginRead();
    std::string bytes;
    while (bytes.size() < count) {
      if (connection.unread().empty() && connection.refill() != Refill::Bytes) break;
      const std::string_view taken = connection.unread().substr(0, count - bytes.size());
      bytes += taken;
      connection.consume(taken.size());
    }
    return bytes;
  }
};

TEST_F(ConnectionTest, PaddedNameConnectsTheFileAndAMissingFileIsCreatedEmptyAndKept) {
  connections.openUnit(8, blankPadded("  caso1.txt"));
  EXPECT_EQ(connections.connectionOf(8).fileName(), "caso1.txt");
  connections.closeUnit(8);
  EXPECT_EQ(os.openHandles(), 0u);
  EXPECT_EQ(readBytes("caso1.txt"), "");
}

TEST_F(ConnectionTest, ExistingFileIsOpenedForReadingAndWritingFromItsStart) {
  writeBytes("dados.txt", "caso1.txt\r\n");
  connections.openUnit(8, "dados.txt\0garbage");
  EXPECT_EQ(connections.connectionOf(8).fileName(), "dados.txt");
  EXPECT_EQ(os.grantedAccess, Access::ReadWrite);
  EXPECT_EQ(read(8), "caso1.txt\r\n");
  connections.closeUnit(8);
  EXPECT_EQ(readBytes("dados.txt"), "caso1.txt\r\n");
}

TEST_F(ConnectionTest, UnitReconnectedToAnotherFileReadsThatFileFromItsStart) {
  writeBytes("a.txt", "first file");
  writeBytes("b.txt", "second file");
  connections.openUnit(8, "a.txt");
  EXPECT_EQ(read(8, 3), "fir");
  connections.closeUnit(8);
  connections.openUnit(8, "b.txt");
  EXPECT_EQ(read(8), "second file\n") << "a line feed ends the unterminated last line";
}

TEST_F(ConnectionTest, BlankNamesTakeTheArgumentsInOrderThenPrompt) {
  os.commandLineArguments = {"a.txt", "  b.txt "};
  os.standardInput = "\n   \n  c.txt  \n";
  const std::string blank(50, '\0');
  connections.openUnit(8, blank);
  EXPECT_EQ(connections.connectionOf(8).fileName(), "a.txt");
  connections.closeUnit(8);
  connections.openUnit(8, blank);
  EXPECT_EQ(connections.connectionOf(8).fileName(), "b.txt");
  connections.closeUnit(8);
  EXPECT_EQ(os.standardOutput, "");
  connections.openUnit(10, blankPadded(""));
  EXPECT_EQ(connections.connectionOf(10).fileName(), "c.txt");
  EXPECT_EQ(os.standardOutput, std::string(kPrompt10) + kPrompt10 + kPrompt10);
}

TEST_F(ConnectionTest, PromptAnswersFromAFileOrPipe) {
  struct Row {
    const char* input;
    const char* first;
    const char* second;
  };
  const Row rows[] = {
      {"a.txt\r\nb.txt\r\n", "a.txt", "b.txt"},
      {"a.txt\nb.txt", "a.txt", "b.txt"},    // the end of the input ends a non-empty answer
      {"a.txt\rb.txt\r", "a.txt", "b.txt"},  // a lone CR keeps the next line whole
      {"\r\n\r\na.txt\n\nb.txt\n", "a.txt", "b.txt"},
  };
  for (const Row& row : rows) {
    test::TestHost host;
    host.os.standardInput = row.input;
    host.connections.openUnit(8, "");
    EXPECT_EQ(host.connections.connectionOf(8).fileName(), row.first) << row.input;
    host.connections.closeUnit(8);
    host.connections.openUnit(8, "");
    EXPECT_EQ(host.connections.connectionOf(8).fileName(), row.second) << row.input;
  }
}

TEST_F(ConnectionTest, LongPromptAnswerIsCutAndTheRestOfItsLineSkipped) {
  os.standardInput = "   " + std::string(300, 'n') + "\n";
  EXPECT_EQ(exitStatusOf([&] { connections.openUnit(8, ""); }), 1);
  // The name keeps 257 of the 260 characters taken (blanks stripped), which
  // no file system here accepts as one name.
  const std::size_t open = os.standardError.find("OPEN(") + 5;
  EXPECT_EQ(os.standardError.substr(open, 258), std::string(257, 'n') + ")");
}

TEST_F(ConnectionTest, PromptAnswersFromTheConsoleOneLinePerRequest) {
  os.consoleInput = true;
  os.standardInput = "\r\n   \r\n dados.txt \r\n";
  connections.openUnit(8, blankPadded(""));
  EXPECT_EQ(connections.connectionOf(8).fileName(), "dados.txt");
  EXPECT_EQ(os.standardOutput, std::string(kPrompt8) + kPrompt8 + kPrompt8);
}

// A console that hands over nothing has ended (end of input typed, or the
// null device): asking again would never finish.
TEST_F(ConnectionTest, InputEndingWhileANameIsAskedForIsEndOfFileInOpen) {
  for (const bool console : {false, true}) {
    test::TestHost host;
    host.os.consoleInput = console;
    host.os.standardInput = console ? "\r\n" : "  \n";
    EXPECT_EQ(host.exitStatusOf([&] { host.connections.openUnit(8, ""); }), 1);
    EXPECT_EQ(host.os.standardError,
              reportOf(FailureKind::EndOfFile, Statement::Open, "",
                       "no file name was typed before the input ended; write the name on the "
                       "first line of the file that gives it"));
    EXPECT_EQ(host.os.standardOutput, std::string(kPrompt8) + kPrompt8);
  }
}

TEST_F(ConnectionTest, FolderAsNameIsAccessDeniedAndAMissingFolderIsNotFound) {
  std::filesystem::create_directory("saida");
  struct Row {
    const char* name;
    FailureKind kind;
  };
  for (const Row row : {Row{"saida", FailureKind::FileAccessDenied},
                        Row{"nada/r.txt", FailureKind::FileNotFound}}) {
    test::TestHost host;
    std::filesystem::create_directory("saida");
    EXPECT_EQ(host.exitStatusOf([&] { host.connections.openUnit(10, blankPadded(row.name)); }), 1);
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Open, row.name));
    EXPECT_EQ(host.os.openHandles(), 0u);
  }
}

TEST_F(ConnectionTest, FirstWriteCutsAnExistingLongerFile) {
  writeBytes("r.txt", std::string(5000, 'o'));
  connections.openUnit(10, "r.txt");
  write(10, "new\r\n");
  connections.closeUnit(10);
  EXPECT_EQ(readBytes("r.txt"), "new\r\n");
}

TEST_F(ConnectionTest, FirstWriteAfterReadingIntoALaterBufferCutsWhereTheReadingStopped) {
  writeBytes("r.txt", std::string(1500, 'o'));
  connections.openUnit(10, "r.txt");
  ASSERT_EQ(read(10, 1124), std::string(1124, 'o'));  // 100 bytes into the second buffer
  write(10, "new\r\n");
  connections.closeUnit(10);
  EXPECT_EQ(readBytes("r.txt"), std::string(1124, 'o') + "new\r\n");
}

TEST_F(ConnectionTest, OutputReachesTheFileWhenTheBufferFillsAndAtClose) {
  connections.openUnit(10, "r.txt");
  write(10, std::string(1000, 'a'));
  EXPECT_EQ(readBytes("r.txt"), "");
  write(10, std::string(24, 'a'));
  EXPECT_EQ(readBytes("r.txt"), std::string(1024, 'a'));
  write(10, "b");
  EXPECT_EQ(readBytes("r.txt"), std::string(1024, 'a'));
  connections.closeUnit(10);
  EXPECT_EQ(readBytes("r.txt"), std::string(1024, 'a') + "b");
}

TEST_F(ConnectionTest, FailureKeepsEverythingWrittenBeforeIt) {
  connections.openUnit(10, "r.txt");
  write(10, "header\r\n");
  EXPECT_EQ(exitStatusOf([&] { raiseMathFailure(FailureKind::DivideByZero, "m"); }), 1);
  EXPECT_EQ(os.openHandles(), 0u);
  EXPECT_EQ(readBytes("r.txt"), "header\r\n");
}

TEST_F(ConnectionTest, NullDeviceTakesTheOutputAndNoFileComesIntoBeing) {
  for (const char* name : {"NUL", "nul.txt"}) {
    connections.openUnit(10, name);
    write(10, std::string(500, 'x'));
    connections.closeUnit(10);
    EXPECT_TRUE(std::filesystem::is_empty(".")) << name;
  }
}

TEST_F(ConnectionTest, ConsoleAndErrorDevicesUseTheStandardStreams) {
  connections.openUnit(10, "con");
  EXPECT_EQ(connections.connectionOf(10).fileName(), "con");
  write(10, "to the console\r\n");
  connections.closeUnit(10);
  connections.openUnit(10, "err.");
  write(10, std::string(131, 'e'));
  EXPECT_EQ(os.standardError, "");
  write(10, "e\r\n");
  EXPECT_EQ(os.standardError, std::string(132, 'e')) << "a device's buffer holds 132 bytes";
  connections.closeUnit(10);
  connections.openUnit(10, "USER");
  EXPECT_EQ(connections.connectionOf(10).fileName(), "CON");
  connections.closeUnit(10);
  EXPECT_EQ(os.standardOutput, "to the console\r\n");
  EXPECT_EQ(os.standardError, std::string(132, 'e') + "\r\n");
  EXPECT_EQ(os.calls(Call::OpenFile), 0);
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// lpt1.txt is an ordinary file to this program too, but Windows itself opens
// LPT1 with any extension as the printer port, so it cannot be shown here.
TEST_F(ConnectionTest, DeviceLookalikesAreOrdinaryFiles) {
  for (const char* name : {"err.txt", "line.dat", "user.x"}) {
    connections.openUnit(10, name);
    connections.closeUnit(10);
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
}

TEST_F(ConnectionTest, RefusedAttemptsFallBackToReadThenWriteAccess) {
  writeBytes("a.txt", "x");
  os.failAt(Call::OpenFile, 1, OsError::AccessDenied);
  connections.openUnit(8, "a.txt");
  EXPECT_EQ(os.grantedAccess, Access::Read);
  connections.closeUnit(8);

  os.failAt(Call::OpenFile, 3, OsError::AccessDenied);
  os.failAt(Call::OpenFile, 4, OsError::AccessDenied);
  connections.openUnit(8, "a.txt");
  EXPECT_EQ(os.grantedAccess, Access::Write);
  connections.closeUnit(8);
  EXPECT_EQ(os.calls(Call::OpenFile), 5);
}

TEST_F(ConnectionTest, LastAttemptsErrorDecidesTheFailure) {
  struct Row {
    OsError error;
    FailureKind kind;
  };
  const Row rows[] = {
      {OsError::NotFound, FailureKind::FileNotFound},
      {OsError::AccessDenied, FailureKind::FileAccessDenied},
      {OsError::AlreadyExists, FailureKind::FileAlreadyExists},
      {OsError::TooManyOpenFiles, FailureKind::TooManyOpenFiles},
      {OsError::Other, FailureKind::InvalidFileName},
      {OsError::DiskFull, FailureKind::InvalidFileName},
  };
  for (const Row& row : rows) {
    test::TestHost host;
    host.os.failAt(Call::OpenFile, 1, OsError::AccessDenied);
    host.os.failAt(Call::OpenFile, 2, OsError::AccessDenied);
    host.os.failAt(Call::OpenFile, 3, row.error);
    EXPECT_EQ(host.exitStatusOf([&] { host.connections.openUnit(10, " r.txt"); }), 1);
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Open, "r.txt"));
  }
}

TEST_F(ConnectionTest, FileAppearingAfterTheExistenceTestIsAlreadyExists) {
  writeBytes("r.txt", "there");
  os.failAt(Call::FileExists, 1, OsError::NotFound);
  EXPECT_EQ(exitStatusOf([&] { connections.openUnit(10, "r.txt"); }), 1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::FileAlreadyExists, Statement::Open, "r.txt"));
  EXPECT_EQ(readBytes("r.txt"), "there");
}

TEST_F(ConnectionTest, TableHoldsSixtyOneConnections) {
  for (int unit = 1; unit <= 61; ++unit) connections.openUnit(unit, "NUL");
  EXPECT_EQ(exitStatusOf([&] { connections.openUnit(62, "NUL"); }), 1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::TooManyOpenFiles, Statement::Open, "NUL"));
  EXPECT_EQ(os.openHandles(), 0u) << "the closing step closed every unit";
}

TEST_F(ConnectionTest, ReadOnlyConnectionRefusesTheCutOfANonEmptyFile) {
  writeBytes("r.txt", "old report");
  os.failAt(Call::OpenFile, 1, OsError::AccessDenied);  // as a read-only file refuses
  connections.openUnit(10, "r.txt");
  ASSERT_EQ(os.grantedAccess, Access::Read);
  EXPECT_EQ(exitStatusOf([&] { write(10, "new"); }), 1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::WriteRefused, Statement::Write, "r.txt"));
  EXPECT_EQ(readBytes("r.txt"), "old report");
}

TEST_F(ConnectionTest, RefusedCutIsAFailedWrite) {
  struct Row {
    OsError error;
    FailureKind kind;
  };
  for (const Row row : {Row{OsError::DiskFull, FailureKind::DiskFull},
                        Row{OsError::AccessDenied, FailureKind::WriteRefused}}) {
    test::TestHost host;
    writeBytes("r.txt", "old");
    host.connections.openUnit(10, "r.txt");
    host.os.failAt(Call::CutFile, 1, row.error);
    EXPECT_EQ(host.exitStatusOf([&] { host.connections.connectionOf(10).beginWrite(); }), 1);
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Write, "r.txt"));
  }
}

TEST_F(ConnectionTest, FullMediumAtCloseIsReportedOnceInClose) {
  connections.openUnit(10, "r.txt");
  write(10, "report");
  os.failAt(Call::WriteFile, 1, OsError::DiskFull, true);
  EXPECT_EQ(exitStatusOf([&] { connections.closeUnit(10); }), 1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::DiskFull, Statement::Close, "r.txt"));
  EXPECT_EQ(os.openHandles(), 0u) << "the closing step released the handle";
}

TEST_F(ConnectionTest, FullMediumInTheClosingStepIsReportedInClose) {
  connections.openUnit(10, "r.txt");
  write(10, "report");
  os.failAt(Call::WriteFile, 1, OsError::DiskFull, true);
  EXPECT_EQ(exitStatusOf([&] {
              raiseFailure(FailureKind::EndOfFile, {Statement::Read, "caso1.txt"});
            }),
            1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::EndOfFile, Statement::Read, "caso1.txt") +
                                  reportOf(FailureKind::DiskFull, Statement::Close, "r.txt"));
}

// A close that fails after writing may have lost the file's last bytes; saying
// nothing would pass a damaged report off as a good one.
TEST_F(ConnectionTest, FailingCloseIsReportedAfterWritingOnly) {
  writeBytes("a.txt", "x");
  connections.openUnit(8, "a.txt");
  os.failAt(Call::CloseFile, 1, OsError::Other);
  connections.closeUnit(8);
  EXPECT_EQ(os.standardError, "");

  connections.openUnit(10, "r.txt");
  write(10, "report");
  os.failAt(Call::CloseFile, 2, OsError::DiskFull);
  EXPECT_EQ(exitStatusOf([&] { connections.closeUnit(10); }), 1);
  EXPECT_EQ(os.standardError, reportOf(FailureKind::DiskFull, Statement::Close, "r.txt"));
}

TEST_F(ConnectionTest, ClosingAnUnconnectedUnitDoesNothing) {
  connections.closeUnit(10);
  connections.closeAllUnits();
  EXPECT_EQ(os.standardError, "");
}

TEST_F(ConnectionTest, ReadAfterWritingStartsAfterWhatWasWrittenAndAWriteAfterThatGoesOn) {
  connections.openUnit(10, "r.txt");
  write(10, "abc");
  EXPECT_EQ(read(10), "");
  EXPECT_EQ(readBytes("r.txt"), "abc");
  write(10, "def");
  connections.closeUnit(10);
  EXPECT_EQ(readBytes("r.txt"), "abcdef") << "a write after the end keeps what was written";
}

TEST_F(ConnectionTest, WriteAfterReadingAnUnterminatedLastLineGoesRightAfterIt) {
  writeBytes("r.txt", "abc");
  connections.openUnit(10, "r.txt");
  EXPECT_EQ(read(10, 4), "abc\n");
  write(10, "x");
  connections.closeUnit(10);
  EXPECT_EQ(readBytes("r.txt"), "abcx") << "the added line feed is no byte of the file";
}

}  // namespace
}  // namespace trovel
