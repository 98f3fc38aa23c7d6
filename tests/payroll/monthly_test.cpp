#include "payroll/monthly.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "cards/card_creation.h"
#include "payroll/pay_amounts.h"
#include "payroll/rounding.h"
#include "payroll/withholding.h"
#include "store/card_files.h"
#include "store/card_year_end.h"
#include "store/file_error.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "support/card_builder.h"
#include "support/file_bytes.h"
#include "support/settlement_builder.h"
#include "support/table_2007.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

constexpr int kYear = 2024;
constexpr int kMonth = 5;

// Pay day 25 of the card month; rounding "四捨五入"; no grace minutes.
CompanyRecord TestCompany() {
  CompanyRecord company;
  company.GinFuriHi = 25;
  company.CoGenHyou = kTaxMethodFormula;
  return company;
}

// The default rate periods (6 per 1000 from April 2001), a short graded table and an all-zero
// tax table, with which column 甲 gives no tax.
MonthRates TestRates() {
  MonthRates rates;
  rates.rate_periods = DefaultRatePeriods();
  rates.graded_table = {{96000 * kMoneyScale, 564 * kMoneyScale, 658 * kMoneyScale},
                        {100000 * kMoneyScale, 588 * kMoneyScale, 686 * kMoneyScale},
                        {104000 * kMoneyScale, 612 * kMoneyScale, 714 * kMoneyScale}};
  return rates;
}

std::vector<RatePeriod> SingleRate(std::int16_t rate) { return {RatePeriod{"", "", rate}}; }

using testing::Table2007;

// No deductions and one tax percent throughout: column 甲 is the amount times the percent.
TaxTableRecord FlatTable(std::int16_t percent) {
  TaxTableRecord t;
  t.Text6 = {percent, percent, percent, percent, percent};
  return t;
}

// The first `count` slots of the pay period worked, with 15 rows in the first table.
void WorkDays(CardBuilder& builder, int count, const std::string& arrival,
              const std::string& leaving) {
  for (int n = 0; n < count; ++n) {
    if (n < 15) {
      builder.Day(0, n + 1, arrival, leaving);
    } else {
      builder.Day(1, n - 14, arrival, leaving);
    }
  }
}

CardRecord HourlyCard(std::int32_t rate, int days, const std::string& arrival,
                      const std::string& leaving) {
  CardBuilder builder;
  builder.PayClass(2).Bands({"24:00"});
  WorkDays(builder, days, arrival, leaving);
  CardRecord card = builder.Build();
  card.Dan = 15;  // the layout WorkDays fills
  card.Kyu[0] = rate;
  return card;
}

CardRecord FixedCard(std::int32_t monthly_pay) {
  CardRecord card = CardBuilder().PayClass(0).Build();
  card.Kyu[0] = monthly_pay;
  return card;
}

MonthResult Compute(CardRecord& card, const CompanyRecord& company = TestCompany(),
                    const MonthRates& rates = TestRates(), int month = kMonth) {
  return ComputeMonth(card, company, kYear, month, rates);
}

// ---- RoundPay and the money products ----

struct RoundCase {
  double amount;
  int com_hasu;
  std::int32_t expected;
};

TEST(RoundPayTest, RoundsByTheCompanysChoice) {
  const RoundCase cases[] = {
      // "四捨五入": exact halves up, whether the yen below is even or odd.
      {2.5, kRoundHalfUp, 3},
      {3.5, kRoundHalfUp, 4},
      {500.5, kRoundHalfUp, 501},
      {1512.5, kRoundHalfUp, 1513},
      {412.5, kRoundHalfUp, 413},
      {500.5, kRoundDown, 500},
      {500.5, kRoundUp, 501},
      {501.5, kRoundHalfUp, 502},
      {2.4999, kRoundHalfUp, 2},
      {2.5001, kRoundHalfUp, 3},
      {2.9999, kRoundDown, 2},
      {100.0, kRoundUp, 100},
      {100.00005, kRoundUp, 100},
      {100.01, kRoundUp, 101},
      {-2.5, kRoundHalfUp, -3},  // by the amount's size
      {-3.5, kRoundHalfUp, -4},
      {-2.4999, kRoundHalfUp, -2},
      {-2.7, kRoundDown, -2},
      {-2.5, kRoundUp, -1},
      {1e-300, kRoundUp, 0},
      {-1e-300, kRoundUp, 0},
      {0.0, kRoundUp, 0},
      {2.5, 7, 3},  // an unknown choice rounds as 0
      {3.5, -1, 4},
      {2.5, -1, 3},
      {2147483647.4, kRoundHalfUp, kInt32Max},
      {2147483646.5, kRoundHalfUp, kInt32Max},
      {1e12, kRoundDown, kInt32Max},
      {-1e12, kRoundHalfUp, kInt32Min},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(RoundPay(c.amount, c.com_hasu), c.expected)
        << c.amount << " with Com_Hasu " << c.com_hasu;
  }
}

TEST(RoundPayTest, NotANumberIsNoYenAndInfinityIsHeld) {
  EXPECT_EQ(RoundPay(std::nan(""), kRoundHalfUp), 0);
  EXPECT_EQ(RoundPay(INFINITY, kRoundUp), kInt32Max);
  EXPECT_EQ(RoundPay(-INFINITY, kRoundDown), kInt32Min);
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNumber) {
  const std::pair<double, std::int32_t> cases[] = {
      {2.5, 2},   {3.5, 4},        {12.5, 12},        {2.5001, 3},      {-2.5, -2},
      {-3.5, -4}, {0.49999999, 0}, {std::nan(""), 0}, {1e12, kInt32Max}};
  for (const auto& [amount, expected] : cases) EXPECT_EQ(RoundHalfEven(amount), expected) << amount;
}

TEST(MinutePayTest, ThirtyMinutesAtAnOddRate) {
  // 1001 × 30 ÷ 60 = 500.5; 1003 × 30 ÷ 60 = 501.5; 275 × 330 ÷ 60 = 1512.5.
  EXPECT_EQ(MinutePay(1001, 30, kRoundHalfUp), 501);
  EXPECT_EQ(MinutePay(1001, 30, kRoundDown), 500);
  EXPECT_EQ(MinutePay(1001, 30, kRoundUp), 501);
  EXPECT_EQ(MinutePay(1003, 30, kRoundHalfUp), 502);
  EXPECT_EQ(MinutePay(275, 330, kRoundHalfUp), 1513);
  EXPECT_EQ(MinutePay(275, 330, kRoundDown), 1512);
}

TEST(PremiumPayTest, HundredthsOfAPercentAndWholePercentAgree) {
  for (int minutes : {1, 7, 59, 61, 125, 9600}) {
    for (int rounding : {kRoundHalfUp, kRoundDown, kRoundUp}) {
      EXPECT_EQ(PremiumPay(1001, 2500, 10000, minutes, rounding),
                PremiumPay(1001, 25, 100, minutes, rounding))
          << minutes << " minutes, Com_Hasu " << rounding;
    }
  }
  // 1000 × 25 % × 120 ÷ 60.
  EXPECT_EQ(PremiumPay(1000, 2500, 10000, 120, kRoundHalfUp), 500);
  // 1100 × 25 % × 90 ÷ 60 = 412.5: 50 sen goes up.
  EXPECT_EQ(PremiumPay(1100, 2500, 10000, 90, kRoundHalfUp), 413);
}

