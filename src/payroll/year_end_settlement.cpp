/*
 * Turns an employee's computed year-end result into the settlement kept for one card, and later
 * tells whether that card has moved since. The card's own tax, with a negative figure counted as
 * zero, is stored in the settlement, and SettlementOutrun compares against it, so both must clamp
 * alike. A settlement is returned only once SettlementProblem has nothing to say about it.
 */
#include "payroll/year_end_settlement.h"

#include <algorithm>
#include <stdexcept>

namespace rokuvane {

CardYearEndSettlement SettlementOf(const EmployeeYearEnd& adjusted, SettlementCard choice,
                                   const CardRecord& card) {
  const YearEndResult& result = adjusted.result;
  if (!result.adjusted) {
    throw std::invalid_argument("employee " + std::to_string(adjusted.code) +
                                " is not adjusted: " + NotAdjustedText(result));
  }
  CardYearEndSettlement s;
  s.tax_year = adjusted.input.year;
  s.card = choice;
  s.withheld = adjusted.input.withheld;
  s.annual_tax = result.annual_tax;
  s.collect = result.collect;
  if (choice == SettlementCard::kLastPaidInYear) {
    // A negative GenG counts as no tax, so any part above 0 is then refused.
    if (result.set_against_last_pay > std::max<std::int64_t>(0, card.GenG)) {
      throw std::invalid_argument("employee " + std::to_string(adjusted.code) +
                                  ": the card's own tax is less than the part set against it");
    }
    s.set_against = result.set_against_last_pay;
    s.refund = result.refund;
  } else {
    // With 3,000 set against the last pay and 2,000 left over, this card refunds 5,000.
    s.refund = result.set_against_last_pay + result.refund;
  }
  s.card_tax = std::max<std::int64_t>(0, card.GenG);
  if (const std::string problem = SettlementProblem(s); !problem.empty()) {
    throw std::invalid_argument("employee " + std::to_string(adjusted.code) + ": " + problem);
  }
  return s;
}

std::optional<SettlementCard> SettlementCardNamed(const std::string& name) {
  if (name == "last") return SettlementCard::kLastPaidInYear;
  if (name == "january") return SettlementCard::kFirstPaidInJanuary;
  return std::nullopt;
}

const char* SettlementCardName(SettlementCard choice) {
  return choice == SettlementCard::kFirstPaidInJanuary ? "january" : "last";
}

bool SettlementOutrun(const CardRecord& card, const CardYearEndSettlement& settlement) {
  return std::max<std::int64_t>(0, card.GenG) != settlement.card_tax;
}

}  // namespace rokuvane
