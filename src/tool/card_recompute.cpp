#include "tool/card_recompute.h"

#include "payroll_files/year_recompute.h"
#include "store/card_files.h"

namespace rokuvane {

RecomputeOutcome RecomputeCards(CardFiles& files, int year, std::optional<int> month,
                                const CompanyRecord& company, const MonthRates& rates) {
  // The year's batch rewrite: one crash-safe replacement of the card file.
  YearRecomputeOptions options;
  options.month = month;
  const YearRecomputeResult result = RecomputeYearCards(files, company, year, rates, options);
  files.Close();
  RecomputeOutcome outcome;
  outcome.computed = static_cast<std::size_t>(result.computed);
  outcome.refused = result.refused;
  outcome.without_rate = static_cast<std::size_t>(result.without_rate);
  outcome.months = result.months;
  return outcome;
}

}  // namespace rokuvane
