#include "print/ledger_amounts.h"

#include <gtest/gtest.h>

#include <limits>

#include "print/ledger_columns.h"
#include "print/recording_printer.h"

namespace rokuvane {
namespace {

// Every figure the ledger adds up, each a different amount so that a term taken twice, left
// out or given the wrong sign shows.
CardRecord FullCard() {
  CardRecord card;
  card.KihonG = 200000;
  card.ZanG = 15000;
  card.ChisouG = 1200;
  card.KyujituTea = 1000;
  card.KyuNissu = 2;
  card.TeaG = {10000, 7000, 400, 8000, 600};
  card.ChoKa = 3000;
  card.ChoHi = 500;
  card.KenG = 9000;
  card.NenG = 17000;
  card.KoyoG = 1200;
  card.GenG = 4500;
  card.KouG = {1000, 300, 200, 100, 2500};
  return card;
}

TEST(LedgerAmounts, SplitsACardIntoMonthlyGrossInsuranceAndNetPay) {
  CardPayAmounts a = CardPayAmountsOf(FullCard());
  EXPECT_EQ(a.HolidayAllowance, 2000);
  // 200000 + 15000 - 1200 + 2000 + 10000 + 7000 + 400 + 3000
  EXPECT_EQ(a.monthly_pay, 236200);
  // + 8000 + 600 + 500
  EXPECT_EQ(a.TotalPay, 245300);
  // 9000 + 17000 + 1200 + 2500
  EXPECT_EQ(a.PreTaxDeductions, 29700);
  // 245300 - 29700 - 4500 - 1000 - 300 - 200 - 100
  EXPECT_EQ(a.NetPay, 209500);
}

TEST(LedgerAmounts, LargeAmountsDoNotWrapAround) {
  CardRecord card;
  card.KihonG = std::numeric_limits<std::int32_t>::max();
  card.ZanG = std::numeric_limits<std::int32_t>::max();
  card.KyujituTea = std::numeric_limits<std::int32_t>::max();
  card.KyuNissu = 2;
  CardPayAmounts a = CardPayAmountsOf(card);
  EXPECT_EQ(a.HolidayAllowance, 4294967294);
  // Base pay, overtime and twice the daily allowance: four times the largest 32-bit amount.
  EXPECT_EQ(a.monthly_pay, 8589934588);

  LedgerTotals totals;
  for (int i = 0; i < 3; ++i) totals.Add(card);
  EXPECT_EQ(totals.MonthlyPay, 3 * a.monthly_pay);
}

TEST(LedgerTotals, AddsTheCardsFiguresAndEachDeduction) {
  CardRecord other;
  other.KihonG = 100000;
  other.KenG = 5000;
  other.NenG = 8000;
  other.KoyoG = 600;
  other.GenG = 1000;
  other.KouG = {10, 20, 30, 40, 50};

  LedgerTotals totals;
  totals.Add(FullCard());
  totals.Add(other);
  LedgerTotals expected;
  expected.MonthlyPay = 236200 + 100000;
  expected.GrossPay = 245300 + 100000;
  expected.HealthInsurance = 14000;
  expected.Pension = 25000;
  expected.EmploymentInsurance = 1800;
  expected.WithholdingTax = 5500;
  expected.NetPay = 209500 + (100000 - 5000 - 8000 - 600 - 50 - 1000 - 10 - 20 - 30 - 40);
  expected.Deductions = {1010, 320, 230, 140, 2550};
  EXPECT_EQ(totals, expected);
}

TEST(LedgerColumns, HoldEightDigitsColumnZeroIsThreeDigitsWiderAndTheTableEndsAtColumn18) {
  RecordingPrinter printer;
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  printer.SetFontSize(14);
  LedgerColumns columns(printer);
  EXPECT_EQ(printer.FontSize(), 14);

  // At size 7.5 a half-width character is 7.5 / 72 * 25.4 / 2 mm wide.
  const double half = 7.5 / 72 * 25.4 / 2;
  const double step = 10 * half + 1.6;
  EXPECT_DOUBLE_EQ(columns.X(0), 5);
  EXPECT_NEAR(columns.X(1), 5 + 3 * half + step, 1e-9);
  EXPECT_NEAR(columns.X(17) - columns.X(16), step, 1e-9);
  EXPECT_NEAR(columns.TableRight(), 5 + 3 * half + 18 * step - 0.8, 1e-9);
  EXPECT_NEAR(columns.RuleX(1), columns.X(1) - 0.8, 1e-9);
  EXPECT_NEAR(columns.CellWidth(2), 10 * half, 1e-9);
  EXPECT_NEAR(columns.CellWidth(0), 13 * half, 1e-9);
  EXPECT_DOUBLE_EQ(kTableLeft, 4.2);

  columns.SetColumnX(printer, 3);
  EXPECT_DOUBLE_EQ(printer.CurrentX(), columns.X(3));
}

}  // namespace
}  // namespace rokuvane
