// Times the run on a folder in memory natively, as the browser's figures time
// it: the bundled example's two files (paths given as arguments), 5 runs that
// warm up, then `count` runs each timed alone. Prints the median, the
// shortest and the longest in milliseconds, one per line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/memory-entry.h"

namespace {

std::string readWhole(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

double runOnceMilliseconds(const std::map<std::string, std::string>& files) {
  trovel::FixedHost host(files);
  const auto start = std::chrono::steady_clock::now();
  const trovel::FolderRun run = trovel::runOnFolder(host, {});
  const auto end = std::chrono::steady_clock::now();
  if (run.status != 0) std::exit(2);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: memory-run-timing <index file> <case file> <count>\n");
    return 1;
  }
  const std::map<std::string, std::string> files = {{"Trovel_1p1_dados.txt", readWhole(argv[1])},
                                                    {"caso1.txt", readWhole(argv[2])}};
  for (int i = 0; i < 5; ++i) runOnceMilliseconds(files);
  std::vector<double> times(static_cast<std::size_t>(std::atoi(argv[3])));
  for (double& time : times) time = runOnceMilliseconds(files);
  std::sort(times.begin(), times.end());
  std::printf("%.4f\n%.4f\n%.4f\n", times[times.size() / 2], times.front(), times.back());
  return 0;
}
