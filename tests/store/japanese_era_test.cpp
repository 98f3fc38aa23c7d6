/*
 * Checks how dates and whole years are put into Japanese eras, with the first year of an era
 * written 元年 and anything before the earliest era left in the Western calendar.
 */
#include "store/japanese_era.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

TEST(EraDateTextTest, TheEraOfTheDay) {
  struct Case {
    CalendarDate date;
    const char* expected;
  };
  // Most cases stand in pairs on either side of a change of era: 1989-01-07 is still 昭和64年, and
  // the next day is 平成元年.
  const Case cases[] = {
      {{2026, 4, 1}, "令和8年4月1日"},      {{2019, 5, 1}, "令和元年5月1日"},
      {{2019, 4, 30}, "平成31年4月30日"},   {{1989, 1, 8}, "平成元年1月8日"},
      {{1989, 1, 7}, "昭和64年1月7日"},     {{1926, 12, 25}, "昭和元年12月25日"},
      {{1926, 12, 24}, "大正15年12月24日"}, {{1912, 7, 30}, "大正元年7月30日"},
      {{1912, 7, 29}, "明治45年7月29日"},   {{2008, 4, 1}, "平成20年4月1日"},
  };
  for (const Case& c : cases) EXPECT_EQ(EraDateText(c.date), c.expected);
  EXPECT_EQ(EraDateText({1868, 1, 1}), "1868年1月1日");
}

// A tax year is named by the era of its last day: 2019 is 令和元年分 though it began in 平成.
TEST(EraDateTextTest, AYearInTheEraOfItsLastDay) {
  EXPECT_EQ(EraYearText(2026), "令和8年");
  EXPECT_EQ(EraYearText(2019), "令和元年");
  EXPECT_EQ(EraYearText(2018), "平成30年");
  EXPECT_EQ(EraYearText(1989), "平成元年");
  EXPECT_EQ(EraYearText(1867), "1867年");
  const EraYear showa = EraYearOf({1980, 5, 1});
  EXPECT_EQ(showa.name, "昭和");
  EXPECT_EQ(showa.year, 55);
  EXPECT_EQ(EraYearNumber(showa), "55");
  // No era covers this day, so the number is the Western year itself.
  EXPECT_EQ(EraYearNumber(EraYearOf({1868, 10, 22})), "1868");
}

}  // namespace
}  // namespace rokuvane