TEST(PremiumPayTest, ProductIsKeptToFourDecimalsBeforeRounding) {
  // 1220 × 25.01 % × 82 ÷ 60 = 417.0000666…: kept as 417.0001, which rounds up to 418 (adding
  // 0.9999 to the unrounded product would give 417).
  EXPECT_EQ(PremiumPay(1220, 2501, 10000, 82, kRoundUp), 418);
  // 918 × 25.01 % × 49 ÷ 60 = 187.49997: kept as 187.5000, a half, which goes up to 188.
  EXPECT_EQ(PremiumPay(918, 2501, 10000, 49, kRoundHalfUp), 188);
  EXPECT_EQ(PremiumPay(918, 2501, 10000, 49, kRoundDown), 187);
}

TEST(PremiumPayTest, ExtremeFactorsAreHeldNotWrapped) {
  EXPECT_EQ(PremiumPay(kInt32Max, 32767, 100, kInt32Max, kRoundUp), kInt32Max);
  EXPECT_EQ(PremiumPay(kInt32Min, 32767, 100, kInt32Max, kRoundDown), kInt32Min);
  EXPECT_EQ(MinutePay(kInt32Max, kInt32Max, kRoundHalfUp), kInt32Max);
  EXPECT_EQ(PremiumPay(1000, 2500, 0, 60, kRoundHalfUp), 0);
  EXPECT_EQ(PremiumPay(1000, 2500, -100, 60, kRoundHalfUp), 0);
}

// ---- Hourly class ----

TEST(ComputeMonthHourlyTest, TwentyDaysOfEightHours) {
  CardRecord card = HourlyCard(1000, 20, "08:00", "16:00");
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.Nissu, 20);
  EXPECT_EQ(card.KyuNissu, 0);
  EXPECT_EQ(card.TujoFun[0], 9600);
  EXPECT_EQ(card.TujoG[0], 160000);
  EXPECT_EQ(card.KihonG, 160000);
  EXPECT_EQ(card.ZanG, 0);
}

TEST(ComputeMonthHourlyTest, CompanyRoundingOfThirtyMinutes) {
  struct Case {
    std::int32_t rate;
    std::int16_t com_hasu;
    std::int32_t expected;
  };
  const Case cases[] = {{1001, kRoundHalfUp, 501},
                        {1001, kRoundDown, 500},
                        {1001, kRoundUp, 501},
                        {1003, kRoundHalfUp, 502},
                        {1001, 5, 501}};  // a damaged choice rounds as "四捨五入"
  for (const Case& c : cases) {
    CardRecord card = HourlyCard(c.rate, 1, "08:00", "08:30");
    CompanyRecord company = TestCompany();
    company.Com_Hasu = c.com_hasu;
    ASSERT_TRUE(Compute(card, company).ok());
    EXPECT_EQ(card.KihonG, c.expected) << c.rate << " yen, Com_Hasu " << c.com_hasu;
  }
}

TEST(ComputeMonthHourlyTest, FiftySenOfPayAndOfALateNightPremiumGoUpWithHalfUp) {
  // 16:30 to 22:00 at 275 yen: 330 minutes, 1512.5 yen; the late-night premium of 25 % on the
  // 90 minutes from 20:30 at 1100 yen (band 1) is 412.5 yen.
  CardBuilder builder;
  builder.PayClass(2).Bands({"20:30", "24:00"}).LateNight(20 * 60 + 30, 22 * 60);
  builder.Day(0, 1, "16:30", "22:00");
  CardRecord card = builder.Build();
  card.Dan = 15;
  card.Kyu = {275, 1100, 0, 0, 0};
  card.SinWari = 2500;
  for (const auto& [com_hasu, pay, late_night] :
       {std::tuple{kRoundHalfUp, 1100 + 1650, 413}, std::tuple{kRoundDown, 1100 + 1650, 412}}) {
    CompanyRecord company = TestCompany();
    company.Com_Hasu = static_cast<std::int16_t>(com_hasu);
    ASSERT_TRUE(Compute(card, company).ok());
    EXPECT_EQ(card.SinWariFun, (Int32x5{0, 90, 0, 0, 0}));
    EXPECT_EQ(card.SinWariG, (Int32x5{0, late_night, 0, 0, 0})) << com_hasu;
    EXPECT_EQ(card.KihonG, pay) << com_hasu;
  }
  // One band: 330 minutes at 275 yen.
  card.Kyu = {275, 0, 0, 0, 0};
  card.Ti[0].text = "24:00";
  card.Ti[1].text = "";
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.TujoFun[0], 330);
  EXPECT_EQ(card.KihonG, 1513);
}

// 09:00 to 19:00 with overtime after the standard end 17:00: 120 overtime minutes at 1000 yen.
CardRecord OvertimeCard(std::int16_t zan_wari) {
  CardBuilder builder;
  builder.PayClass(2).Bands({"24:00"}).Standard("09:00", "17:00").Overtime(2, 0, 0);
  builder.Day(0, 1, "09:00", "19:00");
  CardRecord card = builder.Build();
  card.Kyu[0] = 1000;
  card.ZanWari = zan_wari;
  return card;
}

TEST(ComputeMonthHourlyTest, PremiumInHundredthsOrWholePercent) {
  struct Case {
    std::int16_t zan_wari;
    std::int32_t premium;
  };
  // 1000 × 25 % × 120 ÷ 60 = 500; 100 stored is a whole 100 %, as is 10000: 2000.
  const Case cases[] = {{2500, 500}, {25, 500}, {100, 2000}, {10000, 2000}};
  for (const Case& c : cases) {
    CardRecord card = OvertimeCard(c.zan_wari);
    ASSERT_TRUE(Compute(card).ok());
    EXPECT_EQ(card.ZanWariFun[0], 120) << c.zan_wari;
    EXPECT_EQ(card.ZanWariG[0], c.premium) << c.zan_wari;
    EXPECT_EQ(card.ZanG, c.premium) << c.zan_wari;
    EXPECT_EQ(card.KihonG, 10000) << c.zan_wari;  // 600 minutes at the normal rate
  }
}

TEST(ComputeMonthHourlyTest, PremiumsSwitchedOffRunOnlyTheWorkingPass) {
  CardRecord card = OvertimeCard(2500);
  card.Dakoku[0][1][kLeavingColumn] = "23:30";
  card.SinWari = 2500;
  card.SinWariST = 1320;
  card.SinWariEN = 300;
  card.ZanWariCHK = 0;
  card.SinWariCHK = 0;
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.TujoFun[0], 870);
  EXPECT_EQ(card.ZanWariFun, (Int32x5{}));
  EXPECT_EQ(card.SinWariFun, (Int32x5{}));
  EXPECT_EQ(card.ZanG, 0);
}

TEST(ComputeMonthHourlyTest, RoundingIsPreparedAgainForEveryComputation) {
  // Arrival 08:07 rounded up to 08:15 with 15-minute steps: 525 minutes to 17:00, else 533.
  CardBuilder builder;
  builder.PayClass(2).Bands({"24:00"}).Rounding(3, 0, 0).Day(0, 1, "08:07", "17:00");
  CardRecord card = builder.Build();
  card.Kyu[0] = 60;
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.TujoFun[0], 525);
  card.KuriFS = 0;
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.TujoFun[0], 533);
  EXPECT_EQ(card.KihonG, 533);
}

