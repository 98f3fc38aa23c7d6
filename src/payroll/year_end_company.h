#pragma once
// The year-end adjustment of every employee of a company: the cards' figures of the tax year
// (year_end_cards.h) with the declarations (year_end_declarations.h), and who is not adjusted
// and why: 乙欄, no withholding, no 扶養控除等申告書, left during the year, pay above the limit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_cards.h"
#include "payroll/year_end_declarations.h"
#include "store/datetime.h"

namespace rokuvane {

// One employee as the adjustment sees them.
struct YearEndEmployee {
  std::int16_t code = 0;
  std::string name;
  std::optional<EmployeeYearCards> cards;  // none: no card paid in the year
  std::optional<EmployeeDeclaration> declaration;
  std::optional<CalendarDate> left;  // 退職年月日 (employee details)
};

struct EmployeeYearEnd {
  std::int16_t code = 0;
  std::string name;
  YearEndInput input;
  YearEndResult result;  // not adjusted: `result.reason` says why
};

// Why the employee is not adjusted before any figure is computed; kNone when they are taken.
// Who left during the year is adjusted only when they left after December's pay of the year.
NotAdjustedReason ReasonNotToAdjust(const YearEndEmployee& employee, int tax_year);

// The adjustment of one employee by `rules`; an employee not taken has their input and the
// reason only. Throws std::invalid_argument (CheckYearEndInput) for declarations the adjustment
// cannot take.
EmployeeYearEnd AdjustEmployee(const YearEndRules& rules, int tax_year,
                               const YearEndEmployee& employee);

}  // namespace rokuvane
