#pragma once
// Texts for the bank fields, which the transfer data holds in half-width katakana only.

#include <string>
#include <string_view>

namespace rokuvane {

// True when every byte of the text in code page 932 is printable ASCII (32-126) or half-width
// katakana and punctuation (160-223). A double-byte character, a control character or a text
// that code page 932 cannot write makes it false. The empty text is true.
bool IsHalfWidth(std::string_view utf8);

// Hiragana to katakana, then full-width to half-width: ASCII letters, digits and symbols, the
// full-width space, katakana (voiced ones split into base and mark: "ガ" -> "ｶﾞ") and the
// Japanese punctuation "。「」、・ー". Characters without a half-width form stay as they are;
// bytes that are not UTF-8 are passed through untouched.
std::string ToHalfWidthKana(std::string_view utf8);

}  // namespace rokuvane
