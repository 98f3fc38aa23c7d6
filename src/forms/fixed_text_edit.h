#pragma once
// Typing into a box bound to a fixed record text of `width` Shift_JIS bytes: an edit that would
// not fit, or that brings in a character code page 932 cannot write, is refused where it is
// typed, with a message, so a text is never cut or changed when the record is written.

#include <cstddef>
#include <string>
#include <string_view>

namespace rokuvane {

inline constexpr std::string_view kTextTooLongMessage = "入力できる文字数を超えています。";
inline constexpr std::string_view kCharacterRefusedMessage = "この文字は使用できません。";

enum class FixedTextVerdict { kAccepted, kTooLong, kCannotWrite };

struct FixedTextEditCheck {
  FixedTextVerdict verdict = FixedTextVerdict::kAccepted;
  std::string refused_character;  // kCannotWrite: the first character brought in that fails
};

// Judges the edit that turns `before` into `after` (both UTF-8). An edit is refused only for
// what it brings in: a text that was already too long or held an unwritable character (a
// damaged record) may still be shortened and mended. A character code page 932 cannot write
// counts as two bytes.
FixedTextEditCheck CheckFixedTextEdit(std::string_view before, std::string_view after,
                                      std::size_t width);

// The message for a refused edit; lines separated by CR. Empty for an accepted one.
std::string FixedTextRefusalText(const FixedTextEditCheck& check, std::size_t width);

}  // namespace rokuvane
