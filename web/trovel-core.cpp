// The WebAssembly module's door to JavaScript: the run on a folder with its
// result, the reading and the analysis of a case file, and the facts the page
// shows beside them. Bytes cross in both directions as length-prefixed blocks
// in the module's memory. A folder comes whole in the request, or, for the
// Node command, is reached with its standard input and its environment
// through `Module.trovelHost`, which the wrapper (trovel.mjs) sets before the
// call; the Node command looks the programs of the run's commands up there too.

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/memory-entry.h"
#include "app/page-json.h"
#include "host/platform-memory.h"

namespace {

using namespace trovel;

// The bodies of EM_JS are JavaScript, which the formatter would break.
// clang-format off
// Asks the host's lookUp(nameBytes) for { kind: 0 missing | 1 file | 2 folder, bytes };
// a file's bytes are handed over in a block the caller frees.
EM_JS(int, hostLookUp, (const char* name, int length, char** bytes, int* size), {
  const entry = Module.trovelHost.lookUp(HEAPU8.slice(name, name + length));
  if (entry.kind != 1) return entry.kind;
  const pointer = _malloc(Math.max(entry.bytes.length, 1));
  HEAPU8.set(entry.bytes, pointer);
  HEAPU32[bytes >> 2] = pointer;
  HEAP32[size >> 2] = entry.bytes.length;
  return 1;
});

// Asks the host's exists(nameBytes), which reads no file.
EM_JS(int, hostExists, (const char* name, int length), {
  return Module.trovelHost.exists(HEAPU8.slice(name, name + length)) ? 1 : 0;
});

// Asks the host's environmentVariable(nameBytes) for the value's bytes, or
// null when the variable is not set; the value is handed over in a block the
// caller frees.
EM_JS(int, hostEnvironmentVariable, (const char* name, int length, char** bytes, int* size), {
  const value = Module.trovelHost.environmentVariable(HEAPU8.slice(name, name + length));
  if (value === null) return 0;
  const pointer = _malloc(Math.max(value.length, 1));
  HEAPU8.set(value, pointer);
  HEAPU32[bytes >> 2] = pointer;
  HEAP32[size >> 2] = value.length;
  return 1;
});

EM_JS(int, hostReadInput, (char* buffer, int size), {
  return Module.trovelHost.readInput(HEAPU8.subarray(buffer, buffer + size));
});

EM_JS(int, hostInputIsConsole, (), {
  return Module.trovelHost.inputIsConsole() ? 1 : 0;
});
// clang-format on

class JavaScriptHost final : public MemoryHost {
 public:
  HostEntry lookUp(const std::string& name) override {
    char* bytes = nullptr;
    int size = 0;
    const int kind = hostLookUp(name.data(), static_cast<int>(name.size()), &bytes, &size);
    if (kind != 1) {
      return HostEntry{kind == 2 ? HostEntry::Kind::Folder : HostEntry::Kind::Missing, ""};
    }
    HostEntry entry{HostEntry::Kind::File, std::string(bytes, static_cast<std::size_t>(size))};
    std::free(bytes);
    return entry;
  }
  bool exists(const std::string& name) override {
    return hostExists(name.data(), static_cast<int>(name.size())) != 0;
  }
  std::optional<std::string> environmentVariable(const std::string& name) override {
    char* bytes = nullptr;
    int size = 0;
    if (hostEnvironmentVariable(name.data(), static_cast<int>(name.size()), &bytes, &size) == 0) {
      return std::nullopt;
    }
    std::string value(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return value;
  }
  std::size_t readInput(std::span<char> buffer) override {
    return static_cast<std::size_t>(hostReadInput(buffer.data(), static_cast<int>(buffer.size())));
  }
  bool inputIsConsole() override { return hostInputIsConsole() != 0; }
};

// Reads the blocks of a request: 32-bit lengths (little-endian, as the
// module's memory is) each followed by that many bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::uint32_t number() {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes_.data(), sizeof value);
    bytes_.remove_prefix(sizeof value);
    return value;
  }
  std::string block() {
    const std::uint32_t size = number();
    std::string text(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return text;
  }

 private:
  std::string_view bytes_;
};

class Writer {
 public:
  void number(std::uint32_t value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void block(std::string_view text) {
    number(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
  }
  // The whole answer as one block in memory the caller frees.
  char* release() const {
    char* answer = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + bytes_.size()));
    const auto size = static_cast<std::uint32_t>(bytes_.size());
    std::memcpy(answer, &size, sizeof size);
    std::memcpy(answer + sizeof size, bytes_.data(), bytes_.size());
    return answer;
  }
  // Bytes as they are, without a length before them.
  void bytes(std::string_view text) { bytes_.append(text); }

