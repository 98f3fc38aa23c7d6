#pragma once
// UTF-8, the encoding of every text in memory, a character at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

struct Utf8Character {
  char32_t point;
  std::size_t length;  // bytes taken from the text
};

// The character that starts at byte `pos` of `text` (pos < text.size()); none for a byte that
// does not start a well-formed one: a stray or missing continuation byte, an overlong form, a
// surrogate or a value beyond Unicode.
std::optional<Utf8Character> DecodeUtf8At(std::string_view text, std::size_t pos);

// The code points of a whole text; none when it is not well-formed UTF-8.
std::optional<std::vector<char32_t>> CodePointsOf(std::string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t point);

}  // namespace rokuvane
