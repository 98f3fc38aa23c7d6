#include "forms/fixed_text_edit.h"

#include <map>
#include <optional>
#include <vector>

#include "forms/checks.h"
#include "store/sjis.h"
#include "store/utf8.h"

namespace rokuvane {
namespace {

constexpr std::size_t kUnwritableBytes = 2;

// Splits UTF-8 into its characters; a byte that does not start a well-formed one is one piece.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> pieces;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<Utf8Character> character = DecodeUtf8At(utf8, pos);
    const std::size_t length = character ? character->length : 1;
    pieces.push_back(utf8.substr(pos, length));
    pos += length;
  }
  return pieces;
}

struct TextMeasure {
  std::size_t bytes = 0;
  std::vector<std::string_view> unwritable;  // in text order
};

TextMeasure Measure(std::string_view utf8) {
  TextMeasure measure;
  if (std::optional<std::size_t> whole = SjisLength(utf8)) {
    measure.bytes = *whole;
    return measure;
  }
  for (std::string_view character : Characters(utf8)) {
    if (std::optional<std::size_t> length = SjisLength(character)) {
      measure.bytes += *length;
    } else {
      measure.bytes += kUnwritableBytes;
      measure.unwritable.push_back(character);
    }
  }
  return measure;
}

}  // namespace

FixedTextEditCheck CheckFixedTextEdit(std::string_view before, std::string_view after,
                                      std::size_t width) {
  FixedTextEditCheck check;
  TextMeasure after_measure = Measure(after);
  if (!after_measure.unwritable.empty()) {
    // A character already there may stay; one more of any kind is refused.
    std::map<std::string_view, int> kept;
    for (std::string_view character : Measure(before).unwritable) ++kept[character];
    for (std::string_view character : after_measure.unwritable) {
      if (--kept[character] < 0) {
        check.verdict = FixedTextVerdict::kCannotWrite;
        check.refused_character = std::string(character);
        return check;
      }
    }
  }
  if (after_measure.bytes > width && after_measure.bytes > Measure(before).bytes) {
    check.verdict = FixedTextVerdict::kTooLong;
  }
  return check;
}

std::string FixedTextRefusalText(const FixedTextEditCheck& check, std::size_t width) {
  std::string line_break(kMessageLineBreak);
  switch (check.verdict) {
    case FixedTextVerdict::kAccepted:
      return std::string();
    case FixedTextVerdict::kTooLong:
      return std::string(kTextTooLongMessage) + line_break + "半角" + std::to_string(width) +
             "文字（全角" + std::to_string(width / 2) + "文字）まで入力できます。";
    case FixedTextVerdict::kCannotWrite:
      return std::string(kCharacterRefusedMessage) + line_break + "「" + check.refused_character +
             "」";
  }
  return std::string();
}

}  // namespace rokuvane
