#include "payroll/withholding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "support/table_2007.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

using testing::Table2007;

// A version without deductions and with one tax percent throughout, so that the tax is the
// amount times that percent: the rounding of the tax itself shows plainly.
TaxTableRecord FlatTable(std::int16_t percent) {
  TaxTableRecord t;
  t.Text6 = {percent, percent, percent, percent, percent};
  return t;
}

// A version whose tax is exactly the taxable base B (100 %), so that the raw formula shows the
// deduction and the personal deductions.
TaxTableRecord BaseShowingTable() { return FlatTable(100); }

// ---- The printed monthly table of 2007-2012 ----

struct PrintedRow {
  std::int32_t from = 0;   // 以上
  std::int32_t below = 0;  // 未満
  std::array<std::int32_t, 8> kou{};
  std::int32_t otsu = 0;
};

std::vector<PrintedRow> ReadPrintedTable() {
  std::ifstream in(std::string(ROKUVANE_SOURCE_DIR) +
                   "/tests/data/源泉徴収税月額-20070101-20121231.tsv");
  std::vector<PrintedRow> rows;
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string cell;
    std::vector<std::int32_t> values;
    while (std::getline(cells, cell, '\t') && values.size() < 11) {
      values.push_back(std::stoi(cell));
    }
    if (values.size() < 11) continue;
    PrintedRow row;
    row.from = values[0];
    row.below = values[1];
    for (int f = 0; f < 8; ++f) row.kou[f] = values[2 + f];
    row.otsu = values[10];
    rows.push_back(row);
  }
  return rows;
}

class PrintedTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_ = ReadPrintedTable();
    // The file was read whole: its rows run without a gap from 88000 to 1010000 yen.
    ASSERT_FALSE(rows_.empty());
    EXPECT_EQ(rows_.front().from, 88000);
    EXPECT_EQ(rows_.back().below, 1010000);
    for (std::size_t i = 1; i < rows_.size(); ++i) {
      ASSERT_EQ(rows_[i].from, rows_[i - 1].below) << "row " << i;
    }
  }
  std::vector<PrintedRow> rows_;
};

TEST_F(PrintedTableTest, TableLookUpReproducesEveryKouCellAtBothEndsOfItsRow) {
  const TaxTableRecord table = Table2007();
  for (const PrintedRow& row : rows_) {
    for (std::int32_t amount : {row.from, row.below - 1}) {
      for (int dependents = 0; dependents < 8; ++dependents) {
        EXPECT_EQ(TaxKou(amount, dependents, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp),
                  row.kou[dependents])
            << "amount " << amount << ", dependents " << dependents;
      }
    }
  }
}

TEST_F(PrintedTableTest, BelowTheFirstRowTheKouTaxIsZero) {
  const TaxTableRecord table = Table2007();
  for (std::int32_t amount : {0, 50000, 86999, 87000, 87999}) {
    EXPECT_EQ(TaxKou(amount, 0, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp), 0) << amount;
  }
}

// Column 乙 builds on the raw formula at 2.5 and 1.5 times the row's lower bound. The record
// holds tax brackets up to 33 %; from the row of 707000 yen on, 2.5 times the bound has a
// taxable base above 1500000 yen, where the printed table applies a 40 % bracket the record
// cannot hold, so the formula stays below the table there. Below it every row matches but one:
// at 443000 the formula's difference is 104349.44 yen, rounding to 104300, where the table
// prints 104400.
TEST_F(PrintedTableTest, OtsuMatchesTheTableUpToTheBracketTheRecordCannotHold) {
  const TaxTableRecord table = Table2007();
  constexpr std::int32_t kFirstRowBeyondTheRecord = 707000;
  constexpr std::int32_t kRowTheFormulaRoundsDown = 443000;
  for (const PrintedRow& row : rows_) {
    for (std::int32_t amount : {row.from, row.below - 1}) {
      std::int32_t tax = TaxOtsu(amount, 0, table);
      if (row.from >= kFirstRowBeyondTheRecord) {
        EXPECT_LT(tax, row.otsu) << "amount " << amount;
      } else if (row.from == kRowTheFormulaRoundsDown) {
        EXPECT_EQ(tax, row.otsu - 100) << "amount " << amount;
      } else {
        EXPECT_EQ(tax, row.otsu) << "amount " << amount;
      }
    }
  }
}