TEST(ComputeMonthHourlyTest, WorkedCardWithBothPremiumsAndAHoliday) {
  // Bands: 0 up to 22:00 at 1000 yen (holiday 1200), 1 up to 48:00 at 1250 (holiday 1500).
  // Standard 09:00-18:00, unpaid break 12:00-13:00, overtime after the standard end at 25 %,
  // late night 22:00-05:00 at 35 %.
  CardBuilder builder;
  builder.PayClass(2)
      .Bands({"22:00", "48:00"})
      .Standard("09:00", "18:00")
      .Break(0, "12:00", "13:00")
      .Overtime(2, 0, 0)
      .LateNight(1320, 300);
  // A weekday 09:00-23:00 in the first table and a holiday 13:00-02:00 in the second.
  builder.Day(0, 1, "09:00", "23:00").Day(1, 2, "13:00", "02:00").Holiday(1, 2);
  CardRecord card = builder.Build();
  card.Kyu = {1000, 1250, 0, 0, 0};
  card.KKyu = {1200, 1500, 0, 0, 0};
  card.ZanWari = 2500;
  card.SinWari = 3500;
  card.KyujituTea = 3000;
  card.TeaG[0] = 5000;
  card.Koutu = 1;
  card.koutuKei = 1;
  card.KoutuDay = 500;
  card.Koyo = 1;
  card.KenG = 2000;
  card.NenG = 3000;
  card.KouG[0] = 1000;
  card.CoGen = kColumnOtsu;
  // Results of an earlier computation must not leak into this one.
  card.KihonG = 999;
  card.TujoFun = {7, 7, 7, 7, 7};
  card.KyuSinWariG = {9, 9, 9, 9, 9};
  card.HayadeFun = 5;

  const MonthResult result = Compute(card);
  ASSERT_TRUE(result.ok());

  // Minutes. Weekday: 09:00-23:00 less the break is 720 in band 0 and 60 in band 1; overtime
  // from 18:00: 240 + 60; late night 22:00-23:00: 60 in band 1.
  // Holiday: 13:00-26:00 (the break lies before the arrival): 540 + 240; overtime 18:00-26:00:
  // 240 + 240; late night 22:00-26:00: 240 in band 1.
  EXPECT_EQ(card.Nissu, 2);
  EXPECT_EQ(card.KyuNissu, 1);
  EXPECT_EQ(card.KyuTujoFun, (Int32x5{540, 240, 0, 0, 0}));
  EXPECT_EQ(card.TujoFun, (Int32x5{1260, 300, 0, 0, 0}));
  EXPECT_EQ(card.KyuZanWariFun, (Int32x5{240, 240, 0, 0, 0}));
  EXPECT_EQ(card.ZanWariFun, (Int32x5{480, 300, 0, 0, 0}));
  EXPECT_EQ(card.KyuSinWariFun, (Int32x5{0, 240, 0, 0, 0}));
  EXPECT_EQ(card.SinWariFun, (Int32x5{0, 300, 0, 0, 0}));

  // Pay, weekday + holiday:
  //   normal   1000 × 720/60 = 12000 + 1200 × 540/60 = 10800 -> 22800
  //            1250 × 60/60  =  1250 + 1500 × 240/60 =  6000 ->  7250
  //   overtime 1000 × .25 × 4 = 1000 + 1200 × .25 × 4 = 1200 ->  2200
  //            1250 × .25 × 1 = 312.5 -> 313 + 1500 × .25 × 4 = 1500 -> 1813
  //   night    1250 × .35 × 1 = 437.5 -> 438 + 1500 × .35 × 4 = 2100 -> 2538
  EXPECT_EQ(card.KyuTujoG, (Int32x5{10800, 6000, 0, 0, 0}));
  EXPECT_EQ(card.TujoG, (Int32x5{22800, 7250, 0, 0, 0}));
  EXPECT_EQ(card.KyuZanWariG, (Int32x5{1200, 1500, 0, 0, 0}));
  EXPECT_EQ(card.ZanWariG, (Int32x5{2200, 1813, 0, 0, 0}));
  EXPECT_EQ(card.KyuSinWariG, (Int32x5{0, 2100, 0, 0, 0}));
  EXPECT_EQ(card.SinWariG, (Int32x5{0, 2538, 0, 0, 0}));
  // KihonG = 13250 + 16800; ZanG = (1000 + 313 + 438) + (1200 + 1500 + 2100).
  EXPECT_EQ(card.KyuKihonG, 16800);
  EXPECT_EQ(card.KihonG, 30050);
  EXPECT_EQ(card.KyuZanG, 4800);
  EXPECT_EQ(card.ZanG, 6551);
  EXPECT_EQ(card.ChisouG, 0);
  EXPECT_EQ(card.HayadeFun, 0);

  // Holiday allowance 3000 × 1; commuting 500 × 2 days.
  EXPECT_EQ(result.HolidayAllowance, 3000);
  EXPECT_EQ(card.TeaG[3], 1000);
  // Insured pay 30050 + 6551 + 5000 + 3000 + 1000 = 45601, at 6 per 1000: 273.606 -> 273.
  EXPECT_EQ(card.KoyoG, 273);
  // Taxable 30050 + 6551 + 8000 - (2000 + 3000 + 273) = 39328; column 乙 below 87000 yen is
  // 5 %: 1966.4 -> 1966.
  EXPECT_EQ(CardPayAmountsOf(card).TaxableAmount, 39328);
  EXPECT_EQ(card.GenG, 1966);
  EXPECT_EQ(CardPayAmountsOf(card).TotalPay, 45601);
  EXPECT_EQ(CardPayAmountsOf(card).NetPay, 45601 - 5273 - 1000 - 1966);
}

// ---- Daily-wage class ----

TEST(ComputeMonthDailyTest, WorkedDailyWageCard) {
  // Standard 09:00-17:00, unpaid break 12:00-13:00, an arrival deduction "+朝礼" of 10 minutes.
  CardBuilder builder;
  builder.PayClass(1)
      .Standard("09:00", "17:00")
      .Break(0, "12:00", "13:00")
      .Deduction(0, "+朝礼", 10);
  builder.Day(0, 1, "08:30", "18:00");                       // early 30 (10 taken), overtime 60
  builder.Day(0, 2, "09:15", "16:30");                       // late 15 + early leave 30
  builder.Day(0, 3, "08:00", "17:45").Holiday(0, 3);         // early 60 (10 taken), overtime 45
  builder.Stamps(1, 1, "09:00", "14:00", "14:30", "17:00");  // going out 30
  CardRecord card = builder.Build();
  card.Kyu = {8000, 1200, 1002, 0, 0};
  card.KKyu = {10000, 1502, 1300, 0, 0};
  card.CoGen = kColumnNone;
  CompanyRecord company = TestCompany();
  company.Com_Hasu = kRoundUp;  // not used by the daily-wage amounts

  ASSERT_TRUE(Compute(card, company).ok());
  EXPECT_EQ(card.Nissu, 4);
  EXPECT_EQ(card.KyuNissu, 1);
  // 8000 × 3 weekdays + 10000 × 1 holiday.
  EXPECT_EQ(card.KyuKihonG, 10000);
  EXPECT_EQ(card.KihonG, 34000);

  // Counters: the plain fields hold all days, the Kyu fields the holiday.
  EXPECT_EQ(card.HayadeFun, 90);
  EXPECT_EQ(card.KyuHayadeFun, 60);
  EXPECT_EQ(card.HayadeSaji, 20);
  EXPECT_EQ(card.KyuHayadeSaji, 10);
  EXPECT_EQ(card.HayadeKai, 2);
  EXPECT_EQ(card.KyuHayadeKai, 1);
  EXPECT_EQ(card.ZangyoFun, 105);
  EXPECT_EQ(card.KyuZangyoFun, 45);
  EXPECT_EQ(card.ZangyoSaji, 0);
  EXPECT_EQ(card.KyuZangyoSaji, 0);
  EXPECT_EQ(card.ZangyoKai, 2);
  EXPECT_EQ(card.KyuZangyoKai, 1);
  EXPECT_EQ(card.ChisouFun, 75);
  EXPECT_EQ(card.KyuChisouFun, 0);

  // Priced from the weekday minutes alone, to the nearest yen with 50 sen going up:
  //   weekday premium 1200 × (30 + 60 - 10) / 60 = 1600
  //   holiday premium 1502 × (60 + 45 - 10) / 60 = 2378.17 -> 2378 (rounding up would give 2379)
  //   weekday lateness 1002 × 75 / 60 = 1252.5 -> 1253
  EXPECT_EQ(card.KyuZanG, 2378);
  EXPECT_EQ(card.ZanG, 1600 + 2378);
  EXPECT_EQ(card.KyuChisouG, 0);
  EXPECT_EQ(card.ChisouG, 1253);
  // The hourly per-band fields stay empty.
  EXPECT_EQ(card.TujoFun, (Int32x5{}));
  EXPECT_EQ(card.TujoG, (Int32x5{}));
  EXPECT_EQ(CardPayAmountsOf(card).TotalPay, 34000 + 3978 - 1253);

  // Whatever the company chose: dropping the fraction would give 1252.
  company.Com_Hasu = kRoundDown;
  ASSERT_TRUE(Compute(card, company).ok());
  EXPECT_EQ(card.ChisouG, 1253);
  EXPECT_EQ(card.KyuZanG, 2378);
}

