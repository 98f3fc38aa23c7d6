/*
 * Collects the stored card periods around the first unpaid card month and passes them, with both
 * company records, to the overload that looks for the days.
 */
#include "payroll_files/doubly_paid_days.h"

#include <vector>

#include "cards/pay_period.h"
#include "store/card_periods.h"
#include "store/folders.h"

namespace rokuvane {
namespace {

// The years a year folder can be named by.
constexpr int kFirstFolderYear = 1000;
constexpr int kLastFolderYear = 9999;

}  // namespace

DoublyPaidDays FindDoublyPaidDays(const std::string& company_path, const CompanyRecord& stored,
                                  const CompanyRecord& edited, const CalendarDate& today) {
  // Effective days are compared, so two stored values with the same effect return early, before
  // any folder is read.
  if (EffectiveClosingDay(stored.Sime) == EffectiveClosingDay(edited.Sime)) return {};
  const CardMonthOf unpaid = FirstUnpaidCardMonth(stored, today);
  std::vector<StoredCardPeriod> cards;
  // If the first unpaid month is January 2026, folders 2025 and 2026 are read, in that order.
  for (int year : {unpaid.year - 1, unpaid.year}) {
    if (year < kFirstFolderYear || year > kLastFolderYear) continue;
    const std::vector<StoredCardPeriod> of_year =
        ReadCardPeriods(InCompanyFolder(company_path, std::to_string(year)), year);
    cards.insert(cards.end(), of_year.begin(), of_year.end());
  }
  return FindDoublyPaidDays(cards, stored, edited, today);
}

}  // namespace rokuvane
