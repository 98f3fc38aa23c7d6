#include "payroll/current_law.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "payroll/monthly.h"
#include "store/file_error.h"
#include "store/text_file.h"
#include "support/card_builder.h"
#include "support/printed_tables.h"
#include "support/table_2007.h"

namespace rokuvane {
namespace {

std::vector<WithholdingPeriod> ShippedPeriods() {
  return ParseWithholdingPeriods(ReadTextFilesIn(
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kWithholdingFolderName, ".txt"));
}

using testing::Table2007;  // the shipped gensen.dat record of January 2007

WithholdingSources Shipped() {
  WithholdingSources sources;
  sources.tax_tables = {Table2007()};
  sources.periods = ShippedPeriods();
  return sources;
}

CompanyRecord CompanyWith(std::int16_t method) {
  CompanyRecord company;
  company.CoGenHyou = method;
  return company;
}

std::int32_t Tax(const CalendarDate& pay_date, std::int16_t method, std::int32_t amount,
                 int dependents, TaxColumn column) {
  return WithholdingRulesFor(Shipped(), pay_date, CompanyWith(method))
      ->Tax(amount, dependents, column);
}

// Every cell of each printed table at both ends of its row; past the grid at the row's lower
// bound and above it, with the published rate on the part above.
TEST(CurrentLawTableTest, ReproducesEveryCellOfThePrintedTables) {
  const WithholdingSources sources = Shipped();
  const CompanyRecord company = CompanyWith(kTaxMethodTableLookUp);
  for (const testing::PrintedTable& table : testing::PrintedTablesFrom2013()) {
    const auto rules = WithholdingRulesFor(sources, table.pay_date, company);
    EXPECT_EQ(rules->Label(), table.label);
    const std::vector<testing::PrintedCell> cells = testing::PrintedTableCells(table.file);
    ASSERT_GT(cells.size(), 400U) << table.file;
    for (const testing::PrintedCell& cell : cells) {
      for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(rules->Tax(cell.amount, n, TaxColumn::kKou),
                  cell.kou[static_cast<std::size_t>(n)])
            << table.file << " " << cell.amount << " 甲 " << n;
      }
      EXPECT_EQ(rules->Tax(cell.amount, 0, TaxColumn::kOtsu), cell.otsu)
          << table.file << " " << cell.amount << " 乙";
    }
  }
}

TEST(CurrentLawTableTest, TheReferenceExamples) {
  const CalendarDate pay_date{2026, 3, 25};
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 300000, 0, TaxColumn::kKou), 7930);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 500000, 1, TaxColumn::kKou), 21730);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 740000, 0, TaxColumn::kKou), 71680);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 100000, 0, TaxColumn::kOtsu), 3063);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 800000, 0, TaxColumn::kOtsu), 283704);
  // 令和9年分: 甲欄 tax from 111,000 yen, the threshold above the grid at 1,720,000.
  const CalendarDate in_2027{2027, 1, 25};
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 300000, 0, TaxColumn::kKou), 7760);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 500000, 1, TaxColumn::kKou), 21040);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 740000, 0, TaxColumn::kKou), 71000);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 110999, 0, TaxColumn::kKou), 0);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 111000, 0, TaxColumn::kKou), 140);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 800000, 0, TaxColumn::kOtsu), 283504);
  EXPECT_EQ(Tax(in_2027, kTaxMethodTableLookUp, 1720000, 0, TaxColumn::kOtsu), 659300);
}

TEST(CurrentLawFormulaTest, TheWorkedExamples) {
  struct Case {
    CalendarDate pay_date;
    std::int32_t amount;
    int dependents;
    std::int32_t tax;
  };
  std::vector<Case> cases;
  for (const testing::FormulaExample& e : testing::FormulaWorkedExamples()) {
    cases.push_back({e.pay_date, e.amount, e.dependents, e.tax});
  }
  cases.push_back({{2026, 1, 1}, 100000, 0, 0});  // 基礎控除 and 給与所得控除 leave nothing taxable
  for (const Case& c : cases) {
    EXPECT_EQ(Tax(c.pay_date, kTaxMethodFormula, c.amount, c.dependents, TaxColumn::kKou), c.tax)
        << c.pay_date.year << " " << c.amount;
  }
}

