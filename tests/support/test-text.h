#pragma once
// Texts as the program stores and writes them, for the expected values of tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/records.h"

namespace trovel::test {

// `text` cut or filled with blanks to `length` bytes, as a read stores a text value.
inline std::string blankPadded(std::string_view text, std::size_t length = 50) {
  std::string padded(text.substr(0, length));
  padded.resize(length, ' ');
  return padded;
}

// The same as a fixed text of N bytes.
template <std::size_t N>
FixedText<N> blankPadded(std::string_view text) {
  const std::string padded = blankPadded(text, N);
  FixedText<N> fixed;
  std::copy_n(padded.begin(), N, fixed.bytes.begin());
  return fixed;
}

// The lines of `bytes`, without their CR LF; bytes after the last CR LF are a test failure.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return lines;
}

}  // namespace trovel::test
