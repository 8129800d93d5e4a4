#pragma once
// File connections: the program reaches its files only through unit numbers.
// `Units` is the table of connections of one run; the value reader and the
// record writer work on a unit's `Connection` and its buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/bounded-text.h"
#include "host/failure.h"
#include "host/platform.h"

namespace trovel {

enum class ConnectionKind { DiskFile, Device };

// What a unit is opened for: an input of the run, or the report, which must
// never be one of the run's inputs.
enum class UnitUse { Input, Report };

struct Connection {
  int unit = 0;
  std::string fileName;  // the name after the name rules, as failure reports show it
  ConnectionKind kind = ConnectionKind::DiskFile;
  FileHandle input;        // reads come from here: the file, or standard input for CON
  FileHandle output;       // writes go here: the file, or standard output (CON) or error (ERR)
  bool ownsHandle = true;  // false for the standard streams, which are never closed

  // Reading: bytes [position, count) of the buffer are still unread.
  // Writing: bytes [0, count) wait to go to the file.
  std::vector<char> buffer;  // 1024 bytes for a disk file, 132 for a device
  std::size_t position = 0;
  std::size_t count = 0;
  std::uint64_t bufferStart = 0;  // the file position at which the buffer's content lies

  bool writing = false;             // set for a newly created file, else from the first write
  bool endOfFile = false;           // set by the reader when a read meets the end of the file
  bool lastByteWasLineFeed = true;  // kept by the reader: the last byte it delivered

  // For failure messages: the line, counted from 1 as an editor counts, on
  // which the buffer's byte at `at` stands. `at` never goes back between calls
  // while the buffer holds the same bytes.
  std::uint64_t lineAt(std::size_t at);
  std::uint64_t linesBefore = 0;   // line feeds before buffer[linesCountedTo]
  std::size_t linesCountedTo = 0;  // in the buffer
};

class Units {
 public:
  static constexpr std::size_t kSlots = 61;

  // Registers closeAllUnits as the closing step of the run's exit path.
  Units(Platform& os, Failures& failures);
  ~Units();
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;

  Platform& os() { return os_; }
  Failures& failures() { return failures_; }

  // Connects `unit` to the file named by `nameText` (a fixed text of any
  // length), positioned at its start. A missing file is created empty.
  // A report whose file is one of the inputs connected before, under any
  // spelling of its name, is FileAlreadyExists before anything is created.
  // Every failure ends the run.
  void openUnit(int unit, std::string_view nameText, UnitUse use = UnitUse::Input);
  // Writes out pending output, closes the file (it stays) and frees the slot.
  // A unit that is not connected is left alone.
  void closeUnit(int unit);
  // closeUnit for every connection, in slot order: the closing step at exit.
  void closeAllUnits();
  // The connection of a connected unit. Reading or writing an unconnected
  // unit is a fault of the program itself and aborts.
  Connection& connectionOf(int unit);

  // For the reader: refills the buffer from the file with one read request.
  // The transfer's count is the number of bytes now in the buffer; a count of
  // 0 without an error is the end of the file.
  Transfer refill(Connection& connection);
  // For the writer: enters the writing state; a disk file is first cut at
  // the current position, so nothing of an old file survives after what is written.
  void beginWriting(Connection& connection);
  // Hands the buffer's bytes to the file and empties the buffer. A refusal
  // raises DiskFull or WriteRefused in the statement in progress.
  void writeOut(Connection& connection);
  // For the reader: leaves the writing state, writing out the buffer first.
  void endWriting(Connection& connection);

 private:
  // openUnit, except that a lack of memory is thrown as std::bad_alloc.
  void openNamed(int unit, std::string_view nameText, UnitUse use);
  // The name for a blank name text: the next unused command-line argument,
  // else an answer to the prompt on the console.
  std::string nameForBlank(int unit);
  std::string readAnswer();
  std::optional<char> nextInputByte(FileHandle input);
  void connect(int unit, const std::string& name, ConnectionKind kind, FileHandle input,
               FileHandle output, bool ownsHandle, bool created);
  std::unique_ptr<Connection>* slotOf(int unit);
  void rememberInput(const std::string& name);
  void refuseInputAsReport(const std::string& name);

  Platform& os_;
  Failures& failures_;
  std::array<std::unique_ptr<Connection>, kSlots> slots_;
  std::size_t argumentsUsed_ = 0;     // command-line arguments taken for blank names
  std::optional<char> pendingInput_;  // a byte of standard input read ahead after a CR

  // The files connected as inputs so far (a run has two: the index file and
  // the case file), the latest kept when there are more.
  struct Input {
    FileIdentity identity;
    BoundedText<260> name;
  };
  std::array<Input, 2> inputs_;
  std::size_t inputCount_ = 0;
};

}  // namespace trovel
