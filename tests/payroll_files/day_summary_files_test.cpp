// The daily pay summary: the hourly cards of a month run through the daily computation again,
// priced per day of the period; the edge cases of cards without work, premiums and dates.

#include "payroll_files/day_summary_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/rounding.h"
#include "store/card_files.h"
#include "support/card_builder.h"
#include "support/exact_yen.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::Amounts;
using testing::CardBuilder;
using testing::ExactYenOf;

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
    EXPECT_TRUE(slot.weekday.pay == 0);
    EXPECT_EQ(slot.weekday.count, 0);
    EXPECT_EQ(slot.holiday.count, 0);
  }
  EXPECT_EQ(dated, 30);
  EXPECT_EQ(TotalValues(summary), DaySummaryValues{});
  EXPECT_EQ(summary.card_pay, 0);
  EXPECT_EQ(CardPayDifferenceNote(summary), "");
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
  EXPECT_TRUE(summary.days[0].weekday.pay == ExactYenOf(9600));
  EXPECT_EQ(summary.days[0].weekday.count, 1);
  EXPECT_EQ(summary.days[1].date, (CalendarDate{2010, 4, 2}));
  EXPECT_TRUE(summary.days[1].weekday.pay == 0);
  EXPECT_EQ(summary.days[1].weekday.count, 0);
  // The third day stays in the third slot.
  EXPECT_TRUE(summary.days[2].weekday.pay == ExactYenOf(4800));
  const DaySummaryValues totals = TotalValues(summary);
  EXPECT_EQ(totals[3], 2);
  EXPECT_EQ(totals[0], 14400);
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
  EXPECT_TRUE(day.overtime == ExactYenOf(c.overtime));
  EXPECT_TRUE(day.late_night == ExactYenOf(c.late_night));
  // 600 minutes at 1,200 yen; the premiums are shown taken in.
  EXPECT_TRUE(day.pay == ExactYenOf(12000));
  EXPECT_EQ(day.count, 1);
  const auto shown = static_cast<std::int64_t>(12000 + c.overtime + c.late_night);
  EXPECT_EQ(ShownValues(summary.days[4], summary.rounding)[0], shown);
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
  EXPECT_TRUE(summary.days[0].weekday.pay == ExactYenOf(9600));
  EXPECT_EQ(summary.days[0].holiday.count, 0);
  EXPECT_TRUE(summary.days[1].holiday.pay == ExactYenOf(12000));
  EXPECT_EQ(summary.days[1].holiday.count, 1);
  EXPECT_TRUE(summary.days[1].weekday.pay == ExactYenOf(4800));
  EXPECT_EQ(summary.days[1].weekday.count, 1);
  EXPECT_EQ(ShownValues(summary.days[1], summary.rounding),
            (DaySummaryValues{16800, 0, 0, 2, 4800, 0, 0, 1, 12000, 0, 0, 1}));
}

TEST_F(DaySummaryTest, ADaysSumOverEmployeesIsExactAndRoundedOnlyWhenShown) {
  // Ten minutes at 1,000 yen is 166.67 yen; four of them are 666.67, shown as 667 (rounding
  // each employee first would give 668).
  for (std::int16_t code = 1; code <= 4; ++code) {
    Add(WithRates(HourlyCard().Day(0, 1, "09:00", "09:10").Build(), code, 4, 1000));
  }
  // 1001 × 10 / 60 + 1001 × 20 / 60 = 500.5 exactly, which a sum of doubles misses.
  Add(WithRates(HourlyCard().Day(0, 2, "09:00", "09:10").Build(), 5, 4, 1001));
  Add(WithRates(HourlyCard().Day(0, 2, "09:00", "09:20").Build(), 6, 4, 1001));
  const DaySummary summary = Summarise();
  EXPECT_TRUE(summary.days[0].weekday.pay == 4 * 1000 * 10 * 10000);
  EXPECT_EQ(ShownValues(summary.days[0], summary.rounding)[0], 667);
  EXPECT_TRUE(summary.days[1].weekday.pay == ExactYenOf(500.5));
  EXPECT_EQ(ShownValues(summary.days[1], summary.rounding)[0], 501);
  EXPECT_EQ(TotalValues(summary)[3], 6);
  EXPECT_EQ(TotalValues(summary)[0], 667 + 501);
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
  EXPECT_EQ(TotalValues(summary)[7], 2);
  EXPECT_TRUE(summary.days[27].weekday.pay == ExactYenOf(9600));
}