TEST(ComputeMonthDailyTest, HolidayLatenessAtTheHolidayRate) {
  CardBuilder builder;
  builder.PayClass(1).Standard("09:00", "17:00").Day(0, 1, "09:30", "17:00").Holiday(0, 1);
  CardRecord card = builder.Build();
  card.Kyu = {8000, 0, 1000, 0, 0};
  card.KKyu = {9000, 0, 1300, 0, 0};
  ASSERT_TRUE(Compute(card).ok());
  // 1300 × 30 / 60.
  EXPECT_EQ(card.KyuChisouG, 650);
  EXPECT_EQ(card.ChisouG, 650);
  EXPECT_EQ(card.KihonG, 9000);
}

// ---- Fixed class and unknown classes ----

TEST(ComputeMonthFixedTest, WorkedFixedCard) {
  CardRecord card = FixedCard(200000);
  card.Dakoku[0][1][kArrivalColumn] = "09:00";  // stamps play no part
  card.Dakoku[0][1][kLeavingColumn] = "17:00";
  card.Koutu = 1;
  card.koutuKei = 1;
  card.KoutuDay = 500;
  card.Koyo = 1;
  card.KenG = 9840;
  card.NenG = 16000;
  card.Fu = 1;
  card.CoGen = kColumnKou;
  MonthRates rates = TestRates();
  rates.withholding.tax_tables = {Table2007()};

  ASSERT_TRUE(Compute(card, TestCompany(), rates).ok());
  EXPECT_EQ(card.KihonG, 200000);
  EXPECT_EQ(card.Nissu, 0);
  EXPECT_EQ(card.TeaG[3], 0);  // 500 yen × 0 days
  // 200000 × 6 / 1000.
  EXPECT_EQ(card.KoyoG, 1200);
  // A = 200000 - 9840 - 16000 - 1200 = 172960; deduction 172960 × 30 % + 15000 = 66888;
  // B = 172960 - 66888 - 31667 - 31667 × 1 = 42738; tax 42738 × 5 % = 2136.9 -> 2140 (tens).
  EXPECT_EQ(CardPayAmountsOf(card).TaxableAmount, 172960);
  EXPECT_EQ(card.GenG, 2140);
  EXPECT_EQ(CardPayAmountsOf(card).NetPay, 200000 - 27040 - 2140);
}

TEST(ComputeMonthFixedTest, UnknownPayClassPaysNothingFromTheCard) {
  CardRecord card = HourlyCard(1000, 3, "08:00", "16:00");
  card.ku = 7;
  card.Kyu[0] = 200000;
  card.Koutu = 1;
  card.koutuKei = 3;
  card.koutuTei = 8000;
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.Nissu, 0);
  EXPECT_EQ(card.KihonG, 0);
  EXPECT_EQ(card.TujoFun, (Int32x5{}));
  EXPECT_EQ(card.TeaG[3], 8000);
}

// ---- Bad day lines ----

TEST(ComputeMonthBadLineTest, ReportsTheLineAndLeavesTheCardUnchanged) {
  struct Case {
    std::int16_t ku;
    int table;
    int row;
    const char* message;
  };
  // May 2024, closed at the month end: the second half begins with the 17th.
  const Case cases[] = {{2, 1, 3, "5月19日（後半の 3行目）のデータが不正です。"},
                        {2, 0, 16, "5月16日（前半の 16行目）のデータが不正です。"},
                        {1, 0, 3, "5月3日（前半の 3行目）のデータが不正です。"}};
  for (const Case& c : cases) {
    CardBuilder builder;
    builder.PayClass(c.ku).Bands({"24:00"}).Standard("09:00", "17:00");
    builder.Day(0, 1, "08:00", "17:00");  // a good line before the bad one
    builder.Day(c.table, c.row, "09:00", "09:00");
    CardRecord card = builder.Build();
    card.Kyu[0] = 1000;
    card.Koutu = 1;
    card.koutuKei = 3;
    card.koutuTei = 8000;
    card.KihonG = 12345;
    card.TujoFun[0] = 77;
    card.TeaG[3] = 444;
    card.Nissu = 9;
    card.GenG = 55;
    const CardRecord before = card;

    const MonthResult result = Compute(card);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.bad_line, (BadDayLine{c.table, c.row, c.message}));
    EXPECT_EQ(card, before) << c.message;
    EXPECT_EQ(result.HolidayAllowance, 0);
  }
}

TEST(ComputeMonthTest, RowsWithoutADateAreNotPaid) {
  // Month end closing with 16 rows: the second table's row 14 is the 30th, row 15 the 31st and
  // row 16 no day at all. Stamps there may come from an older file.
  struct Case {
    std::int16_t ku;
    int month;
    std::int16_t days;
    std::int32_t pay;
  };
  const Case cases[] = {
      {2, 9, 1, 8000},           // 30 September only
      {2, 10, 2, 8000 + 15000},  // 31 October too, its arrival without leaving up to 24:00
      {1, 9, 1, 1000},
      {1, 10, 2, 2000},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .PayClass(c.ku)
                          .Bands({"24:00"})
                          .Day(1, 14, "09:00", "17:00")
                          .Day(1, 15, "09:00", "")
                          .Day(1, 16, "09:00", "09:00")  // inconsistent, yet not reported
                          .Build();
    card.Sime = 31;
    card.Dan = 16;
    card.Kyu[0] = 1000;
    ASSERT_TRUE(Compute(card, TestCompany(), TestRates(), c.month).ok()) << c.ku << " " << c.month;
    EXPECT_EQ(card.Nissu, c.days) << c.ku << " " << c.month;
    EXPECT_EQ(card.KihonG, c.pay) << c.ku << " " << c.month;
    EXPECT_EQ(card.Dakoku[1][15][kArrivalColumn].text, "09:00");  // kept for the operator
  }
}

TEST(ComputeMonthBadLineTest, FixedCardIgnoresInconsistentStamps) {
  CardRecord card = FixedCard(150000);
  card.Dakoku[1][3][kArrivalColumn] = "09:00";
  card.Dakoku[1][3][kLeavingColumn] = "08:00:";
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.KihonG, 150000);
}

// ---- Commuting allowance ----