TEST(CurrentLawFormulaTest, TheHighestBracketOf2013HoldsFrom2015) {
  // B = 5,000,000 - 204,167 - 31,667 = 4,764,166: 40.84 % - 237,893 before 2015,
  // 45.945 % - 408,061 from 2015 (both rounded to 10 yen).
  EXPECT_EQ(Tax({2014, 12, 25}, kTaxMethodFormula, 5000000, 0, TaxColumn::kKou), 1707790);
  EXPECT_EQ(Tax({2015, 1, 25}, kTaxMethodFormula, 5000000, 0, TaxColumn::kKou), 1780840);
}

TEST(CurrentLawTableTest, MoreThanSevenDependentsTake1610YenEachOffSeven) {
  const CalendarDate pay_date{2026, 5, 25};
  const std::int32_t seven = Tax(pay_date, kTaxMethodTableLookUp, 500000, 7, TaxColumn::kKou);
  ASSERT_GT(seven, 2 * 1610);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 500000, 8, TaxColumn::kKou), seven - 1610);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 500000, 9, TaxColumn::kKou), seven - 3220);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 500000, 100, TaxColumn::kKou), 0);
  // Above the grid too: the published base of seven, less 1,610.
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 740000, 8, TaxColumn::kKou), 26410 - 1610);
}

TEST(CurrentLawTableTest, OtsuDependentsTake1610YenEach) {
  const CalendarDate pay_date{2026, 5, 25};
  const std::int32_t none = Tax(pay_date, kTaxMethodTableLookUp, 300000, 0, TaxColumn::kOtsu);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 300000, 2, TaxColumn::kOtsu), none - 3220);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 100000, 1, TaxColumn::kOtsu), 3063 - 1610);
  EXPECT_EQ(Tax(pay_date, kTaxMethodTableLookUp, 100000, 2, TaxColumn::kOtsu), 0);
  // The method does not change column 乙.
  EXPECT_EQ(Tax(pay_date, kTaxMethodFormula, 300000, 0, TaxColumn::kOtsu), none);
}

TEST(CurrentLawTableTest, WithoutAPublishedRuleAboveTheGridTheRowIsBuiltFromTheAmount) {
  // 2013-2015 publish nothing above 1,010,000 yen: the tax rises on from the last row.
  const CalendarDate pay_date{2014, 5, 25};
  const std::int32_t last_row = Tax(pay_date, kTaxMethodTableLookUp, 1009999, 0, TaxColumn::kKou);
  const std::int32_t beyond = Tax(pay_date, kTaxMethodTableLookUp, 1010000, 0, TaxColumn::kKou);
  EXPECT_GT(beyond, last_row);
  EXPECT_LT(beyond, last_row + 3000);
  EXPECT_GT(Tax(pay_date, kTaxMethodTableLookUp, 1010000, 0, TaxColumn::kOtsu),
            Tax(pay_date, kTaxMethodTableLookUp, 1009999, 0, TaxColumn::kOtsu));
}

TEST(CurrentLawTableTest, DamagedAmountsGiveABoundedResult) {
  const CalendarDate pay_date{2026, 5, 25};
  for (std::int16_t method : {kTaxMethodTableLookUp, kTaxMethodFormula}) {
    for (TaxColumn column : {TaxColumn::kKou, TaxColumn::kOtsu}) {
      EXPECT_EQ(Tax(pay_date, method, -5000, 0, column), 0);
      EXPECT_EQ(Tax(pay_date, method, 300000, 0, TaxColumn::kNone), 0);
      const std::int32_t top = Tax(pay_date, method, 2147483647, 0, column);
      EXPECT_GT(top, 900000000);
      EXPECT_EQ(Tax(pay_date, method, 300000, -3, column),
                Tax(pay_date, method, 300000, 0, column));
      EXPECT_EQ(Tax(pay_date, method, 300000, 32767, column), 0);
    }
  }
}

// ---- Which rules answer ----

std::string LabelOn(const WithholdingSources& sources, const CalendarDate& pay_date) {
  return WithholdingRulesFor(sources, pay_date, CompanyRecord{})->Label();
}

TEST(WithholdingChoiceTest, TheShippedRecordGivesWayFromJanuary2013) {
  const WithholdingSources sources = Shipped();
  EXPECT_EQ(LabelOn(sources, {2005, 1, 25}), "gensen.dat 200701");  // before every start
  EXPECT_EQ(LabelOn(sources, {2012, 12, 31}), "gensen.dat 200701");
  EXPECT_EQ(LabelOn(sources, {2013, 1, 1}), "平成25年分-平成27年分");
  EXPECT_EQ(LabelOn(sources, {2016, 1, 10}), "平成28年分");
  EXPECT_EQ(LabelOn(sources, {2026, 12, 31}), "令和8年分");
  EXPECT_EQ(LabelOn(sources, {2027, 1, 1}), "令和9年分");
  EXPECT_EQ(LabelOn(sources, {2099, 1, 10}), "令和9年分");  // the last period has no end
}

