#pragma once
// nencho --settle and --unsettle: a company's year-end adjustment settled on each adjusted
// employee's chosen card (payroll_files/year_end_settlement_files.h), or taken off the cards,
// under the company's lock.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "payroll/year_end_rules.h"
#include "store/card_year_end.h"

namespace rokuvane {

// Settles the adjustment of `tax_year` of every adjusted employee (with `code`, that one alone)
// on the card `choice` names, replacing any settlement of the year the employee's cards held,
// and says on `out` what each card got and who is not adjusted. Refuses with ToolError, before
// any card is written, when an employee's card is not there (or `code` is not adjusted).
void SettleCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                          std::optional<std::int16_t> code, SettlementCard choice,
                          const YearEndRules& rules, std::ostream& out);

// The same on a company folder no other writer knows yet (the sample being built): no lock is
// taken and the card files are opened as the sample opens them.
void SettleUnsharedCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                                  SettlementCard choice, const YearEndRules& rules,
                                  std::ostream& out);

// Takes every settlement of `tax_year` (of `code` alone when given) off the cards.
void UnsettleCompanyYearEnd(const std::filesystem::path& company_folder, int tax_year,
                            std::optional<std::int16_t> code, std::ostream& out);

}  // namespace rokuvane