TEST(ComputeMonthCommutingTest, ByMethod) {
  struct Case {
    std::int16_t koutu;
    std::int16_t method;
    int days;
    std::int32_t expected;
  };
  // 300 yen a day, 5000 a month, the monthly amount from 20 days on (method 2).
  const Case cases[] = {
      {1, 1, 19, 19 * 300}, {1, 2, 19, 19 * 300}, {1, 2, 20, 5000}, {1, 2, 21, 5000},
      {1, 3, 2, 5000},      {1, 0, 5, 777},       {0, 1, 5, 777},   {0, 3, 5, 777},
  };
  for (const Case& c : cases) {
    CardRecord card = HourlyCard(1000, c.days, "09:00", "10:00");
    card.Koutu = c.koutu;
    card.koutuKei = c.method;
    card.KoutuDay = 300;
    card.koutuTei = 5000;
    card.KoutuNiti = 20;
    card.TeaG[3] = 777;  // entered by hand
    ASSERT_TRUE(Compute(card).ok());
    EXPECT_EQ(card.TeaG[3], c.expected)
        << "Koutu " << c.koutu << ", method " << c.method << ", " << c.days << " days";
  }
}

TEST(ComputeMonthCommutingTest, GasolineIsASinglePrecisionProductRoundedHalfUp) {
  struct Case {
    float gaso;
    float km;
    std::int32_t expected;
  };
  // 5 × 2.9f is 14.5 exactly in single precision (14.5000005 in double): up to 15.
  // 5 × 0.7f is 3.5 in single precision (3.49999994 in double): up to 4.
  // 5 × 0.5f is 2.5: up to 3, where halves to even would give 2.
  const Case cases[] = {
      {5.0f, 2.9f, 15}, {5.0f, 0.7f, 4}, {5.0f, 0.5f, 3}, {15.0f, 20.0f, 300}, {0.0f, 3.0f, 0}};
  for (const Case& c : cases) {
    CardRecord card = HourlyCard(1000, 3, "09:00", "10:00");
    card.Koutu = 1;
    card.Op = 1;
    card.koutuKei = 1;  // not used with gasoline, nor are the days
    card.KoutuDay = 300;
    card.Gaso = c.gaso;
    card.TuKM = c.km;
    ASSERT_TRUE(Compute(card).ok());
    EXPECT_EQ(card.TeaG[3], c.expected) << c.gaso << " × " << c.km;
  }
}

// ---- Employment insurance ----

TEST(RateDateTest, PlainDateArithmetic) {
  struct Case {
    int year;
    int month;
    std::int16_t pay_day;
    std::int16_t next_month;
    CalendarDate expected;
  };
  const Case cases[] = {
      {2024, 5, 25, 0, {2024, 5, 25}},  {2024, 4, 31, 0, {2024, 5, 1}},
      {2024, 12, 10, 1, {2025, 1, 10}}, {2024, 12, 31, 1, {2025, 1, 31}},
      {2024, 10, 31, 1, {2024, 12, 1}}, {2024, 2, 30, 0, {2024, 3, 1}},
      {2023, 2, 29, 0, {2023, 3, 1}},   {2024, 1, 0, 0, {2023, 12, 31}},
      {2024, 13, 5, 0, {2025, 1, 5}},   {2024, 0, 5, 0, {2023, 12, 5}},
      {2024, 5, 25, 2, {2024, 5, 25}},  // only 1 means the month after
  };
  for (const Case& c : cases) {
    CompanyRecord company;
    company.GinFuriHi = c.pay_day;
    company.KyuSiha = c.next_month;
    const CalendarDate date = RateDate(c.year, c.month, company);
    EXPECT_EQ(date, c.expected) << c.year << "-" << c.month << " day " << c.pay_day;
  }
}

TEST(EmploymentInsuranceTest, GradedTableOnlyInsideItsPeriodAndRange) {
  const std::vector<GradedInsuranceLine> table = TestRates().graded_table;
  struct Case {
    std::int64_t pay;
    RatePerMille rate;
    CalendarDate date;
    std::int32_t expected;
  };
  const RatePerMille five_and_a_half = RatePerMille::FromTenths(55);
  const Case cases[] = {
      // In the period: the first line above the pay (104000) gives 612 or 714.
      {100000, 6, {2003, 5, 25}, 612},
      {100000, 7, {2003, 5, 25}, 714},
      {92000, 6, {2001, 4, 1}, 564},
      {95999, 6, {2005, 3, 31}, 564},
      // Outside the period the formula: 100000 × 6 / 1000.
      {100000, 6, {2001, 3, 31}, 600},
      {100000, 6, {2005, 4, 1}, 600},
      {100000, 7, {2024, 5, 25}, 700},
      // Other rates, and pay outside 92000..483999, by the formula.
      {100000, 5, {2003, 5, 25}, 500},
      {91999, 6, {2003, 5, 25}, 551},
      {484000, 6, {2003, 5, 25}, 2904},
      // Above the table's last line: the formula, not 0.
      {104000, 6, {2003, 5, 25}, 624},
      {483999, 7, {2003, 5, 25}, 3387},
      // The fraction is dropped toward zero.
      {99999, 4, {2024, 5, 25}, 399},
      {-1500, 6, {2024, 5, 25}, -9},
      {0, 6, {2024, 5, 25}, 0},
      {100000, 0, {2024, 5, 25}, 0},
      // Held at the int32 end.
      {std::int64_t{1} << 45, 9, {2024, 5, 25}, kInt32Max},
      // A rate with a decimal by the formula, even in the table's period.
      {300000, five_and_a_half, {2025, 5, 25}, 1650},
      {99999, five_and_a_half, {2025, 5, 25}, 549},
      {-1500, five_and_a_half, {2025, 5, 25}, -8},
      {100000, RatePerMille::FromTenths(65), {2003, 5, 25}, 650},
      {100000, five_and_a_half, {2003, 5, 25}, 550},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EmploymentInsurance(c.pay, c.rate, c.date, table, ShareRounding::kTruncate),
              c.expected)
        << c.pay << " at " << c.rate << " on " << c.date.year << "-" << c.date.month << "-"
        << c.date.day;
  }
}

TEST(InsuranceDateTest, TheCardsClosingDate) {
  struct Case {
    int year;
    int month;
    std::int16_t sime;
    CalendarDate expected;
  };
  const Case cases[] = {
      {2026, 3, 20, {2026, 3, 20}},  {2026, 4, 20, {2026, 4, 20}}, {2024, 2, 31, {2024, 2, 29}},
      {2023, 2, 31, {2023, 2, 28}},  {2024, 4, 0, {2024, 4, 30}},  {2024, 12, 31, {2024, 12, 31}},
      {2024, 6, 29, {2024, 6, 30}},  {2024, 1, 1, {2024, 1, 1}},   {2024, 13, 10, {2025, 1, 10}},
      {2024, 0, 31, {2023, 12, 31}},
  };
  for (const Case& c : cases) {
    CardRecord card;
    card.Sime = c.sime;
    EXPECT_EQ(InsuranceDate(card, c.year, c.month), c.expected)
        << c.year << "-" << c.month << " Sime " << c.sime;
  }
}

