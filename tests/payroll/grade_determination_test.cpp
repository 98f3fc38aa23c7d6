/*
 * Checks how RegularDetermination averages the pay of April to June, and how FixedPayChanges finds
 * a change of fixed pay and averages the three months paid from it. Both take a list of PaidCard,
 * a year, an InsuredWorkKind and the base-day rules, and place a card by its pay date, not its
 * card month. Paid builds one card and HourlyYear a run of nine, so a test alters just the fields
 * it is about. Days supplies the shipped limits; one test passes other limits instead, to show
 * that the results follow the rules handed in.
 */
#include "payroll/grade_determination.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "payroll/pay_base_days.h"
#include "store/pay_class.h"
#include "store/pay_item_slots.h"
#include "store/social_insurance_rules.h"

namespace rokuvane {
namespace {

// The base days shipped with the program.
const BaseDayRules& Days() {
  // Read once, on the first call, and kept for the whole run. value() throws when the data holds
  // no base days, so the tests fail there instead of going on with made-up limits.
  static const BaseDayRules days =
      ReadSocialInsuranceRules(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                               kSocialInsuranceFolderName)
          .base_days.value();
  return days;
}

// A card of `month` of 2026 closing on the 20th, paid on the 25th of the same month.
PaidCard Paid(std::int16_t ku, int month, std::int64_t base_pay, std::int16_t days_worked,
              std::int32_t rate = 1300, int year = 2026) {
  PaidCard paid;
  paid.data_year = year;
  paid.card.ku = ku;
  paid.card.Tuki = static_cast<std::int16_t>(month);
  paid.card.Sime = 20;
  paid.card.Dan = 16;
  // Slot 0 is what the tests of FixedPayChanges compare from card to card. The averages come from
  // KihonG and the allowance, so a test can give the two independently.
  paid.card.Kyu[0] = rate;
  paid.card.KihonG = static_cast<std::int32_t>(base_pay);
  // This is why the expected averages lie 10,000 above the base pay passed in: 200,000 counts as
  // 210,000.
  paid.card.TeaG[kCommutingAllowanceSlot] = 10000;
  paid.card.Nissu = days_worked;
  // Card month and pay month agree here. A test that needs them apart overwrites pay_date
  // afterwards.
  paid.pay_date = {year, month, 25};
  return paid;
}

TEST(PaymentBaseDays, HourlyAndDailyCountTheDaysWorkedAFixedWageThePeriodsDays) {
  struct Case {
    std::int16_t ku;
    int year;
    int month;
    std::int16_t sime;
    std::int64_t days;
  };
  // For a fixed wage the count runs from the day after the previous closing to the closing day: 11
  // days from 21 March plus 20 in April make 31. A closing day of 31 stands for the month's last
  // day, so April gives 30 and February 28.
  const Case cases[] = {
      {kPayHourly, 2026, 4, 20, 16},                                // Nissu
      {kPayDaily, 2026, 4, 20, 16},  {kPayFixed, 2026, 4, 20, 31},  // 21 March to 20 April
      {kPayFixed, 2026, 5, 20, 30},                                 // 21 April to 20 May
      {kPayFixed, 2026, 3, 20, 28},                                 // 21 February to 20 March
      {kPayFixed, 2028, 3, 20, 29},                                 // a leap year
      {kPayFixed, 2026, 4, 31, 30},                                 // the month end: April
      {kPayFixed, 2026, 2, 31, 28},
  };
  for (const Case& c : cases) {
    CardRecord card;
    card.ku = c.ku;
    card.Tuki = static_cast<std::int16_t>(c.month);
    card.Sime = c.sime;
    card.Dan = 16;
    // No fixed-wage row expects 16, so a fixed wage counted by its days worked would fail.
    card.Nissu = 16;
    EXPECT_EQ(PaymentBaseDays(card, c.year), c.days)
        << "class " << c.ku << " " << c.year << "-" << c.month << " closing " << c.sime;
  }
}

// A month enters the average when its base days reach the limit for the kind of worker, and the
// divisor is the number of months that count, not three.
TEST(RegularDetermination, OnlyMonthsWithTheirBaseDaysAreAveraged) {
  struct Case {
    const char* what;
    std::vector<PaidCard> cards;
    InsuredWorkKind kind;
    // The limit actually applied, which for a part-timer depends on the cards: 17 as soon as one
    // month reaches it, otherwise 15.
    int required;
    std::vector<bool> counted;
    std::optional<std::int64_t> average;
  };
  // In the first row May has 16 days, so April and June give 440,001 / 2 = 220,000.5, held as
  // 220,000. The fixed-wage row has no days worked at all, yet its periods have 31, 30 and 31
  // days, and 960,000 / 3 is 320,000.
  const Case cases[] = {
      {"May under 17 days is left out",
       {Paid(kPayHourly, 4, 200000, 20), Paid(kPayHourly, 5, 150000, 16),
        Paid(kPayHourly, 6, 220001, 18)},
       InsuredWorkKind::kRegular,
       17,
       {true, false, true},
       (210000 + 230001) / 2},  // commuting included, the half yen dropped
      {"17 days exactly count",
       {Paid(kPayDaily, 4, 100000, 17), Paid(kPayDaily, 5, 100000, 17),
        Paid(kPayDaily, 6, 100003, 17)},
       InsuredWorkKind::kRegular,
       17,
       {true, true, true},
       (110000 * 2 + 110003) / 3},
      {"a fixed wage counts its period's days, not days worked",
       {Paid(kPayFixed, 4, 300000, 0), Paid(kPayFixed, 5, 300000, 0),
        Paid(kPayFixed, 6, 330000, 0)},
       InsuredWorkKind::kRegular,
       17,
       {true, true, true},
       320000},
      {"no month of 17: the grade stays",
       {Paid(kPayHourly, 4, 90000, 16), Paid(kPayHourly, 5, 90000, 15),
        Paid(kPayHourly, 6, 90000, 14)},
       InsuredWorkKind::kRegular,
       17,
       {false, false, false},
       std::nullopt},
      {"a part-timer without a month of 17 counts those of 15",
       {Paid(kPayHourly, 4, 90000, 16), Paid(kPayHourly, 5, 80000, 15),
        Paid(kPayHourly, 6, 70000, 14)},
       InsuredWorkKind::kPartTime,
       15,
       {true, true, false},
       (100000 + 90000) / 2},
      {"a part-timer with one month of 17 counts that one",
       {Paid(kPayHourly, 4, 90000, 17), Paid(kPayHourly, 5, 80000, 15),
        Paid(kPayHourly, 6, 70000, 16)},
       InsuredWorkKind::kPartTime,
       17,
       {true, false, false},
       100000},
      {"a short-time worker needs 11 days",
       {Paid(kPayHourly, 4, 90000, 11), Paid(kPayHourly, 5, 80000, 10),
        Paid(kPayHourly, 6, 70000, 12)},
       InsuredWorkKind::kShortTime,
       11,
       {true, false, true},
       (100000 + 80000) / 2},
      {"a month without a card and cards of other months do not count",
       {Paid(kPayHourly, 3, 500000, 20), Paid(kPayHourly, 4, 200000, 20),
        Paid(kPayHourly, 7, 500000, 20)},
       InsuredWorkKind::kRegular,
       17,
       {true, false, false},
       210000},
  };
  for (const Case& c : cases) {
    const PayAverage average = RegularDetermination(c.cards, 2026, c.kind, Days());
    EXPECT_EQ(average.required_days, c.required) << c.what;
    // The three entries are April, May and June even where no card was paid: in the last row May
    // and June have none and are still listed, uncounted.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(average.months[i].month, 4 + i) << c.what;
      EXPECT_EQ(average.months[i].counted, c.counted[i]) << c.what << " month " << 4 + i;
    }
    EXPECT_EQ(average.average, c.average) << c.what;
  }
}

// Days and pay are summed per pay month before the limit is applied: 8 and 10 days are each too
// few, but together they make 18 and pass 17.
TEST(RegularDetermination, TwoCardsPaidInOneMonthAreOneMonthsPay) {
  // A card of March paid late in April beside April's own: 報酬 by pay date.
  PaidCard march = Paid(kPayDaily, 3, 50000, 8);
  march.pay_date = {2026, 4, 10};
  const std::vector<PaidCard> cards = {march, Paid(kPayDaily, 4, 100000, 10)};
  const PayAverage average = RegularDetermination(cards, 2026, InsuredWorkKind::kRegular, Days());
  EXPECT_EQ(average.months[0].cards, 2);
  EXPECT_EQ(average.months[0].pay, 60000 + 110000);
  EXPECT_EQ(average.months[0].base_days, 18);
  EXPECT_TRUE(average.months[0].counted);
  // April alone counts, so the sum is divided by one month, not by the two cards.
  EXPECT_EQ(average.average, 170000);
}

// Cards for January to September, at 1,300 before from_month and new_rate from it on. The card at
// index i is month i + 1, which the tests use to alter a single month. With 20 days of eight
// hours, 1,300 gives a base pay of 208,000.
std::vector<PaidCard> HourlyYear(std::int32_t new_rate, int from_month, std::int16_t days = 20) {
  std::vector<PaidCard> cards;
  for (int month = 1; month <= 9; ++month) {
    const std::int32_t rate = month < from_month ? 1300 : new_rate;
    cards.push_back(Paid(kPayHourly, month, rate * 8 * days, days, rate));
  }
  return cards;
}

TEST(RegularDetermination, TheDaysAMonthNeedsAreTheRules) {
  // Rules other than the shipped ones: a month of 17 days no longer counts, nor one of 15 for a
  // part-timer, nor one of 11 for a short-time worker.
  const BaseDayRules days{18, 12, 16};
  const std::vector<PaidCard> cards = {Paid(kPayHourly, 4, 90000, 17),
                                       Paid(kPayHourly, 5, 80000, 16),
                                       Paid(kPayHourly, 6, 70000, 11)};
  const PayAverage regular = RegularDetermination(cards, 2026, InsuredWorkKind::kRegular, days);
  EXPECT_EQ(regular.required_days, 18);
  EXPECT_EQ(regular.average, std::nullopt);
  const PayAverage part = RegularDetermination(cards, 2026, InsuredWorkKind::kPartTime, days);
  EXPECT_EQ(part.required_days, 16);
  // No month reaches 18, so the limit falls to 16: April with 17 and May with 16 count, June with
  // 11 does not.
  EXPECT_EQ(part.average, (100000 + 90000) / 2);
  const PayAverage short_time =
      RegularDetermination(cards, 2026, InsuredWorkKind::kShortTime, days);
  EXPECT_EQ(short_time.required_days, 12);
  EXPECT_EQ(short_time.average, (100000 + 90000) / 2);

  // Seventeen days a month meet the shipped limit exactly and miss 18 by one. The change is
  // reported under both rules, which is what lets [0] be read; just the average differs.
  std::vector<PaidCard> year = HourlyYear(1600, 4, 17);
  EXPECT_TRUE(
      FixedPayChanges(year, 2026, InsuredWorkKind::kRegular, Days())[0].paid.average.has_value());
  EXPECT_FALSE(
      FixedPayChanges(year, 2026, InsuredWorkKind::kRegular, days)[0].paid.average.has_value());
}

TEST(FixedPayChanges, TheThreeMonthsPaidFromAChangeAreAveragedWhenEachCounts) {
  const std::vector<FixedPayChange> raised =
      FixedPayChanges(HourlyYear(1600, 4), 2026, InsuredWorkKind::kRegular, Days());
  // The assertion ends the test before [0] could read an empty vector.
  ASSERT_EQ(raised.size(), 1U);
  EXPECT_EQ(raised[0].month, 4);
  EXPECT_TRUE(raised[0].raised);
  EXPECT_FALSE(raised[0].lowered);
  EXPECT_EQ(raised[0].paid.months[2].month, 6);
  EXPECT_EQ(raised[0].paid.average, 1600 * 8 * 20 + 10000);

  // July is the latest change whose three months, up to September, all have cards.
  const std::vector<FixedPayChange> lowered =
      FixedPayChanges(HourlyYear(1200, 7), 2026, InsuredWorkKind::kRegular, Days());
  ASSERT_EQ(lowered.size(), 1U);
  EXPECT_TRUE(lowered[0].lowered);
  EXPECT_EQ(lowered[0].paid.average, 1200 * 8 * 20 + 10000);

  // One of the three months under 17 days: no average.
  std::vector<PaidCard> short_month = HourlyYear(1600, 4);
  // Index 4 is May, the second of April's three months. Its 16 days miss 17 but meet the 11 of a
  // short-time worker.
  short_month[4].card.Nissu = 16;
  const std::vector<FixedPayChange> uncounted =
      FixedPayChanges(short_month, 2026, InsuredWorkKind::kRegular, Days());
  ASSERT_EQ(uncounted.size(), 1U);
  // Two months count and still there is no average, where RegularDetermination would average those
  // two.
  EXPECT_EQ(uncounted[0].paid.counted, 2);
  EXPECT_EQ(uncounted[0].paid.average, std::nullopt);
  // A short-time worker's months need 11.
  EXPECT_TRUE(FixedPayChanges(short_month, 2026, InsuredWorkKind::kShortTime, Days())[0]
                  .paid.average.has_value());

  // The three months reach past the cards held: no average.
  const std::vector<FixedPayChange> late =
      FixedPayChanges(HourlyYear(1600, 8), 2026, InsuredWorkKind::kRegular, Days());
  // A change in August needs October, which has no card. The change is still reported, so a
  // missing average does not mean that nothing changed.
  ASSERT_EQ(late.size(), 1U);
  EXPECT_EQ(late[0].paid.months[2].cards, 0);
  EXPECT_EQ(late[0].paid.average, std::nullopt);
}

TEST(FixedPayChanges, WhatIsAndIsNotAChange) {
  // Unchanged pay: the amounts may move with the hours, the rate does not.
  EXPECT_TRUE(
      FixedPayChanges(HourlyYear(1300, 4), 2026, InsuredWorkKind::kRegular, Days()).empty());
  // A daily card's overtime rate Kyu(1) is not fixed pay; its daily rate is.
  std::vector<PaidCard> daily = {Paid(kPayDaily, 1, 200000, 20, 10000),
                                 Paid(kPayDaily, 2, 200000, 20, 10000)};
  daily[1].card.Kyu[1] = 1500;
  EXPECT_TRUE(FixedPayChanges(daily, 2026, InsuredWorkKind::kRegular, Days()).empty());
  daily[1].card.Kyu[0] = 11000;
  // Two cards are enough to find a change, though not to average one.
  EXPECT_EQ(FixedPayChanges(daily, 2026, InsuredWorkKind::kRegular, Days()).size(), 1U);
  // An hourly band other than the first.
  std::vector<PaidCard> band = HourlyYear(1300, 4);
  // From April on the third band goes from 0 to 1,700 while the first stays at 1,300, so the
  // comparison must look past slot 0.
  for (std::size_t i = 3; i < band.size(); ++i) band[i].card.Kyu[2] = 1700;
  const std::vector<FixedPayChange> changes =
      FixedPayChanges(band, 2026, InsuredWorkKind::kRegular, Days());
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].month, 4);
  EXPECT_TRUE(changes[0].raised);
  // A change of class is neither up nor down.
  std::vector<PaidCard> moved = HourlyYear(1300, 4);
  // Kyu[0] stays 1,300, so the class by itself makes the change.
  for (std::size_t i = 3; i < moved.size(); ++i) moved[i].card.ku = kPayFixed;
  const std::vector<FixedPayChange> class_change =
      FixedPayChanges(moved, 2026, InsuredWorkKind::kRegular, Days());
  ASSERT_EQ(class_change.size(), 1U);
  EXPECT_FALSE(class_change[0].raised);
  EXPECT_FALSE(class_change[0].lowered);
  // A change paid in another year is that year's.
  EXPECT_TRUE(
      FixedPayChanges(HourlyYear(1600, 4), 2027, InsuredWorkKind::kRegular, Days()).empty());
  // The cards may come in any order: they are taken by pay date.
  std::vector<PaidCard> shuffled = HourlyYear(1600, 4);
  // January and July trade places. Compared in list order the rates would run 1,600, 1,300, 1,600,
  // 1,300, 1,600 and show four changes; by pay date there is one, in April.
  std::swap(shuffled[0], shuffled[6]);
  EXPECT_EQ(FixedPayChanges(shuffled, 2026, InsuredWorkKind::kRegular, Days()).size(), 1U);
}

}  // namespace
}  // namespace rokuvane
