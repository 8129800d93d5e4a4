#include "host/connection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "host/file-name.h"

namespace trovel {
namespace {

constexpr std::size_t kDiskBuffer = 1024;
constexpr std::size_t kDeviceBuffer = 132;

// An OPEN whose name is still being read from standard input.
constexpr FileStatement kOpenFromInput = {Statement::Open, ""};

FailureKind openFailureFor(OsError error) {
  switch (error) {
    case OsError::NotFound:
      return FailureKind::FileNotFound;
    case OsError::AccessDenied:
      return FailureKind::FileAccessDenied;
    case OsError::AlreadyExists:
      return FailureKind::FileAlreadyExists;
    case OsError::TooManyOpenFiles:
      return FailureKind::TooManyOpenFiles;
    default:
      return FailureKind::InvalidFileName;
  }
}

FailureKind writeFailureFor(OsError error) {
  return error == OsError::DiskFull ? FailureKind::DiskFull : FailureKind::WriteRefused;
}

}  // namespace

void ConnectionTable::openUnit(int unit, std::string_view nameText, UnitUse use) {
  // The name's copies need memory as much as the connection record does.
  try {
    openNamed(unit, nameText, use);
  } catch (const std::bad_alloc&) {
    raiseFailure(FailureKind::NoMemory);
  }
}

void ConnectionTable::openNamed(int unit, std::string_view nameText, UnitUse use) {
  std::string name = fileNameFrom(nameText);
  if (name.empty()) name = nameForBlank(unit);
  if (equalsIgnoringCase(name, "USER")) name = "CON";
  const std::optional<DeviceName> device = deviceNameOf(name);
  if (!device) {
    openDiskFile(unit, name, use);
  } else if (device->system == "CON" || device->system == "ERR") {
    connectStreams(unit, *device);
  } else {
    const ConnectionHandles handles =
        openAttempts(os_.devicePath(device->system), device->storedName, Disposition::OpenExisting);
    connect(unit, device->storedName, ConnectionKind::Device, handles, false);
  }
}

void ConnectionTable::openDiskFile(int unit, const std::string& name, UnitUse use) {
  if (use == UnitUse::Report) refuseInputAsReport(name);
  const bool create = !os_.fileExists(name);
  const ConnectionHandles handles =
      openAttempts(name, name, create ? Disposition::CreateNew : Disposition::OpenExisting);
  connect(unit, name, ConnectionKind::DiskFile, handles, create);
  if (use == UnitUse::Input) rememberInput(name);
}

void ConnectionTable::connectStreams(int unit, const DeviceName& device) {
  const bool console = device.system == "CON";
  const ConnectionHandles streams{
      os_.standardHandle(console ? StandardStream::Input : StandardStream::Error),
      os_.standardHandle(console ? StandardStream::Output : StandardStream::Error), false};
  connect(unit, device.storedName, ConnectionKind::Device, streams, false);
}

ConnectionHandles ConnectionTable::openAttempts(const std::string& path, const std::string& name,
                                                Disposition disposition) {
  Opened opened;
  for (const Access access : {Access::ReadWrite, Access::Read, Access::Write}) {
    opened = os_.openFile(path, access, disposition);
    if (opened.error == OsError::None) return ConnectionHandles{opened.handle, opened.handle, true};
  }
  raiseSystemFailure(openFailureFor(opened.error), {Statement::Open, name}, opened.error);
}

void ConnectionTable::rememberInput(const std::string& name) {
  const std::optional<FileIdentity> identity = os_.fileIdentity(name);
  if (!identity) return;
  if (inputCount_ == inputs_.size()) {
    std::move(inputs_.begin() + 1, inputs_.end(), inputs_.begin());
    --inputCount_;
  }
  inputs_[inputCount_++] = Input{*identity, BoundedText<260>(name)};
}

void ConnectionTable::refuseInputAsReport(const std::string& name) {
  const std::optional<FileIdentity> identity = os_.fileIdentity(name);
  if (!identity) return;
  for (std::size_t i = 0; i < inputCount_; ++i) {
    if (inputs_[i].identity == *identity) {
      raiseFailure(FailureKind::FileAlreadyExists, {Statement::Open, name},
                   Message::ReportWouldReplaceInput, inputs_[i].name.view());
    }
  }
}

std::string ConnectionTable::nameForBlank(int unit) {
  const std::vector<std::string> arguments = os_.arguments();
  if (argumentsUsed_ < arguments.size()) {
    std::string name = fileNameFrom(arguments[argumentsUsed_++]);
    if (!name.empty()) return name;
  }
  const std::string prompt =
      "File name missing or blank - please enter file name\r\nUNIT " + std::to_string(unit) + "? ";
  for (;;) {
    (void)writeAll(os_, os_.standardHandle(StandardStream::Output), prompt);
    std::string name = withoutBlanks(readAnswer());
    if (!name.empty()) return name;
  }
}

std::string ConnectionTable::readAnswer() {
  const FileHandle input = os_.standardHandle(StandardStream::Input);
  std::string line;
  if (os_.isConsole(input)) {
    // A console hands over one typed line, with its line end, per request.
    char room[260];
    const Transfer read = os_.readFile(input, room);
    if (read.error != OsError::None || read.count == 0)
      raiseFailure(FailureKind::EndOfFile, kOpenFromInput, Message::NoFileNameTyped);
    line.assign(room, read.count);
    if (line.ends_with('\n')) line.pop_back();
    if (line.ends_with('\r')) line.pop_back();
    return line;
  }
  // A file or a pipe is taken a byte at a time, so that nothing after this
  // answer's line is consumed: a later prompt reads the next line.
  for (;;) {
    const std::optional<char> byte = nextInputByte(input);
    if (!byte) {
      if (withoutBlanks(line).empty()) {
        raiseFailure(FailureKind::EndOfFile, kOpenFromInput, Message::NoFileNameTyped);
      }
      return line;
    }
    if (*byte == '\n') return line;
    if (*byte == '\r') {
      // The line feed of a CR LF pair belongs to this line; any other byte to the next.
      const std::optional<char> next = nextInputByte(input);
      if (next && *next != '\n') pendingInput_ = next;
      return line;
    }
    if (line.size() < 260) line += *byte;
  }
}

std::optional<char> ConnectionTable::nextInputByte(FileHandle input) {
  if (pendingInput_) return std::exchange(pendingInput_, std::nullopt);
  char byte;
  const Transfer read = os_.readFile(input, std::span<char>(&byte, 1));
  if (read.error != OsError::None || read.count == 0) return std::nullopt;
  return byte;
}

void ConnectionTable::connect(int unit, const std::string& name, ConnectionKind kind,
                              ConnectionHandles handles, bool created) {
  std::unique_ptr<Connection> connection;
  try {
    connection = std::make_unique<Connection>(os_, unit, name, kind, handles, created);
  } catch (const std::bad_alloc&) {
    if (handles.owned) os_.closeFile(handles.input);
    raiseFailure(FailureKind::NoMemory);
  }
  for (std::unique_ptr<Connection>& slot : slots_) {
    if (!slot) {
      slot = std::move(connection);
      return;
    }
  }
  if (handles.owned) os_.closeFile(handles.input);
  raiseFailure(FailureKind::TooManyOpenFiles, {Statement::Open, name});
}

void ConnectionTable::closeUnit(int unit) {
  std::unique_ptr<Connection>* slot = slotOf(unit);
  if (!slot) return;
  // A refused write-out leaves the unit connected: the closing step closes it.
  const OsError closed = (*slot)->close();
  const std::unique_ptr<Connection> connection = std::move(*slot);  // the slot is free again
  if (closed != OsError::None) {
    raiseSystemFailure(writeFailureFor(closed), connection->statement(Statement::Close), closed);
  }
}

void ConnectionTable::closeAllUnits() {
  for (std::unique_ptr<Connection>& slot : slots_) {
    if (slot) closeUnit(slot->unit());
  }
}

Connection& ConnectionTable::connectionOf(int unit) {
  std::unique_ptr<Connection>* slot = slotOf(unit);
  if (!slot) std::abort();  // the program reads and writes only units it has connected
  return **slot;
}

std::unique_ptr<Connection>* ConnectionTable::slotOf(int unit) {
  for (std::unique_ptr<Connection>& slot : slots_) {
    if (slot && slot->unit() == unit) return &slot;
  }
  return nullptr;
}

Connection::Connection(Platform& os, int unit, std::string fileName, ConnectionKind kind,
                       ConnectionHandles handles, bool created)
    : os_(os),
      unit_(unit),
      fileName_(std::move(fileName)),
      kind_(kind),
      handles_(handles),
      buffer_(kind == ConnectionKind::Device ? kDeviceBuffer : kDiskBuffer),
      writing_(created) {}

void Connection::beginRead() {
  if (!writing_) return;
  writeOut(Statement::Read);
  writing_ = false;
  position_ = 0;
  count_ = 0;
  fileBytes_ = 0;
}

Refill Connection::refill() {
  // The lines of the bytes about to be replaced are counted first.
  (void)lineAt(count_);
  if (count_ > 0) lastChunkEndedLine_ = buffer_[count_ - 1] == '\n';
  const Transfer read = os_.readFile(handles_.input, buffer_);
  if (read.error != OsError::None) return Refill::Failed;
  bufferStart_ += fileBytes_;
  linesCountedTo_ = 0;
  position_ = 0;
  count_ = fileBytes_ = read.count;
  if (count_ > 0) return Refill::Bytes;
  if (!lastChunkEndedLine_) {
    buffer_[0] = '\n';
    count_ = 1;
    return Refill::Bytes;
  }
  atEnd_ = true;
  return Refill::End;
}

std::uint64_t Connection::lineAt(std::size_t at) {
  // Counted in 32 bits, so that the compiler tests many bytes at a time;
  // std::count's 64-bit count made this a quarter of the cost of reading a
  // long comment line.
  std::uint32_t lineFeeds = 0;
  for (std::size_t i = linesCountedTo_; i < at; ++i) lineFeeds += buffer_[i] == '\n';
  linesBefore_ += lineFeeds;
  linesCountedTo_ = at;
  return linesBefore_ + 1;
}

void Connection::beginWrite() {
  if (writing_) return;
  // An added line feed is no byte of the file.
  const std::uint64_t position = bufferStart_ + std::min(position_, fileBytes_);
  if (kind_ == ConnectionKind::DiskFile) {
    const OsError cut = os_.cutFile(handles_.output, position);
    if (cut != OsError::None) {
      raiseSystemFailure(writeFailureFor(cut), statement(Statement::Write), cut);
    }
  }
  bufferStart_ = position;
  position_ = 0;
  count_ = 0;
  fileBytes_ = 0;
  writing_ = true;
}

void Connection::append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = std::min(buffer_.size() - count_, bytes.size());
    std::memcpy(buffer_.data() + count_, bytes.data(), taken);
    count_ += taken;
    bytes.remove_prefix(taken);
    if (count_ == buffer_.size()) writeOut(Statement::Write);
  }
}

void Connection::writeOut(Statement statement) {
  if (count_ == 0) return;
  const OsError error =
      writeAll(os_, handles_.output, std::span<const char>(buffer_.data(), count_));
  bufferStart_ += count_;
  // Bytes that could not be written are reported once, not offered again by
  // the closing step, which would report the same fault a second time.
  count_ = 0;
  if (error != OsError::None) {
    raiseSystemFailure(writeFailureFor(error), this->statement(statement), error);
  }
}

OsError Connection::close() {
  const bool written = writing_;
  if (writing_) writeOut(Statement::Close);
  const OsError closed = handles_.owned ? os_.closeFile(handles_.input) : OsError::None;
  return written ? closed : OsError::None;
}

}  // namespace trovel
