#include "host/program-start.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trovel {
namespace {

using Words = std::vector<std::string>;

// Joined again with one blank, the words give back the line from its first
// word on: blanks inside are never lost, only the ones in front.
TEST(CommandLineWords, CutAtEachBlankSoThatJoinedTheyGiveTheLineBack) {
  const struct {
    std::string_view line;
    Words words;
  } cases[] = {
      {"stub.exe /c notepad caso.txt", {"stub.exe", "/c", "notepad", "caso.txt"}},
      {"stub.exe /c notepad   two  words.txt",
       {"stub.exe", "/c", "notepad", "", "", "two", "", "words.txt"}},
      {"  stub.exe /c notepad ", {"stub.exe", "/c", "notepad", ""}},
      {"stub.exe /c ", {"stub.exe", "/c", ""}},
      // Only the blank cuts: a tab is part of its word.
      {"ed\t-w /c notepad a.txt\t", {"ed\t-w", "/c", "notepad", "a.txt\t"}},
      {"stub.exe", {"stub.exe"}},
      {"   ", {}},
      {"", {}},
  };
  for (const auto& [line, words] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(wordsOfCommandLine(line), words);
  }
}

// Each row: the program's name, PATH (nothing: not set), whether it may
// exist, and the files asked about, in order, among which bin/ed, ./here and
// /usr/bin/vi exist.
TEST(ProgramLookUp, ABareNameIsLookedForInEachFolderOfPathInTurnAPathAsItStands) {
  const std::set<std::string> existing = {"bin/ed", "./here", "/usr/bin/vi"};
  const struct {
    std::string name;
    std::optional<std::string> path;
    bool mayExist;
    Words asked;
  } cases[] = {
      {"ed", "/no:bin:/later", true, {"/no/ed", "bin/ed"}},
      {"ed", "/no:/other", false, {"/no/ed", "/other/ed"}},
      // An empty entry, wherever it stands, is the current folder.
      {"here", "/no::bin", true, {"/no/here", "./here"}},
      {"here", "bin:", true, {"bin/here", "./here"}},
      {"here", "", true, {"./here"}},
      {"vi", std::nullopt, true, {"/bin/vi", "/usr/bin/vi"}},
      {"ed", std::nullopt, false, {"/bin/ed", "/usr/bin/ed"}},
      // A name with a slash is not looked for on PATH.
      {"bin/ed", "/no", true, {"bin/ed"}},
      {"./ed", "bin", false, {"./ed"}},
  };
  for (const auto& [name, path, mayExist, asked] : cases) {
    SCOPED_TRACE(name + " on " + path.value_or("no PATH"));
    Words seen;
    const auto missing = [&](const std::string& file) {
      seen.push_back(file);
      return !existing.contains(file);
    };
    EXPECT_EQ(programMayExist(name, path, missing), mayExist);
    EXPECT_EQ(seen, asked);
  }
}

}  // namespace
}  // namespace trovel
