#include "forms/employee_insurance_form.h"

#include <algorithm>
#include <stdexcept>

#include "forms/insurance_settings_form.h"
#include "payroll/amounts.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::int32_t kHighestStandard = 9'999'999;
constexpr char kNoStandardMark[] = "－";

const StandardFrom* AtMonth(const std::vector<StandardFrom>& standards, const YearMonth& month) {
  for (const StandardFrom& s : standards) {
    if (s.from == month) return &s;
  }
  return nullptr;
}

// Sets the amount of `month`: where it differs from the one in force then or the month has one
// of its own; 0 takes the month out.
void SetAtMonth(std::vector<StandardFrom>& standards, const YearMonth& month, std::int32_t amount) {
  const auto at = std::find_if(standards.begin(), standards.end(),
                               [&month](const StandardFrom& s) { return s.from == month; });
  if (at != standards.end()) {
    if (amount == 0) {
      standards.erase(at);
    } else {
      at->amount = amount;
    }
    return;
  }
  if (amount == 0 || StandardFor(standards, month) == amount) return;
  standards.push_back({month, amount});
  std::sort(standards.begin(), standards.end(),
            [](const StandardFrom& a, const StandardFrom& b) { return a.from < b.from; });
}

const char* KindName(StandardKind kind) {
  return kind == StandardKind::kHealth ? "健康保険" : "厚生年金";
}

bool HasKind(const Grade& grade, StandardKind kind) {
  return kind == StandardKind::kHealth || grade.pension_grade.has_value();
}

}  // namespace

EmployeeInsuranceTexts InsuranceTextsOf(const EmployeeInsurance& insurance) {
  EmployeeInsuranceTexts texts;
  texts.mode = insurance.mode;
  texts.health_insured = insurance.health_insured;
  texts.pension_insured = insurance.pension_insured;
  texts.care_exempt = insurance.care_exempt;
  const std::vector<YearMonth> months = StandardHistoryMonths(insurance);
  if (months.empty()) return texts;
  const YearMonth& newest = months.back();
  texts.month = MonthBoxText(newest);
  texts.health = StandardFor(insurance.health, newest).value_or(0);
  texts.pension = StandardFor(insurance.pension, newest).value_or(0);
  return texts;
}

