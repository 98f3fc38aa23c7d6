#include "payroll/year_end_company.h"

#include "payroll/withholding.h"

namespace rokuvane {

NotAdjustedReason ReasonNotToAdjust(const YearEndEmployee& employee, int tax_year) {
  if (employee.cards) {
    const TaxColumn column = TaxColumnOf(employee.cards->last_column);
    if (column == TaxColumn::kOtsu) return NotAdjustedReason::kOtsuColumn;
    if (column == TaxColumn::kNone) return NotAdjustedReason::kNoWithholding;
  }
  if (!employee.declaration || !employee.declaration->dependants_form_filed) {
    return NotAdjustedReason::kNotFiled;
  }
  if (employee.left && *employee.left < CalendarDate{tax_year, 12, 31}) {
    const bool december_paid = employee.cards && employee.cards->last_pay_date.year == tax_year &&
                               employee.cards->last_pay_date.month == 12 &&
                               employee.cards->last_pay_date <= *employee.left;
    if (employee.left->year < tax_year || !december_paid) {
      return NotAdjustedReason::kLeftInTheYear;
    }
  }
  return NotAdjustedReason::kNone;
}

EmployeeYearEnd AdjustEmployee(const YearEndRules& rules, int tax_year,
                               const YearEndEmployee& employee) {
  EmployeeYearEnd out;
  out.code = employee.code;
  out.name = employee.name;
  const YearPayFigures figures = employee.cards ? employee.cards->figures : YearPayFigures{};
  const EmployeeDeclaration declaration = employee.declaration.value_or(EmployeeDeclaration{});
  out.input = YearEndInputOf(tax_year, figures, declaration);
  const NotAdjustedReason reason = ReasonNotToAdjust(employee, tax_year);
  if (reason != NotAdjustedReason::kNone) {
    out.result.reason = reason;
    return out;
  }
  out.result = ComputeYearEnd(rules, out.input);
  return out;
}

}  // namespace rokuvane
