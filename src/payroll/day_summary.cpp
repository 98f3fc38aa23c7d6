#include "payroll/day_summary.h"

#include <cstdio>

#include "payroll/daily.h"
#include "payroll/rounding.h"
#include "store/pay_period.h"

namespace rokuvane {
namespace {

// A premium rate as a fraction: whole percent from older files up to 100, else hundredths of
// a percent.
std::int64_t PremiumDivisor(std::int16_t rate) { return rate > 100 ? 10000 : 100; }

// The yen of `minutes` at an hourly `rate` (times `premium` / `divisor` for a premium). The
// product is taken whole before the one division, so a sum of many days drifts no more than
// the sums themselves do. A band holds at most an int16 and a rate an int32, so the product of
// the three stays inside int64.
double MinuteYen(std::int32_t rate, std::int16_t minutes) {
  return static_cast<double>(std::int64_t{minutes} * rate) / 60.0;
}
double PremiumYen(std::int32_t rate, std::int16_t minutes, std::int16_t premium) {
  return static_cast<double>(std::int64_t{minutes} * rate * premium) /
         (60.0 * static_cast<double>(PremiumDivisor(premium)));
}

enum class Priced { kPay, kOvertime, kLateNight };

void AddPass(const CardRecord& card, const DayResult& day, Priced what, DayAmounts& amounts) {
  if (day.NoTime) return;
  const Int32x5& rates = day.IsHoliday ? card.KKyu : card.Kyu;
  for (int b = 0; b < kDayBands; ++b) {
    const std::int16_t minutes = day.BandMinutes[b];
    switch (what) {
      case Priced::kPay:
        amounts.pay += MinuteYen(rates[b], minutes);
        break;
      case Priced::kOvertime:
        amounts.overtime += PremiumYen(rates[b], minutes, card.ZanWari);
        break;
      case Priced::kLateNight:
        amounts.late_night += PremiumYen(rates[b], minutes, card.SinWari);
        break;
    }
  }
  if (what == Priced::kPay) ++amounts.count;
}

// Adds one hourly card; false (with the bad line in `summary`) at an inconsistent day line.
bool AddCard(const CardRecord& card, const CompanyRecord& company, int year, DaySummary& summary) {
  const PayPeriod period = BuildPayPeriod(year, card.Tuki, card.Sime, card.Dan);
  const DayContext context = PrepareDay(card, company);
  // The position among the card's dated rows is the slot: two cards with the same closing day
  // put the same day into the same slot.
  int slot = 0;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      if (!period.HasDate(h, r)) continue;
      if (slot >= kDaySummarySlots) return true;
      DaySummarySlot& target = summary.days[slot++];
      if (!HasArrivalStamp(card, h, r)) continue;
      const DayLine line = ReadDayLine(context, card, h, r);
      const DayResult working = ComputeDay(context, card, line, kPassWorking);
      if (working.BadRow != 0) {
        summary.bad_line = BadDayLine{h, r, BadRowMessage(h, working.BadRow)};
        summary.bad_card_code = card.Code;
        return false;
      }
      DayAmounts& amounts = working.IsHoliday ? target.holiday : target.weekday;
      AddPass(card, working, Priced::kPay, amounts);
      if (card.ZanWariCHK == 1) {
        AddPass(card, ComputeDay(context, card, line, kPassOvertime), Priced::kOvertime, amounts);
      }
      if (card.SinWariCHK == 1) {
        for (int p = kPassFirstNight; p < kPassCount; ++p) {
          AddPass(card, ComputeDay(context, card, line, p), Priced::kLateNight, amounts);
        }
      }
    }
  }
  return true;
}

}  // namespace

DayAmounts& DayAmounts::operator+=(const DayAmounts& other) {
  pay += other.pay;
  overtime += other.overtime;
  late_night += other.late_night;
  count += other.count;
  return *this;
}

std::string DaySummaryProgressText(std::int64_t n, std::int64_t count) {
  const double percent = count > 0 ? static_cast<double>(n) / static_cast<double>(count) * 100 : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(RoundPay(percent, kRoundHalfEven)));
  return std::string("集計しています。(") + text + "%)";
}

DaySummary SummariseDays(const CardFiles& files, const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress) {
  std::vector<CardIndexEntry> index;
  const RecordFile& index_file = files.index();
  for (std::int64_t n = 1; n <= index_file.Count(); ++n) {
    index.push_back(DecodeCardIndexEntry(index_file.Read(n)));
  }
  return SummariseDays(
      index, [&](std::int64_t n) { return ReadCard(files, n); }, company, year, month, progress);
}

DaySummary SummariseDays(const std::vector<CardIndexEntry>& index, const CardReader& read_card,
                         const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress) {
  DaySummary summary;
  summary.closing_day = company.Sime;
  const auto count = static_cast<std::int64_t>(index.size());
  for (std::int64_t n = 1; n <= count; ++n) {
    if (progress) progress(n, count);
    if (index[n - 1].Tuki != month) continue;
    const CardRecord card = read_card(n);
    if (card.ku != kHourlyPayClass) continue;
    summary.closing_day = card.Sime;
    if (!AddCard(card, company, year, summary)) return summary;
  }

  // Every slot's pay takes in its premiums, for weekdays and holidays apart.
  for (DaySummarySlot& slot : summary.days) {
    for (DayAmounts* amounts : {&slot.weekday, &slot.holiday}) {
      amounts->pay += amounts->overtime + amounts->late_night;
    }
  }
  const auto dates = DaySummarySlotDates(year, month, summary.closing_day);
  for (int s = 0; s < kDaySummarySlots; ++s) {
    DaySummarySlot& slot = summary.days[s];
    slot.date = dates[s];
    summary.weekday_total += slot.weekday;
    summary.holiday_total += slot.holiday;
  }
  return summary;
}

std::array<std::optional<CalendarDate>, kDaySummarySlots> DaySummarySlotDates(int year, int month,
                                                                              int closing_day) {
  std::array<std::optional<CalendarDate>, kDaySummarySlots> dates;
  if (month < 1 || month > 12) return dates;
  const int closing = EffectiveClosingDay(closing_day);
  CalendarDate first{year, month, 1};
  CalendarDate end{year, month == 12 ? 1 : month + 1, 1};
  if (month == 12) end.year = year + 1;
  if (closing != kMonthEndClosingDay) {
    // From the day after the closing day in the month before (which may carry into this
    // month: 29 February of a common year is 1 March) up to this month's closing day.
    const CalendarDate month_before{month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1, 1};
    first = AddDays(month_before, closing);
    end = AddDays(CalendarDate{year, month, 1}, closing);
  }
  for (int s = 0; s < kDaySummarySlots; ++s) {
    const CalendarDate date = AddDays(first, s);
    if (date < end) dates[s] = date;
  }
  return dates;
}

DaySummaryValues ShownValues(const DayAmounts& weekday, const DayAmounts& holiday) {
  auto yen = [](double amount) -> std::int64_t { return RoundPay(amount, kRoundHalfEven); };
  return {yen(weekday.pay + holiday.pay),
          yen(weekday.overtime + holiday.overtime),
          yen(weekday.late_night + holiday.late_night),
          std::int64_t{weekday.count} + holiday.count,
          yen(weekday.pay),
          yen(weekday.overtime),
          yen(weekday.late_night),
          weekday.count,
          yen(holiday.pay),
          yen(holiday.overtime),
          yen(holiday.late_night),
          holiday.count};
}

}  // namespace rokuvane
