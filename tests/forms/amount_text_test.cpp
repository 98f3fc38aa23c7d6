#include "forms/amount_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace rokuvane {
namespace {

struct ReformatCase {
  const char* typed;
  const char* shown;
};

TEST(ReformatAmountTextTest, NumbersGetSeparatorsOtherTextStaysAsTyped) {
  const ReformatCase cases[] = {
      {"", ""},
      {"0", "0"},
      {"05", "5"},
      {"1234", "1,234"},
      {"1,2345", "12,345"},  // a digit typed inside a grouped text
      {"1,23", "123"},       // a digit removed by Backspace
      {"1234567", "1,234,567"},
      {"2.", "2"},  // the point disappears as it is typed
      {"25", "25"},
      {"2.5", "2"},  // halves to the even yen
      {"3.5", "4"},
      {"0.5", "0"},
      {".5", "0"},
      {"-", "-"},
      {"-1234", "-1,234"},
      {"+12", "12"},
      {" 12 ", "12"},
      {"-0", "0"},
      {"2147483647", "2,147,483,647"},
      {"-2147483648", "-2,147,483,648"},
      {"2147483648", "2147483648"},  // beyond int32: not reformatted (the box refuses it)
      {"12a", "12a"},
      {"a", "a"},
      {" ", " "},
      {",5", ",5"},
      {"12-", "12-"},
      {"1.2.3", "1.2.3"},
      {"１２", "１２"},
  };
  for (const ReformatCase& c : cases) {
    EXPECT_EQ(ReformatAmountText(c.typed), c.shown) << '"' << c.typed << '"';
  }
}

struct ReadCase {
  const char* text;
  std::optional<std::int32_t> yen;
};

TEST(ReadAmountTextTest, SeparatorsIgnoredEmptyIsZeroNonNumbersHaveNoValue) {
  const ReadCase cases[] = {
      {"", 0},
      {"0", 0},
      {"1,234,567", 1234567},
      {"1234", 1234},
      {"-1,234", -1234},
      {"0.5", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"-2.5", -2},
      {"-3.5", -4},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483647.4", 2147483647},
      {"2147483647.5", std::nullopt},  // rounds beyond int32
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"abc", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadAmountText(c.text), c.yen) << '"' << c.text << '"';
  }
}

TEST(ParseAmountTextTest, HugeNumbersAreInfinitesTinyFractionsZero) {
  std::string huge(400, '9');
  std::optional<double> value = ParseAmountText(huge);
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(std::isinf(*value) && *value > 0);
  value = ParseAmountText("-" + huge);
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(std::isinf(*value) && *value < 0);
  value = ParseAmountText("0." + std::string(400, '0') + "1");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, 0.0);
}

struct AllowedCase {
  const char* text;
  bool negative_allowed;
  bool allowed;
};

TEST(AmountTextAllowedTest, MinusOnlyWhenAskedAndNothingBeyondInt32) {
  const AllowedCase cases[] = {
      {"", false, true},
      {"1,234", false, true},
      {"12a", false, true},  // left for the check on leaving
      {"-", false, false},
      {"-5", false, false},
      {"5-", false, false},
      {"-", true, true},
      {"-5", true, true},
      {"-2147483648", true, true},
      {"-2147483649", true, false},
      {"2,147,483,647", false, true},
      {"21474836470", false, false},
      {"9999999999999999999999999999999", false, false},
  };
  for (const AllowedCase& c : cases) {
    EXPECT_EQ(AmountTextAllowed(c.text, c.negative_allowed), c.allowed)
        << '"' << c.text << "\" negative allowed " << c.negative_allowed;
  }
  EXPECT_FALSE(AmountTextAllowed(std::string(400, '9'), false));
}

}  // namespace
}  // namespace rokuvane
