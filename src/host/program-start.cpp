#include "host/program-start.h"

namespace trovel {
namespace {

constexpr std::string_view kSearchPathWhenUnset = "/bin:/usr/bin";

}  // namespace

std::vector<std::string> wordsOfCommandLine(std::string_view line) {
  std::vector<std::string> words;
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return words;
  line.remove_prefix(start);
  std::size_t end = line.find(' ');
  words.emplace_back(line.substr(0, end));
  while (end != std::string_view::npos) {
    line.remove_prefix(end + 1);
    end = line.find(' ');
    words.emplace_back(line.substr(0, end));
  }
  return words;
}

bool programMayExist(const std::string& name, std::optional<std::string_view> searchPath,
                     const std::function<bool(const std::string&)>& missing) {
  if (name.find('/') != std::string::npos) return !missing(name);
  std::string_view folders = searchPath.value_or(kSearchPathWhenUnset);
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    if (!missing((folder.empty() ? std::string(".") : std::string(folder)) + "/" + name)) {
      return true;
    }
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace trovel
