#pragma once
// JSON text for the page, written value by value: ASCII only, numbers with
// 17 significant digits (they read back as the same doubles), null for a
// missing value. The commas between members and elements come by themselves.

#include <optional>
#include <string>
#include <string_view>

namespace trovel {

class JsonWriter {
 public:
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The name of the object member whose value is written next.
  JsonWriter& key(std::string_view name);

  // `value`, or null when there is none or it is not finite.
  void number(std::optional<double> value);
  // `text` with quotes, backslashes, line ends and control characters escaped,
  // and bytes above 127 (code page 1252 in file names) as the Latin-1
  // characters of the same codes.
  void string(std::string_view text);
  // `text`, or null when it is empty.
  void optionalString(std::string_view text);
  void null();

  const std::string& text() const { return text_; }

 private:
  void open(char bracket);
  void close(char bracket);
  // A comma before a value or a key that is not the first of its object or array.
  void separate();

  std::string text_;
  bool afterValue_ = false;
};

}  // namespace trovel
