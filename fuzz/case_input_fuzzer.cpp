// Arbitrary bytes as a case file, read as the run reads it. Every input must
// end in values, null values or one of the reader's failure reports with
// status 1; nothing else may escape. The same bytes are read twice: by
// loadCase into a CaseData whose padding and untouched beta carry canaries,
// and by the same ten reads into destinations of their own on the heap, where
// AddressSanitizer catches a write one byte beyond a text. The second pass
// hands the file out in small chunks, so both must agree whatever the
// system's read sizes.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/run-end.h"
#include "fuzz-check.h"
#include "host/connection.h"
#include "host/failure.h"
#include "host/platform-memory.h"
#include "input/case-files.h"
#include "input/value-reader.h"
#include "run/records.h"

namespace {

using namespace trovel;

constexpr std::string_view kCaseFile = "caso.txt";
constexpr int kUnit = 8;
constexpr unsigned char kCanary = 0xA5;

// The failures a read can raise on a file that opened well.
constexpr std::array kReadFailures = {
    FailureKind::EndOfFile,       FailureKind::ReadFailure,      FailureKind::ReadAfterEndOfFile,
    FailureKind::InvalidNumber,   FailureKind::NumberOverflow,   FailureKind::ValueFormMismatch,
    FailureKind::ZeroRepeatCount, FailureKind::RepeatCountTwice, FailureKind::InvalidInteger,
    FailureKind::IntegerOverflow, FailureKind::RadixMarkTwice,   FailureKind::InvalidRadix,
};

// One report of a read failure: its number, READ of the case file, and a
// message on one line that names the line of the file.
bool isReadFailureReport(const std::string& report) {
  for (const FailureKind kind : kReadFailures) {
    const std::string start = "\r\nrun-time error F" + std::to_string(describe(kind).number) +
                              ": READ(" + std::string(kCaseFile) + ")\r\n- line ";
    if (report.starts_with(start) && report.ends_with("\r\n") &&
        report.find("\r\n", start.size()) == report.size() - 2) {
      return true;
    }
  }
  return false;
}

FixedText<50> caseFileName() {
  FixedText<50> name;
  name.bytes.fill(' ');
  std::memcpy(name.bytes.data(), kCaseFile.data(), kCaseFile.size());
  return name;
}

// The fields of a case as bytes: two texts and eight reals, compared bit for bit.
struct Fields {
  std::array<char, 50> caso;
  std::array<std::uint64_t, 8> reals;
  std::array<char, 90> titulo;
  friend bool operator==(const Fields&, const Fields&) = default;
};

struct Outcome {
  std::optional<int> status;  // none when the reads returned
  std::string standardError;
  Fields fields;
};

// Checks what must hold for every input, whichever way it was read.
void checkOutcome(const Outcome& outcome, const MemoryPlatform& os) {
  FUZZ_CHECK(os.openHandles() == 0, "the case file was left open");
  for (const MemoryFile& file : os.files()) {
    FUZZ_CHECK(!file.written, "reading wrote to %s", file.name.c_str());
  }
  FUZZ_CHECK(os.standardOutput().empty(), "standard output: %s", os.standardOutput().c_str());
  if (outcome.status) {
    FUZZ_CHECK(*outcome.status == 1, "exit status %d", *outcome.status);
    FUZZ_CHECK(isReadFailureReport(outcome.standardError), "report: %s",
               outcome.standardError.c_str());
  } else {
    FUZZ_CHECK(outcome.standardError.empty(), "report after a complete read: %s",
               outcome.standardError.c_str());
  }
}

// Runs the reads to the end of a run: none when they completed, else the status.
std::optional<int> exitStatusOf(MemoryPlatform& os, ConnectionTable& connections,
                                const std::function<void()>& reads) {
  const RunEnd end = runToEnd(os, connections, reads);
  if (end.status == 0) return std::nullopt;
  return end.status;
}

// The padding of CaseData after each text, where a text written too far would land first.
template <std::size_t Begin, std::size_t End>
bool canaryIntact(const CaseData& data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&data);
  for (std::size_t i = Begin; i < End; ++i) {
    if (bytes[i] != kCanary) return false;
  }
  return true;
}

template <std::size_t Begin, std::size_t End>
void setCanary(CaseData& data) {
  std::memset(reinterpret_cast<unsigned char*>(&data) + Begin, kCanary, End - Begin);
}