TEST(ComputeMonthInsuranceTest, RateOfTheClosingDateAndTheInsuredPay) {
  struct Case {
    int year;
    int month;
    std::int16_t sime;
    std::int16_t next_month;
    std::int16_t koyo;
    std::int32_t expected;
  };
  // 5.5 up to 2026/03/31 and 5 from then on; pay 100000 on the 25th.
  const Case cases[] = {
      // Closing on the 20th, paid on the 25th of the month after: the March card closes on 20
      // March and is paid on 25 April, still at 5.5; the April card takes 5.
      {2026, 3, 20, 1, 1, 550},
      {2026, 4, 20, 1, 1, 500},
      // Paid in the card month, the same.
      {2026, 3, 20, 0, 1, 550},
      {2026, 4, 20, 0, 1, 500},
      // Closing at the month's end: March closes on 31 March.
      {2026, 3, 31, 1, 1, 550},
      {2026, 4, 31, 1, 1, 500},
      // No employment insurance for this employee.
      {2026, 4, 20, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CardRecord card = FixedCard(100000);
    card.Koyo = c.koyo;
    card.Sime = c.sime;
    CompanyRecord company = TestCompany();
    company.KyuSiha = c.next_month;
    MonthRates rates = TestRates();
    rates.rate_periods = {RatePeriod{"", "2026/03/31", RatePerMille::FromTenths(55)},
                          RatePeriod{"2026/04/01", "", 5}};
    ASSERT_TRUE(ComputeMonth(card, company, c.year, c.month, rates).ok());
    EXPECT_EQ(card.KoyoG, c.expected)
        << c.year << "-" << c.month << " Sime " << c.sime << " KyuSiha " << c.next_month;
  }
}

TEST(ComputeMonthInsuranceTest, WithholdingKeepsThePayDate) {
  // The March card closes on 20 March (insurance at 5.5) and is paid on 25 April; the tax table
  // of the pay date answers: a version valid from April 2026 only.
  CardRecord card = FixedCard(100000);
  card.Koyo = 1;
  card.Sime = 20;
  CompanyRecord company = TestCompany();
  company.KyuSiha = 1;
  MonthRates rates = TestRates();
  rates.rate_periods = {RatePeriod{"", "2026/03/31", RatePerMille::FromTenths(55)},
                        RatePeriod{"2026/04/01", "", 5}};
  TaxTableRecord older = FlatTable(5);
  older.NenTuki = 200701;
  TaxTableRecord newer = FlatTable(10);
  newer.NenTuki = 202604;
  rates.withholding.tax_tables = {older, newer};
  ASSERT_TRUE(ComputeMonth(card, company, 2026, 3, rates).ok());
  EXPECT_EQ(card.KoyoG, 550);
  EXPECT_EQ(card.GenG, 9950);  // 99,450 yen at 10 %, as paid in April (to 10 yen)
  company.KyuSiha = 0;
  ASSERT_TRUE(ComputeMonth(card, company, 2026, 3, rates).ok());
  EXPECT_EQ(card.KoyoG, 550);
  EXPECT_EQ(card.GenG, 4970);  // 99,450 yen at 5 %, as paid in March
}

TEST(ComputeMonthInsuranceTest, TheCompanysRoundingOfTheEmployeesShare) {
  // At 5 per 1000: 100,100 yen is 500.5 yen, 50 sen dropped under both rules; 100,101 yen is
  // 500.505, up to 501 by the legal rule.
  struct Case {
    std::int32_t pay;
    ShareRounding rounding;
    std::int32_t expected;
  };
  const Case cases[] = {
      {100100, ShareRounding::kLegal, 500}, {100100, ShareRounding::kTruncate, 500},
      {100101, ShareRounding::kLegal, 501}, {100101, ShareRounding::kTruncate, 500},
      {100000, ShareRounding::kLegal, 500}, {100199, ShareRounding::kLegal, 501},
  };
  for (const Case& c : cases) {
    CardRecord card = FixedCard(c.pay);
    card.Koyo = 1;
    MonthRates rates = TestRates();
    rates.rate_periods = SingleRate(5);
    rates.share_rounding = c.rounding;
    ASSERT_TRUE(Compute(card, TestCompany(), rates).ok());
    EXPECT_EQ(card.KoyoG, c.expected) << c.pay << " " << ShareRoundingName(c.rounding);
  }
  // MonthRates of a caller that says nothing keep the rule of a company of an older release.
  EXPECT_EQ(MonthRates{}.share_rounding, ShareRounding::kTruncate);
}

TEST(ComputeMonthInsuranceTest, TheGradedTableKeepsItsAmountsUnderTheLegalRule) {
  // 100,000 yen at 6 per 1000 in the table's period: the table says 612 (the line up to
  // 104,000), whatever the rounding; after the period the formula, 600 exactly.
  CardRecord card = FixedCard(100500);
  card.Koyo = 1;
  MonthRates rates = TestRates();
  rates.rate_periods = SingleRate(6);
  rates.share_rounding = ShareRounding::kLegal;
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2003, 5, rates).ok());
  EXPECT_EQ(card.KoyoG, 612);
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2024, 5, rates).ok());
  EXPECT_EQ(card.KoyoG, 603);  // 603.0 exactly
  card.Kyu[0] = 100584;        // 603.504 yen: more than 50 sen
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2024, 5, rates).ok());
  EXPECT_EQ(card.KoyoG, 604);
}

TEST(ComputeMonthInsuranceTest, ARateWithADecimalFromTheFile) {
  testing::TempDir dir;
  testing::WriteFileBytes(dir / "Koyo.dat", "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"\",5.5\r\n");
  CardRecord card = FixedCard(300000);
  card.Koyo = 1;
  MonthRates rates = TestRates();
  rates.rate_periods = ReadRatePeriods(dir / "Koyo.dat");
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2025, 5, rates).ok());
  EXPECT_EQ(card.KoyoG, 1650);  // 300000 × 5.5 / 1000
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2025, 3, rates).ok());
  EXPECT_EQ(card.KoyoG, 1800);
}

TEST(ComputeMonthInsuranceTest, NoPeriodForThePayDateMeansNoInsurance) {
  CardRecord card = FixedCard(300000);
  card.Koyo = 1;
  MonthRates rates = TestRates();
  rates.rate_periods = {RatePeriod{"", "2020/03/31", 6}};
  ASSERT_TRUE(Compute(card, TestCompany(), rates).ok());
  EXPECT_EQ(card.KoyoG, 0);
}

TEST(ComputeMonthInsuranceTest, GradedTableThroughTheMonth) {
  // Every payment counts, taxable or not: base pay 1000 + 1000 (one weekday hour, one holiday
  // hour), holiday allowance 2000, commuting 3000, non-taxable 4000, adjustments 80000 and 9500:
  // 100500 yen.
  CardRecord card = HourlyCard(1000, 2, "09:00", "10:00");
  card.KyuHi[0][1] = 1;
  card.KKyu[0] = 1000;
  card.KyujituTea = 2000;
  card.TeaG = {0, 0, 0, 3000, 4000};
  card.ChoKa = 80000;
  card.ChoHi = 9500;
  card.Koyo = 1;
  MonthRates rates = TestRates();
  rates.rate_periods = SingleRate(7);
  // In the table's period: the line up to 104000.
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2003, 5, rates).ok());
  EXPECT_EQ(card.KihonG, 2000);
  EXPECT_EQ(card.KoyoG, 714);
  // Later: 100500 × 7 / 1000 = 703.5, the fraction dropped.
  ASSERT_TRUE(ComputeMonth(card, TestCompany(), 2024, 5, rates).ok());
  EXPECT_EQ(card.KoyoG, 703);
}

// ---- Withholding tax ----