// ---- Column 甲 ----

TEST(TaxKouTest, TableLookUpUsesTheMiddleOfThePrintedBracket) {
  const TaxTableRecord table = Table2007();
  struct Case {
    std::int32_t amount;
    std::int32_t looked_up;  // the amount the formula is applied to
  };
  const Case cases[] = {
      {-5000, 85000},     {86999, 85000},     {87000, 87500},     {87999, 87500},
      {88000, 88500},     {98999, 98500},     {99000, 100000},    {100999, 100000},
      {149000, 150000},   {150000, 150000},   {150999, 150000},   {151000, 152000},
      {220999, 220000},   {221000, 222500},   {223999, 222500},   {1129999, 1128500},
      {1130000, 1130000}, {1130001, 1130001}, {2000000, 2000000},
  };
  for (const Case& c : cases) {
    for (int dependents : {0, 2, 7}) {
      std::int32_t expected =
          TaxKou(c.looked_up, dependents, TaxKouMode::kNormal, table, TaxMethod::kFormula);
      if (expected < 100) expected = 0;  // the table's small-tax rule
      EXPECT_EQ(TaxKou(c.amount, dependents, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp),
                expected)
          << "amount " << c.amount << ", dependents " << dependents;
    }
  }
}

TEST(TaxKouTest, SmallTaxRuleBelongsToTheTableLookUpOnly) {
  const TaxTableRecord table = Table2007();
  // 86634 - 54167 - 31667 = 800 taxable, 5 % = 40 yen.
  EXPECT_EQ(TaxKou(86634, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), 40);
  EXPECT_EQ(TaxKou(86634, 0, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp), 0);
  // 87500 gives 83.30 yen, 80 after rounding to tens: kept by the formula, dropped by the table.
  EXPECT_EQ(TaxKou(87500, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), 80);
  EXPECT_EQ(TaxKou(87500, 0, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp), 0);
  EXPECT_EQ(TaxKou(87500, 0, TaxKouMode::kRaw, table, TaxMethod::kTableLookUp), 83);
  // 100 yen itself is not below 100 and stays.
  const TaxTableRecord base = BaseShowingTable();
  EXPECT_EQ(TaxKou(100, 0, TaxKouMode::kNormal, base, TaxMethod::kFormula), 100);
  // With the table look-up an amount of 100 is looked up as 85000; give it a deduction that
  // brings the base back to 100 and 90.
  TaxTableRecord near_hundred = base;
  near_hundred.Text4[2] = 84900;
  EXPECT_EQ(TaxKou(100, 0, TaxKouMode::kNormal, near_hundred, TaxMethod::kTableLookUp), 100);
  near_hundred.Text4[2] = 84910;
  EXPECT_EQ(TaxKou(100, 0, TaxKouMode::kNormal, near_hundred, TaxMethod::kTableLookUp), 0);
  EXPECT_EQ(TaxKou(100, 0, TaxKouMode::kNormal, near_hundred, TaxMethod::kFormula), 0);  // negative
}

TEST(TaxKouTest, ZeroOrNegativeAmountsGiveNoTax) {
  const TaxTableRecord table = Table2007();
  for (std::int32_t amount : {0, -1, -100000, kInt32Min}) {
    for (int dependents : {0, 3}) {
      for (TaxMethod method : {TaxMethod::kTableLookUp, TaxMethod::kFormula}) {
        EXPECT_EQ(TaxKou(amount, dependents, TaxKouMode::kNormal, table, method), 0) << amount;
      }
      EXPECT_EQ(TaxKou(amount, dependents, TaxKouMode::kRaw, table, TaxMethod::kFormula), 0)
          << amount;
      EXPECT_EQ(TaxOtsu(amount, dependents, table), 0) << amount;
    }
  }
}

TEST(TaxKouTest, DeductionBracketStartsAtItsLowerBound) {
  // Tax = B: the raw formula shows A - D - general deduction - per dependent.
  TaxTableRecord table = BaseShowingTable();
  table.Text1 = {0, 1000, 2000, 3000, 4000, 5000};
  table.Text3 = {10, 20, 30, 40, 50, 60};
  table.Text4 = {999999, 100, 500};  // the spouse deduction is never taken
  struct Case {
    std::int32_t amount;
    int dependents;
    std::int32_t base;
  };
  const Case cases[] = {
      {999, 0, 999 - 10 - 500},      {1000, 0, 1000 - 20 - 500},
      {1999, 1, 1999 - 20 - 600},    {2000, 2, 2000 - 30 - 700},
      {4999, 0, 4999 - 50 - 500},    {5000, 0, 5000 - 60 - 500},
      {90000, 7, 90000 - 60 - 1200}, {500, 0, 0},  // a negative base gives no tax
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxKou(c.amount, c.dependents, TaxKouMode::kRaw, table, TaxMethod::kFormula), c.base)
        << "amount " << c.amount;
  }
}

