#pragma once
// One day line of a card turned into minutes: the rounded and adjusted stamps split into the
// five time bands, in separate passes for all working time, the overtime part and the three
// late-night windows; and the simpler day rule of the daily-wage class.
//
// Tables h = 0 (first half) and 1 (second half), rows r = 1..16, as in CardRecord::Dakoku.
// Indexes outside that range are answered with an empty result, never read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "payroll/card_times.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

inline constexpr int kDayBands = 5;
inline constexpr int kDayBreaks = 8;
inline constexpr int kNightWindows = 3;

// Passes of ComputeDay.
inline constexpr int kPassWorking = 0;     // all working time
inline constexpr int kPassOvertime = 1;    // the overtime part
inline constexpr int kPassFirstNight = 2;  // passes 2, 3, 4: inside late-night window 0, 1, 2
inline constexpr int kPassCount = 5;

// Rounding of stamps: entries (arrival, coming back) round up to the points BaseIn,
// BaseIn + StepIn, ... of each hour; exits (going out, leaving) round down likewise.
// A step of 0 means no rounding.
struct RoundingSteps {
  std::int16_t StepIn = 0;
  std::int16_t BaseIn = 0;
  std::int16_t StepOut = 0;
  std::int16_t BaseOut = 0;
};

// From the card's KuriFS, KuriFE and KijyuF. A step index outside 0..5 means no rounding.
RoundingSteps PrepareRounding(const CardRecord& card);

// Everything a day needs that is the same for every day of the card. All times are minutes since
// 00:00 of the working day.
struct DayContext {
  std::int16_t StdStart = 0;                      // TeiST
  std::int16_t StdEnd = 0;                        // TeiEN
  std::array<std::int16_t, kDayBands> BandEnd{};  // Ti; blank = 0, which ends the bands
  std::array<std::int16_t, kDayBreaks> BreakStart{};
  std::array<std::int16_t, kDayBreaks> BreakEnd{};
  std::array<bool, kDayBreaks> BreakPaid{};
  std::array<std::int16_t, kNightWindows> NightStart{};
  std::array<std::int16_t, kNightWindows> NightEnd{};
  std::int16_t StepIn = 0;
  std::int16_t BaseIn = 0;
  std::int16_t StepOut = 0;
  std::int16_t BaseOut = 0;
  std::int16_t KijyuF = 0;    // the unreduced rounding base, for the daily-wage rule
  std::int16_t GraceIn = 0;   // the company's TeyuST (not the card's copy)
  std::int16_t GraceOut = 0;  // the company's TeyuEN
  // Unconditional deductions per working day: "+" names at arrival, the others at leaving.
  std::int32_t PlusMinutes = 0;
  std::int32_t MinusMinutes = 0;

  // What every pass over a day line would otherwise work out again from the above and the
  // card's premium settings (PrepareDay fills it; a pass reads a context of the same card).
  std::int8_t UsedBands = 0;  // bands in order up to the first whose end is 0 or less
  // 65536 / step + 1 of StepIn and StepOut, with which the rounding divides its small numbers.
  std::uint32_t StepInInverse = 0;
  std::uint32_t StepOutInverse = 0;
  // The unpaid breaks that start after 00:00 and have a length, in break order: the only ones
  // a pass may deduct. DeductibleMinutes[k][i] is what break Deductible[k] covers of band i.
  std::int8_t DeductibleCount = 0;
  std::array<std::int8_t, kDayBreaks> Deductible{};
  std::array<std::array<std::int32_t, kDayBands>, kDayBreaks> DeductibleMinutes{};
  // The unpaid breaks that start after 00:00, in order: the ones the grace at them looks at.
  std::int8_t GraceBreakCount = 0;
  std::array<std::int8_t, kDayBreaks> GraceBreaks{};
  // The breaks of some length (start and end differ), in order: the ones that move the start of
  // overtime worked after a number of minutes.
  std::int8_t LongBreakCount = 0;
  std::array<std::int8_t, kDayBreaks> LongBreaks{};
  // The overtime rule (the card's ZanWariOP) with its minutes worked (ZanJitu), and for the
  // rules by the clock the start before the day's going out moves it: ZanFun or the standard
  // end, out of the break it falls in.
  std::int16_t OvertimeRule = 0;
  std::int16_t OvertimeAfterWorked = 0;
  std::int16_t OvertimeClockStart = 0;
  // The late-night windows out of the breaks they start or end in.
  std::array<std::int16_t, kNightWindows> NightFrom{};
  std::array<std::int16_t, kNightWindows> NightTo{};
};

// Fills the whole context, rounding included (PrepareRounding need not be called first).
DayContext PrepareDay(const CardRecord& card, const CompanyRecord& company);
// The same with the card's times read from `times` (CardTimes::OfRecord for a card whose texts
// were not decoded); the functions below that take a CardTimes do likewise.
DayContext PrepareDay(const CardRecord& card, const CardTimes& times, const CompanyRecord& company);

