#pragma once
// A command line started as a program of its own, with no interpreter to read
// it: the words the line is cut into, and whether the program its first word
// names may exist at all. The POSIX backend starts commands this way; the
// memory backend records the words instead, and the Node command looks each
// program up through its host before it starts the words.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovel {

// The words of `line` as the Windows loader reads it: the first word names
// the program and the rest of the line is left to it as it stands. Here that
// rest is cut at each blank, so that joined again with one blank the words
// give it back exactly (two blanks in a row leave an empty word, a blank at
// the end an empty last word): an editor script then sees a file name with
// its blanks unchanged. Blanks before the first word are skipped; an
// all-blank line has no words.
std::vector<std::string> wordsOfCommandLine(std::string_view line);

// True unless the program that `name` names is certainly missing: a name
// with a slash is a path, a bare name is looked for in each folder of
// `searchPath` (the value of PATH; "/bin:/usr/bin" when it is not set), an
// empty entry being the current folder. `missing(file)` tells whether
// nothing of that name certainly exists. A start that searches PATH in the
// new process cannot tell a missing program apart; this tells it first.
bool programMayExist(const std::string& name, std::optional<std::string_view> searchPath,
                     const std::function<bool(const std::string&)>& missing);

}  // namespace trovel
