#pragma once
// The settlement of an employee's year-end adjustment on a card (store/card_year_end.h): on the
// last card paid in the tax year the excess is first set against that card's own tax when it was
// computed (YearEndResult::set_against_last_pay) and the rest refunded; on the first card paid in
// the next January the year's last pay and its tax are past, so the whole excess is refunded.
// A shortfall is collected from the card's pay either way.

#include <optional>
#include <string>

#include "payroll/year_end_company.h"
#include "store/card_record.h"
#include "store/card_year_end.h"

namespace rokuvane {

// The settlement of `adjusted` on `card`, the card `choice` names. Throws std::invalid_argument
// for an employee not adjusted, and for a last card whose own tax is less than the adjustment
// set against it (the adjustment was not made from this card's figures).
CardYearEndSettlement SettlementOf(const EmployeeYearEnd& adjusted, SettlementCard choice,
                                   const CardRecord& card);

// The names of the choices the tool takes: "last", "january".
std::optional<SettlementCard> SettlementCardNamed(const std::string& name);
const char* SettlementCardName(SettlementCard choice);

// Whether the card's figures moved since it was settled: its own tax differs from the one the
// settlement was made against, so the adjustment is to be run again.
bool SettlementOutrun(const CardRecord& card, const CardYearEndSettlement& settlement);

}  // namespace rokuvane