TEST(TaxKouTest, DeductionIsRoundedUpToWholeYen) {
  TaxTableRecord table = BaseShowingTable();
  struct Case {
    std::int16_t percent;
    std::int32_t added;
    std::int32_t amount;
    std::int32_t deduction;
  };
  const Case cases[] = {
      {1, 0, 100000, 1000},    // no fraction: unchanged
      {1, 0, 100001, 1001},    // 1000.01 up to 1001
      {1, 0, 100099, 1001},    // 1000.99 up to 1001
      {40, 0, 135417, 54167},  // 54166.8, the 2007 bracket 1 meeting bracket 0's 54167
      {-1, 0, 100001, -1000},  // a negative deduction (damaged table) rounds up as well
      {3, 500, 50050, 2002},   // 1501.5 + 500 = 2001.5
  };
  for (const Case& c : cases) {
    table.Text2 = {c.percent, c.percent, c.percent, c.percent, c.percent, c.percent};
    table.Text3 = {c.added, c.added, c.added, c.added, c.added, c.added};
    EXPECT_EQ(TaxKou(c.amount, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula),
              c.amount - c.deduction)
        << "amount " << c.amount << " at " << c.percent << " %";
  }
}

TEST(TaxKouTest, TaxBracketIsAboveItsUpperBound) {
  TaxTableRecord table;
  table.Text5 = {1000, 2000, 3000, 4000, 0};
  table.Text6 = {1, 2, 3, 4, 5};  // percents 1 %..5 % of B, then a fixed yen per bracket
  table.Text7 = {-10000, -20000, -30000, -40000, -50000};
  struct Case {
    std::int32_t base;
    std::int32_t tax;
  };
  const Case cases[] = {
      {0, 10000},    {1000, 10010}, {1001, 20020}, {2000, 20040},   {2001, 30060}, {3000, 30090},
      {3001, 40120}, {4000, 40160}, {4001, 50200}, {100000, 55000}, {-500, 9995},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxKou(c.base, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula), c.tax)
        << "base " << c.base;
  }
}

TEST(TaxKouTest, TaxIsRoundedToTensWithHalvesToEven) {
  const TaxTableRecord table = BaseShowingTable();
  struct Case {
    std::int32_t base;
    std::int32_t rounded;
  };
  const Case cases[] = {
      {4004, 4000}, {4005, 4000}, {4006, 4010}, {4015, 4020}, {4025, 4020}, {4035, 4040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxKou(c.base, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), c.rounded)
        << c.base;
    EXPECT_EQ(TaxKou(c.base, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula), c.base) << c.base;
  }
}

// The percentage is a single-precision value (0.05f is 0.0500000007...), multiplied in double
// precision and kept to four decimals. 80100 x 5 % is 4005 exactly, which rounds to 4000; with
// the float percentage it is 4005.0000597, kept as 4005.0001, which rounds to 4010. A product
// taken in single precision would lose that fraction and give 4000.
TEST(TaxKouTest, PercentageIsSinglePrecisionAndTheProductDouble) {
  const TaxTableRecord table = FlatTable(5);
  EXPECT_EQ(TaxKou(80100, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), 4010);
  // Smaller bases lose the float's error in the fourth decimal: 500 x 5 % = 25 exactly, 20.
  EXPECT_EQ(TaxKou(500, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), 20);
  EXPECT_EQ(TaxKou(300, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), 20);  // 15 -> 20
}

TEST(TaxKouTest, NegativeTaxBecomesZeroInEveryMode) {
  TaxTableRecord table = FlatTable(10);
  table.Text7 = {50000, 50000, 50000, 50000, 50000};
  for (TaxKouMode mode : {TaxKouMode::kNormal, TaxKouMode::kRaw}) {
    for (TaxMethod method : {TaxMethod::kTableLookUp, TaxMethod::kFormula}) {
      EXPECT_EQ(TaxKou(40000, 0, mode, table, method), 0);
    }
  }
}