TEST_F(DaySummaryTest, CardPayIsWhatTheSummedCardsHold) {
  CardRecord first = WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 1);
  first.KihonG = 9000;
  first.ZanG = 601;
  CardRecord second = WithRates(HourlyCard().Build(), 2);
  second.KihonG = 100;
  second.ChisouG = 1;
  CardRecord daily = WithRates(HourlyCard().Build(), 3);
  daily.ku = 1;
  daily.KihonG = 5000;
  CardRecord other_month = WithRates(HourlyCard().Build(), 4, 5);
  other_month.KihonG = 7000;
  for (const CardRecord& card : {first, second, daily, other_month}) Add(card);
  const DaySummary summary = Summarise();
  EXPECT_EQ(summary.card_pay, 9000 + 601 + 100 - 1);
  // The rows, like the monthly computation now, hold the day worked out again: 9,600 yen.
  EXPECT_EQ(summary.computed_card_pay, 9600);
  EXPECT_EQ(CardPayDifference(summary), 9600 - 9700);
  EXPECT_EQ(CardPayDifferenceNote(summary),
            "計算し直していないカードがあります。給与計の合計がカードの基本給与と時間外給与の計 "
            "9,700円より100円少なくなっています。");
}

TEST_F(DaySummaryTest, RowsRoundPerDayWhereTheCardRoundsTheMonth) {
  // Thirty minutes on two days at 1,001 yen: the card pays 60 minutes, 1,001 yen; each row
  // shows 500.5 as 501, so the totals are 1,002.
  CardBuilder builder = HourlyCard();
  builder.Day(0, 1, "09:00", "09:30").Day(0, 2, "09:00", "09:30");
  CardRecord card = WithRates(builder.Build(), 1, 4, 1001);
  MonthRates rates;
  ASSERT_TRUE(ComputeMonth(card, company_, kYear, 4, rates).ok());
  ASSERT_EQ(card.KihonG, 1001);
  Add(card);
  const DaySummary summary = Summarise();
  EXPECT_EQ(ShownValues(summary.days[0], summary.rounding)[0], 501);
  EXPECT_EQ(TotalValues(summary)[0], 1002);
  EXPECT_EQ(summary.card_pay, 1001);
  EXPECT_EQ(summary.computed_card_pay, 1001);
  EXPECT_EQ(CardPayDifference(summary), 1);
  EXPECT_EQ(CardPayDifferenceNote(summary),
            "カードは月ごとに端数を処理するため、給与計の合計がカードの基本給与と時間外給与の計 "
            "1,001円より1円多くなっています。");
}

