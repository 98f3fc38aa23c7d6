#include "forms/typed_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rokuvane {
namespace {

TEST(HalfWidthDigitsTest, DigitsAndSignsBecomeAscii) {
  EXPECT_EQ(HalfWidthDigits("０１２３４５６７８９"), "0123456789");
  EXPECT_EQ(HalfWidthDigits("１，２３４．５"), "1,234.5");
  EXPECT_EQ(HalfWidthDigits("－５"), "-5");
  EXPECT_EQ(HalfWidthDigits("−５"), "-5");
  EXPECT_EQ(HalfWidthDigits("＋５"), "+5");
  EXPECT_EQ(HalfWidthDigits("９：３０"), "9:30");
  EXPECT_EQ(HalfWidthDigits("２００１／０４／０１"), "2001/04/01");
  // Everything else stays: letters, kana, the full-width space, other signs, broken bytes.
  EXPECT_EQ(HalfWidthDigits("ＡＢ円　ｱ％"), "ＡＢ円　ｱ％");
  EXPECT_EQ(HalfWidthDigits("12 ab"), "12 ab");
  EXPECT_EQ(HalfWidthDigits("1\xEF\xBC"), "1\xEF\xBC");
  EXPECT_EQ(HalfWidthDigits(""), "");
}

TEST(TypedTimeTextTest, TheUsualWaysOfTypingATime) {
  const struct {
    const char* typed;
    std::optional<std::string> time;
  } cases[] = {
      {"09:00", "09:00"},
      {"9:00", "09:00"},
      {"7:5", "07:05"},
      {"900", "09:00"},
      {"0900", "09:00"},
      {"90:0", "09:00"},
      {"12:3", "01:23"},
      {"1730", "17:30"},
      {"180", "18:00"},
      {"18:0", "18:00"},
      {"25:9", "02:59"},
      {"965", "96:05"},
      {"9", "09:00"},
      {"17:", "17:00"},
      {"9:", "09:00"},
      {"36:30", "36:30"},
      {"４８：００", "48:00"},
      {"０９００", "09:00"},
      {" 8:30 ", "08:30"},
      {"", ""},
      {"  ", ""},
      {"99:99", "99:99"},  // the checks judge the clock
      {":30", std::nullopt},
      {"12345", std::nullopt},
      {"123:4", std::nullopt},
      {"1:234", std::nullopt},
      {"a9:00", std::nullopt},
      {"9:0a", std::nullopt},
      {"9.00", std::nullopt},
      {"1:2:3", std::nullopt},
      {"9 00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedTimeText(c.typed), c.time) << c.typed;
}

TEST(ShapeTimeBoxTextTest, TheColonFollowsTwoDigitsOnce) {
  const struct {
    const char* typed;
    const char* shaped;
  } cases[] = {
      {"0", "0"},    {"08", "08:"},      {"08:3", "08:3"},  {"08::", "08:"}, {"9:", "9:"},
      {"9::", "9:"}, {"9:0", "9:0"},     {"０８", "08:"},   {"９：", "9:"},  {"", ""},
      {"8a", "8a"},  {"12:34", "12:34"}, {"0830", "08:30"}, {"083", "08:3"}, {"０８３０", "08:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShapeTimeBoxText(c.typed), c.shaped) << c.typed;
}

}  // namespace
}  // namespace rokuvane
