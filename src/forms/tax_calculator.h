#pragma once
// The tax calculator's rules: its two boxes read back, and the tax computed the way the monthly
// computation computes it, with the rules that would withhold on today's date.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/checks.h"
#include "payroll/current_law.h"
#include "payroll/withholding.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

struct CalculatorEntry {
  std::int32_t amount = 0;
  int dependents = 0;
  // The first box refused: "Text1" (the amount) or "Text2" (the dependents); empty when both
  // were taken.
  std::string refused_box;
  CheckResult check;
};

// The amount (whole yen, "#,##0" allowed, not below 0) and the dependents (a whole number
// 0..100, as the employee master takes them); empty boxes are 0.
CalculatorEntry ReadCalculatorEntry(std::string_view amount_text, std::string_view dependents_text);

struct CalculatorResult {
  std::int32_t tax = 0;
  std::string rules;  // which rules answered: "令和8年分", "gensen.dat 200701"
  // Said under the rules when they are past their known date or missing (empty otherwise).
  std::string warning;
};

// The column's tax of the amount with the rules WithholdingRulesFor chooses for `today` and the
// company's method, as the card of a pay day `today` would withhold it (without the December
// rule of Gen12, which belongs to the card month).
CalculatorResult CalculatorTax(const WithholdingSources& sources, const CalendarDate& today,
                               const CompanyRecord& company, std::int32_t amount, int dependents,
                               TaxColumn column);

// The line under the result: "適用: " + the rules.
std::string CalculatorRulesText(std::string_view rules);

}  // namespace rokuvane