TEST_F(DaySummaryTest, TheCardsAsComputedNowFollowTheMonthlyComputation) {
  // Premiums, a holiday, two bands and the company's rounding: the summary's month is what
  // ComputeMonth stores.
  CardBuilder builder = HourlyCard();
  builder.Bands({"20:30", "48:00"}).Overtime(2, 0, 0).LateNight(20 * 60 + 30, 22 * 60);
  builder.Day(0, 1, "16:30", "22:00").Day(0, 2, "09:00", "22:00").Holiday(0, 2);
  builder.Day(1, 3, "09:05", "18:10");
  CardRecord card = WithRates(builder.Build(), 1, 4, 275, 301);
  card.Kyu[1] = 1100;
  card.KKyu[1] = 1333;
  card.ZanWari = 2501;
  card.SinWari = 25;
  for (int rounding : {kRoundHalfUp, kRoundDown, kRoundUp}) {
    company_.Com_Hasu = static_cast<std::int16_t>(rounding);
    CardRecord computed = card;
    MonthRates rates;
    ASSERT_TRUE(ComputeMonth(computed, company_, kYear, 4, rates).ok());
    written_ = 0;
    Add(computed);
    const DaySummary summary = Summarise();
    EXPECT_EQ(summary.computed_card_pay, std::int64_t{computed.KihonG} + computed.ZanG) << rounding;
    EXPECT_EQ(summary.card_pay, summary.computed_card_pay) << rounding;
  }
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
  EXPECT_TRUE(summary.days[0].weekday.pay == ExactYenOf(9600));

  // Without hourly cards the company's closing day holds.
  company_.Sime = 20;
  EXPECT_EQ(SummariseDays(files_, company_, kYear, 5).days[0].date, (CalendarDate{2010, 4, 21}));
}

TEST_F(DaySummaryTest, ABadDayLineStopsWithItsMessageAndTheCardsCode) {
  Add(WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 1));
  Add(WithRates(HourlyCard().Day(0, 3, "09:00", "09:00").Build(), 7));
  const DaySummary summary = Summarise();
  ASSERT_TRUE(summary.bad_line);
  EXPECT_EQ(summary.bad_line->message, "4月3日（前半の 3行目）のデータが不正です。");
  EXPECT_EQ(summary.bad_card_code, 7);
}

