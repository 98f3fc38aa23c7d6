#include "payroll/amounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace rokuvane {
namespace {

struct AmountCase {
  std::int64_t yen;
  std::string text;
};

TEST(FormatAmountTest, GroupsThousands) {
  const AmountCase cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {100000, "100,000"},
      {-1, "-1"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234567, "-1,234,567"},
      {INT32_MAX, "2,147,483,647"},
      {INT32_MIN, "-2,147,483,648"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.yen), c.text) << c.yen;
  }
}

TEST(FormatAmount9Test, RightAlignsInNineAndNeverCuts) {
  const AmountCase cases[] = {
      {0, "        0"},       {1234, "    1,234"},      {-1234, "   -1,234"},
      {1234567, "1,234,567"}, {-1234567, "-1,234,567"}, {INT32_MAX, "2,147,483,647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount9(c.yen), c.text) << c.yen;
  }
}

TEST(FormatAmount10Test, HoldsEightDigitsAndNeverCuts) {
  const AmountCase cases[] = {
      {0, "         0"},        {1234567, " 1,234,567"},    {12345678, "12,345,678"},
      {-1234567, "-1,234,567"}, {-12345678, "-12,345,678"}, {INT32_MAX, "2,147,483,647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount10(c.yen), c.text) << c.yen;
  }
}

TEST(FormatYenTest, YenSignTakesTwoColumns) {
  const AmountCase ten[] = {
      {1234, "   1,234円"},     {0, "       0円"},          {-500, "    -500円"},
      {1234567, "1,234,567円"}, {12345678, "12,345,678円"},
  };
  for (const auto& c : ten) {
    EXPECT_EQ(FormatYen10(c.yen), c.text) << c.yen;
  }
  const AmountCase eleven[] = {
      {1234, "    1,234円"},      {123456, "  123,456円"},    {1234567, "1,234,567円"},
      {-1234567, "-1,234,567円"}, {12345678, "12,345,678円"},
  };
  for (const auto& c : eleven) {
    EXPECT_EQ(FormatYen11(c.yen), c.text) << c.yen;
  }
  const AmountCase twelve[] = {
      {0, "         0円"},
      {1234567, " 1,234,567円"},
      {12345678, "12,345,678円"},
      {-12345678, "-12,345,678円"},
  };
  for (const auto& c : twelve) {
    EXPECT_EQ(FormatYen12(c.yen), c.text) << c.yen;
  }
}

}  // namespace
}  // namespace rokuvane
