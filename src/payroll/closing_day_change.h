#pragma once
// What a change of the company's closing day (Sime) would do to days already paid: the first
// card month not yet paid gets a new period, and days of it may lie inside the period of a card
// that was paid already, so that they would be paid twice. Found here before the change is
// registered, so that the company master can name them and ask.

#include <cstdint>
#include <string>
#include <vector>

#include "store/card_periods.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

struct DateRange {
  CalendarDate first;
  CalendarDate last;
  bool operator==(const DateRange&) const = default;
};

// Paid cards of one card month that cover the same period.
struct PaidCardGroup {
  int year = 0;
  int month = 0;
  DateRange period;
  CalendarDate pay_date;
  std::vector<StoredCardPeriod> cards;  // in the order of their files
  bool operator==(const PaidCardGroup&) const = default;
};

struct DoublyPaidDays {
  int year = 0;  // the first card month whose pay date has not passed
  int month = 0;
  DateRange new_period;             // its period with the new closing day
  std::vector<DateRange> days;      // the days of it inside a paid card's period, in runs
  std::vector<PaidCardGroup> paid;  // the paid cards whose periods hold those days
  bool empty() const { return days.empty(); }
};

// The first card month (on from January of the year before `today`'s) whose pay date, by the
// company's pay day and pay month as `stored` holds them, is not before `today`: every earlier
// month is paid, as the card window's paid-month question decides.
struct CardMonthOf {
  int year = 0;
  int month = 0;
};
CardMonthOf FirstUnpaidCardMonth(const CompanyRecord& stored, const CalendarDate& today);

// The days of the first unpaid card month's period under `edited`'s closing day (and first-table
// rows) that lie inside the period of a paid card of `cards` (a card is paid when the pay date
// of its month by `stored` is before `today`; its period follows its own closing day), with
// those cards. Nothing when the closing day stays the same (31 and a stored 0 are both the
// month end).
// Over the cards of the company folder: payroll_files/doubly_paid_days.h.
DoublyPaidDays FindDoublyPaidDays(const std::vector<StoredCardPeriod>& cards,
                                  const CompanyRecord& stored, const CompanyRecord& edited,
                                  const CalendarDate& today);

}  // namespace rokuvane
