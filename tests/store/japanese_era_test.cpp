#include "store/japanese_era.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

TEST(EraDateTextTest, TheEraOfTheDay) {
  struct Case {
    CalendarDate date;
    const char* expected;
  };
  const Case cases[] = {
      {{2026, 4, 1}, "令和8年4月1日"},      {{2019, 5, 1}, "令和元年5月1日"},
      {{2019, 4, 30}, "平成31年4月30日"},   {{1989, 1, 8}, "平成元年1月8日"},
      {{1989, 1, 7}, "昭和64年1月7日"},     {{1926, 12, 25}, "昭和元年12月25日"},
      {{1926, 12, 24}, "大正15年12月24日"}, {{1912, 7, 30}, "大正元年7月30日"},
      {{1912, 7, 29}, "明治45年7月29日"},   {{2008, 4, 1}, "平成20年4月1日"},
  };
  for (const Case& c : cases) EXPECT_EQ(EraDateText(c.date), c.expected);
}

}  // namespace
}  // namespace rokuvane