struct DayResult {
  std::array<std::int16_t, kDayBands> BandMinutes{};
  bool IsHoliday = false;   // KyuHi(h, r) is 1
  bool NoTime = false;      // the pass found no time to count (BandMinutes then all 0)
  std::int16_t BadRow = 0;  // r when the stamps are inconsistent (pass 0 only), else 0
};

// The stamps of a day line in minutes on the 48-hour clock.
struct DayStamps {
  // Plain ints: a damaged card may hold any int16, and sums of such values must not wrap.
  int s1 = 0;  // arrival
  int s2 = 0;  // going out
  int s3 = 0;  // coming back
  int s4 = 0;  // leaving
};

// A day line read once for all the passes over it: its stamps as stamped and after the rounding,
// the deductions and the grace minutes, which are the same in every pass.
struct DayLine {
  int table = 0;
  int row = 0;
  bool valid = false;         // table and row name a day line
  bool IsHoliday = false;     // KyuHi(table, row) is 1
  bool inconsistent = false;  // the stamps as stamped are out of order
  DayStamps stamped;
  DayStamps adjusted;
};

DayLine ReadDayLine(const DayContext& context, const CardRecord& card, int h, int r);
DayLine ReadDayLine(const DayContext& context, const CardRecord& card, const CardTimes& times,
                    int h, int r);

// One pass p (0..4) over row r of table h. The caller runs pass 0 only for rows with an
// arrival stamp (HasArrivalStamp) and stops at a bad row; passes outside 0..4 count nothing.
DayResult ComputeDay(const DayContext& context, const CardRecord& card, int h, int r, int p);
namespace daily_detail {
// The pass into `result`, which starts as a DayResult made anew. ComputeDay is inline over it,
// so that the result is built where the caller keeps it: handing a result of this size back
// piece by piece costs a good part of a pass.
void ComputeDayInto(const DayContext& context, const CardRecord& card, const DayLine& line, int p,
                    DayResult& result);
}  // namespace daily_detail

// The same pass over a line read with ReadDayLine from the same context and card.
inline DayResult ComputeDay(const DayContext& context, const CardRecord& card, const DayLine& line,
                            int p) {
  DayResult result;
  daily_detail::ComputeDayInto(context, card, line, p, result);
  return result;
}

// The daily-wage counters of a set of days. The monthly computation keeps one for weekdays and
// one for holidays.
struct DailyWageCounters {
  std::int32_t EarlyMinutes = 0;     // HayadeFun
  std::int32_t EarlyTaken = 0;       // HayadeSaji: early minutes taken by arrival deductions
  std::int32_t EarlyDays = 0;        // HayadeKai
  std::int32_t OvertimeMinutes = 0;  // ZangyoFun
  std::int32_t OvertimeTaken = 0;    // ZangyoSaji: overtime taken by leaving deductions
  std::int32_t OvertimeDays = 0;     // ZangyoKai
  std::int32_t LateMinutes = 0;      // ChisouFun: late, early leave and going out

  DailyWageCounters& operator+=(const DailyWageCounters& other);
  bool operator==(const DailyWageCounters&) const = default;
};

struct DailyWageDay {
  DailyWageCounters counters;  // this day's share; all 0 on a bad row
  bool IsHoliday = false;      // KyuHi(h, r) is 1: the share goes to the holiday counters
  std::int16_t BadRow = 0;     // r when the stamps are inconsistent, else 0
};

// The day rule of the daily-wage class (ku = 1) for row r of table h.
DailyWageDay ComputeDailyWageDay(const DayContext& context, const CardRecord& card, int h, int r);
DailyWageDay ComputeDailyWageDay(const DayContext& context, const CardRecord& card,
                                 const CardTimes& times, int h, int r);

// Whether the row's arrival stamp is a time at all (its text contains ":"); rows without one
// are not computed and not counted as days worked.
bool HasArrivalStamp(const CardRecord& card, int h, int r);
bool HasArrivalStamp(const CardTimes& times, int h, int r);

// What the label beside a day line shows.
struct DayTotal {
  enum class Kind { kHidden, kBadRow, kMinutes };
  Kind kind = Kind::kHidden;
  std::int32_t minutes = 0;  // sum of the pass-0 band minutes, for kMinutes
};

// Pass 0 of row r of table h with a context prepared from the card and the company: hidden
// without an arrival stamp or when the row has no date in the pay period of card month `month`
// of `year` (the year folder's), kBadRow on inconsistent stamps, else the day's minutes.
DayTotal ComputeDayTotal(const CardRecord& card, const CompanyRecord& company, int year, int month,
                         int h, int r);

// "前半の 3行目のデータが不正です。" for table 0, row 3; "後半の" for table 1.
std::string BadRowMessage(int h, int r);
// The same with the row's day in front, so that the operator finds it on the paper card:
// "12月9日（前半の 4行目）のデータが不正です。"; without a date the row alone.
std::string BadRowMessage(int h, int r, const std::optional<CalendarDate>& date);
// The message of row r of table h of a card of month `month` in `year`, dated by its period.
std::string BadRowMessage(const CardRecord& card, int year, int month, int h, int r);

}  // namespace rokuvane
