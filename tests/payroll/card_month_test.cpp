#include "payroll/card_month.h"

#include <gtest/gtest.h>

#include "cards/company_push.h"

namespace rokuvane {
namespace {

CompanyRecord Company(int pay_day, int pay_month) {
  CompanyRecord company;
  company.GinFuriHi = static_cast<std::int16_t>(pay_day);
  company.KyuSiha = static_cast<std::int16_t>(pay_month);
  return company;
}

struct InitialMonthCase {
  const char* name;
  CalendarDate today;
  int pay_day;
  int pay_month;  // 0 当月, 1 翌月
  CardMonth expected;
};

class InitialCardMonthTest : public ::testing::TestWithParam<InitialMonthCase> {};

TEST_P(InitialCardMonthTest, ChoosesTheMonthDueNext) {
  const InitialMonthCase& c = GetParam();
  EXPECT_EQ(InitialCardMonth(c.today, Company(c.pay_day, c.pay_month)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitialCardMonthTest,
    ::testing::Values(
        // Paid the month after: before or on the pay day last month's cards are due.
        InitialMonthCase{"NextMonthBeforePayDay", {2024, 6, 10}, 25, 1, {2024, 5}},
        InitialMonthCase{"NextMonthOnPayDay", {2024, 6, 25}, 25, 1, {2024, 5}},
        InitialMonthCase{"NextMonthAfterPayDay", {2024, 6, 26}, 25, 1, {2024, 6}},
        InitialMonthCase{"NextMonthJanuaryGoesBackAYear", {2024, 1, 10}, 25, 1, {2023, 12}},
        InitialMonthCase{"NextMonthDecemberAfterPayDay", {2024, 12, 31}, 25, 1, {2024, 12}},
        // Paid in the card month: after the pay day next month's cards are due.
        InitialMonthCase{"SameMonthBeforePayDay", {2024, 6, 10}, 25, 0, {2024, 6}},
        InitialMonthCase{"SameMonthOnPayDay", {2024, 6, 25}, 25, 0, {2024, 6}},
        InitialMonthCase{"SameMonthAfterPayDay", {2024, 6, 26}, 25, 0, {2024, 7}},
        InitialMonthCase{"SameMonthDecemberGoesToNextYear", {2024, 12, 26}, 25, 0, {2025, 1}},
        InitialMonthCase{"SameMonthMonthEndNeverPasses", {2024, 1, 31}, 31, 0, {2024, 1}},
        // A pay month other than 1 counts as the card month.
        InitialMonthCase{"UnknownPayMonthIsSameMonth", {2024, 6, 26}, 25, 7, {2024, 7}}),
    [](const ::testing::TestParamInfo<InitialMonthCase>& info) { return info.param.name; });

struct PayDateCase {
  const char* name;
  int data_year;
  int month;
  int pay_day;
  int pay_month;
  CalendarDate expected;
};

class PayDateTest : public ::testing::TestWithParam<PayDateCase> {};

TEST_P(PayDateTest, FallsOnTheCompanysPayDay) {
  const PayDateCase& c = GetParam();
  EXPECT_EQ(PayDate(c.data_year, c.month, Company(c.pay_day, c.pay_month)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayDateTest,
    ::testing::Values(
        PayDateCase{"SameMonth", 2024, 6, 25, 0, {2024, 6, 25}},
        PayDateCase{"NextMonth", 2024, 6, 25, 1, {2024, 7, 25}},
        PayDateCase{"DecemberNextMonthIsJanuary", 2024, 12, 25, 1, {2025, 1, 25}},
        PayDateCase{"MonthEndFebruaryLeapYear", 2024, 2, 31, 0, {2024, 2, 29}},
        PayDateCase{"MonthEndFebruaryCommonYear", 2023, 2, 31, 0, {2023, 2, 28}},
        PayDateCase{"MonthEndFebruaryCenturyCommonYear", 2100, 2, 31, 0, {2100, 2, 28}},
        PayDateCase{"MonthEndFebruary1900", 1900, 2, 31, 0, {1900, 2, 28}},
        PayDateCase{"MonthEndFebruaryFourHundredLeapYear", 2000, 2, 31, 0, {2000, 2, 29}},
        PayDateCase{"MonthEndNextMonthOfJanuary", 2024, 1, 31, 1, {2024, 2, 29}},
        PayDateCase{"MonthEndNextMonthOfJanuaryCommonYear", 2023, 1, 31, 1, {2023, 2, 28}},
        PayDateCase{"MonthEndNextMonthOfJanuaryCenturyYear", 2100, 1, 31, 1, {2100, 2, 28}},
        PayDateCase{"MonthEndApril", 2024, 4, 31, 0, {2024, 4, 30}},
        PayDateCase{"MonthEndNextMonthOfNovember", 2024, 11, 31, 1, {2024, 12, 31}},
        // Damaged records still give a real day.
        PayDateCase{"DayThirtyInFebruaryIsMonthEnd", 2023, 2, 30, 0, {2023, 2, 28}},
        PayDateCase{"DayZeroIsFirst", 2024, 6, 0, 0, {2024, 6, 1}},
        PayDateCase{"MonthAboveTwelve", 2024, 13, 25, 0, {2024, 12, 25}},
        PayDateCase{"MonthBelowOne", 2024, 0, 25, 0, {2024, 1, 25}}),
    [](const ::testing::TestParamInfo<PayDateCase>& info) { return info.param.name; });

struct FirstMonthCase {
  const char* name;
  int data_year;
  int start_year;
  int start_month;
  CalendarDate today;
  int pay_month;  // 0 当月, 1 翌月; pay day 25
  int expected;
};

class FirstMonthToUpdateTest : public ::testing::TestWithParam<FirstMonthCase> {};

TEST_P(FirstMonthToUpdateTest, LeavesPaidCardsAlone) {
  const FirstMonthCase& c = GetParam();
  EXPECT_EQ(FirstMonthToUpdate(c.data_year, c.start_year, c.start_month, c.today,
                               Company(25, c.pay_month)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstMonthToUpdateTest,
    ::testing::Values(
        // The year chosen at start-up keeps the month chosen then.
        FirstMonthCase{"StartYearKeepsStartMonth", 2024, 2024, 4, {2024, 6, 10}, 0, 4},
        // An earlier year: every pay date has passed.
        FirstMonthCase{"EarlierYearAllPaid", 2023, 2024, 4, {2024, 5, 10}, 0, kNoMonthToUpdate},
        FirstMonthCase{"EarlierYearDecemberStillToPay", 2023, 2024, 4, {2024, 1, 10}, 1, 12},
        FirstMonthCase{
            "EarlierYearDecemberPaid", 2023, 2024, 12, {2024, 1, 26}, 1, kNoMonthToUpdate},
        // A later year: a pay date on today is still to come.
        FirstMonthCase{"LaterYearPayDayToday", 2025, 2024, 12, {2025, 1, 25}, 0, 1},
        FirstMonthCase{"LaterYearPayDayPassed", 2025, 2024, 12, {2025, 1, 26}, 0, 2},
        FirstMonthCase{"LaterYearNothingPaid", 2025, 2024, 12, {2024, 12, 30}, 0, 1}),
    [](const ::testing::TestParamInfo<FirstMonthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rokuvane
