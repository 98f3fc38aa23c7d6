#pragma once
// The rules of the year-end adjustment (年末調整), one tax year per data file in the folder
// "year_end" where the program's data was shipped (read by payroll_files/year_end_rules_files.h):
// 給与所得控除後の金額, 所得金額調整控除, the deductions, the tax and its surtax. Every figure of
// the law is read from the file; rates are exact (thousandths of a percent), never floating
// point.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/current_law.h"
#include "store/datetime.h"
#include "store/program_directory.h"

namespace rokuvane {

// 給与所得控除後の金額 for pay up to `upto`: the pay rounded down to a multiple of `unit`, times
// `rate` (a fraction of a yen dropped), plus `yen`.
struct IncomeBracket {
  std::int64_t upto = 0;
  std::int64_t unit = 1;
  MilliPercent rate = 0;
  std::int64_t yen = 0;
};

// The amount of `bracket` for `pay` (not below 0).
std::int64_t IncomeAfterDeduction(const IncomeBracket& bracket, std::int64_t pay);

// From an age on 31 December: the deduction.
struct AgeBand {
  std::int64_t from_age = 0;
  std::int64_t yen = 0;
};

// One line of a table with a figure per column of the employee's income.
inline constexpr std::size_t kSpouseColumns = 3;
struct SpouseSpecialBracket {
  std::int64_t upto = 0;  // the spouse's 合計所得金額
  std::array<std::int64_t, kSpouseColumns> yen{};
};

// An amount that holds for an employee's 合計所得金額 up to a limit.
struct LimitedDeduction {
  std::int64_t yen = 0;
  std::int64_t income_limit = 0;
};

struct YearEndRules {
  std::string label;  // "令和8年分"
  int year = 0;       // the first tax year the rules adjust; they answer until the next file's
  CalendarDate known_through{};  // the last day for which the rules are known to hold

  std::vector<IncomeBracket> income;  // rising; pay above the last bound is not adjusted
  std::int64_t adjustment_from = 0;   // 所得金額調整控除: pay over this
  std::int64_t adjustment_cap = 0;    // the pay counts up to this
  MilliPercent adjustment_rate = 0;   // rounded up to the yen
  std::int64_t adjustment_max = 0;
  std::int64_t young_age = 0;  // a dependant under this age counts for the adjustment and life

  std::vector<RateBracket> basic;  // by the employee's 合計所得金額, yen only; the last open

  std::int64_t dependant_income = 0;  // 扶養親族 / 同一生計配偶者: 合計所得金額 up to this
  std::vector<AgeBand> dependant;  // rising ages, the first from 0
  std::int64_t elderly_age = 0;  // 老人扶養親族 and 老人控除対象配偶者 from this age
  std::int64_t elderly_yen = 0;
  std::int64_t cohabiting_parent_yen = 0;  // 同居老親等

  std::array<std::int64_t, kSpouseColumns> spouse_columns{};  // the employee's income up to
  std::array<std::int64_t, kSpouseColumns> spouse{};
  std::array<std::int64_t, kSpouseColumns> spouse_elderly{};
  std::vector<SpouseSpecialBracket> spouse_special;  // rising, above dependant_income

  std::int64_t specific_relative_from_age = 0;
  std::int64_t specific_relative_to_age = 0;
  std::vector<RateBracket> specific_relative;  // by the relative's income, yen only, all bounded

  std::int64_t disability = 0;
  std::int64_t disability_special = 0;
  std::int64_t disability_special_living_together = 0;
  LimitedDeduction widow;
  LimitedDeduction single_parent;
  LimitedDeduction working_student;

  // Premiums to deduction: rate of the premiums rounded up to the yen, plus yen; the last open.
  std::vector<RateBracket> life_new;
  std::vector<RateBracket> life_new_young;
  std::vector<RateBracket> life_old;
  std::int64_t life_category_cap = 0;
  std::int64_t life_young_category_cap = 0;
  std::int64_t life_total_cap = 0;
  std::vector<RateBracket> earthquake;
  std::vector<RateBracket> old_long_term;
  std::int64_t earthquake_total_cap = 0;

  std::int64_t taxable_unit = 1;
  std::vector<RateBracket> tax;  // rising, all bounded
  std::int64_t surtax_numerator = 1;
  std::int64_t surtax_denominator = 1;
  std::int64_t annual_tax_unit = 1;
};

// Reads one tax year's rules from its text (`name` names it in errors). Throws
// std::invalid_argument on any line it does not understand, a figure given twice, or rules that
// lack a part or do not hold together.
YearEndRules ParseYearEndRules(std::string_view text, const std::string& name);

// The rules that adjust the pay of `year`: the latest that start on or before it; none when the
// year comes before every file.
const YearEndRules* YearEndRulesFor(const std::vector<YearEndRules>& all, int year);
// What the user is told when `year` ends after the day through which the rules that adjust it
// are known to hold ("令和9年分の年末調整の規則が組み込まれていません。令和8年分で
// 計算しました。…"), else nothing.
std::optional<std::string> YearEndRulesWarning(const std::vector<YearEndRules>& all, int year);

}  // namespace rokuvane
