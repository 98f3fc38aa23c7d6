#include "payroll/card_work_time.h"

#include <gtest/gtest.h>

#include "store/pay_class.h"
#include "support/card_builder.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;

// Three May days of 8, 4 (a holiday) and 7 hours, a fourth whose stamps are out of order and a
// line that has no date (31 April, with the closing day 20).
CardRecord StampedCard(std::int16_t ku) {
  CardRecord card = CardBuilder()
                        .PayClass(ku)
                        .Bands({"24:00"})
                        .Day(0, 1, "09:00", "17:00")
                        .Day(0, 2, "08:00", "12:00")
                        .Holiday(0, 2)
                        .Day(0, 3, "10:00", "17:00")
                        .Day(0, 4, "09:00", "09:00")
                        .Day(0, 11, "09:00", "17:00")
                        .Build();
  card.Tuki = 5;
  card.Sime = 20;
  card.Dan = 16;
  return card;
}

TEST(CardWorkTime, AFixedWageCountsItsDaysAndHoursFromTheDayLines) {
  const CardWorkTime time = CardWorkTimeOf(StampedCard(kPayFixed), {}, 2024);
  CardWorkTime expected;
  expected.days = 4;  // the day with its stamps out of order was worked, though not counted
  expected.holiday_days = 1;
  expected.minutes = (8 + 4 + 7) * 60;
  expected.holiday_minutes = 4 * 60;
  EXPECT_EQ(time, expected);
}

TEST(CardWorkTime, ADailyWageTakesItsDaysAndNetOvertimeFromTheCard) {
  CardRecord card = StampedCard(kPayDaily);
  card.Nissu = 3;
  card.KyuNissu = 1;
  card.HayadeFun = 30;
  card.ZangyoFun = 100;
  card.HayadeSaji = 10;
  card.ZangyoSaji = 15;
  const CardWorkTime time = CardWorkTimeOf(card, {}, 2024);
  EXPECT_EQ(time.days, 3);
  EXPECT_EQ(time.holiday_days, 1);
  EXPECT_EQ(time.minutes, (8 + 4 + 7) * 60);
  EXPECT_EQ(time.holiday_minutes, 4 * 60);
  EXPECT_EQ(time.overtime_minutes, 105);
  EXPECT_EQ(time.late_night_minutes, std::nullopt);
}

TEST(CardWorkTime, AnHourlyWageTakesWhatTheMonthCountedAndOnlyThePremiumsItComputed) {
  CardRecord card = StampedCard(kPayHourly);
  card.Nissu = 3;
  card.KyuNissu = 1;
  card.TujoFun = {600, 300, 0, 0, 40};
  card.KyuTujoFun = {240, 0, 0, 0, 0};
  card.ZanWariFun = {60, 30, 0, 0, 0};
  card.SinWariFun = {0, 45, 0, 0, 0};
  CardWorkTime time = CardWorkTimeOf(card, {}, 2024);
  EXPECT_EQ(time.days, 3);
  EXPECT_EQ(time.holiday_days, 1);
  EXPECT_EQ(time.minutes, 940);
  EXPECT_EQ(time.holiday_minutes, 240);
  EXPECT_EQ(time.overtime_minutes, std::nullopt);
  EXPECT_EQ(time.late_night_minutes, std::nullopt);

  card.ZanWariCHK = 1;
  card.SinWariCHK = 1;
  time = CardWorkTimeOf(card, {}, 2024);
  EXPECT_EQ(time.overtime_minutes, 90);
  EXPECT_EQ(time.late_night_minutes, 45);
}

}  // namespace
}  // namespace rokuvane