TEST(ComputeMonthWithholdingTest, ByColumnAndDecember) {
  struct Case {
    std::int16_t column;
    std::int16_t gen12;
    int month;
    std::int16_t dependents;
    std::int16_t method;
    std::int32_t expected;
  };
  // Taxable amount 80000 with a flat 10 % table.
  const Case cases[] = {
      {kColumnKou, 0, 5, 0, kTaxMethodFormula, 8000},
      {kColumnKou, 0, 5, 0, kTaxMethodTableLookUp, 8500},  // looked up at 85000
      {kColumnOtsu, 0, 5, 0, kTaxMethodFormula, 4000},     // 乙 below 87000: 5 %
      {kColumnOtsu, 0, 5, 1, kTaxMethodFormula, 1470},     // less 2530 per dependent
      {kColumnNone, 0, 5, 0, kTaxMethodFormula, 0},
      {kColumnKou, 1, 12, 0, kTaxMethodFormula, 0},
      {kColumnOtsu, 1, 12, 0, kTaxMethodFormula, 0},
      {kColumnKou, 1, 11, 0, kTaxMethodFormula, 8000},
      {kColumnKou, 0, 12, 0, kTaxMethodFormula, 8000},
  };
  for (const Case& c : cases) {
    CardRecord card = FixedCard(80000);
    card.Tuki = 3;  // the month computed is the one passed, not the card's field
    card.CoGen = c.column;
    card.Fu = c.dependents;
    CompanyRecord company = TestCompany();
    company.Gen12 = c.gen12;
    company.CoGenHyou = c.method;
    MonthRates rates = TestRates();
    rates.withholding.tax_tables = {FlatTable(10)};
    ASSERT_TRUE(Compute(card, company, rates, c.month).ok());
    EXPECT_EQ(card.GenG, c.expected) << "CoGen " << c.column << ", Gen12 " << c.gen12 << ", month "
                                     << c.month << ", Fu " << c.dependents;
  }
}

// An hourly employee with deductions and insurance but no allowances, off on Sundays.
EmployeeRecord BlankTestEmployee() {
  EmployeeRecord e;
  e.Code = 7;
  e.Nama = "従業員";
  e.ku = 2;
  e.Dan = 16;
  e.Kyu[0] = 1000;
  e.Ti[0] = "24:00";
  e.KenG = 12000;
  e.NenG = 18000;
  e.KouG[1] = 500;
  e.Koyo = 1;
  e.Kyujitu[0] = {1, 1, 1, 1, 1, 1};
  return e;
}

CardRecord BlankTestCard() {
  return CreateCard(BlankTestEmployee(), 1, TestCompany(), kMonth, kYear);
}

TEST(CardIsBlankTest, OnlyWhenRebuildingLosesNothingEntered) {
  struct Case {
    const char* what;
    void (*change)(CardRecord&);
    bool blank;
  };
  const Case cases[] = {
      {"as created", [](CardRecord&) {}, true},
      {"renamed in the master since", [](CardRecord& c) { c.Nama = "旧姓"; }, true},
      {"pay cancelled by lateness",
       [](CardRecord& c) {
         c.KihonG = 100;
         c.ChisouG = 100;
       },
       true},
      {"a day worked", [](CardRecord& c) { c.Nissu = 1; }, false},
      {"base pay", [](CardRecord& c) { c.KihonG = 100; }, false},
      {"holiday allowance",
       [](CardRecord& c) {
         c.KyujituTea = 1000;
         c.KyuNissu = 1;
       },
       false},
      {"only a deduction", [](CardRecord& c) { c.KouG[0] = 300; }, false},
      {"a deduction cleared", [](CardRecord& c) { c.KouG[1] = 0; }, false},
      {"only health insurance", [](CardRecord& c) { c.KenG = 15000; }, false},
      {"only pension", [](CardRecord& c) { c.NenG = 0; }, false},
      {"employment insurance", [](CardRecord& c) { c.KoyoG = 300; }, false},
      {"adjustments cancelling out",
       [](CardRecord& c) {
         c.ChoKa = 1000;
         c.ChoHi = -1000;
       },
       false},
      {"allowances cancelling out",
       [](CardRecord& c) {
         c.TeaG[0] = 1000;
         c.TeaG[4] = -1000;
       },
       false},
      {"a holiday marked by hand", [](CardRecord& c) { c.KyuHi[0][3] = 1; }, false},
      {"a rule's holiday unmarked by hand", [](CardRecord& c) { c.KyuHi[0][5] = 0; }, false},
      {"a stamp not yet computed", [](CardRecord& c) { c.Dakoku[1][2][kArrivalColumn] = "09:00"; },
       false},
      {"a leaving stamp only", [](CardRecord& c) { c.Dakoku[0][1][kLeavingColumn] = "17:00"; },
       false},
      {"a stamp begun, not finished",
       [](CardRecord& c) { c.Dakoku[0][9][kGoingOutColumn] = "12:"; }, false},
      // The card window shows only texts with ":", and computes no line without such an arrival.
      {"a cell text that is no time", [](CardRecord& c) { c.Dakoku[0][9][kGoingOutColumn] = "12"; },
       true},
      {"a year-end settlement",
       [](CardRecord& c) { PutCardYearEnd(c, testing::CollectSettlement(2024, 500, 0)); }, false},
      {"a damaged year-end settlement",
       [](CardRecord& c) {
         PutCardYearEnd(c, testing::CollectSettlement(2024, 500, 0));
         c.Spare2[kCardYearEndSpareOffset + 4] = 9;  // an unknown version
       },
       false},
      {"an upgraded card's spaces", [](CardRecord& c) { c.Spare2.fill(' '); }, true},
  };
  const CardRecord rebuilt = BlankTestCard();
  ASSERT_EQ(rebuilt.KyuHi[0][5], 1);  // 5 May 2024 is a Sunday
  for (const Case& c : cases) {
    CardRecord stored = rebuilt;
    c.change(stored);
    EXPECT_EQ(CardIsBlank(stored, rebuilt), c.blank) << c.what;
  }
}

TEST(CardIsBlankTest, ComputedCardWithDaysIsNotBlank) {
  CardRecord card = HourlyCard(0, 2, "09:00", "17:00");  // unpaid days still count
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(CardPayAmountsOf(card).TotalPay, 0);
  EXPECT_FALSE(CardIsBlank(card, CardBuilder().Build()));
}

TEST(CardIsBlankTest, AMonthWithoutWorkIsOpenedAsRegistered) {
  testing::TempDir dir;
  CardFiles files = OpenCardFiles(dir.path());
  const EmployeeRecord employee = BlankTestEmployee();

  // Registered with a computation, as the card window registers: once as created, once with a
  // deduction keyed in for a month without work.
  CardRecord untouched = BlankTestCard();
  ASSERT_TRUE(Compute(untouched).ok());
  WriteCard(files, 1, untouched, employee.Code, kMonth, 1);
  CardRecord deducted = BlankTestCard();
  deducted.KouG[0] = 2500;
  ASSERT_TRUE(Compute(deducted).ok());
  WriteCard(files, 2, deducted, employee.Code, kMonth + 1, 1);

  const OpenedCard first =
      OpenCardForMonth(files, employee, 1, TestCompany(), kMonth, kYear, CardIsBlank);
  EXPECT_FALSE(first.stored);
  EXPECT_EQ(first.record_no, 1);
  const OpenedCard second =
      OpenCardForMonth(files, employee, 1, TestCompany(), kMonth + 1, kYear, CardIsBlank);
  EXPECT_TRUE(second.stored);
  EXPECT_EQ(second.record_no, 2);
  EXPECT_EQ(second.card.KouG[0], 2500);
}

// ---- Damaged cards ----

