#pragma once
// An employee's social-insurance settings as the employee master's tab "社会保険" holds them:
// the mode, the insured switches, and one premium month with the health and pension 標準報酬月額
// from it; beside them the list of every month's 標準報酬月額, the earlier ones kept. Reading
// the tab back sets the two amounts from the month typed and leaves every other month alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/checks.h"
#include "store/employee_insurance.h"
#include "store/social_insurance_rules.h"
#include "store/year_month.h"

namespace rokuvane {

// The options of the mode, in this order.
inline constexpr InsuranceMode kInsuranceModes[] = {InsuranceMode::kComputed,
                                                    InsuranceMode::kTyped};

struct EmployeeInsuranceTexts {
  InsuranceMode mode = InsuranceMode::kTyped;
  bool health_insured = true;
  bool pension_insured = true;
  bool care_exempt = false;
  std::string month;  // 適用開始: "2026/09", empty when the employee has no 標準報酬月額 yet
  std::int32_t health = 0;   // 健康保険の標準報酬月額; 0 none
  std::int32_t pension = 0;  // 厚生年金の標準報酬月額; 0 none

  bool operator==(const EmployeeInsuranceTexts&) const = default;
};

// The tab of the employee's settings: the newest month that has a 標準報酬月額, with the two
// amounts in force in it.
EmployeeInsuranceTexts InsuranceTextsOf(const EmployeeInsurance& insurance);

// One line of the list per month that has a 標準報酬月額, oldest first:
// "2026/09月分から　健保 300,000　厚年 300,000" ("－" where that month sets none).
std::vector<std::string> StandardHistoryLines(const EmployeeInsurance& insurance);
// The months of those lines, in the same order.
std::vector<YearMonth> StandardHistoryMonths(const EmployeeInsurance& insurance);
// The settings without the 標準報酬月額 of that month.
EmployeeInsurance WithoutStandardMonth(EmployeeInsurance insurance, const YearMonth& month);

// The box "適用開始" on leaving: empty, or a month (ParseMonthBox); the text it shows after.
struct MonthBoxCheck {
  CheckResult result;
  std::string field_text;
};
MonthBoxCheck CheckPremiumMonthBox(std::string_view text);

enum class StandardKind { kHealth, kPension };
// A 標準報酬月額 box on leaving: 0 (none), or the 標準報酬月額 of a grade of `grades` (for the
// pension a grade that has a pension grade); without grades any amount up to 9,999,999.
// Failure: "[ 295,000 ] は健康保険の標準報酬月額にありません。" and the range of the grades.
CheckResult CheckStandardAmount(std::int32_t amount, StandardKind kind, const GradeTable* grades);

// The grades of a 報酬月額: the health grade's 標準報酬月額 and the pension's of the same grade.
struct GradeLookup {
  std::int32_t health = 0;
  std::int32_t pension = 0;
  std::string text;  // "健保 22等級　厚年 19等級"
};
GradeLookup LookUpGrade(const GradeTable& grades, std::int64_t remuneration);
// The grades of the 標準報酬月額 shown: "22等級", "19等級"; empty for none or an amount the
// table does not have.
std::string GradeText(const GradeTable* grades, std::int32_t amount, StandardKind kind);

// Why the tab cannot be registered, or nothing: amounts need their month; an employee computed
// from the 標準報酬月額 and insured needs the premium month and the 標準報酬月額 of each insurance
// it is in.
inline constexpr char kPremiumMonthMissingMessage[] = "適用開始月を入力してください。";
inline constexpr char kHealthStandardMissingMessage[] =
    "健康保険の標準報酬月額を入力してください。";
inline constexpr char kPensionStandardMissingMessage[] =
    "厚生年金の標準報酬月額を入力してください。";
enum class InsuranceBox { kNone, kMonth, kHealth, kPension };
struct InsuranceTabProblem {
  InsuranceBox box = InsuranceBox::kNone;
  std::string message;
};
InsuranceTabProblem InsuranceTabProblemOf(const EmployeeInsuranceTexts& texts);

// The settings the tab registers: the switches and the mode as shown; when a month is given,
// each amount that differs from the one in force in that month (or stands at that month) is set
// from it, an amount of 0 taking that month's out; every other month as `stored` held it.
// Throws std::invalid_argument for a month box that does not read (the leave check refuses it).
EmployeeInsurance ReadInsuranceTexts(const EmployeeInsurance& stored,
                                     const EmployeeInsuranceTexts& texts);

}  // namespace rokuvane
