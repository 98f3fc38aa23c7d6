#include "payroll/minimum_wage_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/pay_class.h"
#include "support/card_builder.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;
using Kind = MinimumWageShortfall::Kind;

// 東京都 with a minimum that changes in the middle of the October 2026 period (the 15th).
const MinimumWage kOld{"東京都", 1226, {2025, 10, 3}, "令和7年度"};
const MinimumWage kNew{"東京都", 1280, {2026, 10, 15}, "令和8年度"};

MinimumWages Wages() {
  MinimumWages wages;
  wages.wages = {kOld, kNew};
  wages.known_through = CalendarDate{2027, 3, 31};
  return wages;
}

// October 2026, closing at the month end: the first table holds the 1st to the 16th, the second
// the 17th to the 31st (row 4 is the 20th).
struct Worked {
  bool first = true;          // the 1st, 09:00-17:00 (three hours before noon, five after)
  bool twentieth = true;      // the 20th, 09:00-17:00
  bool morning_only = false;  // both days 09:00-11:00 instead
  bool twentieth_holiday = false;
};

CardRecord OctoberCard(std::int16_t ku, std::vector<std::int32_t> kyu, Worked worked) {
  CardBuilder builder;
  builder.PayClass(ku).Bands({"12:00", "24:00"});
  const char* leaving = worked.morning_only ? "11:00" : "17:00";
  if (worked.first) builder.Day(0, 1, "09:00", leaving);
  if (worked.twentieth) builder.Day(1, 4, "09:00", leaving);
  if (worked.twentieth_holiday) builder.Holiday(1, 4);
  CardRecord card = builder.Build();
  card.Tuki = 10;
  card.Sime = 31;
  card.Dan = 16;
  for (std::size_t i = 0; i < kyu.size(); ++i) card.Kyu[i] = kyu[i];
  return card;
}

std::vector<MinimumWageShortfall> Check(const CardRecord& card, const char* prefecture = "東京都") {
  return CheckMinimumWage(card, {}, 2026, Wages(), prefecture);
}

TEST(MinimumWageCheck, AnHourlyBandIsHeldToTheMinimumOfEachDayWorkedInIt) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> kyu;
    Worked worked;
    std::vector<MinimumWageShortfall> expected;
  };
  const Case cases[] = {
      {"every rate at or above both", {1280, 1300}, {}, {}},
      {"band 1 under the new minimum, worked after it",
       {1250, 1300},
       {},
       {{Kind::kBandRate, 0, 1250, kNew}}},
      {"the same rate worked only before the change", {1250, 1300}, {true, false}, {}},
      {"band 2 under both minimums",
       {1300, 1200},
       {},
       {
           {Kind::kBandRate, 1, 1200, kOld},
           {Kind::kBandRate, 1, 1200, kNew},
       }},
      {"a band never worked is not held", {1300, 0}, {true, true, true}, {}},
      {"a holiday is paid at its own rate", {1250, 1300}, {true, true, false, true}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(OctoberCard(kPayHourly, c.kyu, c.worked)), c.expected) << c.what;
  }
}

// Whether the day lines need reading at all: only an hourly card whose bands in use all pay the
// highest minimum is done without them; the bands past the last in use do not count.
TEST(MinimumWageCheck, AnHourlyCardAtTheHighestMinimumNeedsNoDayLines) {
  const auto may = [](std::int16_t ku, std::vector<std::int32_t> kyu) {
    return MayFallShortOfMinimumWage(OctoberCard(ku, kyu, {}), {}, Wages(), "東京都");
  };
  EXPECT_FALSE(may(kPayHourly, {1280, 1300}));  // bands 3 to 5 unused, rate 0
  EXPECT_TRUE(may(kPayHourly, {1280, 1279}));
  EXPECT_TRUE(may(kPayHourly, {1250, 1300}));  // under the new minimum only
  EXPECT_TRUE(may(kPayDaily, {20000}));        // a day's wage needs its hours
  EXPECT_FALSE(MayFallShortOfMinimumWage(OctoberCard(kPayHourly, {900, 900}, {}), {}, Wages(),
                                         "大阪府"));  // no minimum known
}

