#pragma once
// The free-form value reader, the program's only way of taking input. One
// read takes the next value from a connected unit and stores it into one
// destination: it stores the value, or finds a null value (a lone comma or
// slash, an empty quoted value, a repeat count without a value) and leaves
// the destination as it was, or raises a failure in the statement READ,
// which ends the run. A read consumes the records up to and including the
// one in which its value ends, so the next read starts on the following line.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "host/connection.h"
#include "host/failure-message.h"
#include "run/fixed-text.h"

namespace trovel {

// Unquoted values are collected in a work area of this many characters. A
// longer one keeps its first characters for a text; it is never converted
// from what the area holds: as a real it is InvalidNumber, as a repeat count
// IntegerOverflow unless a character in the area is already wrong.
inline constexpr std::size_t kWorkAreaSize = 260;

// The value a read expects, as its failure messages name it: the quantity's
// name in the report ("g", "alfa") and what to say when the file ends before it.
struct ExpectedValue {
  std::string_view quantity;
  std::optional<Message> atEnd;  // none: EndOfFile's own message
};

// One read into a text of at most kWorkAreaSize characters: the value's first
// characters, then blanks to the end.
void readText(ConnectionTable& connections, int unit, std::span<char> destination,
              const ExpectedValue& expected = {});

template <std::size_t N>
void readText(ConnectionTable& connections, int unit, FixedText<N>& destination,
              const ExpectedValue& expected = {}) {
  static_assert(N <= kWorkAreaSize, "a text destination must fit the work area");
  readText(connections, unit, std::span<char>(destination.bytes), expected);
}

// One read into a real: the nearest double to the number written. A comma
// that ends the value and is followed by a digit is a decimal comma, which
// the input files do not use: InvalidNumber, since reading 9,79 as 9 would
// give a plausible wrong result.
void readReal(ConnectionTable& connections, int unit, double& destination,
              const ExpectedValue& expected = {});

}  // namespace trovel
