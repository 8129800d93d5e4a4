// Prints the analysis of a case file as the browser build's analyze() gives
// it, natively, for the parity tests: analyze-case <file> <name> [elevation
// azimuth time distance g recovery windSpeed eyeHeight] (the eight numbers of
// settingsOf in app/memory-entry.h; the default settings when they are left
// out).

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/memory-entry.h"

int main(int argc, char** argv) {
  constexpr int kWithSettings = 3 + static_cast<int>(trovel::kSettingNumbers);
  if (argc != 3 && argc != kWithSettings) {
    std::fprintf(stderr,
                 "usage: analyze-case <file> <name> [elevation azimuth time distance g recovery "
                 "windSpeed eyeHeight]\n");
    return 1;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  trovel::analysis::FlightSettings settings;
  if (argc == kWithSettings) {
    std::array<double, trovel::kSettingNumbers> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = std::strtod(argv[3 + i], nullptr);
    settings = trovel::settingsOf(numbers);
  }
  const std::string json = trovel::analyzeCaseFile(bytes, argv[2], settings);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}
