// Prints the analysis of a case file as the browser build's analyze() gives
// it, natively, for the parity tests: analyze-case <file> <name> [elevation
// azimuth time distance g] (the default precisions when the five are left out).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/memory-entry.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 8) {
    std::fprintf(stderr, "usage: analyze-case <file> <name> [elevation azimuth time distance g]\n");
    return 1;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  trovel::analysis::Precisions precisions;
  if (argc == 8) {
    precisions = {std::strtod(argv[3], nullptr), std::strtod(argv[4], nullptr),
                  std::strtod(argv[5], nullptr), std::strtod(argv[6], nullptr),
                  std::strtod(argv[7], nullptr)};
  }
  const std::string json = trovel::analyzeCaseFile(bytes, argv[2], precisions);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}
