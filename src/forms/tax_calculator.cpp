#include "forms/tax_calculator.h"

#include <memory>

#include "forms/number_entry.h"

namespace rokuvane {

CalculatorEntry ReadCalculatorEntry(std::string_view amount_text,
                                    std::string_view dependents_text) {
  CalculatorEntry entry;
  NumberEntry amount = ReadAmountEntry(amount_text);
  if (amount.value && *amount.value < 0) {
    // The box takes no minus sign; pasted text does not get past here either.
    amount = {std::nullopt, CheckRange(amount_text, kAmountRange)};
  }
  if (!amount.value) {
    entry.refused_box = "Text1";
    entry.check = amount.check;
    return entry;
  }
  const NumberEntry dependents = ReadWholeNumberEntry(dependents_text, kFuRange);
  if (!dependents.value) {
    entry.refused_box = "Text2";
    entry.check = dependents.check;
    return entry;
  }
  entry.amount = static_cast<std::int32_t>(*amount.value);
  entry.dependents = static_cast<int>(*dependents.value);
  return entry;
}

CalculatorResult CalculatorTax(const WithholdingSources& sources, const CalendarDate& today,
                               const CompanyRecord& company, std::int32_t amount, int dependents,
                               TaxColumn column) {
  const std::unique_ptr<WithholdingRules> rules = WithholdingRulesFor(sources, today, company);
  return {rules->Tax(amount, dependents, column), rules->Label(),
          WithholdingRulesWarning(sources, today).value_or("")};
}

std::string CalculatorRulesText(std::string_view rules) { return "適用: " + std::string(rules); }

}  // namespace rokuvane