TEST(TaxKouTest, RawModeRoundsTheFractionToTheNearestYen) {
  // 5 % of 87500 - 54167 - 31667 = 1666 is 83.30.
  const TaxTableRecord table = Table2007();
  EXPECT_EQ(TaxKou(87500, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula), 83);
  // 1 % of 250 = 2.50 and of 350 = 3.50: halves to even. With the float percentage (0.0099999998)
  // the products are 2.4999999 and 3.4999999, which are 2.5000 and 3.5000 at four decimals.
  const TaxTableRecord flat = FlatTable(1);
  EXPECT_EQ(TaxKou(250, 0, TaxKouMode::kRaw, flat, TaxMethod::kFormula), 2);
  EXPECT_EQ(TaxKou(350, 0, TaxKouMode::kRaw, flat, TaxMethod::kFormula), 4);
  EXPECT_EQ(TaxKou(351, 0, TaxKouMode::kRaw, flat, TaxMethod::kFormula), 4);
}

TEST(TaxKouTest, AnAllZeroTableGivesNoTax) {
  const TaxTableRecord empty;
  for (std::int32_t amount : {0, 87000, 300000, 5000000, kInt32Max}) {
    EXPECT_EQ(TaxKou(amount, 0, TaxKouMode::kNormal, empty, TaxMethod::kTableLookUp), 0);
    EXPECT_EQ(TaxKou(amount, 0, TaxKouMode::kNormal, empty, TaxMethod::kFormula), 0);
  }
}

// ---- Column 乙 ----

TEST(TaxOtsuTest, RatesBelowAndAboveThePrintedTable) {
  const TaxTableRecord table = Table2007();
  struct Case {
    std::int32_t amount;
    int dependents;
    std::int32_t tax;
  };
  const Case cases[] = {
      {50000, 0, 2500},               // 5 %
      {50000, 1, 0},                  // 2500 - 2530, floored at 0
      {86999, 0, 4349},               // 4349.95, the fraction dropped
      {1200000, 0, 417300},           // 392800 + 70000 x 35 %
      {1200000, 20, 417300 - 50600},  // 2530 per dependent
      {1130001, 0, 392800},           // 0.35 dropped
      {1130003, 0, 392801},           // 1.05
      {50000, 20, 0},
      {kInt32Max, 0, 751616576},  // 392800 + 751223776.45, no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxOtsu(c.amount, c.dependents, table), c.tax)
        << "amount " << c.amount << ", dependents " << c.dependents;
  }
}

TEST(TaxOtsuTest, InsideThePrintedTableTheDifferenceKeepsItsFourDecimals) {
  const TaxTableRecord table = Table2007();
  // At 305000 the raw column 甲 values at 762500 and 457500 differ by 53050.0008 yen (the float
  // percentage's error), which rounds to 53100; yen-rounded values would differ by exactly
  // 53050 and round to 53000. The printed table has 53100.
  EXPECT_EQ(TaxOtsu(305000, 0, table), 53100);
  EXPECT_EQ(TaxOtsu(307999, 0, table), 53100);  // same bracket
  EXPECT_EQ(TaxOtsu(305000, 1, table), 53100 - 2530);
  EXPECT_EQ(TaxOtsu(305000, 21, table), 0);
  // The ends of the middle range: 87000 starts the first bracket (the printed table of 2007
  // starts at 88000), and 1130000 is still computed from the formula, as the lower bound of its
  // own bracket: 700437.28 - 346182.28 yen, rounded to 354300. One yen more takes the fixed rate.
  EXPECT_EQ(TaxOtsu(87000, 0, table), 3000);
  EXPECT_EQ(TaxOtsu(1130000, 0, table), 354300);
  EXPECT_EQ(TaxOtsu(1130001, 0, table), 392800);
}

