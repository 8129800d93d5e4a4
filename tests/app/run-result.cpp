// Prints the result of a run as the browser build's run() gives it,
// natively, for the parity tests: run-result <folder> <elevation> <azimuth>
// <time> <distance> <g> <recovery> <windSpeed> <eyeHeight> [arguments...]
// (the eight numbers of settingsOf in app/memory-entry.h). The run is made on the memory
// platform over the files of <folder> (names relative to it, with "/"), with
// this process's standard input; nothing on the disk changes.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/memory-entry.h"

namespace {

std::string contentOf(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(folder).generic_string()] = contentOf(file);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kFirstArgument = 2 + static_cast<int>(trovel::kSettingNumbers);
  if (argc < kFirstArgument) {
    std::fprintf(stderr,
                 "usage: run-result <folder> <elevation> <azimuth> <time> <distance> <g> "
                 "<recovery> <windSpeed> <eyeHeight> [arguments...]\n");
    return 2;
  }
  std::array<double, trovel::kSettingNumbers> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::strtod(argv[2 + i], nullptr);
  trovel::FixedHost host(filesOf(argv[1]), contentOf(std::cin));
  const trovel::FolderRun run =
      trovel::runOnFolder(host, std::vector<std::string>(argv + kFirstArgument, argv + argc),
                          trovel::settingsOf(numbers));
  std::fwrite(run.result.data(), 1, run.result.size(), stdout);
  return 0;
}