std::vector<YearMonth> StandardHistoryMonths(const EmployeeInsurance& insurance) {
  std::vector<YearMonth> months;
  for (const auto* list : {&insurance.health, &insurance.pension}) {
    for (const StandardFrom& s : *list) months.push_back(s.from);
  }
  std::sort(months.begin(), months.end());
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

std::vector<std::string> StandardHistoryLines(const EmployeeInsurance& insurance) {
  std::vector<std::string> lines;
  for (const YearMonth& month : StandardHistoryMonths(insurance)) {
    const StandardFrom* health = AtMonth(insurance.health, month);
    const StandardFrom* pension = AtMonth(insurance.pension, month);
    lines.push_back(MonthBoxText(month) + "月分から　健保 " +
                    (health ? FormatAmount(health->amount) : kNoStandardMark) + "　厚年 " +
                    (pension ? FormatAmount(pension->amount) : kNoStandardMark));
  }
  return lines;
}

EmployeeInsurance WithoutStandardMonth(EmployeeInsurance insurance, const YearMonth& month) {
  for (auto* list : {&insurance.health, &insurance.pension}) {
    std::erase_if(*list, [&month](const StandardFrom& s) { return s.from == month; });
  }
  return insurance;
}

MonthBoxCheck CheckPremiumMonthBox(std::string_view text) {
  MonthBoxCheck check;
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return check;
  const std::optional<YearMonth> month = ParseMonthBox(trimmed);
  if (!month) {
    check.result.passed = false;
    check.result.message = "[ " + std::string(trimmed) + " ] は無効な値です。" +
                           std::string(kMessageLineBreak) +
                           "適用開始は「2026/09」のように年/月で入力してください。";
    check.result.title = std::string(kInputErrorTitle);
    check.result.critical = true;
    check.field_text = std::string(text);
    return check;
  }
  check.field_text = MonthBoxText(*month);
  return check;
}

CheckResult CheckStandardAmount(std::int32_t amount, StandardKind kind, const GradeTable* grades) {
  CheckResult result;
  if (amount == 0) return result;
  auto refuse = [&](std::string range) {
    result.passed = false;
    result.message = "[ " + FormatAmount(amount) + " ] は" + KindName(kind) +
                     "の標準報酬月額にありません。" + std::string(kMessageLineBreak) + range;
    result.title = std::string(kInputErrorTitle);
    result.critical = true;
    return result;
  };
  if (amount < 0 || amount > kHighestStandard) return refuse("");
  if (grades == nullptr || grades->grades.empty()) return result;
  const Grade* grade = grades->WithStandard(amount);
  if (grade != nullptr && HasKind(*grade, kind)) return result;
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  for (const Grade& g : grades->grades) {
    if (!HasKind(g, kind)) continue;
    if (lowest == 0) lowest = g.standard;
    highest = g.standard;
  }
  return refuse(FormatAmount(lowest) + "から" + FormatAmount(highest) +
                "までの等級の金額を入力してください。");
}

GradeLookup LookUpGrade(const GradeTable& grades, std::int64_t remuneration) {
  GradeLookup lookup;
  if (grades.grades.empty()) return lookup;
  const Grade& grade = grades.ForRemuneration(remuneration);
  lookup.health = grade.standard;
  lookup.pension = grades.PensionStandard(grade);
  lookup.text = "健保 " + GradeText(&grades, lookup.health, StandardKind::kHealth) + "　厚年 " +
                GradeText(&grades, lookup.pension, StandardKind::kPension);
  return lookup;
}

std::string GradeText(const GradeTable* grades, std::int32_t amount, StandardKind kind) {
  if (grades == nullptr || amount == 0) return "";
  const Grade* grade = grades->WithStandard(amount);
  if (grade == nullptr || !HasKind(*grade, kind)) return "";
  const int number = kind == StandardKind::kHealth ? grade->health_grade : *grade->pension_grade;
  return std::to_string(number) + "等級";
}

InsuranceTabProblem InsuranceTabProblemOf(const EmployeeInsuranceTexts& texts) {
  const bool month_empty = TrimBlanks(texts.month).empty();
  // Amounts without their month would be dropped.
  if (month_empty && (texts.health != 0 || texts.pension != 0)) {
    return {InsuranceBox::kMonth, kPremiumMonthMissingMessage};
  }
  if (texts.mode != InsuranceMode::kComputed) return {};
  if (!texts.health_insured && !texts.pension_insured) return {};
  if (month_empty) return {InsuranceBox::kMonth, kPremiumMonthMissingMessage};
  if (texts.health_insured && texts.health == 0) {
    return {InsuranceBox::kHealth, kHealthStandardMissingMessage};
  }
  if (texts.pension_insured && texts.pension == 0) {
    return {InsuranceBox::kPension, kPensionStandardMissingMessage};
  }
  return {};
}

EmployeeInsurance ReadInsuranceTexts(const EmployeeInsurance& stored,
                                     const EmployeeInsuranceTexts& texts) {
  EmployeeInsurance insurance = stored;
  insurance.mode = texts.mode;
  insurance.health_insured = texts.health_insured;
  insurance.pension_insured = texts.pension_insured;
  insurance.care_exempt = texts.care_exempt;
  if (TrimBlanks(texts.month).empty()) return insurance;
  const std::optional<YearMonth> month = ParseMonthBox(texts.month);
  if (!month) throw std::invalid_argument("not a premium month: " + texts.month);
  SetAtMonth(insurance.health, *month, texts.health);
  SetAtMonth(insurance.pension, *month, texts.pension);
  return insurance;
}

}  // namespace rokuvane
