#include "payroll/kana.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "store/sjis.h"
#include "store/utf8.h"

namespace rokuvane {
namespace {

struct HalfWidthForm {
  char32_t full;
  const char* half;
};

// Katakana and Japanese punctuation with a half-width form, ordered by code point.
constexpr auto kHalfWidthForms = std::to_array<HalfWidthForm>({
    {U'、', "､"},  {U'。', "｡"},  {U'「', "｢"},  {U'」', "｣"},  {U'\u3099', "ﾞ"}, {U'\u309A', "ﾟ"},
    {U'゛', "ﾞ"},  {U'゜', "ﾟ"},  {U'ァ', "ｧ"},  {U'ア', "ｱ"},  {U'ィ', "ｨ"},     {U'イ', "ｲ"},
    {U'ゥ', "ｩ"},  {U'ウ', "ｳ"},  {U'ェ', "ｪ"},  {U'エ', "ｴ"},  {U'ォ', "ｫ"},     {U'オ', "ｵ"},
    {U'カ', "ｶ"},  {U'ガ', "ｶﾞ"}, {U'キ', "ｷ"},  {U'ギ', "ｷﾞ"}, {U'ク', "ｸ"},     {U'グ', "ｸﾞ"},
    {U'ケ', "ｹ"},  {U'ゲ', "ｹﾞ"}, {U'コ', "ｺ"},  {U'ゴ', "ｺﾞ"}, {U'サ', "ｻ"},     {U'ザ', "ｻﾞ"},
    {U'シ', "ｼ"},  {U'ジ', "ｼﾞ"}, {U'ス', "ｽ"},  {U'ズ', "ｽﾞ"}, {U'セ', "ｾ"},     {U'ゼ', "ｾﾞ"},
    {U'ソ', "ｿ"},  {U'ゾ', "ｿﾞ"}, {U'タ', "ﾀ"},  {U'ダ', "ﾀﾞ"}, {U'チ', "ﾁ"},     {U'ヂ', "ﾁﾞ"},
    {U'ッ', "ｯ"},  {U'ツ', "ﾂ"},  {U'ヅ', "ﾂﾞ"}, {U'テ', "ﾃ"},  {U'デ', "ﾃﾞ"},    {U'ト', "ﾄ"},
    {U'ド', "ﾄﾞ"}, {U'ナ', "ﾅ"},  {U'ニ', "ﾆ"},  {U'ヌ', "ﾇ"},  {U'ネ', "ﾈ"},     {U'ノ', "ﾉ"},
    {U'ハ', "ﾊ"},  {U'バ', "ﾊﾞ"}, {U'パ', "ﾊﾟ"}, {U'ヒ', "ﾋ"},  {U'ビ', "ﾋﾞ"},    {U'ピ', "ﾋﾟ"},
    {U'フ', "ﾌ"},  {U'ブ', "ﾌﾞ"}, {U'プ', "ﾌﾟ"}, {U'ヘ', "ﾍ"},  {U'ベ', "ﾍﾞ"},    {U'ペ', "ﾍﾟ"},
    {U'ホ', "ﾎ"},  {U'ボ', "ﾎﾞ"}, {U'ポ', "ﾎﾟ"}, {U'マ', "ﾏ"},  {U'ミ', "ﾐ"},     {U'ム', "ﾑ"},
    {U'メ', "ﾒ"},  {U'モ', "ﾓ"},  {U'ャ', "ｬ"},  {U'ヤ', "ﾔ"},  {U'ュ', "ｭ"},     {U'ユ', "ﾕ"},
    {U'ョ', "ｮ"},  {U'ヨ', "ﾖ"},  {U'ラ', "ﾗ"},  {U'リ', "ﾘ"},  {U'ル', "ﾙ"},     {U'レ', "ﾚ"},
    {U'ロ', "ﾛ"},  {U'ワ', "ﾜ"},  {U'ヲ', "ｦ"},  {U'ン', "ﾝ"},  {U'ヴ', "ｳﾞ"},    {U'ヷ', "ﾜﾞ"},
    {U'ヺ', "ｦﾞ"}, {U'・', "･"},  {U'ー', "ｰ"},
});

static_assert(std::is_sorted(kHalfWidthForms.begin(), kHalfWidthForms.end(),
                             [](const HalfWidthForm& a, const HalfWidthForm& b) {
                               return a.full < b.full;
                             }));

constexpr char32_t kHiraganaToKatakana = 0x60;
constexpr char32_t kFullWidthAsciiFirst = U'\uFF01';
constexpr char32_t kFullWidthAsciiLast = U'\uFF5E';
constexpr char32_t kFullWidthAsciiOffset = 0xFEE0;
constexpr char32_t kIdeographicSpace = U'\u3000';

bool IsHiragana(char32_t c) {
  return (c >= U'\u3041' && c <= U'\u3096') || c == U'ゝ' || c == U'ゞ';
}

}  // namespace

bool IsHalfWidth(std::string_view utf8) {
  std::optional<std::string> bytes = TryEncodeSjis(utf8);
  if (!bytes) return false;
  return std::all_of(bytes->begin(), bytes->end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 32 && b <= 126) || (b >= 160 && b <= 223);
  });
}

std::string ToHalfWidthKana(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::optional<Utf8Character> cp = DecodeUtf8At(utf8, pos);
    if (!cp) {
      out += utf8[pos++];
      continue;
    }
    std::string_view original = utf8.substr(pos, cp->length);
    pos += cp->length;
    char32_t c = cp->point;
    bool hiragana = IsHiragana(c);
    if (hiragana) c += kHiraganaToKatakana;
    if (c >= kFullWidthAsciiFirst && c <= kFullWidthAsciiLast) {
      out += static_cast<char>(c - kFullWidthAsciiOffset);
      continue;
    }
    if (c == kIdeographicSpace) {
      out += ' ';
      continue;
    }
    auto form = std::lower_bound(
        kHalfWidthForms.begin(), kHalfWidthForms.end(), c,
        [](const HalfWidthForm& entry, char32_t value) { return entry.full < value; });
    if (form != kHalfWidthForms.end() && form->full == c) {
      out += form->half;
    } else if (hiragana) {
      // A hiragana whose katakana has no half-width form (ゐ, ゑ, ゝ ...) becomes that katakana.
      AppendUtf8(out, c);
    } else {
      out += original;
    }
  }
  return out;
}

}  // namespace rokuvane
