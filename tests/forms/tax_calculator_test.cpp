#include "forms/tax_calculator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "payroll_files/withholding_sources.h"
#include "support/table_2007.h"

namespace rokuvane {
namespace {

using testing::Table2007;

WithholdingSources Shipped() {
  WithholdingSources sources;
  sources.tax_tables = {Table2007()};
  sources.periods = ReadWithholdingPeriods(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                                           kWithholdingFolderName);
  return sources;
}

TEST(ReadCalculatorEntryTest, EmptyBoxesAreZeroAndSeparatorsAreIgnored) {
  CalculatorEntry entry = ReadCalculatorEntry("", "");
  EXPECT_TRUE(entry.refused_box.empty());
  EXPECT_EQ(entry.amount, 0);
  EXPECT_EQ(entry.dependents, 0);
  entry = ReadCalculatorEntry("1,234,567", "3");
  EXPECT_TRUE(entry.refused_box.empty());
  EXPECT_EQ(entry.amount, 1234567);
  EXPECT_EQ(entry.dependents, 3);
}

TEST(ReadCalculatorEntryTest, WhatIsNoAmountOrNoCountIsRefused) {
  struct Case {
    const char* amount;
    const char* dependents;
    const char* refused;
    const char* message;
  };
  for (const Case& c : {
           Case{"abc", "0", "Text1", "[ abc ] は無効な値です。\r金額を数字で入力してください。"},
           Case{"-1", "0", "Text1",
                "[ -1 ] は無効な値です。\r0から上限なしまでの範囲で入力してください。"},
           Case{"99999999999", "0", "Text1",
                "[ 99999999999 ] は無効な値です。\r金額を数字で入力してください。"},
           Case{"1000", "two", "Text2",
                "[ two ] は無効な値です。\r0から100までの範囲で入力してください。"},
           Case{"1000", "101", "Text2",
                "[ 101 ] は無効な値です。\r0から100までの範囲で入力してください。"},
           Case{"1000", "1.5", "Text2", "[ 1.5 ] は無効な値です。\r整数で入力してください。"},
           Case{"x", "y", "Text1", "[ x ] は無効な値です。\r金額を数字で入力してください。"},
       }) {
    const CalculatorEntry entry = ReadCalculatorEntry(c.amount, c.dependents);
    EXPECT_EQ(entry.refused_box, c.refused) << c.amount << " " << c.dependents;
    EXPECT_EQ(entry.check.message, c.message);
  }
}

TEST(CalculatorTaxTest, TheRulesOfTodayAnswerAndAreNamed) {
  const WithholdingSources sources = Shipped();
  CompanyRecord company;
  const CalculatorResult in2010 =
      CalculatorTax(sources, {2010, 5, 10}, company, 300000, 2, TaxColumn::kKou);
  EXPECT_EQ(in2010.rules, "gensen.dat 200701");
  EXPECT_EQ(in2010.tax,
            WithholdingRulesFor(sources, {2010, 5, 10}, company)->Tax(300000, 2, TaxColumn::kKou));
  const CalculatorResult in2026 =
      CalculatorTax(sources, {2026, 5, 10}, company, 300000, 2, TaxColumn::kOtsu);
  EXPECT_EQ(in2026.rules, "令和8年分");
  EXPECT_EQ(CalculatorRulesText(in2026.rules), "適用: 令和8年分");
  WithholdingSources forced = sources;
  forced.setting = TaxRulesSetting::kGensen;
  EXPECT_EQ(CalculatorTax(forced, {2026, 5, 10}, company, 300000, 2, TaxColumn::kKou).rules,
            "gensen.dat 200701");
}

TEST(CalculatorTaxTest, TheCompanysMethodAppliesAndDecemberIsTaxedLikeAnyMonth) {
  const WithholdingSources sources = Shipped();
  CompanyRecord table;
  table.CoGenHyou = kTaxMethodTableLookUp;
  table.Gen12 = 1;
  CompanyRecord formula = table;
  formula.CoGenHyou = kTaxMethodFormula;
  // Gen12 spares December cards; the calculator has no card month and taxes as any month.
  const CalendarDate december{2010, 12, 10};
  const std::int32_t by_table =
      CalculatorTax(sources, december, table, 88999, 0, TaxColumn::kKou).tax;
  EXPECT_GT(by_table, 0);
  EXPECT_EQ(by_table, TaxKou(88999, 0, TaxKouMode::kNormal, Table2007(), TaxMethod::kTableLookUp));
  EXPECT_EQ(CalculatorTax(sources, december, formula, 88999, 0, TaxColumn::kKou).tax,
            TaxKou(88999, 0, TaxKouMode::kNormal, Table2007(), TaxMethod::kFormula));
}

}  // namespace
}  // namespace rokuvane