TEST(MinimumWageCheck, ADailyWageIsDividedByTheHoursOfTheDaysOfEachMinimum) {
  struct Case {
    std::int32_t daily;
    std::vector<MinimumWageShortfall> expected;
  };
  // Eight hours on the 1st (held to 1,226) and on the 20th (held to 1,280).
  const Case cases[] = {
      {10240, {}},                                   // 1,280 an hour exactly
      {10239, {{Kind::kDailyWage, 0, 1279, kNew}}},  // 1,279.875
      {10000, {{Kind::kDailyWage, 0, 1250, kNew}}},  // above the old, below the new
      {9800, {{Kind::kDailyWage, 0, 1225, kOld}, {Kind::kDailyWage, 0, 1225, kNew}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(OctoberCard(kPayDaily, {c.daily}, {})), c.expected) << c.daily;
  }
  // The holiday on the 20th leaves only the 1st.
  EXPECT_EQ(Check(OctoberCard(kPayDaily, {10000}, {true, true, false, true})),
            std::vector<MinimumWageShortfall>{});
}

TEST(MinimumWageCheck, AFixedWageSharesItselfOverThePeriodsCalendarDays) {
  struct Case {
    std::int32_t monthly;
    std::vector<MinimumWageShortfall> expected;
  };
  // Of the 31 days, 14 lie before the 15th and 17 from it, with eight hours worked in each part:
  // 20,000 gives 20,000 × 14 / 31 / 8 = 1,129.03 before and 1,370.97 from the 15th.
  const Case cases[] = {
      {31000, {}},
      {20000, {{Kind::kFixedWage, 0, 1129, kOld}}},
      {16000, {{Kind::kFixedWage, 0, 903, kOld}, {Kind::kFixedWage, 0, 1096, kNew}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(OctoberCard(kPayFixed, {c.monthly}, {})), c.expected) << c.monthly;
  }
  // A fixed-wage card without stamps has no hours to divide by.
  EXPECT_TRUE(Check(OctoberCard(kPayFixed, {1000}, {false, false})).empty());
}

TEST(MinimumWageCheck, NothingWithoutAMinimumOrWithoutTime) {
  EXPECT_TRUE(Check(OctoberCard(kPayHourly, {0, 0}, {}), "大阪府").empty());
  EXPECT_TRUE(Check(OctoberCard(kPayHourly, {0, 0}, {}), "").empty());
  // Stamps out of order count no time.
  CardRecord card = CardBuilder().PayClass(kPayDaily).Day(0, 1, "17:00", "09:00").Build();
  card.Tuki = 10;
  card.Sime = 31;
  card.Kyu[0] = 100;
  EXPECT_TRUE(Check(card).empty());
  // Days before the prefecture's first minimum are not held.
  MinimumWages later;
  later.wages = {kNew};
  EXPECT_EQ(CheckMinimumWage(OctoberCard(kPayHourly, {1250, 1300}, {true, false}), {}, 2026, later,
                             "東京都"),
            std::vector<MinimumWageShortfall>{});
  // A pay class the card should not hold.
  EXPECT_TRUE(Check(OctoberCard(7, {0, 0}, {})).empty());
}

TEST(MinimumWageCheck, TextsNameWhatFellShortTheMinimumAndItsDay) {
  const std::vector<std::string> texts = MinimumWageTexts({
      {Kind::kBandRate, 0, 1250, kNew},
      {Kind::kDailyWage, 0, 1225, kOld},
      {Kind::kFixedWage, 0, 903, kOld},
  });
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "時間帯1の時給 1,250円は、東京都の最低賃金 1,280円（2026/10/15 から）を"
                       "下回っています。",
                       "日給を就業時間で割った時給 1,225円は、東京都の最低賃金 1,226円（2025/10/03 "
                       "から）を下回っています。",
                       "固定給を就業時間で割った時給 903円は、東京都の最低賃金 1,226円（2025/10/03 "
                       "から）を下回っています。",
                   }));
}

}  // namespace
}  // namespace rokuvane
