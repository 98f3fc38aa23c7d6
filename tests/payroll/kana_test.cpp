/*
 * Checks the conversion of text to half-width kana and the test for text that is already
 * half-width. ToHalfWidthKana changes what has a narrow form and lets the rest through, even
 * broken UTF-8, so it reports no failure. IsHalfWidth gives the verdict, and the last test runs
 * the two in that order.
 */
#include "payroll/kana.h"

#include <gtest/gtest.h>

#include <string>

namespace rokuvane {
namespace {

struct KanaCase {
  std::string text;
  std::string half;
};

// A voiced kana turns into two characters, ガ into ｶ and ﾞ, so the result can be longer than the
// input.
TEST(ToHalfWidthKanaTest, ConvertsToHalfWidthForms) {
  const KanaCase cases[] = {
      {"", ""},
      {"ｶﾞｲｺｳ ABC-123", "ｶﾞｲｺｳ ABC-123"},  // already half-width
      {"ヤマダ　タロウ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
      {"やまだ　たろう", "ﾔﾏﾀﾞ ﾀﾛｳ"},
      {"ガ", "ｶﾞ"},
      {"パ", "ﾊﾟ"},
      {"ヴ", "ｳﾞ"},
      {"ゔ", "ｳﾞ"},
      {"ぱぴぷぺぽ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
      {"ァィゥェォャュョッ", "ｧｨｩｪｫｬｭｮｯ"},
      {"ヲン", "ｦﾝ"},
      {"を", "ｦ"},
      {"ー", "ｰ"},
      {"。「」、・", "｡｢｣､･"},
      {"゛゜", "ﾞﾟ"},
      {"カ\u3099ハ\u309A", "ｶﾞﾊﾟ"},  // decomposed voiced marks
      {"ＡＢＣａｂｃ０１２", "ABCabc012"},
      {"！＂＃＄％＆（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝～",
       "!\"#$%&()*+,-./:;<=>?@[\\]^_`{|}~"},
      {"ミツビシ（カ", "ﾐﾂﾋﾞｼ(ｶ"},
      {"ｶﾌﾞｼｷｶﾞｲｼｬ", "ｶﾌﾞｼｷｶﾞｲｼｬ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHalfWidthKana(c.text), c.half) << c.text;
  }
}

TEST(ToHalfWidthKanaTest, CharactersWithoutHalfWidthFormStay) {
  const KanaCase cases[] = {
      {"山田", "山田"},
      {"ヮヰヱヵヶ", "ヮヰヱヵヶ"},
      {"ゐゑゕゖ", "ヰヱヵヶ"},  // hiragana still becomes katakana
      {"ゝゞ", "ヽヾ"},
      {"〒①", "〒①"},
      {"山田　タロウ", "山田 ﾀﾛｳ"},
      {"😀", "😀"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHalfWidthKana(c.text), c.half) << c.text;
  }
}

// A bad byte is copied and conversion resumes after it: both ア around \x80 are still narrowed. The
// explicit length 3 keeps the NUL inside the string.
TEST(ToHalfWidthKanaTest, BytesThatAreNotUtf8PassThrough) {
  const KanaCase cases[] = {
      {"\xff", "\xff"},
      {"ア\x80ア", "ｱ\x80ｱ"},
      {"\xe3\x82", "\xe3\x82"},          // cut inside a character
      {"\xe3\x82\xa2\xe3", "ｱ\xe3"},     // cut after a whole one
      {"\xc0\xaf", "\xc0\xaf"},          // overlong "/"
      {"\xef\xbc", "\xef\xbc"},          // start of "Ａ" only
      {"\xed\xa0\x80", "\xed\xa0\x80"},  // surrogate
      {std::string("A\0B", 3), std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToHalfWidthKana(c.text), c.half);
  }
}

struct HalfWidthCase {
  std::string text;
  bool half;
};

// Half-width kana take one byte each in code page 932, while 山 takes two and fails. Tab, NUL and
// 0x7F are single bytes but control characters, so they fail too.
TEST(IsHalfWidthTest, EveryCodePage932ByteMustBeSingleAndPrintable) {
  const HalfWidthCase cases[] = {
      {"", true},
      {"ﾔﾏﾀﾞ ﾀﾛｳ", true},
      {"ヤマダ タロウ", false},
      {"ﾔﾏﾀﾞ　ﾀﾛｳ", false},  // full-width space
      {"ABC xyz 0123 ~!()-./", true},
      {"｡｢｣､･ｦﾝﾞﾟ", true},  // 0xA1..0xDF
      {"ｱ\t", false},
      {"\x7f", false},
      {std::string("A\0", 2), false},
      {"山", false},
      {"Ａ", false},
      {"é", false},  // not in code page 932
      {"😀", false},
      {"\xff", false},  // not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHalfWidth(c.text), c.half) << c.text;
  }
}

TEST(IsHalfWidthTest, ConvertedBankTextsPass) {
  EXPECT_TRUE(IsHalfWidth(ToHalfWidthKana("みずほぎんこう　しぶやしてん")));
  EXPECT_TRUE(IsHalfWidth(ToHalfWidthKana("ヤマダ　ジロウ（カ")));
  // Conversion alone is no guarantee: 山田 and ヰ have no narrow form and remain, so the result still
  // has to be checked.
  EXPECT_FALSE(IsHalfWidth(ToHalfWidthKana("山田ヰ")));
}

}  // namespace
}  // namespace rokuvane
