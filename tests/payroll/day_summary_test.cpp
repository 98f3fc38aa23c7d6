// The daily pay summary: the hourly cards of a month run through the daily computation again,
// priced per day of the period; the edge cases of cards without work, premiums and dates.

#include "payroll/day_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/card_files.h"
#include "support/card_builder.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;

constexpr int kYear = 2010;

// An hourly card of April: 1,200 yen an hour (1,500 on holidays) in one band up to 48:00,
// standard time 09:00-17:00, month-end closing, 16 first-half rows.
CardBuilder HourlyCard() {
  CardBuilder builder;
  builder.PayClass(2).Bands({"48:00"}).Standard("09:00", "17:00");
  return builder;
}

CardRecord WithRates(CardRecord card, std::int16_t code = 1, std::int16_t month = 4,
                     std::int32_t rate = 1200, std::int32_t holiday_rate = 1500) {
  card.Code = code;
  card.Tuki = month;
  card.Sime = 31;
  card.Dan = 16;
  card.Kyu[0] = rate;
  card.KKyu[0] = holiday_rate;
  return card;
}

class DaySummaryTest : public ::testing::Test {
 protected:
  // Writes the card as it stands, with its own code and month in the index.
  void Add(const CardRecord& card) {
    ++written_;
    files_.data().Write(written_, EncodeCardRecord(card));
    files_.index().Write(written_, EncodeCardIndexEntry(IndexEntryOf(card)));
  }
  DaySummary Summarise(int month = 4) { return SummariseDays(files_, company_, kYear, month); }

  testing::TempDir dir_;
  CardFiles files_{dir_.path()};
  std::int64_t written_ = 0;
  CompanyRecord company_{};
};

TEST_F(DaySummaryTest, AMonthWithoutHourlyCardsHasItsDatesAndNothingElse) {
  // Stamped cards of the fixed and daily classes, and an hourly card of another month.
  CardRecord fixed = WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 1);
  fixed.ku = 0;
  CardRecord daily = WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 2);
  daily.ku = 1;
  Add(fixed);
  Add(daily);
  Add(WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 3, 5));
  company_.Sime = 31;
  const DaySummary summary = Summarise();
  ASSERT_FALSE(summary.bad_line);
  int dated = 0;
  for (const DaySummarySlot& slot : summary.days) {
    dated += slot.date.has_value();
    EXPECT_EQ(slot.weekday.pay, 0);
    EXPECT_EQ(slot.weekday.count, 0);
    EXPECT_EQ(slot.holiday.count, 0);
  }
  EXPECT_EQ(dated, 30);
  EXPECT_EQ(ShownValues(summary.weekday_total, summary.holiday_total), DaySummaryValues{});
}

TEST_F(DaySummaryTest, AnEmptyArrivalStampGetsNoMoneyNoCountButKeepsItsSlot) {
  CardBuilder card = HourlyCard();
  card.Day(0, 1, "09:00", "17:00");
  card.Stamps(0, 2, "", "", "", "17:00");  // no arrival: not a day worked
  card.Day(0, 3, "09:00", "13:00");
  Add(WithRates(card.Build()));
  const DaySummary summary = Summarise();
  ASSERT_FALSE(summary.bad_line);
  EXPECT_EQ(summary.days[0].date, (CalendarDate{2010, 4, 1}));
  EXPECT_DOUBLE_EQ(summary.days[0].weekday.pay, 9600);
  EXPECT_EQ(summary.days[0].weekday.count, 1);
  EXPECT_EQ(summary.days[1].date, (CalendarDate{2010, 4, 2}));
  EXPECT_EQ(summary.days[1].weekday.pay, 0);
  EXPECT_EQ(summary.days[1].weekday.count, 0);
  // The third day stays in the third slot.
  EXPECT_DOUBLE_EQ(summary.days[2].weekday.pay, 4800);
  EXPECT_EQ(summary.weekday_total.count, 2);
  EXPECT_DOUBLE_EQ(summary.weekday_total.pay, 14400);
}

struct PremiumCase {
  const char* name;
  bool overtime_on;
  std::int16_t overtime_rate;
  bool late_night_on;
  std::int16_t late_night_rate;
  double overtime;    // yen of the day 09:00-19:00
  double late_night;  // inside 18:00-22:00
};

