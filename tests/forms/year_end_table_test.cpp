#include "forms/year_end_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

// An adjusted employee with a figure in every column, each distinct, and one not adjusted.
std::vector<CompanyYearEndEmployee> TwoEmployees() {
  CompanyYearEndEmployee adjusted;
  adjusted.cards.emplace();
  adjusted.cards->cards = 12;
  adjusted.cards->last_pay_date = {2026, 12, 25};
  EmployeeYearEnd& a = adjusted.adjustment;
  a.code = 7;
  a.name = "山田, 太郎";  // a comma: the field is quoted
  a.input.pay = 3840000;
  a.input.withheld = 84000;
  a.input.social_insurance = 591000;
  YearEndResult& r = a.result;
  r.adjusted = true;
  r.after_deduction = 2632000;
  r.income_adjustment = 1;
  r.after_adjustment = 2631999;
  r.deductions = {.social_insurance = 591000,
                  .small_business_mutual_aid = 2,
                  .life = 37550,
                  .earthquake = 45000,
                  .spouse = 380000,
                  .spouse_special = 3,
                  .specific_relatives = 4,
                  .dependants = 380000,
                  .disability = 5,
                  .widow = 6,
                  .single_parent = 7,
                  .working_student = 8,
                  .basic = 1040000,
                  .total = 2473585};
  r.taxable = 158000;
  r.computed_tax = 7900;
  r.after_housing = 7800;  // 100 of housing credit
  r.annual_tax = 8000;
  r.balance = 76000;
  r.set_against_last_pay = 7000;
  r.refund = 69000;

  CompanyYearEndEmployee otsu;
  otsu.cards.emplace();
  otsu.cards->cards = 1;
  otsu.cards->last_pay_date = {2026, 4, 25};
  otsu.adjustment.code = 2;
  otsu.adjustment.name = "鈴木 一郎";
  otsu.adjustment.input.pay = 120000;
  otsu.adjustment.input.withheld = 7000;
  otsu.adjustment.input.social_insurance = 49250;
  otsu.adjustment.result.reason = NotAdjustedReason::kOtsuColumn;
  return {adjusted, otsu};
}

constexpr char kHeadings[] =
    "コード,氏名,年末調整,最終支払日,給与等の支払金額,給与所得控除後,所得金額調整控除,調整控除後,"
    "社会保険料等,小規模企業共済等,生命保険料,地震保険料,配偶者控除,配偶者特別控除,"
    "特定親族特別控除,扶養控除,障害者控除,寡婦控除,ひとり親控除,勤労学生控除,基礎控除,"
    "所得控除の合計,課税給与所得金額,算出所得税額,住宅借入金等特別控除,年調所得税額,年調年税額,"
    "徴収税額,過不足額,最終支払の税額から,還付,徴収,年末調整をしない理由\r\n";

TEST(YearEndTableTest, CsvHoldsEveryFigureOfTheAdjustedAndTheReasonOfTheOthers) {
  EXPECT_EQ(YearEndCsv(TwoEmployees()),
            std::string("\xEF\xBB\xBF") + kHeadings +
                "7,\"山田, 太郎\",する,2026/12/25,\"3,840,000\",\"2,632,000\",1,\"2,631,999\","
                "\"591,000\",2,\"37,550\",\"45,000\",\"380,000\",3,4,\"380,000\",5,6,7,8,"
                "\"1,040,000\",\"2,473,585\",\"158,000\",\"7,900\",100,\"7,800\",\"8,000\","
                "\"84,000\",\"76,000\",\"7,000\",\"69,000\",0,\r\n"
                "2,鈴木 一郎,しない,2026/04/25,\"120,000\",,,,\"49,250\",,,,,,,,,,,,,,,,,,,"
                "\"7,000\",,,,,乙欄の従業員のため、年末調整をしません。\r\n");
}

TEST(YearEndTableTest, AnEmptyCompanyHasItsHeadingsAloneAndTextsAreLeftAligned) {
  EXPECT_EQ(YearEndCsv({}), std::string("\xEF\xBB\xBF") + kHeadings);
  const std::vector<YearEndRow> rows = YearEndTableOf({});
  ASSERT_EQ(rows.size(), 1u);
  for (std::size_t c = 0; c < kYearEndColumns; ++c) {
    EXPECT_EQ(IsYearEndFigureColumn(c), c >= 4 && c + 1 < kYearEndColumns) << c;
  }
  // Without a card paid, no last pay date.
  CompanyYearEndEmployee declared_only;
  declared_only.adjustment.code = 9;
  declared_only.adjustment.result.reason = NotAdjustedReason::kNotFiled;
  EXPECT_EQ(YearEndTableOf({declared_only})[1][3], "");
}

}  // namespace
}  // namespace rokuvane
