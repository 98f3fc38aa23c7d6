// A change of the closing day against the cards already paid: the first unpaid card month, the
// days of its new period that a paid card covers, and the cards.

#include "payroll/closing_day_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/card_record.h"

namespace rokuvane {
namespace {

// Closing on the 20th, paid on the 25th of the card month.
CompanyRecord Company(std::int16_t sime = 20, std::int16_t pay_day = 25,
                      std::int16_t pay_month = 0) {
  CompanyRecord company;
  company.Sime = sime;
  company.GinFuriHi = pay_day;
  company.KyuSiha = pay_month;
  company.Dan = 16;
  return company;
}

CompanyRecord WithClosingDay(CompanyRecord company, std::int16_t sime) {
  company.Sime = sime;
  return company;
}

StoredCardPeriod Card(int year, int month, std::int16_t code, std::int16_t sime = 20,
                      std::string name = "") {
  return {year, month, code, std::move(name), sime, 16};
}

constexpr CalendarDate kJanuary10{2027, 1, 10};

TEST(FirstUnpaidCardMonthTest, FollowsThePayDayAndThePayMonth) {
  struct Case {
    CompanyRecord company;
    CalendarDate today;
    int year;
    int month;
  };
  const Case cases[] = {
      {Company(), {2027, 1, 10}, 2027, 1},  // December paid on 25 December
      {Company(), {2027, 1, 25}, 2027, 1},  // the pay day itself is not passed
      {Company(), {2027, 1, 26}, 2027, 2},
      {Company(20, 10, 1), {2027, 1, 10}, 2026, 12},  // "翌月": December is paid on 10 January
      {Company(20, 10, 1), {2027, 1, 11}, 2027, 1},
      {Company(31, 31), {2027, 2, 28}, 2027, 2},  // pay day 31 is February's last day
      {Company(31, 31), {2027, 3, 1}, 2027, 3},
  };
  for (const Case& c : cases) {
    const CardMonthOf month = FirstUnpaidCardMonth(c.company, c.today);
    EXPECT_EQ(month.year, c.year) << c.today.year << "/" << c.today.month << "/" << c.today.day;
    EXPECT_EQ(month.month, c.month) << c.today.year << "/" << c.today.month << "/" << c.today.day;
  }
}

TEST(FindDoublyPaidDaysTest, AnEarlierClosingDayStartsTheNextCardInsideThePaidPeriod) {
  // 20 -> 15 in January 2027: January's card would run 16 December to 15 January, while the
  // paid December cards cover 21 November to 20 December.
  const std::vector<StoredCardPeriod> cards = {
      Card(2026, 11, 1), Card(2026, 12, 1, 20, "山田"), Card(2026, 12, 2, 20, "鈴木"),
      Card(2027, 1, 1),  // January's card is not paid yet
  };
  const CompanyRecord stored = Company();
  const DoublyPaidDays found =
      FindDoublyPaidDays(cards, stored, WithClosingDay(stored, 15), kJanuary10);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.year, 2027);
  EXPECT_EQ(found.month, 1);
  EXPECT_EQ(found.new_period, (DateRange{{2026, 12, 16}, {2027, 1, 15}}));
  EXPECT_EQ(found.days, (std::vector<DateRange>{{{2026, 12, 16}, {2026, 12, 20}}}));
  ASSERT_EQ(found.paid.size(), 1u);
  EXPECT_EQ(found.paid[0].year, 2026);
  EXPECT_EQ(found.paid[0].month, 12);
  EXPECT_EQ(found.paid[0].period, (DateRange{{2026, 11, 21}, {2026, 12, 20}}));
  EXPECT_EQ(found.paid[0].pay_date, (CalendarDate{2026, 12, 25}));
  EXPECT_EQ(found.paid[0].cards, (std::vector<StoredCardPeriod>{cards[1], cards[2]}));
}

TEST(FindDoublyPaidDaysTest, NothingWhenNoNewPeriodStartsInsideAPaidOne) {
  const std::vector<StoredCardPeriod> december = {Card(2026, 12, 1)};
  const CompanyRecord stored = Company();
  struct Case {
    const char* what;
    CompanyRecord stored;
    CompanyRecord edited;
    std::vector<StoredCardPeriod> cards;
  };
  const Case cases[] = {
      // A later closing day leaves a gap, never a day twice.
      {"later closing day", stored, WithClosingDay(stored, 25), december},
      {"same closing day", stored, stored, december},
      // 0 as stored is the month end, as 31 is.
      {"month end either way", Company(0), Company(31), {Card(2026, 12, 1, 0)}},
      {"no paid card", stored, WithClosingDay(stored, 15), {Card(2027, 1, 1)}},
      {"no card at all", stored, WithClosingDay(stored, 15), {}},
  };
  for (const Case& c : cases) {
    const DoublyPaidDays found = FindDoublyPaidDays(c.cards, c.stored, c.edited, kJanuary10);
    EXPECT_TRUE(found.empty()) << c.what;
    EXPECT_TRUE(found.paid.empty()) << c.what;
  }
}

TEST(FindDoublyPaidDaysTest, FromTheMonthEnd) {
  // 31 -> 20: January would run 21 December to 20 January; December's card covered the month.
  const CompanyRecord stored = Company(31);
  const DoublyPaidDays found =
      FindDoublyPaidDays({Card(2026, 12, 3, 31)}, stored, WithClosingDay(stored, 20), kJanuary10);
  EXPECT_EQ(found.days, (std::vector<DateRange>{{{2026, 12, 21}, {2026, 12, 31}}}));
  ASSERT_EQ(found.paid.size(), 1u);
  EXPECT_EQ(found.paid[0].period, (DateRange{{2026, 12, 1}, {2026, 12, 31}}));
}

TEST(FindDoublyPaidDaysTest, PaidNextMonthLooksAtTheMonthBefore) {
  // Paid on the 10th of the next month: on 10 January 2027 December is not paid yet, November
  // is (21 October to 20 November, paid on 10 December).
  const CompanyRecord stored = Company(20, 10, 1);
  const DoublyPaidDays found = FindDoublyPaidDays({Card(2026, 11, 1), Card(2026, 12, 1)}, stored,
                                                  WithClosingDay(stored, 5), kJanuary10);
  EXPECT_EQ(found.month, 12);
  EXPECT_EQ(found.new_period, (DateRange{{2026, 11, 6}, {2026, 12, 5}}));
  EXPECT_EQ(found.days, (std::vector<DateRange>{{{2026, 11, 6}, {2026, 11, 20}}}));
  ASSERT_EQ(found.paid.size(), 1u);
  EXPECT_EQ(found.paid[0].month, 11);
  EXPECT_EQ(found.paid[0].pay_date, (CalendarDate{2026, 12, 10}));
}

TEST(FindDoublyPaidDaysTest, CardsThatKeptTheirOwnClosingDayAreGroupedApart) {
  // One December card closed on the 25th (stamped before an earlier change): its period runs to
  // 25 December, so the days to the 25th are paid, in one run with the others.
  const CompanyRecord stored = Company();
  const DoublyPaidDays found = FindDoublyPaidDays({Card(2026, 12, 2, 25), Card(2026, 12, 1, 20)},
                                                  stored, WithClosingDay(stored, 15), kJanuary10);
  EXPECT_EQ(found.days, (std::vector<DateRange>{{{2026, 12, 16}, {2026, 12, 25}}}));
  ASSERT_EQ(found.paid.size(), 2u);
  EXPECT_EQ(found.paid[0].period, (DateRange{{2026, 11, 21}, {2026, 12, 20}}));
  EXPECT_EQ(found.paid[1].period, (DateRange{{2026, 11, 26}, {2026, 12, 25}}));
  EXPECT_EQ(found.paid[1].cards.at(0).code, 2);
}

}  // namespace
}  // namespace rokuvane
