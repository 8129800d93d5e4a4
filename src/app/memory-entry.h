#pragma once
// The program's entries on a folder in memory, for the browser build: the
// whole run as the native program makes it, and the reading of one case file
// as the run reads it, alone or for the analysis of its uncertainties. All run
// on the memory platform; nothing touches a disk or starts a process.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/uncertainty.h"
#include "host/platform-memory.h"
#include "run/records.h"

namespace trovel {

struct FolderRun {
  int status = 0;
  std::vector<MemoryFile> files;  // every file the run named that exists, in name order
  std::string standardOutput;
  std::string standardError;
  // The commands the run handed to the interpreter, without the interpreter
  // and its "/c": "Notepad Trovel_1p1_dados.txt", "notepad caso1.txt", ...
  std::vector<std::string> commands;
};

// Runs the program on `host`'s folder and standard input with `arguments`
// (the command line after the program's name), to its end.
FolderRun runOnFolder(MemoryHost& host, std::vector<std::string> arguments);

struct CaseRead {
  std::optional<CaseData> data;  // the values as the run reads them; beta is not derived
  std::string failure;           // the failure report, when the file could not be read
};

// Reads `bytes` as the case file called `name` (at most 50 characters), with
// the program's own reader.
CaseRead readCase(std::string_view bytes, std::string_view name);

// The analysis of the case file `bytes` called `name` as JSON, or, when the
// file cannot be read, the JSON of its failure report.
std::string analyzeCaseFile(std::string_view bytes, std::string_view name,
                            const analysis::Precisions& precisions);

}  // namespace trovel