TEST(ComputeMonthDamagedTest, HugeAmountsAreHeldAtTheInt32End) {
  CardRecord hourly = HourlyCard(kInt32Max, 31, "00:00", "23:59");
  hourly.KKyu[0] = kInt32Max;
  hourly.KyuHi[0][1] = 1;
  hourly.KyujituTea = kInt32Max;
  hourly.Koyo = 1;
  ASSERT_TRUE(Compute(hourly).ok());
  EXPECT_EQ(hourly.Nissu, 31);
  EXPECT_EQ(hourly.TujoFun[0], 31 * 1439);
  EXPECT_EQ(hourly.TujoG[0], kInt32Max);
  EXPECT_EQ(hourly.KyuKihonG, kInt32Max);
  EXPECT_EQ(hourly.KihonG, kInt32Max);
  EXPECT_EQ(CardPayAmountsOf(hourly).HolidayAllowance, kInt32Max);
  // The insured pay is the base pay and the holiday allowance, each held at 2^31 - 1, and is
  // charged whole: 2 × (2^31 - 1) × 6 / 1000.
  EXPECT_EQ(hourly.KoyoG, std::int64_t{2} * kInt32Max * 6 / 1000);
  // The gross pay is their exact sum.
  EXPECT_EQ(CardPayAmountsOf(hourly).TotalPay, std::int64_t{2} * kInt32Max);

  CardRecord daily = CardBuilder().PayClass(1).Standard("09:00", "17:00").Build();
  for (int r = 1; r <= 16; ++r) daily.Dakoku[0][r][kArrivalColumn] = "09:00";
  for (int r = 1; r <= 16; ++r) daily.Dakoku[0][r][kLeavingColumn] = "17:00";
  daily.Kyu[0] = kInt32Max;
  ASSERT_TRUE(Compute(daily).ok());
  EXPECT_EQ(daily.Nissu, 16);
  EXPECT_EQ(daily.KihonG, kInt32Max);
}

TEST(ComputeMonthDamagedTest, OddFieldsAreComputedOrReported) {
  CardBuilder builder;
  builder.PayClass(2).Bands({"24:00"}).Overtime(9, -5000, 32767).LateNight(-300, 30000);
  builder.Rounding(99, -3, -70);
  builder.Day(0, 1, "08:00", "");     // no leaving: 08:00 to 24:00
  builder.Day(0, 2, "0x:1y", "xy:");  // pieces worth their leading digits: 00:01 to 24:00
  CardRecord card = builder.Build();
  card.Dan = 15;  // so that the second table's row 16 is 31 May
  card.Kyu[0] = 60;
  card.ZanWari = -32768;
  card.SinWari = 32767;
  CardRecord computed = card;
  ASSERT_TRUE(Compute(computed).ok());
  EXPECT_EQ(computed.Nissu, 2);
  EXPECT_EQ(computed.TujoFun[0], 960 + 1439);
  EXPECT_EQ(computed.KihonG, 960 + 1439);
  // A month that is none has no day in its pay period, so no line is paid.
  for (int month : {0, 13, -40, 32767}) {
    computed = card;
    ASSERT_TRUE(Compute(computed, TestCompany(), TestRates(), month).ok()) << month;
    EXPECT_EQ(computed.Nissu, 0) << month;
    EXPECT_EQ(computed.TujoFun[0], 0) << month;
    EXPECT_EQ(computed.KihonG, 0) << month;
  }

  card.Dakoku[1][16][kArrivalColumn] = "99:99";  // 6039 minutes, past any leaving
  const MonthResult result = Compute(card);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.bad_line->table, 1);
  EXPECT_EQ(result.bad_line->row, 16);
}

// Cards from damaged files: bytes of a good card changed at random, and now and then a card of
// random bytes only. Whatever they hold, the computation either reports a line of the card and
// changes nothing, or fills the card so that computing it again gives the same card.
TEST(ComputeMonthDamagedTest, RandomlyDamagedCardsNeverFault) {
  CardBuilder builder;
  builder.Bands({"12:00", "22:00", "48:00"})
      .Standard("09:00", "18:00")
      .Break(0, "12:00", "13:00")
      .Overtime(0, 480, 0)
      .LateNight(1320, 300)
      .Rounding(3, 3, 0)
      .Deduction(0, "+朝礼", 10);
  WorkDays(builder, 31, "08:50", "19:10");
  builder.Stamps(1, 4, "22:00", "01:00", "01:30", "06:00").Holiday(0, 6);
  CardRecord good = builder.Build();
  good.Kyu = {1000, 1100, 1200, 1300, 1400};
  good.KKyu = {1500, 1600, 1700, 1800, 1900};
  good.ZanWari = 2500;
  good.SinWari = 2500;
  good.Koutu = 1;
  good.koutuKei = 2;
  good.Koyo = 1;
  const Bytes good_bytes = EncodeCardRecord(good);
  MonthRates rates = TestRates();
  rates.withholding.tax_tables = {Table2007()};

  std::mt19937 random(20240501);
  std::uniform_int_distribution<std::size_t> offset(0, kCardRecordSize - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> month(-2, 14);
  int bad_lines = 0;
  for (int round = 0; round < 600; ++round) {
    Bytes bytes = good_bytes;
    if (round % 10 == 0) {
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    } else {
      for (int k = 0; k < 24; ++k) bytes[offset(random)] = static_cast<std::uint8_t>(byte(random));
    }
    CardRecord card = DecodeCardRecord(bytes);
    card.ku = static_cast<std::int16_t>(round % 4);
    CompanyRecord company = TestCompany();
    company.Com_Hasu = static_cast<std::int16_t>(round % 5);
    company.TeyuST = static_cast<std::int16_t>(round % 7 * 5);
    const int card_month = month(random);

    const CardRecord before = card;
    const MonthResult first = ComputeMonth(card, company, kYear, card_month, rates);
    if (!first.ok()) {
      ++bad_lines;
      EXPECT_EQ(card, before) << "round " << round;
      EXPECT_TRUE(first.bad_line->table == 0 || first.bad_line->table == 1);
      EXPECT_GE(first.bad_line->row, 1);
      EXPECT_LE(first.bad_line->row, 16);
      continue;
    }
    EXPECT_GE(card.Nissu, 0);
    EXPECT_LE(card.Nissu, 32);
    EXPECT_LE(card.KyuNissu, card.Nissu);
    EXPECT_EQ(first.HolidayAllowance, CardPayAmountsOf(card).HolidayAllowance);
    CardRecord again = card;
    ASSERT_TRUE(ComputeMonth(again, company, kYear, card_month, rates).ok()) << round;
    EXPECT_EQ(again, card) << "round " << round;
  }
  // The damage reaches the stamps often enough for both outcomes to be exercised.
  EXPECT_GT(bad_lines, 0);
  EXPECT_LT(bad_lines, 600);
}

// The computation writes the computed fields and keeps the year-end settlement the card carries
// in its spare bytes, which then stands in the net pay of the new figures.
TEST(ComputeMonthTest, KeepsTheYearEndSettlement) {
  CardRecord card = FixedCard(250000);
  card.Spare2.fill(0x5A);
  const CardYearEndSettlement settlement = testing::RefundSettlement(kYear, 0, 12000);
  PutCardYearEnd(card, settlement);
  const auto spare = card.Spare2;
  ASSERT_TRUE(Compute(card).ok());
  EXPECT_EQ(card.Spare2, spare);
  EXPECT_EQ(CardYearEndOf(card), settlement);
  CardRecord unsettled = card;
  ClearCardYearEnd(unsettled);
  EXPECT_EQ(CardPayAmountsOf(card).NetPay, CardPayAmountsOf(unsettled).NetPay + 12000);
}

}  // namespace
}  // namespace rokuvane