TEST(WithholdingChoiceTest, AUserRecordWinsFromItsOwnMonth) {
  WithholdingSources sources = Shipped();
  TaxTableRecord user = Table2007();
  user.NenTuki = 203001;
  sources.tax_tables.push_back(user);
  EXPECT_EQ(LabelOn(sources, {2029, 12, 31}), "令和9年分");
  EXPECT_EQ(LabelOn(sources, {2030, 1, 1}), "gensen.dat 203001");
  EXPECT_EQ(LabelOn(sources, {2012, 6, 1}), "gensen.dat 200701");
}

TEST(WithholdingChoiceTest, TheGensenSettingUsesGensenDatOnlyStillByPayDate) {
  WithholdingSources sources = Shipped();
  TaxTableRecord user = Table2007();
  user.NenTuki = 203001;
  sources.tax_tables.push_back(user);
  sources.setting = TaxRulesSetting::kGensen;
  EXPECT_EQ(LabelOn(sources, {2026, 1, 25}), "gensen.dat 200701");
  EXPECT_EQ(LabelOn(sources, {2030, 1, 25}), "gensen.dat 203001");
}

TEST(WithholdingChoiceTest, ADecemberCardPaidInJanuaryTakesTheNextYearsRules) {
  CompanyRecord company;
  company.GinFuriHi = 25;
  company.KyuSiha = 1;  // paid in the month after
  company.CoGenHyou = kTaxMethodTableLookUp;
  MonthRates rates;
  rates.rate_periods = {RatePeriod{"", "", 6}};
  rates.withholding = Shipped();
  CardRecord card = testing::CardBuilder().PayClass(0).Build();  // fixed monthly pay
  card.Kyu[0] = 300000;
  card.CoGen = kColumnKou;
  ASSERT_TRUE(ComputeMonth(card, company, 2025, 12, rates).ok());
  EXPECT_EQ(card.GenG, 7930);  // 令和8年分
  company.KyuSiha = 0;         // paid on 25 December 2025
  ASSERT_TRUE(ComputeMonth(card, company, 2025, 12, rates).ok());
  EXPECT_EQ(card.GenG, Tax({2025, 12, 25}, kTaxMethodTableLookUp, 300000, 0, TaxColumn::kKou));
  EXPECT_NE(card.GenG, 7930);
}

TEST(WithholdingWarningTest, PayPastTheLatestKnownRulesIsSaid) {
  WithholdingSources sources = Shipped();
  EXPECT_EQ(WithholdingRulesWarning(sources, {2027, 12, 31}), std::nullopt);
  EXPECT_EQ(WithholdingRulesWarning(sources, {2015, 6, 25}), std::nullopt);  // a later one exists
  EXPECT_EQ(WithholdingRulesWarning(sources, {2028, 1, 25}),
            "令和10年分の源泉徴収税額表が組み込まれていません。令和9年分で計算しました。"
            "新しい税額表が出ていることがあります。");
  // A version of the user's own that answers from 2030 needs no word; gensen.dat alone neither.
  TaxTableRecord user = Table2007();
  user.NenTuki = 203001;
  sources.tax_tables.push_back(user);
  EXPECT_NE(WithholdingRulesWarning(sources, {2029, 12, 25}), std::nullopt);
  EXPECT_EQ(WithholdingRulesWarning(sources, {2030, 1, 25}), std::nullopt);
  sources.setting = TaxRulesSetting::kGensen;
  EXPECT_EQ(WithholdingRulesWarning(sources, {2029, 12, 25}), std::nullopt);
}

// ---- Reading the period files ----

constexpr char kMinimalPeriod[] =
    "label 試験\n"
    "from 2040-04\n"
    "grid 100000 106000 2000\n"
    "deduction - 0 50000\n"
    "basic - 40000\n"
    "base - 10 0\n"
    "computer - 10.21 0\n";

