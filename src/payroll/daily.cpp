#include "payroll/daily.h"

#include <algorithm>

#include "cards/pay_period.h"

namespace rokuvane {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr int kLastMinute = 2 * kMinutesPerDay;  // 48:00
constexpr int kNoon = 720;

// Only results that the bands bound are narrowed back to int16.
using Stamps = DayStamps;

bool IsDayLine(int h, int r) { return h >= 0 && h < kCardTables && r >= 1 && r < kCardRows; }

int FloorMod(int value, int divisor) {
  int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

int StepFromIndex(int index) {
  static constexpr int kSteps[] = {0, 5, 10, 15, 20, 30};
  if (index < 0 || index >= static_cast<int>(std::size(kSteps))) return 0;
  return kSteps[index];
}

// The stamps of a day line on the 48-hour clock: a leaving (or, with a going out, a going out
// or coming back) below the arrival belongs to the next day.
Stamps ReadStamps(const CardTimes& times, int h, int r) {
  const DayLineTimes line = times.DayLine(h, r);
  Stamps s{line[0].minutes, line[1].minutes, line[2].minutes, line[3].minutes};
  if (s.s4 < s.s1) s.s4 += kMinutesPerDay;
  if (line[1].is_time) {
    if (s.s3 < s.s1) s.s3 += kMinutesPerDay;
    if (s.s2 < s.s1) s.s2 += kMinutesPerDay;
  }
  return s;
}

bool IsInconsistent(const Stamps& s) {
  if (s.s1 >= s.s4) return true;
  bool going_out = s.s2 != 0 || s.s3 != 0;
  return going_out && (s.s1 >= s.s2 || s.s2 >= s.s3 || s.s3 >= s.s4);
}

// x / step by the step's StepInverse: a division costs more than the rest of a stamp's
// rounding. Exact for 0 <= x < kInverseLimit and steps 1 .. kMinutesPerHour (checked below);
// other numerators are divided.
constexpr int kInverseLimit = 128;
constexpr std::uint32_t StepInverse(int step) {
  return step <= 0 ? 0 : 65536U / static_cast<std::uint32_t>(step) + 1;
}
constexpr int StepQuotient(int x, int step, std::uint32_t inverse) {
  if (x < 0 || x >= kInverseLimit || step <= 0 || step > kMinutesPerHour) return x / step;
  return static_cast<int>((static_cast<std::uint32_t>(x) * inverse) >> 16);
}
constexpr bool StepQuotientsExact() {
  for (int step = 1; step <= kMinutesPerHour; ++step) {
    for (int x = 0; x < kInverseLimit; ++x) {
      if (StepQuotient(x, step, StepInverse(step)) != x / step) return false;
    }
  }
  return true;
}
static_assert(StepQuotientsExact());

// Up to the next point base, base + step, ... of the stamp's hour (possibly the next hour's).
int RoundEntryUp(int stamp, int step, int base, std::uint32_t inverse) {
  int m = FloorMod(stamp, kMinutesPerHour);
  return stamp - m + StepQuotient(m + step - base - 1, step, inverse) * step + base;
}

// Down to the previous point of the stamp's hour (possibly the previous hour's).
int RoundExitDown(int stamp, int step, int base, std::uint32_t inverse) {
  int m = FloorMod(stamp, kMinutesPerHour);
  return stamp - m + StepQuotient(m + step - base, step, inverse) * step + base - step;
}

// The daily-wage rule's rounding: the candidates hour + base + k * step for k = 0 .. 60 / step;
// an entry takes the first candidate at or after it, an exit the last one at or before it.
// Without such a candidate the stamp stays.
int CandidateCount(int step) { return (kMinutesPerHour + step / 2) / step; }

int RoundEntryToCandidate(int stamp, int step, int base) {
  int hour = stamp - FloorMod(stamp, kMinutesPerHour);
  for (int k = 0; k <= CandidateCount(step); ++k) {
    int candidate = hour + base + k * step;
    if (candidate >= stamp) return candidate;
  }
  return stamp;
}

int RoundExitToCandidate(int stamp, int step, int base) {
  int hour = stamp - FloorMod(stamp, kMinutesPerHour);
  for (int k = CandidateCount(step); k >= 0; --k) {
    int candidate = hour + base + k * step;
    if (candidate <= stamp) return candidate;
  }
  return stamp;
}

// A stamp just before the standard start, or just after the standard end, counts as on time.
void ApplyStandardGrace(const DayContext& c, Stamps& s) {
  if (c.StdStart - c.GraceIn <= s.s1 && s.s1 < c.StdStart) s.s1 = c.StdStart;
  if (c.StdEnd < s.s4 && s.s4 <= c.StdEnd + c.GraceOut) s.s4 = c.StdEnd;
}

// Going out just after a break starts, or coming back just before it ends, counts as the break.
void ApplyGoingOutGrace(const DayContext& c, Stamps& s) {
  if (s.s2 == 0 && s.s3 == 0) return;  // no going out: nothing to move
  for (int b = 0; b < kDayBreaks; ++b) {
    int start = c.BreakStart[b];
    int end = c.BreakEnd[b];
    if (s.s2 != 0 && start < s.s2 && s.s2 <= start + c.GraceOut) s.s2 = start;
    if (s.s3 != 0 && end - c.GraceIn <= s.s3 && s.s3 < end) s.s3 = end;
  }
}

// Arriving just before an unpaid break ends, or leaving just after one starts, counts as the
// break's end or start.
void ApplyUnpaidBreakGrace(const DayContext& c, Stamps& s) {
  for (int k = 0; k < c.GraceBreakCount; ++k) {
    const int b = c.GraceBreaks[k];  // unpaid, not starting at 00:00
    int start = c.BreakStart[b];
    int end = c.BreakEnd[b];
    if (end - c.GraceIn <= s.s1 && s.s1 < end) s.s1 = end;
    if (start < s.s4 && s.s4 <= start + c.GraceOut) s.s4 = start;
  }
}

// Rounds the stamps and applies the unconditional deductions; the rounding already taken
// counts towards a deduction.
void RoundAndDeduct(const DayContext& c, Stamps& s) {
  int in_added = 0;
  int out_removed = 0;
  if (c.StepIn != 0) {
    for (int* entry : {&s.s1, &s.s3}) {
      if (*entry == 0) continue;
      int rounded = RoundEntryUp(*entry, c.StepIn, c.BaseIn, c.StepInInverse);
      in_added = rounded - *entry;
      *entry = rounded;
    }
  }
  if (c.StepOut != 0) {
    for (int* exit : {&s.s2, &s.s4}) {
      if (*exit == 0) continue;
      int rounded = RoundExitDown(*exit, c.StepOut, c.BaseOut, c.StepOutInverse);
      out_removed = *exit - rounded;
      *exit = rounded;
    }
  }
  if (c.PlusMinutes - in_added >= 0) s.s1 += c.PlusMinutes - in_added;
  if (c.MinusMinutes - out_removed >= 0) s.s4 -= c.MinusMinutes - out_removed;
}

// The first break containing the minute, start inclusive; -1 when none.
int BreakHoldingFrom(const DayContext& c, int minute) {
  for (int b = 0; b < kDayBreaks; ++b) {
    if (c.BreakStart[b] <= minute && minute < c.BreakEnd[b]) return b;
  }
  return -1;
}

// The first break containing the minute, end inclusive; -1 when none.
int BreakHoldingUpTo(const DayContext& c, int minute) {
  for (int b = 0; b < kDayBreaks; ++b) {
    if (c.BreakStart[b] < minute && minute <= c.BreakEnd[b]) return b;
  }
  return -1;
}

// Moves the start of the day to the start of overtime. False when no overtime is left.
bool StartAtOvertime(const DayContext& c, Stamps& s) {
  int a = 0;
  switch (c.OvertimeRule) {
    case 0:  // after ZanJitu minutes worked; breaks and going out are not work
      a = s.s1 + c.OvertimeAfterWorked;
      // A break without length adds nothing.
      for (int k = 0; k < c.LongBreakCount; ++k) {
        const int b = c.LongBreaks[k];
        int start = c.BreakStart[b];
        int end = c.BreakEnd[b];
        if (s.s1 < end && (a >= end || (start <= a && a < end))) a += end - start;
      }
      if (s.s2 != 0 && (a >= s.s3 || (s.s2 <= a && a < s.s3))) a += s.s3 - s.s2;
      break;
    case 1:  // after the clock time ZanFun
    case 2:  // after the standard end, each out of the break it falls in
      a = c.OvertimeClockStart;
      if (s.s2 <= a && a < s.s3) a = s.s3;
      break;
    default:  // an unknown rule (damaged card) gives no overtime
      return false;
  }
  // Overtime never starts before the day's (adjusted) arrival: arriving at 22:00 under
  // "after 17:00" must not earn the five hours before it.
  a = std::max(a, s.s1);
  if (s.s3 != 0 && a >= s.s3) s.s2 = s.s3 = 0;
  s.s1 = a;
  return s.s1 < s.s4;
}

// Narrows the day to late-night window k. False when the day and the window do not meet.
bool ClipToNightWindow(const DayContext& c, int k, const Stamps& u, Stamps& s) {
  // A window that starts in a break or a going out starts after it; one that ends in a break or
  // a going out ends where that began. Ending at its far side instead would count as late night
  // both the minutes past the window's end and the break itself (a break that reaches the
  // narrowed leaving is not deducted). The breaks are the card's (NightFrom, NightTo); the going
  // out only narrows the window further, so a day the window misses already is done.
  int from = c.NightFrom[k];
  int to = c.NightTo[k];
  if (!(u.s1 < to && from < u.s4)) return false;
  if (s.s2 <= from && from < s.s3) from = s.s3;
  if (s.s2 < to && to <= s.s3) to = s.s2;
  if (from >= s.s2 || s.s3 >= to) s.s2 = s.s3 = 0;  // the going out is not inside the window
  if (!(u.s1 < to && from < u.s4)) return false;
  if (u.s1 < to && to <= u.s4) s.s4 = to;
  if (u.s1 <= from && from < u.s4) s.s1 = from;
  return true;
}

// The overlap of x..y with band i; 0 when they do not meet or the segment is reversed (a very
// short day after rounding, or a late-night start past a rounded-down leaving), so a band never
// counts negative minutes.
int BandOverlap(const DayContext& c, int i, int x, int y) {
  int band_start = i == 0 ? 0 : c.BandEnd[i - 1];
  int band_end = c.BandEnd[i];
  return std::max(0, std::min(y, band_end) - std::max(x, band_start));
}

// Bands are used in order up to the first one whose end is 0 or less.
int UsedBands(const DayContext& c) {
  int used = 0;
  while (used < kDayBands && c.BandEnd[used] > 0) ++used;
  return used;
}

bool IsDeductibleBreak(const DayContext& c, int b, const Stamps& u, const Stamps& s) {
  int start = c.BreakStart[b];
  int end = c.BreakEnd[b];
  if (end >= u.s4 || u.s1 >= start) return false;
  // Inside the going out, as stamped or as rounded and graced: with 15-minute rounding a lunch
  // stamped as a going out from 11:55 to 12:58 is out from 11:45 to 13:00, which already leaves
  // the whole break 12:00-13:00 out of the day.
  if (start >= u.s2 && u.s3 >= end) return false;
  if (start >= s.s2 && s.s3 >= end) return false;
  if (start < 1 || c.BreakPaid[b]) return false;
  if (s.s2 != 0) {
    if (start <= s.s2 && s.s2 <= end) return false;              // went out during the break
    if (start <= s.s3 && s.s3 <= end - c.GraceIn) return false;  // came back well within it
  }
  return true;
}

// The derived part of the context, from the rest of it and the card's overtime settings.
void PrepareDerived(const CardRecord& card, DayContext& c) {
  c.UsedBands = static_cast<std::int8_t>(UsedBands(c));
  c.StepInInverse = StepInverse(c.StepIn);
  c.StepOutInverse = StepInverse(c.StepOut);
  for (int b = 0; b < kDayBreaks; ++b) {
    const int start = c.BreakStart[b];
    const int end = c.BreakEnd[b];
    if (start != end) c.LongBreaks[c.LongBreakCount++] = static_cast<std::int8_t>(b);
    if (start == 0 || c.BreakPaid[b]) continue;
    c.GraceBreaks[c.GraceBreakCount++] = static_cast<std::int8_t>(b);
    // Deducting a break covers at most its length of each band (none when it has no length or
    // starts before 00:01, which IsDeductibleBreak never deducts), and a band is never below 0.
    if (start < 1 || end <= start) continue;
    const int k = c.DeductibleCount++;
    c.Deductible[k] = static_cast<std::int8_t>(b);
    for (int i = 0; i < c.UsedBands; ++i) c.DeductibleMinutes[k][i] = BandOverlap(c, i, start, end);
  }

  c.OvertimeRule = card.ZanWariOP;
  c.OvertimeAfterWorked = card.ZanJitu;
  int clock_start = card.ZanWariOP == 1 ? card.ZanFun : c.StdEnd;
  if (int b = BreakHoldingFrom(c, clock_start); b >= 0) clock_start = c.BreakEnd[b];
  c.OvertimeClockStart = static_cast<std::int16_t>(clock_start);

  for (int k = 0; k < kNightWindows; ++k) {
    int from = c.NightStart[k];
    int to = c.NightEnd[k];
    if (int b = BreakHoldingFrom(c, from); b >= 0) from = c.BreakEnd[b];
    if (int b = BreakHoldingUpTo(c, to); b >= 0) to = c.BreakStart[b];
    c.NightFrom[k] = static_cast<std::int16_t>(from);
    c.NightTo[k] = static_cast<std::int16_t>(to);
  }
}

}  // namespace

RoundingSteps PrepareRounding(const CardRecord& card) {
  RoundingSteps steps;
  int step_in = StepFromIndex(card.KuriFS);
  int step_out = StepFromIndex(card.KuriFE);
  // The base is the KijyuF minute reduced below the step; a negative base (damaged card) lies on
  // the same points as its positive remainder.
  steps.StepIn = static_cast<std::int16_t>(step_in);
  steps.BaseIn = static_cast<std::int16_t>(step_in == 0 ? 0 : FloorMod(card.KijyuF, step_in));
  steps.StepOut = static_cast<std::int16_t>(step_out);
  steps.BaseOut = static_cast<std::int16_t>(step_out == 0 ? 0 : FloorMod(card.KijyuF, step_out));
  return steps;
}

DayContext PrepareDay(const CardRecord& card, const CompanyRecord& company) {
  return PrepareDay(card, CardTimes(card), company);
}

DayContext PrepareDay(const CardRecord& card, const CardTimes& times,
                      const CompanyRecord& company) {
  DayContext c;
  c.StdStart = times.WorkTime(CardTimeText::kTeiST).minutes;
  c.StdEnd = times.WorkTime(CardTimeText::kTeiEN).minutes;
  for (int i = 0; i < kDayBands; ++i) c.BandEnd[i] = times.WorkTime(CardTimeText::kTi, i).minutes;
  for (int b = 0; b < kDayBreaks; ++b) {
    c.BreakStart[b] = times.WorkTime(CardTimeText::kKyuST, b).minutes;
    c.BreakEnd[b] = times.WorkTime(CardTimeText::kKyuEN, b).minutes;
    c.BreakPaid[b] = card.KyuSi[b] == 1;
  }

  // Window 0 covers the early morning of the working day, windows 1 and 2 the nights after it.
  // The dialog keeps the times within a day; a damaged card is held to the 48-hour clock.
  int night_start = std::clamp<int>(card.SinWariST, 0, kLastMinute);
  int night_end = std::clamp<int>(card.SinWariEN, 0, kLastMinute);
  if (night_end < night_start) night_end += kMinutesPerDay;
  if (night_start >= kNoon) {
    night_start -= kMinutesPerDay;
    night_end -= kMinutesPerDay;
  }
  for (int k = 0; k < kNightWindows; ++k) {
    int from = night_start + kMinutesPerDay * k;
    int to = night_end + kMinutesPerDay * k;
    if (k == 0) {
      from = std::max(from, 0);
      to = std::max(to, 0);
    }
    if (k == kNightWindows - 1) {
      from = std::min(from, kLastMinute);
      to = std::min(to, kLastMinute);
    }
    c.NightStart[k] = static_cast<std::int16_t>(from);
    c.NightEnd[k] = static_cast<std::int16_t>(to);
  }

  RoundingSteps steps = PrepareRounding(card);
  c.StepIn = steps.StepIn;
  c.BaseIn = steps.BaseIn;
  c.StepOut = steps.StepOut;
  c.BaseOut = steps.BaseOut;
  c.KijyuF = card.KijyuF;
  c.GraceIn = company.TeyuST;
  c.GraceOut = company.TeyuEN;

  for (int i = 0; i < 3; ++i) {
    // A blank name counts as a deduction at leaving.
    (times.DeductionAtArrival(i) ? c.PlusMinutes : c.MinusMinutes) += card.Saji[i];
  }
  PrepareDerived(card, c);
  return c;
}

DayLine ReadDayLine(const DayContext& c, const CardRecord& card, int h, int r) {
  return ReadDayLine(c, card, CardTimes(card), h, r);
}

DayLine ReadDayLine(const DayContext& c, const CardRecord& card, const CardTimes& times, int h,
                    int r) {
  DayLine line;
  line.table = h;
  line.row = r;
  if (!IsDayLine(h, r)) return line;
  line.valid = true;
  line.IsHoliday = card.KyuHi[h][r] == 1;
  line.stamped = ReadStamps(times, h, r);
  line.inconsistent = IsInconsistent(line.stamped);
  Stamps& s = line.adjusted;
  s = line.stamped;
  RoundAndDeduct(c, s);
  ApplyStandardGrace(c, s);
  ApplyGoingOutGrace(c, s);
  ApplyUnpaidBreakGrace(c, s);
  return line;
}

DayResult ComputeDay(const DayContext& c, const CardRecord& card, int h, int r, int p) {
  return ComputeDay(c, card, ReadDayLine(c, card, h, r), p);
}

namespace daily_detail {

void ComputeDayInto(const DayContext& c, const CardRecord& card, const DayLine& line, int p,
                    DayResult& result) {
  if (!line.valid || p < kPassWorking || p >= kPassCount) {
    result.NoTime = true;
    return;
  }
  result.IsHoliday = line.IsHoliday;

  if (p == kPassWorking && line.inconsistent) {
    result.BadRow = static_cast<std::int16_t>(line.row);
    result.NoTime = true;
    return;
  }
  Stamps u = line.stamped;
  Stamps s = line.adjusted;

  if (p == kPassOvertime) {
    result.NoTime = !StartAtOvertime(c, s);
    u = s;
  } else if (p >= kPassFirstNight) {
    result.NoTime = !ClipToNightWindow(c, p - kPassFirstNight, u, s);
    u = s;
  }
  if (result.NoTime) return;

  std::array<int, kDayBands> minutes{};
  const int bands = c.UsedBands;
  auto add_segment = [&](int x, int y) {
    for (int i = 0; i < bands; ++i) minutes[i] += BandOverlap(c, i, x, y);
  };
  if (s.s2 != 0 && s.s3 != 0) {
    add_segment(s.s1, s.s2);
    add_segment(s.s3, s.s4);
  } else {
    add_segment(s.s1, s.s4);
  }

  // A deductible break lies inside the working time, so the normal case subtracts it exactly.
  // When the adjusted stamps no longer cover all of it (an arrival moved past its start by a
  // deduction, say), a band is held at 0 rather than going negative.
  // Only the breaks of Deductible can be: another covers no minute of any band.
  for (int k = 0; k < c.DeductibleCount; ++k) {
    if (!IsDeductibleBreak(c, c.Deductible[k], u, s)) continue;
    const std::array<std::int32_t, kDayBands>& covered = c.DeductibleMinutes[k];
    for (int i = 0; i < bands; ++i) minutes[i] = std::max(0, minutes[i] - covered[i]);
  }

  // A band is at most 99:99 long (the largest time text) and holds at most two segments, so
  // its minutes fit.
  for (int i = 0; i < kDayBands; ++i) result.BandMinutes[i] = static_cast<std::int16_t>(minutes[i]);
}

}  // namespace daily_detail

DailyWageCounters& DailyWageCounters::operator+=(const DailyWageCounters& other) {
  EarlyMinutes += other.EarlyMinutes;
  EarlyTaken += other.EarlyTaken;
  EarlyDays += other.EarlyDays;
  OvertimeMinutes += other.OvertimeMinutes;
  OvertimeTaken += other.OvertimeTaken;
  OvertimeDays += other.OvertimeDays;
  LateMinutes += other.LateMinutes;
  return *this;
}

DailyWageDay ComputeDailyWageDay(const DayContext& c, const CardRecord& card, int h, int r) {
  return ComputeDailyWageDay(c, card, CardTimes(card), h, r);
}

DailyWageDay ComputeDailyWageDay(const DayContext& c, const CardRecord& card,
                                 const CardTimes& times, int h, int r) {
  DailyWageDay day;
  if (!IsDayLine(h, r)) return day;
  day.IsHoliday = card.KyuHi[h][r] == 1;

  Stamps s = ReadStamps(times, h, r);
  if (IsInconsistent(s)) {
    day.BadRow = static_cast<std::int16_t>(r);
    return day;
  }
  ApplyStandardGrace(c, s);
  ApplyGoingOutGrace(c, s);
  if (c.StepIn != 0) {
    if (s.s1 != 0) s.s1 = RoundEntryToCandidate(s.s1, c.StepIn, c.KijyuF);
    if (s.s3 != 0) s.s3 = RoundEntryToCandidate(s.s3, c.StepIn, c.KijyuF);
  }
  if (c.StepOut != 0) {
    if (s.s2 != 0) s.s2 = RoundExitToCandidate(s.s2, c.StepOut, c.KijyuF);
    if (s.s4 != 0) s.s4 = RoundExitToCandidate(s.s4, c.StepOut, c.KijyuF);
  }
  ApplyUnpaidBreakGrace(c, s);

  DailyWageCounters& n = day.counters;
  auto unpaid = [&](int b) { return !c.BreakPaid[b]; };
  auto length = [&](int b) { return c.BreakEnd[b] - c.BreakStart[b]; };

  if (s.s1 < c.StdStart) {
    int early = c.StdStart - s.s1;
    for (int b = 0; b < kDayBreaks; ++b) {
      if (unpaid(b) && s.s1 < c.BreakStart[b] && c.BreakEnd[b] <= c.StdStart) early -= length(b);
    }
    n.EarlyMinutes += early;
    n.EarlyTaken += std::min(c.PlusMinutes, early);
    n.EarlyDays += 1;
  }
  if (s.s4 > c.StdEnd) {
    int overtime = s.s4 - c.StdEnd;
    for (int b = 0; b < kDayBreaks; ++b) {
      if (unpaid(b) && c.StdEnd < c.BreakStart[b] && c.BreakEnd[b] <= s.s4) overtime -= length(b);
    }
    n.OvertimeMinutes += overtime;
    n.OvertimeTaken += std::min(c.MinusMinutes, overtime);
    n.OvertimeDays += 1;
  }
  if (s.s1 > c.StdStart) n.LateMinutes += s.s1 - c.StdStart;
  if (s.s4 < c.StdEnd) n.LateMinutes += c.StdEnd - s.s4;

  if (s.s2 != 0) {
    // Going out counts as lost time except the part that falls in an unpaid break.
    n.LateMinutes += s.s3 - s.s2;
    for (int b = 0; b < kDayBreaks; ++b) {
      if (!unpaid(b)) continue;
      int start = c.BreakStart[b];
      int end = c.BreakEnd[b];
      if (start <= s.s2 && s.s3 <= end) {
        n.LateMinutes -= s.s3 - s.s2;
      } else if (s.s2 < start && start < s.s3 && s.s3 < end) {
        n.LateMinutes -= s.s3 - start;
      } else if (start < s.s2 && s.s2 < end && end < s.s3) {
        n.LateMinutes -= end - s.s2;
      } else if (s.s2 <= start && end <= s.s3) {
        n.LateMinutes -= end - start;
      }
    }
  }
  return day;
}

bool HasArrivalStamp(const CardRecord& card, int h, int r) {
  return HasArrivalStamp(CardTimes(card), h, r);
}

bool HasArrivalStamp(const CardTimes& times, int h, int r) {
  return IsDayLine(h, r) && times.DayCell(h, r, kArrivalColumn).is_time;
}

DayTotal ComputeDayTotal(const CardRecord& card, const CompanyRecord& company, int year, int month,
                         int h, int r) {
  DayTotal total;
  // A row without a date is never paid (ComputeMonth leaves it out), so it shows no total.
  if (!HasArrivalStamp(card, h, r)) return total;
  if (!BuildPayPeriod(year, month, card.Sime, card.Dan).HasDate(h, r)) return total;
  DayResult day = ComputeDay(PrepareDay(card, company), card, h, r, kPassWorking);
  if (day.BadRow != 0) {
    total.kind = DayTotal::Kind::kBadRow;
    return total;
  }
  total.kind = DayTotal::Kind::kMinutes;
  for (std::int16_t m : day.BandMinutes) total.minutes += m;
  return total;
}

namespace {

// "前半の 3行目": the row number is written as a number text, a blank in the sign's place.
std::string RowText(int h, int r) {
  return (h == 0 ? "前半の" : "後半の") + std::string(r < 0 ? "" : " ") + std::to_string(r) +
         "行目";
}

}  // namespace

std::string BadRowMessage(int h, int r) { return RowText(h, r) + "のデータが不正です。"; }

std::string BadRowMessage(int h, int r, const std::optional<CalendarDate>& date) {
  if (!date) return BadRowMessage(h, r);
  return std::to_string(date->month) + "月" + std::to_string(date->day) + "日（" + RowText(h, r) +
         "）のデータが不正です。";
}

std::string BadRowMessage(const CardRecord& card, int year, int month, int h, int r) {
  const PaySlot* slot = BuildPayPeriod(year, month, card.Sime, card.Dan).SlotAt(h, r);
  return BadRowMessage(h, r, slot != nullptr ? slot->date : std::nullopt);
}

}  // namespace rokuvane
