#include "forms/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "forms/amount_text.h"

namespace rokuvane {
namespace {

TEST(PlainNumberTextTest, WritesTheShortestPlainDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},   {-0.0f, "0"},      {3.0f, "3"},        {12.5f, "12.5"},
      {0.1f, "0.1"}, {-2.75f, "-2.75"}, {1e7f, "10000000"}, {16.3f, "16.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumberText(c.value), c.text) << c.value;
}

TEST(PlainNumberTextTest, ExtremeValuesStayPlainAndReadBack) {
  for (float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                      std::numeric_limits<float>::denorm_min(), 1e20f}) {
    const std::string text = PlainNumberText(value);
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    const std::optional<double> read = ParseAmountText(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(static_cast<float>(*read), value) << text;
  }
}

TEST(PlainNumberTextTest, ValuesThatAreNotFiniteAreNoNumber) {
  for (float value :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(ParseAmountText(PlainNumberText(value)).has_value()) << PlainNumberText(value);
  }
}

}  // namespace
}  // namespace rokuvane