TEST(WithholdingPeriodTest, AMinimalPeriodReads) {
  const WithholdingPeriod p = ParseWithholdingPeriod(kMinimalPeriod, "test");
  EXPECT_EQ(p.label, "試験");
  EXPECT_EQ(p.from_year_month, 204004);
  ASSERT_EQ(p.computer.size(), 1U);
  EXPECT_EQ(p.computer[0].from_year_month, 204004);
  EXPECT_EQ(p.computer[0].brackets[0].rate, 10210);
  // Row 102000-104000, midpoint 103000: B = 13000, 1300 yen, no surtax.
  const CurrentLawRules rules(p, TaxMethod::kTableLookUp, 204004);
  EXPECT_EQ(rules.Tax(102000, 0, TaxColumn::kKou), 1300);
  EXPECT_EQ(rules.Tax(99999, 0, TaxColumn::kKou), 0);
  // Without a known-through date the rules are known through the end of their first year.
  EXPECT_EQ(p.known_through, (CalendarDate{2040, 12, 31}));
  EXPECT_EQ(
      ParseWithholdingPeriod(std::string(kMinimalPeriod) + "known_through 2041-03-31\n", "test")
          .known_through,
      (CalendarDate{2041, 3, 31}));
}

TEST(WithholdingPeriodTest, DamagedFilesAreRefused) {
  const std::string minimal = kMinimalPeriod;
  const std::string cases[] = {
      minimal + "colour blue\n",                     // unknown entry
      minimal + "otsu_below 3.0635\n",               // four decimals
      minimal + "otsu_below 101\n",                  // above 100 %
      minimal + "otsu_below -1\n",                   // negative
      minimal + "grid 107000 110000 1000\n",         // a gap in the grid
      minimal + "grid 106000 107000 0\n",            // no width
      minimal + "above 106000 20.42 1 2 3\n",        // fewer than eight bases
      minimal + "deduction 90000 0 1\n",             // a bracket after the open one
      minimal + "dependent 99999999999999999999\n",  // too large
      minimal + "from 2040-13\n",                    // no such month
      minimal + "surtax 0 1000\n",                   // no surtax factor
      minimal + "known_through 2040-02-30\n",        // no such day
      minimal + "known_through 2040-03-31\n",        // before the period starts
      minimal + "known_through 2040-12\n",           // not a day
      std::string("label x\nfrom 2040-04\n"),        // no grid and no brackets
      minimal.substr(0, minimal.find("computer")),   // no computer rates
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(ParseWithholdingPeriod(text, "test"), std::invalid_argument) << text;
  }
}

TEST(WithholdingPeriodTest, TheFilesOfAFolderGiveItsPeriodsOldestFirst) {
  const std::filesystem::path folder = "withholding";
  std::string later = kMinimalPeriod;
  later.replace(later.find("2040-04"), 7, "2041-01");
  const std::vector<WithholdingPeriod> periods = ParseWithholdingPeriods(
      {{folder / "2041.txt", later}, {folder / "2040.txt", kMinimalPeriod}});
  ASSERT_EQ(periods.size(), 2U);
  EXPECT_EQ(periods[0].from_year_month, 204004);
  EXPECT_EQ(periods[1].from_year_month, 204101);
  EXPECT_TRUE(ParseWithholdingPeriods({}).empty());
}

TEST(WithholdingPeriodTest, ADamagedFileOrTwoPeriodsOfOneMonthAreFileErrorsNamingTheirPlace) {
  const std::filesystem::path folder = "withholding";
  struct Case {
    std::vector<NamedText> files;
    std::filesystem::path named;
  };
  const Case cases[] = {
      {{{folder / "2040.txt", kMinimalPeriod}, {folder / "2041.txt", "label broken\n"}},
       folder / "2041.txt"},
      {{{folder / "2040.txt", kMinimalPeriod}, {folder / "copy.txt", kMinimalPeriod}}, folder},
  };
  for (const Case& c : cases) {
    try {
      ParseWithholdingPeriods(c.files);
      ADD_FAILURE() << c.named;
    } catch (const FileError& error) {
      EXPECT_EQ(error.number(), kErrPathFileAccess);
      EXPECT_EQ(error.source(), c.named.string());
    }
  }
}

TEST(WithholdingPeriodTest, TheShippedPeriodsFollowEachOther) {
  const std::vector<WithholdingPeriod> periods = ShippedPeriods();
  ASSERT_EQ(periods.size(), 6U);
  const std::int32_t starts[] = {201301, 201601, 201701, 202001, 202601, 202701};
  for (std::size_t i = 0; i < periods.size(); ++i) {
    EXPECT_EQ(periods[i].from_year_month, starts[i]);
  }
}

}  // namespace
}  // namespace rokuvane
