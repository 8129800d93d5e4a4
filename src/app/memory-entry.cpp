#include "app/memory-entry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/analysis-json.h"
#include "app/page-json.h"
#include "app/program.h"
#include "app/run-end.h"
#include "host/connection.h"
#include "host/program-start.h"
#include "input/case-files.h"

namespace trovel {

FolderRun runOnFolder(MemoryHost& host, std::vector<std::string> arguments,
                      const analysis::FlightSettings& settings) {
  MemoryPlatform os(host, std::move(arguments));
  FolderRun run;
  const ProgramRun program = runProgram(os);
  run.status = program.end.status;
  run.result = runResultJson(program, settings);
  run.files = os.files();
  run.standardOutput = os.standardOutput();
  run.standardError = os.standardError();
  run.commands = os.startedCommands();
  return run;
}

bool programMayExistOn(MemoryHost& host, const std::string& name) {
  const std::optional<std::string> searchPath = host.environmentVariable("PATH");
  return programMayExist(name, searchPath,
                         [&](const std::string& file) { return !host.exists(file); });
}

CaseRead readCase(std::string_view bytes, std::string_view name) {
  FixedText<50> caseFileName;
  caseFileName.bytes.fill(' ');
  const std::string_view kept = name.substr(0, caseFileName.size());
  std::copy(kept.begin(), kept.end(), caseFileName.bytes.begin());
  FixedHost host(std::map<std::string, std::string>{{std::string(kept), std::string(bytes)}});
  MemoryPlatform os(host, {});

  ConnectionTable connections(os);
  CaseData data;
  const RunEnd end =
      runToEnd(os, connections, [&] { CaseFiles(connections).loadCase(caseFileName, data); });
  if (end.status != 0) return CaseRead{std::nullopt, end.failure, os.standardError()};
  return CaseRead{data, std::nullopt, ""};
}

std::string readCaseJson(std::string_view bytes, std::string_view name) {
  const CaseRead read = readCase(bytes, name);
  return caseReadJson(read.data, read.failure);
}

analysis::FlightSettings settingsOf(std::span<const double, kSettingNumbers> numbers) {
  const auto given = [](double value) { return std::isfinite(value) && value >= 0.0; };
  analysis::FlightSettings settings;
  settings.precisions = {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
  const double device = numbers[5];
  if (device >= 1.0 && device <= static_cast<double>(analysis::kRecoveryDeviceNames.size()) &&
      device == std::floor(device)) {
    settings.recovery = static_cast<analysis::RecoveryDevice>(static_cast<std::size_t>(device) - 1);
  }
  if (given(numbers[6])) settings.windSpeed = numbers[6];
  if (given(numbers[7])) settings.eyeHeight = numbers[7];
  return settings;
}

std::string analyzeCaseFile(std::string_view bytes, std::string_view name,
                            const analysis::FlightSettings& settings) {
  const CaseRead read = readCase(bytes, name);
  if (!read.data) return analysis::unreadableCaseJson(read.report);
  return analysis::analysisJson(*read.data, settings);
}

}  // namespace trovel