 private:
  std::string bytes_;
};

// The arguments of a request: their count, then each as a block.
std::vector<std::string> argumentsOf(Reader& reader) {
  std::vector<std::string> arguments(reader.number());
  for (std::string& argument : arguments) argument = reader.block();
  return arguments;
}

// The answer of a run: status, standard output, standard error, the file
// count and each file as name, written flag (0 or 1) and bytes, the command
// count and each command as its word count and its words, and the result as
// JSON.
char* answerOf(const FolderRun& run) {
  Writer answer;
  answer.number(static_cast<std::uint32_t>(run.status));
  answer.block(run.standardOutput);
  answer.block(run.standardError);
  answer.number(static_cast<std::uint32_t>(run.files.size()));
  for (const MemoryFile& file : run.files) {
    answer.block(file.name);
    answer.number(file.written ? 1 : 0);
    answer.block(file.bytes);
  }
  answer.number(static_cast<std::uint32_t>(run.commands.size()));
  for (const std::vector<std::string>& words : run.commands) {
    answer.number(static_cast<std::uint32_t>(words.size()));
    for (const std::string& word : words) answer.block(word);
  }
  answer.block(run.result);
  return answer.release();
}

}  // namespace

extern "C" {

// The run on the folder of the JavaScript host (Module.trovelHost).
// Request: the arguments; what the user told of the flight, for the
// result's analysis, as the eight numbers of settingsOf. Answer: answerOf.
EMSCRIPTEN_KEEPALIVE char* trovel_run(const char* request, int size, double elevation,
                                      double azimuth, double time, double distance, double g,
                                      double recovery, double windSpeed, double eyeHeight) {
  const double settings[] = {elevation, azimuth, time, distance, g, recovery, windSpeed, eyeHeight};
  Reader reader(std::string_view(request, static_cast<std::size_t>(size)));
  JavaScriptHost host;
  return answerOf(runOnFolder(host, argumentsOf(reader), settingsOf(settings)));
}

// The run on a folder given whole (FixedHost). Request: the file count and
// each file as its name and its bytes, standard input, each as blocks, then
// the arguments; the settings as for trovel_run. Answer: answerOf.
EMSCRIPTEN_KEEPALIVE char* trovel_run_folder(const char* request, int size, double elevation,
                                             double azimuth, double time, double distance, double g,
                                             double recovery, double windSpeed, double eyeHeight) {
  const double settings[] = {elevation, azimuth, time, distance, g, recovery, windSpeed, eyeHeight};
  Reader reader(std::string_view(request, static_cast<std::size_t>(size)));
  std::map<std::string, std::string> files;
  for (std::uint32_t count = reader.number(); count > 0; --count) {
    std::string name = reader.block();
    files[std::move(name)] = reader.block();
  }
  std::string input = reader.block();
  FixedHost host(std::move(files), std::move(input));
  return answerOf(runOnFolder(host, argumentsOf(reader), settingsOf(settings)));
}

// Request: the case file's name, then its bytes, each as a block. Answer: the
// values as the program reads them, or the failure, as JSON.
EMSCRIPTEN_KEEPALIVE char* trovel_read_case(const char* request, int size) {
  Reader reader(std::string_view(request, static_cast<std::size_t>(size)));
  const std::string name = reader.block();
  const std::string bytes = reader.block();
  Writer answer;
  answer.bytes(readCaseJson(bytes, name));
  return answer.release();
}

// Whether the program a command's first word names may exist on the
// JavaScript host (Module.trovelHost), as the native program looks it up
// before it starts the command. Request: the name's bytes. Answer: true or
// false, as JSON.
EMSCRIPTEN_KEEPALIVE char* trovel_program_may_exist(const char* request, int size) {
  JavaScriptHost host;
  Writer answer;
  const std::string name(request, static_cast<std::size_t>(size));
  answer.bytes(programMayExistOn(host, name) ? "true" : "false");
  return answer.release();
}

// Answer: the facts as JSON; the request is empty.
EMSCRIPTEN_KEEPALIVE char* trovel_facts(const char*, int) {
  Writer answer;
  answer.bytes(factsJson());
  return answer.release();
}

// Request: the case file's name, then its bytes, each as a block; the
// settings as for trovel_run. Answer: the analysis as JSON, or the failure
// report's.
EMSCRIPTEN_KEEPALIVE char* trovel_analyze(const char* request, int size, double elevation,
                                          double azimuth, double time, double distance, double g,
                                          double recovery, double windSpeed, double eyeHeight) {
  const double settings[] = {elevation, azimuth, time, distance, g, recovery, windSpeed, eyeHeight};
  Reader reader(std::string_view(request, static_cast<std::size_t>(size)));
  const std::string name = reader.block();
  const std::string bytes = reader.block();
  Writer answer;
  answer.bytes(analyzeCaseFile(bytes, name, settingsOf(settings)));
  return answer.release();
}

}  // extern "C"
