#include "store/text_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace rokuvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr NumberRules kNoLeadingBlanks{.leading_blanks = false, .sign = false, .decimals = false};
constexpr NumberRules kLargeIsZero{.too_large_is_zero = true};

const std::string kHugeNumber = "1" + std::string(400, '0');
const std::string kTinyNumber = "0." + std::string(400, '0') + "1";

TEST(NumericValueTest, ReadsTheNumberATextBeginsWith) {
  const struct {
    std::string text;
    NumberRules rules;
    double value;
  } cases[] = {
      {"2001/04/01", kLeadingDecimal, 2001},
      {"", kLeadingDecimal, 0},
      {"          ", kLeadingDecimal, 0},
      {"  12ab", kLeadingDecimal, 12},
      {"\t7", kLeadingDecimal, 7},
      {"\n7", kLeadingDecimal, 0},
      {"1 2", kLeadingDecimal, 1},
      {"-3", kLeadingDecimal, -3},
      {"+4", kLeadingDecimal, 4},
      {".5x", kLeadingDecimal, 0.5},
      {"5.", kLeadingDecimal, 5},
      {"1.5.6", kLeadingDecimal, 1.5},
      {"0.1", kLeadingDecimal, 0.1},
      {"abc", kLeadingDecimal, 0},
      {"-", kLeadingDecimal, 0},
      {".", kLeadingDecimal, 0},
      {"0000/01/01", kLeadingDecimal, 0},
      {"1e5", kLeadingDecimal, 1},
      {"inf", kLeadingDecimal, 0},
      {"nan", kLeadingDecimal, 0},
      {"&H10", kLeadingDecimal, 0},
      {kHugeNumber, kLeadingDecimal, kInfinity},
      {"-" + kHugeNumber, kLeadingDecimal, -kInfinity},
      {kTinyNumber, kLeadingDecimal, 0},
      {kHugeNumber, kLargeIsZero, 0},
      // The year dialog's classic Val.
      {" 2 0 0\t1\n", kClassicVal, 2001},
      {"2001abc", kClassicVal, 2001},
      {"2.001E3", kClassicVal, 2001},
      {"2001D0", kClassicVal, 2001},
      {"20010e-1", kClassicVal, 2001},
      {"2001e", kClassicVal, 2001},
      {"2001e+", kClassicVal, 2001},
      {"-2001", kClassicVal, -2001},
      {"1e400", kClassicVal, 0},
      {kHugeNumber, kClassicVal, 0},
      {"1e-400", kClassicVal, 0},
      // Whole numbers: no sign, no decimals.
      {" \t99x", kLeadingWholeNumber, 99},
      {"+100", kLeadingWholeNumber, 0},
      {"99.9", kLeadingWholeNumber, 99},
      {kHugeNumber, kLeadingWholeNumber, kInfinity},
      {" 9", kNoLeadingBlanks, 0},
      {"09", kNoLeadingBlanks, 9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text, c.rules), c.value) << c.text;
}

TEST(TrimBlanksTest, TakesTheChosenBlanksOffBothEnds) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    Blanks blanks;
    std::string trimmed;
  } cases[] = {
      {"  a b  ", Blanks::kSpaces, "a b"},
      {"   ", Blanks::kSpaces, ""},
      {"", Blanks::kSpaces, ""},
      {"\t a \t", Blanks::kSpaces, "\t a \t"},
      {"\t a \t", Blanks::kSpacesAndTabs, "a"},
      {"\0 a\0"s, Blanks::kSpacesAndTabs, "\0 a\0"s},
      {"\0 a\0"s, Blanks::kSpacesTabsAndNuls, "a"},
      {"\u3000a\u3000", Blanks::kSpacesTabsAndNuls, "\u3000a\u3000"},
      {" \u3000 \u3000a\u3000\t", Blanks::kTyped, "a"},
      {"\u3000", Blanks::kTyped, ""},
      {"給 与", Blanks::kTyped, "給 与"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << c.text;
}

}  // namespace
}  // namespace rokuvane
