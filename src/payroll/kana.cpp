#include "payroll/kana.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "store/sjis.h"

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

struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes taken from the text
};

// Decodes the UTF-8 character at `pos`; nullopt for a byte that does not start a well-formed one.
std::optional<CodePoint> DecodeAt(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  std::size_t length;
  char32_t value;
  if (lead < 0x80) return CodePoint{lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (pos + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return CodePoint{value, length};
}

// Hiragana and katakana lie in U+3000..U+30FF: three UTF-8 bytes.
void AppendKana(std::string& out, char32_t value) {
  out += static_cast<char>(0xE0 | (value >> 12));
  out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (value & 0x3F));
}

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
    std::optional<CodePoint> cp = DecodeAt(utf8, pos);
    if (!cp) {
      out += utf8[pos++];
      continue;
    }
    std::string_view original = utf8.substr(pos, cp->length);
    pos += cp->length;
    char32_t c = cp->value;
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
      AppendKana(out, c);
    } else {
      out += original;
    }
  }
  return out;
}

}  // namespace rokuvane
