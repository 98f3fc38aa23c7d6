#pragma once
// Computing the stored cards of a year folder again and registering each as the card window
// registers it: what "recompute" does once its files are checked and the company is locked,
// and how "sample" computes the cards it has just written.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/monthly.h"
#include "store/card_files.h"
#include "store/company_record.h"

namespace rokuvane {

struct RecomputeOutcome {
  std::size_t computed = 0;
  // One line per card left unwritten: "code month 前半|後半 row" for a bad day line.
  std::vector<std::string> refused;
  // Cards with a valid month whose closing date no rate period covers (0 without any period).
  std::size_t without_rate = 0;
  std::vector<int> months;  // of the cards computed, rising
};

// Every card of the open card files (of year `year`), or those of `month` only, normalised as
// the card window reads it and computed by ComputeMonth; the cards computed are written back at
// their record numbers with their index entries, a refused card is left as it was. The files
// are closed afterwards.
RecomputeOutcome RecomputeCards(CardFiles& files, int year, std::optional<int> month,
                                const CompanyRecord& company, const MonthRates& rates);

}  // namespace rokuvane