constexpr std::size_t kCasoEnd = offsetof(CaseData, caso) + 50;
constexpr std::size_t kTituloEnd = offsetof(CaseData, titulo) + 90;
constexpr std::uint64_t kBetaCanary = 0x7FF4A5A5A5A5A5A5;  // a NaN no read can produce

// A folder of the one case file, handed out in reads of at most `chunk` bytes.
struct CaseFolder {
  CaseFolder(std::string_view file, std::size_t chunk)
      : host(std::map<std::string, std::string>{{std::string(kCaseFile), std::string(file)}}),
        os(host, {}, chunk) {}
  FixedHost host;
  MemoryPlatform os;
};

Outcome readByLoadCase(std::string_view file) {
  CaseFolder folder(file, 1024);
  MemoryPlatform& os = folder.os;
  CaseData data;
  setCanary<kCasoEnd, offsetof(CaseData, g)>(data);
  setCanary<kTituloEnd, offsetof(CaseData, beta)>(data);
  data.beta = std::bit_cast<double>(kBetaCanary);

  Outcome outcome;
  {
    ConnectionTable connections(os);
    outcome.status = exitStatusOf(os, connections,
                                  [&] { CaseFiles(connections).loadCase(caseFileName(), data); });
    outcome.standardError = os.standardError();
  }
  FUZZ_CHECK((canaryIntact<kCasoEnd, offsetof(CaseData, g)>(data)), "caso written beyond 50");
  FUZZ_CHECK((canaryIntact<kTituloEnd, offsetof(CaseData, beta)>(data)),
             "titulo written beyond 90");
  FUZZ_CHECK(std::bit_cast<std::uint64_t>(data.beta) == kBetaCanary, "beta written");
  checkOutcome(outcome, os);

  outcome.fields.caso = data.caso.bytes;
  outcome.fields.titulo = data.titulo.bytes;
  const double CaseData::*reals[] = {&CaseData::g,    &CaseData::tH,    &CaseData::tI,
                                     &CaseData::LO,   &CaseData::alfa,  &CaseData::LI,
                                     &CaseData::gama, &CaseData::lambda};
  for (std::size_t i = 0; i < 8; ++i)
    outcome.fields.reals[i] = std::bit_cast<std::uint64_t>(data.*reals[i]);
  return outcome;
}

// The reals of a case as failure messages name them, in the order of their lines.
constexpr std::array<std::string_view, 8> kRealNames = {"g",    "tH", "tI",   "LO",
                                                        "alfa", "LI", "gama", "lambda"};

// The case read value by value, as the case files read it, into destinations
// of exactly their own size.
Outcome readIntoHeapDestinations(std::string_view file, std::size_t chunk) {
  CaseFolder folder(file, chunk);
  MemoryPlatform& os = folder.os;
  // Each destination is an allocation of exactly its own size.
  const auto caso = std::make_unique<FixedText<50>>();
  const auto titulo = std::make_unique<FixedText<90>>();
  std::array<std::unique_ptr<double>, 8> reals;
  for (auto& real : reals) real = std::make_unique<double>(0.0);

  Outcome outcome;
  {
    ConnectionTable connections(os);
    outcome.status = exitStatusOf(os, connections, [&] {
      connections.openUnit(kUnit, caseFileName().view());
      readText(connections, kUnit, *caso, {"caso", Message::CaseFileEmpty});
      for (std::size_t i = 0; i < reals.size(); ++i) {
        readReal(connections, kUnit, *reals[i], {kRealNames[i], Message::CaseFileEndsEarly});
      }
      readText(connections, kUnit, *titulo, {"titulo", Message::CaseFileEndsEarly});
      connections.closeUnit(kUnit);
    });
    outcome.standardError = os.standardError();
  }
  checkOutcome(outcome, os);

  outcome.fields.caso = caso->bytes;
  outcome.fields.titulo = titulo->bytes;
  for (std::size_t i = 0; i < 8; ++i)
    outcome.fields.reals[i] = std::bit_cast<std::uint64_t>(*reals[i]);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const Outcome whole = readByLoadCase(file);
  // A chunk size of 1 to 13 bytes, chosen by the input so that a crash reproduces.
  const std::size_t chunk = 1 + size % 13;
  const Outcome chunked = readIntoHeapDestinations(file, chunk);
  FUZZ_CHECK(whole.status == chunked.status, "status differs with chunks of %zu bytes", chunk);
  FUZZ_CHECK(whole.standardError == chunked.standardError,
             "report differs with chunks of %zu bytes", chunk);
  FUZZ_CHECK(whole.fields == chunked.fields, "values differ with chunks of %zu bytes", chunk);
  return 0;
}
