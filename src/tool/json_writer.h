#pragma once
// A small JSON writer: objects, arrays, strings, numbers, booleans and null, written compactly
// into a string. Strings are escaped as JSON requires, and bytes that are not UTF-8 become
// U+FFFD, so the output is always valid JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the open object.
  void Key(std::string_view name);

  void String(std::string_view utf8);
  void Int(std::int64_t value);
  // The shortest text that reads back as the same value; null for NaN and infinities.
  void Number(double value);
  void Number(float value);
  void Bool(bool value);
  void Null();

  const std::string& text() const { return out_; }
  // Starts a new text, keeping the memory of the last: a writer made for each of many records
  // would grow its text anew for each.
  void Clear();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);

  std::string out_;
  std::vector<char> has_element_;  // per open container: 1 once it has an element
  bool after_key_ = false;
};

// Length of the well-formed UTF-8 sequence at `text[i]` (no overlong form, surrogate or value
// past U+10FFFF), or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The JSON string literal of a text, quotes included.
std::string JsonQuote(std::string_view utf8);

}  // namespace rokuvane
