#pragma once
// A text held in a fixed array: composing one never asks for memory, so a
// failure report can still be written when memory has run out. What does not
// fit is cut off.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trovel {

template <std::size_t Capacity>
class BoundedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  BoundedText() = default;
  explicit BoundedText(std::string_view text) { append(text); }

  void clear() { length_ = 0; }
  // Appends as much of `text` as still fits.
  void append(std::string_view text) {
    const std::size_t kept = text.size() < Capacity - length_ ? text.size() : Capacity - length_;
    for (std::size_t i = 0; i < kept; ++i) bytes_[length_ + i] = text[i];
    length_ += kept;
  }
  void append(char byte) { append(std::string_view(&byte, 1)); }
  void appendNumber(std::uint64_t number) {
    char digits[20] = {};  // filled by to_chars; cleared to keep -O3 free of a false warning
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  std::string_view view() const { return std::string_view(bytes_.data(), length_); }

 private:
  std::array<char, Capacity> bytes_;
  std::size_t length_ = 0;
};

}  // namespace trovel
