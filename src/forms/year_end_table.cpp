#include "forms/year_end_table.h"

#include <cstdint>
#include <string_view>

#include "forms/text_table.h"
#include "payroll/amounts.h"
#include "payroll/year_end.h"
#include "store/datetime.h"

namespace rokuvane {
namespace {

constexpr std::array<std::string_view, kYearEndColumns> kHeadings = {"コード",
                                                                     "氏名",
                                                                     "年末調整",
                                                                     "最終支払日",
                                                                     "給与等の支払金額",
                                                                     "給与所得控除後",
                                                                     "所得金額調整控除",
                                                                     "調整控除後",
                                                                     "社会保険料等",
                                                                     "小規模企業共済等",
                                                                     "生命保険料",
                                                                     "地震保険料",
                                                                     "配偶者控除",
                                                                     "配偶者特別控除",
                                                                     "特定親族特別控除",
                                                                     "扶養控除",
                                                                     "障害者控除",
                                                                     "寡婦控除",
                                                                     "ひとり親控除",
                                                                     "勤労学生控除",
                                                                     "基礎控除",
                                                                     "所得控除の合計",
                                                                     "課税給与所得金額",
                                                                     "算出所得税額",
                                                                     "住宅借入金等特別控除",
                                                                     "年調所得税額",
                                                                     "年調年税額",
                                                                     "徴収税額",
                                                                     "過不足額",
                                                                     "最終支払の税額から",
                                                                     "還付",
                                                                     "徴収",
                                                                     "年末調整をしない理由"};

// Columns 0 to 3 and the last are texts.
constexpr std::size_t kFirstFigure = 4;
constexpr std::size_t kReason = kYearEndColumns - 1;

YearEndRow RowOf(const CompanyYearEndEmployee& employee) {
  const EmployeeYearEnd& e = employee.adjustment;
  const YearEndResult& r = e.result;
  YearEndRow row;
  row[0] = std::to_string(e.code);
  row[1] = e.name;
  row[2] = r.adjusted ? "する" : "しない";
  if (employee.cards) row[3] = FormatDate(employee.cards->last_pay_date);
  row[4] = FormatAmount(e.input.pay);
  row[8] = FormatAmount(e.input.social_insurance);
  row[27] = FormatAmount(e.input.withheld);
  if (!r.adjusted) {
    row[kReason] = NotAdjustedText(r);
    return row;
  }
  const YearEndDeductions& d = r.deductions;
  const std::int64_t figures[] = {r.after_deduction,
                                  r.income_adjustment,
                                  r.after_adjustment,
                                  d.social_insurance,
                                  d.small_business_mutual_aid,
                                  d.life,
                                  d.earthquake,
                                  d.spouse,
                                  d.spouse_special,
                                  d.specific_relatives,
                                  d.dependants,
                                  d.disability,
                                  d.widow,
                                  d.single_parent,
                                  d.working_student,
                                  d.basic,
                                  d.total,
                                  r.taxable,
                                  r.computed_tax,
                                  r.computed_tax - r.after_housing,
                                  r.after_housing,
                                  r.annual_tax,
                                  e.input.withheld,
                                  r.balance,
                                  r.set_against_last_pay,
                                  r.refund,
                                  r.collect};
  std::size_t column = 5;
  for (const std::int64_t figure : figures) row[column++] = FormatAmount(figure);
  return row;
}

}  // namespace

bool IsYearEndFigureColumn(std::size_t column) {
  return column >= kFirstFigure && column < kReason;
}

std::vector<YearEndRow> YearEndTableOf(const std::vector<CompanyYearEndEmployee>& employees) {
  std::vector<YearEndRow> rows;
  YearEndRow& headings = rows.emplace_back();
  for (std::size_t c = 0; c < kYearEndColumns; ++c) headings[c] = kHeadings[c];
  for (const CompanyYearEndEmployee& employee : employees) rows.push_back(RowOf(employee));
  return rows;
}

int DefaultTaxYear(const CalendarDate& today) {
  return today.month <= 3 ? today.year - 1 : today.year;
}

std::string NoYearEndRulesText(int tax_year) {
  return std::to_string(tax_year) + "年分の年末調整の計算規則がありません。";
}

std::string YearEndCsv(const std::vector<CompanyYearEndEmployee>& employees) {
  return CsvText(YearEndTableOf(employees));
}

}  // namespace rokuvane
