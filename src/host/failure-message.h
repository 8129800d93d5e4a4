#pragma once
// The message line of a failure report: what went wrong, said so that the
// person who typed the files can mend them. Each failure kind has a message
// of its own (failure.cpp); the texts here are for particular situations.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/bounded-text.h"

namespace trovel {

// Messages for particular situations, in place of a failure kind's own message.
enum class Message {
  NoFileNameTyped,          // standard input ended before a file name was typed
  NotANumberWithFix,        // a number followed by letters or signs, such as 41.5° or 80m
  DecimalComma,             // 9,79: the decimal mark is a point
  IndexFileEmpty,           // the index file holds no value
  CaseFileEmpty,            // the case file holds no value
  CaseFileEndsEarly,        // the case file ends before its tenth value
  ReportWouldReplaceInput,  // the report names the index file or the case file
};

// The text of a situation's message. "{value}" in a message text stands for
// the value met (quoted, cut to a readable length), "{fix}" for the value as
// it should be written.
std::string_view messageText(Message message);

// Where a read failed, as the person who typed the file sees it.
struct ReadPlace {
  std::uint64_t line = 1;     // counted from 1, as an editor counts
  std::string_view quantity;  // the value's name in the report, such as "alfa"
  std::string_view value;     // the value's text as read
  std::string_view fix;       // the value as it should have been written, where known
};

inline constexpr std::size_t kMessageCapacity = 512;
using MessageText = BoundedText<kMessageCapacity>;

// The message text `message` with its {value} and {fix} filled in.
void composeMessage(std::string_view message, std::string_view value, std::string_view fix,
                    MessageText& text);
// "line N (quantity): " and then the message text `message` for `place`.
void composeReadMessage(std::string_view message, const ReadPlace& place, MessageText& text);

}  // namespace trovel
