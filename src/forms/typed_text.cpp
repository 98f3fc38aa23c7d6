#include "forms/typed_text.h"

#include <array>
#include <utility>

namespace rokuvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Full-width forms in UTF-8 and their ASCII forms.
constexpr std::array<std::pair<std::string_view, char>, 7> kSigns{{
    {"\xEF\xBC\x9A", ':'},  // ：
    {"\xEF\xBC\x8C", ','},  // ，
    {"\xEF\xBC\x8E", '.'},  // ．
    {"\xEF\xBC\x8F", '/'},  // ／
    {"\xEF\xBC\x8D", '-'},  // －
    {"\xEF\xBC\x8B", '+'},  // ＋
    {"\xE2\x88\x92", '-'},  // −
}};

std::string TwoDigits(std::string_view digits) {
  return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
}

std::string TimeText(std::string_view hours, std::string_view minutes) {
  return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

// Three digits: an hour and two digits of minutes ("900" is 9:00); when those would be no
// minutes, two digits of hours and one of minutes ("180" is 18:00, as 18:0 reads).
std::string ThreeDigitsTime(std::string_view digits) {
  if (digits[1] <= '5') return TimeText(digits.substr(0, 1), digits.substr(1));
  return TimeText(digits.substr(0, 2), digits.substr(2));
}

}  // namespace

std::string HalfWidthDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view rest = text.substr(pos);
    // "０".."９" are EF BC 90 .. EF BC 99.
    if (rest.size() >= 3 && rest.substr(0, 2) == "\xEF\xBC") {
      const auto third = static_cast<unsigned char>(rest[2]);
      if (third >= 0x90 && third <= 0x99) {
        out += static_cast<char>('0' + (third - 0x90));
        pos += 3;
        continue;
      }
    }
    bool replaced = false;
    for (const auto& [full, half] : kSigns) {
      if (rest.starts_with(full)) {
        out += half;
        pos += full.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[pos++];
  }
  return out;
}

std::optional<std::string> TypedTimeText(std::string_view typed) {
  const std::string half = HalfWidthDigits(typed);
  std::string_view text = half;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::string();

  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    if (!AllDigits(text)) return std::nullopt;
    if (text.size() <= 2) return TimeText(text, "0");
    if (text.size() == 3) return ThreeDigitsTime(text);
    if (text.size() == 4) return TimeText(text.substr(0, 2), text.substr(2));
    return std::nullopt;
  }
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = text.substr(colon + 1);
  if (hours.empty() || hours.size() > 2 || !AllDigits(hours) || minutes.size() > 2 ||
      !AllDigits(minutes)) {
    return std::nullopt;
  }
  if (minutes.empty()) return TimeText(hours, "0");
  // Two digits, the box's colon, one digit: three digits typed without a colon.
  if (hours.size() == 2 && minutes.size() == 1) {
    return ThreeDigitsTime(std::string(hours) + std::string(minutes));
  }
  return TimeText(hours, minutes);
}

std::string ShapeTimeBoxText(std::string_view typed) {
  std::string text = HalfWidthDigits(typed);
  for (std::size_t pos = text.find("::"); pos != std::string::npos; pos = text.find("::")) {
    text.erase(pos, 1);
  }
  if (text.size() >= 2 && AllDigits(text)) text.insert(2, 1, ':');
  return text;
}

}  // namespace rokuvane