// The cards are read a piece at a time and let go, which no test can see; what it must not
// change can be: the index entries choose the cards, in index order, each as often as it is
// listed, and an entry past the last card names none.
TEST_F(DaySummaryTest, TheIndexEntriesChooseTheCardsSummed) {
  const auto add = [this](CardRecord card, std::int32_t stored, const CardIndexEntry& entry) {
    card.KihonG = stored;
    ++written_;
    files_.data().Write(written_, EncodeCardRecord(card));
    files_.index().Write(written_, EncodeCardIndexEntry(entry));
  };
  const CardRecord first = WithRates(HourlyCard().Day(0, 1, "09:00", "17:00").Build(), 1);
  add(first, 1, {1, 4});
  // Its own month is May, its entry says April: summed.
  add(WithRates(HourlyCard().Day(0, 2, "09:00", "17:00").Build(), 2, 5), 20, {2, 4});
  // Its own month is April, its entry says May: not summed.
  add(WithRates(HourlyCard().Day(0, 3, "09:00", "17:00").Build(), 3), 4000, {3, 5});
  add(first, 300, {1, 4});  // a second card of the same month, summed too
  files_.index().Write(5, EncodeCardIndexEntry({9, 4}));  // past the last card
  std::vector<std::int64_t> progress;
  const DaySummary summary =
      SummariseDays(files_, company_, kYear, 4, [&progress](std::int64_t n, std::int64_t count) {
        EXPECT_EQ(count, 5);
        progress.push_back(n);
      });
  EXPECT_EQ(progress, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(summary.days[0].weekday.count, 2);
  EXPECT_TRUE(summary.days[0].weekday.pay == ExactYenOf(2 * 9600));
  EXPECT_EQ(summary.days[1].weekday.count, 1);
  EXPECT_EQ(summary.days[2].weekday.count, 0);
  EXPECT_EQ(summary.card_pay, 321);
  EXPECT_EQ(summary.computed_card_pay, 3 * 9600);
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
  EXPECT_EQ(DaySummaryProgressText(3, 8), "集計しています。( 38%)");  // 37.5, halves to even
}

// ---- What a row shows ----

// The row of the day: 14,850 yen at the band rates, overtime 1,512.5 and late night
// 412.5; shown by each rounding choice, each total the sum of the parts shown beside it.
struct ShownCase {
  const char* name;
  int rounding;
  std::int64_t overtime;
  std::int64_t late_night;
};

class DaySummaryShownRow : public ::testing::TestWithParam<ShownCase> {};

TEST_P(DaySummaryShownRow, TotalsAreTheSumsOfTheShownParts) {
  const ShownCase& c = GetParam();
  DaySummarySlot slot;
  slot.weekday = Amounts(14850, 1512.5, 412.5, 3);
  slot.holiday = Amounts(1000.25, 0.5, 0, 1);
  const DaySummaryValues v = ShownValues(slot, c.rounding);
  const std::int64_t holiday_base = c.rounding == kRoundUp ? 1001 : 1000;
  const std::int64_t holiday_overtime = c.rounding == kRoundDown ? 0 : 1;
  EXPECT_EQ(v[5], c.overtime);
  EXPECT_EQ(v[6], c.late_night);
  EXPECT_EQ(v[4], 14850 + c.overtime + c.late_night);
  EXPECT_EQ(v[7], 3);
  EXPECT_EQ(v[9], holiday_overtime);
  EXPECT_EQ(v[8], holiday_base + holiday_overtime);
  EXPECT_EQ(v[0], v[4] + v[8]);
  EXPECT_EQ(v[1], v[5] + v[9]);
  EXPECT_EQ(v[2], v[6] + v[10]);
  EXPECT_EQ(v[3], 4);
}

INSTANTIATE_TEST_SUITE_P(Roundings, DaySummaryShownRow,
                         ::testing::Values(ShownCase{"HalfUp", kRoundHalfUp, 1513, 413},
                                           ShownCase{"Down", kRoundDown, 1512, 412},
                                           ShownCase{"Up", kRoundUp, 1513, 413},
                                           ShownCase{"DamagedChoice", 9, 1513, 413}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) {
                           return info.param.name;
                         });

TEST(DaySummaryTotals, AreTheColumnSumsOfTheShownRowsAndTellTheCardsApart) {
  DaySummary summary;
  // Two days of 0.5 yen overtime each: each row shows 1, the totals 2 (the cards, rounding the
  // month, would pay 1).
  summary.days[0].date = CalendarDate{2026, 12, 11};
  summary.days[0].weekday = Amounts(100, 0.5, 0, 1);
  summary.days[1].date = CalendarDate{2026, 12, 12};
  summary.days[1].weekday = Amounts(100, 0.5, 0, 1);
  const DaySummaryValues totals = TotalValues(summary);
  EXPECT_EQ(totals, (DaySummaryValues{202, 2, 0, 2, 202, 2, 0, 2, 0, 0, 0, 0}));

  summary.card_pay = summary.computed_card_pay = 201;
  EXPECT_EQ(CardPayDifference(summary), 1);
  EXPECT_EQ(CardPayDifferenceNote(summary),
            "カードは月ごとに端数を処理するため、給与計の合計がカードの基本給与と時間外給与の計 "
            "201円より1円多くなっています。");
  summary.card_pay = summary.computed_card_pay = 139974 + 202;
  EXPECT_EQ(CardPayDifferenceNote(summary),
            "カードは月ごとに端数を処理するため、給与計の合計がカードの基本給与と時間外給与の計 "
            "140,176円より139,974円少なくなっています。");
  summary.card_pay = summary.computed_card_pay = 202;
  EXPECT_EQ(CardPayDifference(summary), 0);
  EXPECT_EQ(CardPayDifferenceNote(summary), "");

  // Cards that hold other amounts than their stamps give now: that is the reason given.
  summary.computed_card_pay = 201;
  EXPECT_EQ(CardPayDifferenceNote(summary), "計算し直していないカードがあります。");
  summary.card_pay = 0;
  EXPECT_EQ(CardPayDifferenceNote(summary),
            "計算し直していないカードがあります。給与計の合計がカードの基本給与と時間外給与の計 "
            "0円より202円多くなっています。");
}

}  // namespace
}  // namespace rokuvane