TEST(MonthWithholdingTaxTest, OtsuDoesNotDependOnTheMethod) {
  // Column 乙 has one computation; only column 甲 imitates the printed table.
  CompanyRecord lookup;
  lookup.CoGenHyou = kTaxMethodTableLookUp;
  CompanyRecord formula;
  formula.CoGenHyou = kTaxMethodFormula;
  const TaxTableRecord table = Table2007();
  for (std::int32_t amount : {50000, 150999, 305000, 1200000}) {
    EXPECT_EQ(MonthWithholdingTax(amount, 0, TaxColumn::kOtsu, 5, lookup,
                                  GensenTableRules(table, TaxMethodOf(lookup.CoGenHyou))),
              MonthWithholdingTax(amount, 0, TaxColumn::kOtsu, 5, formula,
                                  GensenTableRules(table, TaxMethodOf(formula.CoGenHyou))));
  }
}

// ---- Damaged tables ----

TEST(DamagedTableTest, AnyFieldValuesGiveABoundedResult) {
  std::vector<TaxTableRecord> tables;
  tables.push_back(TaxTableRecord{});
  TaxTableRecord all_max;
  all_max.Text1.fill(kInt32Max);
  all_max.Text2.fill(std::numeric_limits<std::int16_t>::max());
  all_max.Text3.fill(kInt32Max);
  all_max.Text4.fill(kInt32Max);
  all_max.Text5.fill(kInt32Max);
  all_max.Text6.fill(std::numeric_limits<std::int16_t>::max());
  all_max.Text7.fill(kInt32Max);
  tables.push_back(all_max);
  TaxTableRecord all_min;
  all_min.Text1.fill(kInt32Min);
  all_min.Text2.fill(std::numeric_limits<std::int16_t>::min());
  all_min.Text3.fill(kInt32Min);
  all_min.Text4.fill(kInt32Min);
  all_min.Text5.fill(kInt32Min);
  all_min.Text6.fill(std::numeric_limits<std::int16_t>::min());
  all_min.Text7.fill(kInt32Min);
  tables.push_back(all_min);
  TaxTableRecord mixed = Table2007();
  mixed.Text1 = {kInt32Max, -1, kInt32Min, 0, 833334, 135417};  // not ascending
  mixed.Text2 = {-32768, 32767, 0, -1, 100, 5};
  mixed.Text4 = {0, kInt32Min, kInt32Max};
  mixed.Text5 = {kInt32Max, kInt32Min, 0, -1, 5};
  mixed.Text6 = {32767, -32768, 1, 0, -1};
  tables.push_back(mixed);

  for (const TaxTableRecord& table : tables) {
    for (std::int32_t amount : {kInt32Min, -1, 0, 87000, 1129999, 1130000, kInt32Max}) {
      for (int dependents :
           {std::numeric_limits<int>::min(), -1, 0, 7, std::numeric_limits<int>::max()}) {
        for (std::int16_t method : {kTaxMethodTableLookUp, kTaxMethodFormula, std::int16_t{-7}}) {
          std::int32_t normal =
              TaxKou(amount, dependents, TaxKouMode::kNormal, table, TaxMethodOf(method));
          EXPECT_GE(normal, 0);
          if (normal != kInt32Max) {
            EXPECT_EQ(normal % 10, 0) << "amount " << amount;
          }
        }
        EXPECT_GE(TaxKou(amount, dependents, TaxKouMode::kRaw, table, TaxMethod::kFormula), 0);
        EXPECT_GE(TaxOtsu(amount, dependents, table), 0);
      }
    }
  }
}

