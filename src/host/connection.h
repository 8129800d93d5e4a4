#pragma once
// File connections: the program reaches its files only through unit numbers
// (docs/terms.md). `ConnectionTable` holds the connections of one run, one a
// connected unit; the value reader and the record writer work on a unit's
// `Connection` through its operations.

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
#include "host/file-name.h"
#include "host/platform.h"

namespace trovel {

enum class ConnectionKind { DiskFile, Device };

// What a unit is opened for: an input of the run, or the report, which must
// never be one of the run's inputs.
enum class UnitUse { Input, Report };

// The handles of a connection: reads come from `input` (the file, or standard
// input for CON), writes go to `output` (the file, or standard output for CON
// and standard error for ERR). Unowned handles, the standard streams, are
// never closed.
struct ConnectionHandles {
  FileHandle input;
  FileHandle output;
  bool owned = true;
};

// What refilling the read buffer brought.
enum class Refill { Bytes, End, Failed };

// One file connected to a unit, with its buffer. It is either reading, when
// the buffer holds a chunk of the file of which a part is still unread, or
// writing, when the buffer holds output waiting to go to the file. Each
// statement on it starts with beginRead, beginWrite or close; a failure of
// the statement names it and the connection's file.
class Connection {
 public:
  // A connection at the start of its file. A newly created file starts in
  // the writing state. Obtains the buffer; a lack of memory is std::bad_alloc.
  Connection(Platform& os, int unit, std::string fileName, ConnectionKind kind,
             ConnectionHandles handles, bool created);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int unit() const { return unit_; }
  // The name after the name rules, as failure reports show it.
  const std::string& fileName() const { return fileName_; }
  // The statement `statement` on this connection, for the failures it makes.
  FileStatement statement(Statement statement) const { return {statement, fileName_}; }

  // Reading.
  // Starts a READ statement: output still waiting in the buffer is written
  // out first (a refusal raises as append does, in READ), and reading goes
  // on from where the writing stopped.
  void beginRead();
  // The bytes of the buffer not yet taken, and taking the first `count` of them.
  std::string_view unread() const {
    return std::string_view(buffer_.data() + position_, count_ - position_);
  }
  void consume(std::size_t count) { position_ += count; }
  // Replaces the buffer, all of which has been taken, with the next chunk of
  // the file. A file whose last byte is not a line feed ends with one more
  // chunk of one line feed, so an unterminated last line reads like any
  // other. End when nothing is left, from then on atEnd().
  Refill refill();
  bool atEnd() const { return atEnd_; }
  // The line, counted from 1 as an editor counts, of the next unread byte,
  // and of the byte taken last.
  std::uint64_t lineOfNext() { return lineAt(position_); }
  std::uint64_t lineOfLastTaken() { return lineAt(position_ - 1); }

  // Writing.
  // Starts a WRITE statement. The first write on a connection that is
  // reading cuts a disk file at the current position, so nothing of an old
  // file survives after what is written; a refused cut raises DiskFull or
  // WriteRefused.
  void beginWrite();
  // Puts bytes into the buffer; a full buffer goes to the file at once. A
  // refused transfer raises DiskFull or WriteRefused.
  void append(std::string_view bytes);

  // Starts a CLOSE statement: writes out what waits in the buffer (a refusal
  // raises as append does), then closes an owned handle. Returns the close's
  // error when the connection has written, since the file's last bytes may
  // then be lost; after reading a failed close has lost nothing: None.
  OsError close();

 private:
  // Writes out what waits in the buffer; a refusal raises DiskFull or
  // WriteRefused in `statement`.
  void writeOut(Statement statement);
  // The line of the buffer's byte at `at`. `at` never goes back between
  // calls while the buffer holds the same bytes.
  std::uint64_t lineAt(std::size_t at);

  Platform& os_;
  int unit_;
  std::string fileName_;
  ConnectionKind kind_;
  ConnectionHandles handles_;

  // Reading: bytes [position_, count_) of the buffer are still unread.
  // Writing: bytes [0, count_) wait to go to the file.
  std::vector<char> buffer_;  // 1024 bytes for a disk file, 132 for a device
  std::size_t position_ = 0;
  std::size_t count_ = 0;
  std::size_t fileBytes_ = 0;  // of count_, the bytes read from the file: not an added line feed
  std::uint64_t bufferStart_ = 0;  // the file position at which the buffer's content lies
  bool writing_;
  bool atEnd_ = false;
  bool lastChunkEndedLine_ = true;  // the last chunk read ended with a line feed
  std::uint64_t linesBefore_ = 0;   // line feeds before buffer_[linesCountedTo_]
  std::size_t linesCountedTo_ = 0;
};

class ConnectionTable {
 public:
  // The most units connected at a time: the table's size in every version of
  // the program, kept so that a 62nd connection still fails as it always has,
  // with TooManyOpenFiles. A run holds one at a time (units 8 and 10 are
  // never connected together), so only tests reach the limit.
  static constexpr std::size_t kMostConnections = 61;

  explicit ConnectionTable(Platform& os) : os_(os) {}
  ConnectionTable(const ConnectionTable&) = delete;
  ConnectionTable& operator=(const ConnectionTable&) = delete;

  // Connects `unit` to the file named by `nameText` (a fixed text of any
  // length), positioned at its start. A missing file is created empty.
  // A report whose file is one of the inputs connected before, under any
  // spelling of its name, is FileAlreadyExists before anything is created.
  // Every failure is raised as the OPEN of that name.
  void openUnit(int unit, std::string_view nameText, UnitUse use = UnitUse::Input);
  // Writes out pending output, closes the file (it stays) and frees the slot.
  // A unit that is not connected is left alone.
  void closeUnit(int unit);
  // closeUnit for every connection, in slot order: the closing step at the
  // end of a run. A failure stops it; the units not closed yet stay so.
  void closeAllUnits();
  // The connection of a connected unit. Reading or writing an unconnected
  // unit is a fault of the program itself and aborts.
  Connection& connectionOf(int unit);

 private:
  // openUnit, except that a lack of memory is thrown as std::bad_alloc.
  void openNamed(int unit, std::string_view nameText, UnitUse use);
  void openDiskFile(int unit, const std::string& name, UnitUse use);
  // CON or ERR: the standard streams, which are not opened.
  void connectStreams(int unit, const DeviceName& device);
  // The handles of the first of the three access attempts on `path` that
  // succeeds; when none does, the failure names the file `name`.
  ConnectionHandles openAttempts(const std::string& path, const std::string& name,
                                 Disposition disposition);
  // The name for a blank name text: the next unused command-line argument,
  // else an answer to the prompt on the console.
  std::string nameForBlank(int unit);
  std::string readAnswer();
  std::optional<char> nextInputByte(FileHandle input);
  void connect(int unit, const std::string& name, ConnectionKind kind, ConnectionHandles handles,
               bool created);
  std::unique_ptr<Connection>* slotOf(int unit);
  void rememberInput(const std::string& name);
  void refuseInputAsReport(const std::string& name);

  Platform& os_;
  std::array<std::unique_ptr<Connection>, kMostConnections> slots_;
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
