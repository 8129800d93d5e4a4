#pragma once
// Pieces of JSON text for the page: ASCII only, numbers with 17 significant
// digits (they read back as the same doubles), null for a missing value.

#include <optional>
#include <string>
#include <string_view>

namespace trovel::json {

// `value` as a number, or null when there is none or it is not finite.
void appendNumber(std::string& out, std::optional<double> value);

// `text` as a string: quotes, backslashes, line ends and control characters
// escaped, and bytes above 127 (code page 1252 in file names) as the Latin-1
// characters of the same codes.
void appendString(std::string& out, std::string_view text);

// `text` as a string, or null when it is empty.
void appendOptionalString(std::string& out, std::string_view text);

// "name": before a member's value.
void appendKey(std::string& out, std::string_view name);

}  // namespace trovel::json