TEST(DamagedTableTest, ATaxBeyondTheInt32RangeIsHeldAtItsEnd) {
  // 327.67 % of the largest amount is about 7e11 yen.
  const TaxTableRecord table = FlatTable(std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(TaxKou(kInt32Max, 0, TaxKouMode::kNormal, table, TaxMethod::kFormula), kInt32Max);
  EXPECT_EQ(TaxKou(kInt32Max, 0, TaxKouMode::kRaw, table, TaxMethod::kFormula), kInt32Max);
  // A negative dependent count (a damaged card) adds the deduction instead of taking it.
  TaxTableRecord per_dependent = BaseShowingTable();
  per_dependent.Text4[1] = kInt32Max;
  EXPECT_EQ(TaxKou(0, -2, TaxKouMode::kRaw, per_dependent, TaxMethod::kFormula), kInt32Max);
  EXPECT_EQ(TaxOtsu(kInt32Max, std::numeric_limits<int>::min(), Table2007()), kInt32Max);
}

// ---- The month's tax and the version in force ----

TEST(MonthWithholdingTaxTest, ColumnAndDecemberRule) {
  const TaxTableRecord table = Table2007();
  const std::int32_t amount = 305000;
  const std::int32_t kou = TaxKou(amount, 1, TaxKouMode::kNormal, table, TaxMethod::kTableLookUp);
  const std::int32_t otsu = TaxOtsu(amount, 1, table);
  ASSERT_GT(kou, 0);
  ASSERT_GT(otsu, 0);
  struct Case {
    std::int16_t column;
    std::int16_t gen12;
    int month;
    std::int32_t tax;
  };
  const Case cases[] = {
      {kColumnKou, 0, 12, kou},   {kColumnKou, 1, 12, 0},  {kColumnKou, 1, 11, kou},
      {kColumnOtsu, 0, 12, otsu}, {kColumnOtsu, 1, 12, 0}, {kColumnOtsu, 1, 1, otsu},
      {kColumnNone, 0, 5, 0},     {kColumnNone, 1, 12, 0}, {7, 0, 5, kou},
  };
  for (const Case& c : cases) {
    CompanyRecord company;
    company.Gen12 = c.gen12;
    company.CoGenHyou = kTaxMethodTableLookUp;
    EXPECT_EQ(MonthWithholdingTax(amount, 1, TaxColumnOf(c.column), c.month, company,
                                  GensenTableRules(table, TaxMethodOf(company.CoGenHyou))),
              c.tax)
        << "column " << c.column << ", Gen12 " << c.gen12 << ", month " << c.month;
  }
}

TEST(MonthWithholdingTaxTest, KouFollowsTheCompanyMethod) {
  const TaxTableRecord table = Table2007();
  CompanyRecord company;
  company.CoGenHyou = kTaxMethodFormula;
  EXPECT_EQ(MonthWithholdingTax(86634, 0, TaxColumn::kKou, 4, company,
                                GensenTableRules(table, TaxMethodOf(company.CoGenHyou))),
            40);
  company.CoGenHyou = kTaxMethodTableLookUp;
  EXPECT_EQ(MonthWithholdingTax(86634, 0, TaxColumn::kKou, 4, company,
                                GensenTableRules(table, TaxMethodOf(company.CoGenHyou))),
            0);
}

// The gensen.dat version goes by the card's pay date, not by the computer's clock.
TEST(GensenVersionTest, GoesByThePayDate) {
  TaxTableRecord old_version = Table2007();
  old_version.NenTuki = 200104;
  old_version.Text4 = {35000, 35000, 35000};  // different personal deductions
  const TaxTableRecord new_version = Table2007();
  WithholdingSources sources;
  sources.tax_tables = {old_version, new_version};
  sources.setting = TaxRulesSetting::kGensen;

  struct Case {
    CalendarDate pay_date;
    const char* label;
  };
  const Case cases[] = {
      {{2012, 5, 1}, "gensen.dat 200701"},   {{2007, 1, 1}, "gensen.dat 200701"},
      {{2006, 12, 31}, "gensen.dat 200104"}, {{2001, 4, 1}, "gensen.dat 200104"},
      {{1998, 12, 1}, "gensen.dat 200104"},  // before every version: the first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithholdingRulesFor(sources, c.pay_date, CompanyRecord{})->Label(), c.label)
        << c.pay_date.year;
  }

  // A card paid in 2005 keeps the version of 2001, whenever it is recomputed.
  const auto rules = WithholdingRulesFor(sources, CalendarDate{2005, 3, 10}, CompanyRecord{});
  EXPECT_EQ(rules->Tax(200000, 0, TaxColumn::kKou),
            TaxKou(200000, 0, TaxKouMode::kNormal, old_version, TaxMethod::kTableLookUp));
  EXPECT_NE(rules->Tax(200000, 0, TaxColumn::kKou), 4670);
}

TEST(GensenVersionTest, NoRecordGivesNoKouTax) {
  WithholdingSources sources;
  sources.setting = TaxRulesSetting::kGensen;
  for (std::int16_t method : {kTaxMethodTableLookUp, kTaxMethodFormula}) {
    CompanyRecord company;
    company.CoGenHyou = method;
    const auto rules = WithholdingRulesFor(sources, CalendarDate{2008, 3, 10}, company);
    EXPECT_EQ(rules->Label(), "gensen.dat 0");
    EXPECT_EQ(rules->Tax(300000, 0, TaxColumn::kKou), 0);
  }
}

}  // namespace
}  // namespace rokuvane
