#pragma once
// The daily pay summary of the hourly-paid: the daily computation run again over every hourly
// card of a month, its minutes priced per day of the pay period, for weekdays and holidays
// apart. The sums are kept exact; each row's parts are rounded to yen by the company's rounding
// where they are shown, and every shown total is the sum of shown parts.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payroll/exact_division.h"
#include "payroll/monthly.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

// Slot s stands for the (s + 1)-th day of the pay period; a period has at most 31 days, the
// last slot is spare.
inline constexpr int kDaySummarySlots = 32;
// Pay class of the cards summed.
inline constexpr std::int16_t kHourlyPayClass = 2;

// Yen held exactly as units of 1/600000 yen: a price of minutes at an hourly rate (÷ 60) times
// a premium in hundredths of a percent (÷ 10000) is always a whole number of them, so sums over
// many days neither drift nor lose a half yen.
using ExactYen = Int128;
inline constexpr std::int64_t kExactYenUnitsPerYen = 600000;

// The sums of one kind of day (weekdays or holidays).
struct DayAmounts {
  ExactYen pay = 0;         // at the band rates, the premiums not included
  ExactYen overtime = 0;    // the overtime premium
  ExactYen late_night = 0;  // the late-night premium
  std::int32_t count = 0;   // employees with working time that day
};

struct DaySummarySlot {
  std::optional<CalendarDate> date;  // none beyond the period
  DayAmounts weekday;
  DayAmounts holiday;
};

struct DaySummary {
  std::array<DaySummarySlot, kDaySummarySlots> days;  // "slots" is a Qt keyword
  int closing_day = 31;                               // the last hourly card's, else the company's
  int rounding = 0;  // the company's Com_Hasu, with which the shown values are rounded
  // What the summed cards hold as computed and stored: KihonG + ZanG − ChisouG of each; and
  // KihonG + ZanG as the monthly computation would give them now from their stamps. The two
  // differ when a card was not computed again after a change of its stamps' rules.
  std::int64_t card_pay = 0;
  std::int64_t computed_card_pay = 0;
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
// cards are the year's index entries (record n at n - 1) and what `read_card` gives of card n,
// a copy: the card the main window edits is never touched. Over the open card files:
// payroll_files/day_summary_files.h.
using CardReader = std::function<CardRecord(std::int64_t record_no)>;
DaySummary SummariseDays(const std::vector<CardIndexEntry>& index, const CardReader& read_card,
                         const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress = {});

// The same over the card records themselves: `read_record` gives the bytes of card n, which
// stay valid until it is called again; the times are read from them and no text is decoded.
using CardRecordReader = std::function<ByteView(std::int64_t record_no)>;
DaySummary SummariseDayRecords(const std::vector<CardIndexEntry>& index,
                               const CardRecordReader& read_record, const CompanyRecord& company,
                               int year, int month, const DaySummaryProgress& progress = {});

// The dates of the slots for card month `month` of `year` with closing day `closing_day`: with
// the month end (31) the days of the month, else the days from the day after the closing day
// in the month before up to the closing day of the month; none for the other slots.
std::array<std::optional<CalendarDate>, kDaySummarySlots> DaySummarySlotDates(int year, int month,
                                                                              int closing_day);

// The twelve values shown for a slot or the totals: pay (premiums included), overtime, late
// night and count of both kinds together, then the four of weekdays, then the four of holidays.
inline constexpr int kDaySummaryValues = 12;
using DaySummaryValues = std::array<std::int64_t, kDaySummaryValues>;
// A slot's values: the overtime and the late night of each kind rounded to yen by the company's
// rounding, its pay the rounded pay at the band rates plus those two, and every value of both
// kinds the sum of the weekday and holiday values shown; so a row adds up as it reads.
DaySummaryValues ShownValues(const DaySummarySlot& slot, int rounding);
// The totals row: the sums of every slot's shown values, so the columns add up too.
DaySummaryValues TotalValues(const DaySummary& summary);
// The totals row's pay less what the summed cards hold (`card_pay`): the cards round per band
// over the month, the rows per day, so the two may differ by a few yen.
std::int64_t CardPayDifference(const DaySummary& summary);
// The line under the table when the totals row's pay differs from the cards': "カードは月ごとに
// 端数を処理するため、給与計の合計がカードの基本給与と時間外給与の計 139,974円より1円多く
// なっています。" ("少なく" when below). When a card holds other amounts than the monthly
// computation would give it now, the reason is that instead: "計算し直していないカードがあり
// ます。" followed by the same difference (if any). Empty when everything agrees.
std::string CardPayDifferenceNote(const DaySummary& summary);

}  // namespace rokuvane
