#pragma once
// The program's entries on a folder in memory, for the browser build: the
// whole run as the native program makes it, with its result for the page,
// and the reading of one case file as the run reads it, alone or for the
// analysis of its uncertainties. All run on the memory platform; nothing
// touches a disk or starts a process. For the Node command, which starts the
// run's commands itself, the look-up of a command's program on its host.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/flight-settings.h"
#include "host/failure.h"
#include "host/platform-memory.h"
#include "run/records.h"

namespace trovel {

struct FolderRun {
  int status = 0;
  std::vector<MemoryFile> files;  // every file the run named that exists, in name order
  std::string standardOutput;
  std::string standardError;
  // The commands the run would start, each as the words the POSIX backend
  // would start: the interpreter (COMSPEC or "cmd.exe"), "/c", then the
  // command's words: {"cmd.exe", "/c", "Notepad", "Trovel_1p1_dados.txt"}, ...
  std::vector<std::vector<std::string>> commands;
  std::string result;  // the run's result for the page as JSON (runResultJson)
};

// Runs the program on `host`'s folder and standard input with `arguments`
// (the command line after the program's name), to its end; its result
// carries the analysis for what the user told of the flight in `settings`.
FolderRun runOnFolder(MemoryHost& host, std::vector<std::string> arguments,
                      const analysis::FlightSettings& settings = {});

// True unless the program that the first word of a command names is
// certainly missing from `host`'s folders, looked up as the POSIX backend
// looks it up before it starts a command (PATH from the host's environment).
bool programMayExistOn(MemoryHost& host, const std::string& name);

struct CaseRead {
  std::optional<CaseData> data;    // the values as the run reads them; beta is not derived
  std::optional<Failure> failure;  // why the file could not be read
  std::string report;              // that failure's report
};

// Reads `bytes` as the case file called `name` (at most 50 characters), with
// the program's own reader.
CaseRead readCase(std::string_view bytes, std::string_view name);

// readCase's result as JSON (caseReadJson).
std::string readCaseJson(std::string_view bytes, std::string_view name);

// The settings as the page's wrapper passes them, eight numbers: the five
// precisions (elevation, azimuth, time, distance, g), the recovery device's
// number (1 for the first of analysis::kRecoveryDeviceNames; any other for
// none given), the wind's speed in m/s and the eye height in m (each not
// finite or below 0 for none given; the eye height then takes its default).
inline constexpr std::size_t kSettingNumbers = 8;
analysis::FlightSettings settingsOf(std::span<const double, kSettingNumbers> numbers);

// The analysis of the case file `bytes` called `name` as JSON, or, when the
// file cannot be read, the JSON of its failure report.
std::string analyzeCaseFile(std::string_view bytes, std::string_view name,
                            const analysis::FlightSettings& settings);

}  // namespace trovel
