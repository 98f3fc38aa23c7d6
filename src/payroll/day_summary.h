#pragma once
// The daily pay summary of the hourly-paid: the daily computation run again over every hourly
// card of a month, its minutes priced per day of the pay period, for weekdays and holidays
// apart. Nothing is rounded here; the sums are kept as real yen and rounded only where they
// are shown.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payroll/monthly.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

// Slot s stands for the (s + 1)-th day of the pay period; a period has at most 31 days, the
// last slot is spare.
inline constexpr int kDaySummarySlots = 32;
// Pay class of the cards summed.
inline constexpr std::int16_t kHourlyPayClass = 2;

// The sums of one kind of day (weekdays or holidays).
struct DayAmounts {
  double pay = 0;          // after SummariseDays: overtime and late night included
  double overtime = 0;     // the overtime premium alone
  double late_night = 0;   // the late-night premium alone
  std::int32_t count = 0;  // employees with working time that day

  DayAmounts& operator+=(const DayAmounts& other);
};

struct DaySummarySlot {
  std::optional<CalendarDate> date;  // none beyond the period
  DayAmounts weekday;
  DayAmounts holiday;
};

struct DaySummary {
  std::array<DaySummarySlot, kDaySummarySlots> days;  // "slots" is a Qt keyword
  DayAmounts weekday_total;
  DayAmounts holiday_total;
  int closing_day = 31;  // the last hourly card's, else the company's
  // Set when a card has a bad day line; the summary then stops there and holds nothing useful.
  std::optional<BadDayLine> bad_line;
  std::int16_t bad_card_code = 0;  // the employee code of that card
};

// Called before each index entry is looked at (n from 1 to count).
using DaySummaryProgress = std::function<void(std::int64_t n, std::int64_t count)>;

// "集計しています。(" + n / count × 100 as a whole number right-aligned in 3 + "%)".
std::string DaySummaryProgressText(std::int64_t n, std::int64_t count);

// Runs the daily computation for every stamped day line of every hourly card of card month
// `month` in the open year `year` (the year folder's), in index order, and prices it: pass 0
// at the band rates (the holiday rates KKyu on holidays), the overtime pass at the rates times
// ZanWari when the card pays it, the late-night passes at the rates times SinWari when the card
// pays it. A premium rate p is p / 100 when at most 100 (older files), else p / 10000. The
// cards are read into a copy: the card the main window edits is never touched.
DaySummary SummariseDays(const CardFiles& files, const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress = {});
// The same over index entries (record n at n - 1) and a reader of card n, for a caller that
// reads the files without opening them for writing.
using CardReader = std::function<CardRecord(std::int64_t record_no)>;
DaySummary SummariseDays(const std::vector<CardIndexEntry>& index, const CardReader& read_card,
                         const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress = {});

// The dates of the slots for card month `month` of `year` with closing day `closing_day`: with
// the month end (31) the days of the month, else the days from the day after the closing day
// in the month before up to the closing day of the month; none for the other slots.
std::array<std::optional<CalendarDate>, kDaySummarySlots> DaySummarySlotDates(int year, int month,
                                                                              int closing_day);

// The twelve values shown for a slot or the totals, each rounded to whole yen (halves to
// even): pay, overtime, late night and count of both kinds together, then the four of
// weekdays, then the four of holidays.
inline constexpr int kDaySummaryValues = 12;
using DaySummaryValues = std::array<std::int64_t, kDaySummaryValues>;
DaySummaryValues ShownValues(const DayAmounts& weekday, const DayAmounts& holiday);

}  // namespace rokuvane