class DaySummaryPremiums : public DaySummaryTest,
                           public ::testing::WithParamInterface<PremiumCase> {};

TEST_P(DaySummaryPremiums, PricesOnlyThePremiumsTheCardPays) {
  const PremiumCase& c = GetParam();
  CardBuilder builder = HourlyCard();
  builder.Day(0, 5, "09:00", "19:00");
  builder.Overtime(2, 0, 0);  // after the standard end
  builder.LateNight(18 * 60, 22 * 60);
  CardRecord card = WithRates(builder.Build());
  card.ZanWariCHK = c.overtime_on ? 1 : 0;
  card.ZanWari = c.overtime_rate;
  card.SinWariCHK = c.late_night_on ? 1 : 0;
  card.SinWari = c.late_night_rate;
  Add(card);
  const DaySummary summary = Summarise();
  ASSERT_FALSE(summary.bad_line);
  const DayAmounts& day = summary.days[4].weekday;
  EXPECT_DOUBLE_EQ(day.overtime, c.overtime);
  EXPECT_DOUBLE_EQ(day.late_night, c.late_night);
  // 600 minutes at 1,200 yen, the premiums taken in.
  EXPECT_DOUBLE_EQ(day.pay, 12000 + c.overtime + c.late_night);
  EXPECT_EQ(day.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DaySummaryPremiums,
    ::testing::Values(
        // 120 overtime minutes and 60 late-night minutes at 1,200 yen × 25 %.
        PremiumCase{"BothInHundredthsOfAPercent", true, 2500, true, 2500, 600, 300},
        PremiumCase{"BothAsWholePercent", true, 25, true, 25, 600, 300},
        PremiumCase{"OvertimeOff", false, 2500, true, 2500, 0, 300},
        PremiumCase{"LateNightOff", true, 2500, false, 2500, 600, 0},
        PremiumCase{"BothOff", false, 2500, false, 2500, 0, 0},
        PremiumCase{"FiftyPercentEitherWay", true, 50, true, 5000, 1200, 600}),
    [](const ::testing::TestParamInfo<PremiumCase>& info) { return info.param.name; });

TEST_F(DaySummaryTest, HolidaysGoToTheirOwnColumnsAtTheHolidayRates) {
  CardBuilder card = HourlyCard();
  card.Day(0, 1, "09:00", "17:00").Day(0, 2, "09:00", "17:00").Holiday(0, 2);
  Add(WithRates(card.Build()));
  Add(WithRates(HourlyCard().Day(0, 2, "09:00", "13:00").Build(), 2));
  const DaySummary summary = Summarise();
  EXPECT_DOUBLE_EQ(summary.days[0].weekday.pay, 9600);
  EXPECT_EQ(summary.days[0].holiday.count, 0);
  EXPECT_DOUBLE_EQ(summary.days[1].holiday.pay, 12000);
  EXPECT_EQ(summary.days[1].holiday.count, 1);
  EXPECT_DOUBLE_EQ(summary.days[1].weekday.pay, 4800);
  EXPECT_EQ(summary.days[1].weekday.count, 1);
  EXPECT_EQ(ShownValues(summary.days[1].weekday, summary.days[1].holiday),
            (DaySummaryValues{16800, 0, 0, 2, 4800, 0, 0, 1, 12000, 0, 0, 1}));
}

TEST_F(DaySummaryTest, SumsAreRoundedOnlyWhenShown) {
  // Ten minutes at 1,000 yen is 166.67 yen; four of them are 666.67, shown as 667 (rounding
  // each day first would give 668).
  for (std::int16_t code = 1; code <= 4; ++code) {
    Add(WithRates(HourlyCard().Day(0, 1, "09:00", "09:10").Build(), code, 4, 1000));
  }
  const DaySummary summary = Summarise();
  EXPECT_NEAR(summary.days[0].weekday.pay, 666.6667, 1e-3);
  EXPECT_EQ(ShownValues(summary.days[0].weekday, summary.days[0].holiday)[0], 667);
  EXPECT_EQ(ShownValues(summary.weekday_total, summary.holiday_total)[3], 4);
}

TEST_F(DaySummaryTest, FebruaryOfACommonYearHasNoSlotsFor29To31) {
  // Stamps on rows 29 to 31 (from an older file) are no days of the period.
  CardBuilder card = HourlyCard();
  card.Day(0, 1, "09:00", "17:00").Day(1, 12, "09:00", "17:00");   // the 28th
  card.Day(1, 13, "09:00", "17:00").Day(1, 15, "09:00", "17:00");  // 29th, 31st
  Add(WithRates(card.Build(), 1, 2));
  const DaySummary summary = Summarise(2);
  ASSERT_FALSE(summary.bad_line);
  EXPECT_EQ(summary.days[27].date, (CalendarDate{2010, 2, 28}));
  for (int s = 28; s < kDaySummarySlots; ++s) {
    EXPECT_FALSE(summary.days[s].date) << s;
    EXPECT_EQ(summary.days[s].weekday.count, 0) << s;
  }
  EXPECT_EQ(summary.weekday_total.count, 2);
  EXPECT_DOUBLE_EQ(summary.days[27].weekday.pay, 9600);
}

TEST(DaySummarySlotDates, FollowTheClosingDayAcrossMonthsAndYears) {
  const auto march = DaySummarySlotDates(2010, 3, 20);
  EXPECT_EQ(march[0], (CalendarDate{2010, 2, 21}));
  EXPECT_EQ(march[7], (CalendarDate{2010, 2, 28}));
  EXPECT_EQ(march[8], (CalendarDate{2010, 3, 1}));
  EXPECT_EQ(march[27], (CalendarDate{2010, 3, 20}));
  EXPECT_FALSE(march[28]);

  const auto january = DaySummarySlotDates(2010, 1, 25);
  EXPECT_EQ(january[0], (CalendarDate{2009, 12, 26}));
  EXPECT_EQ(january[30], (CalendarDate{2010, 1, 25}));
  EXPECT_FALSE(january[31]);

  const auto leap = DaySummarySlotDates(2012, 2, 31);
  EXPECT_EQ(leap[28], (CalendarDate{2012, 2, 29}));
  EXPECT_FALSE(leap[29]);
  // A damaged closing day counts as the month end, as the cards' periods do.
  EXPECT_EQ(DaySummarySlotDates(2010, 4, 0), DaySummarySlotDates(2010, 4, 31));
  for (const auto& date : DaySummarySlotDates(2010, 13, 31)) EXPECT_FALSE(date);
}

TEST_F(DaySummaryTest, SlotDatesFollowTheLastHourlyCardsClosingDay) {
  company_.Sime = 31;
  CardRecord card = WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build());
  card.Sime = 15;
  Add(card);
  const DaySummary summary = Summarise();
  EXPECT_EQ(summary.closing_day, 15);
  EXPECT_EQ(summary.days[0].date, (CalendarDate{2010, 3, 16}));
  EXPECT_DOUBLE_EQ(summary.days[0].weekday.pay, 9600);

  // Without hourly cards the company's closing day holds.
  company_.Sime = 20;
  EXPECT_EQ(SummariseDays(files_, company_, kYear, 5).days[0].date, (CalendarDate{2010, 4, 21}));
}

TEST_F(DaySummaryTest, ABadDayLineStopsWithItsMessageAndTheCardsCode) {
  Add(WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 1));
  Add(WithRates(HourlyCard().Day(0, 3, "09:00", "09:00").Build(), 7));
  const DaySummary summary = Summarise();
  ASSERT_TRUE(summary.bad_line);
  EXPECT_EQ(summary.bad_line->message, "前半の 3行目のデータが不正です。");
  EXPECT_EQ(summary.bad_card_code, 7);
}

TEST_F(DaySummaryTest, ReportsProgressForEveryIndexEntry) {
  for (std::int16_t code = 1; code <= 3; ++code) Add(WithRates(HourlyCard().Build(), code));
  std::vector<std::string> texts;
  SummariseDays(files_, company_, kYear, 4, [&](std::int64_t n, std::int64_t count) {
    texts.push_back(DaySummaryProgressText(n, count));
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"集計しています。( 33%)", "集計しています。( 67%)",
                                             "集計しています。(100%)"}));
  EXPECT_EQ(DaySummaryProgressText(1, 8), "集計しています。( 12%)");  // 12.5, halves to even
}

}  // namespace
}  // namespace rokuvane
