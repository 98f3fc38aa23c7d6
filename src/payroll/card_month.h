#pragma once
// Which card month the main window opens on, and the pay date of a card month: both follow the
// company's pay day `GinFuriHi` and pay month `KyuSiha` (0 = paid in the card month, 1 = the
// month after).

#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

struct CardMonth {
  int year = 0;   // becomes `DataYear`
  int month = 0;  // 1..12, becomes `StartMonth`
  bool operator==(const CardMonth&) const = default;
};

// The month whose cards are due next on `today`: with pay month "翌月" the month before today's
// while the pay day has not passed (pay day ≥ today's day), else today's month; with "当月" the
// month after today's once the pay day has passed (pay day < today's day), else today's month.
// The year follows the month across December and January.
CardMonth InitialCardMonth(const CalendarDate& today, const CompanyRecord& company);

// The pay date of card month `month` of `data_year`: the pay day in the card month, or in the
// month after for "翌月" (month 13 is January of the next year). Pay day 31 is the month's last
// day. A pay day the month lacks (29 or 30 in February, from a damaged record) also falls on
// the last day, and one below 1 on the first, so the date is always a real day. A month outside
// 1..12 is taken as 1 or 12.
CalendarDate PayDate(int data_year, int month, const CompanyRecord& company);

// The first card month of `data_year` into which the company's card items may still be pushed.
// In the year chosen at start-up (`start_year`) it is `start_month`; in any other year it is the
// first month whose pay date is not before `today`, or kNoMonthToUpdate (13) when every month of
// the year is paid.
int FirstMonthToUpdate(int data_year, int start_year, int start_month, const CalendarDate& today,
                       const CompanyRecord& company);

}  // namespace rokuvane
