#include "payroll/day_summary.h"

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "cards/pay_period.h"
#include "payroll/amounts.h"
#include "payroll/daily.h"
#include "payroll/rounding.h"
#include "store/card_files.h"

namespace rokuvane {
namespace {

// A premium rate as a fraction: whole percent from older files up to 100, else hundredths of
// a percent; in units of a ten-thousandth.
Int128 PremiumUnits(std::int16_t rate) { return rate > 100 ? Int128{rate} : Int128{rate} * 100; }

// `minutes` at an hourly `rate` (times a premium's ten-thousandths) in units of 1/600000 yen.
// Whatever a damaged card holds, the product stays far inside 128 bits.
ExactYen MinuteYen(std::int32_t rate, std::int16_t minutes) {
  return Int128{minutes} * rate * 10000;
}
ExactYen PremiumYen(std::int32_t rate, std::int16_t minutes, std::int16_t premium) {
  return Int128{minutes} * rate * PremiumUnits(premium);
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

// Adds one hourly card, the summary's own copy; false (with the bad line in `summary`) at an
// inconsistent day line.
bool AddCard(CardRecord& card, const CardTimes& times, const CompanyRecord& company, int year,
             DaySummary& summary) {
  const PayPeriod period = BuildPayPeriod(year, card.Tuki, card.Sime, card.Dan);
  const DayContext context = PrepareDay(card, times, company);
  // What the card holds as computed, before its minutes are made anew from the same passes and
  // priced as the monthly computation would price them now (which, as there, reads none of the
  // minutes while it goes through the days).
  const std::int64_t stored_pay = std::int64_t{card.KihonG} + card.ZanG - card.ChisouG;
  ClearHourlyMinutes(card);
  // The position among the card's dated rows is the slot: two cards with the same closing day
  // put the same day into the same slot.
  int slot = 0;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      if (!period.HasDate(h, r)) continue;
      if (slot >= kDaySummarySlots) break;
      DaySummarySlot& target = summary.days[slot++];
      if (!HasArrivalStamp(times, h, r)) continue;
      const DayLine line = ReadDayLine(context, card, times, h, r);
      const DayResult working = ComputeDay(context, card, line, kPassWorking);
      if (working.BadRow != 0) {
        const PaySlot* slot = period.SlotAt(h, r);
        summary.bad_line = BadDayLine{h, r, BadRowMessage(h, working.BadRow, slot->date)};
        summary.bad_card_code = card.Code;
        return false;
      }
      DayAmounts& amounts = working.IsHoliday ? target.holiday : target.weekday;
      auto add = [&](const DayResult& day, int pass, Priced what) {
        AddPass(card, day, what, amounts);
        AddHourlyMinutes(card, day, pass, working.IsHoliday);
      };
      add(working, kPassWorking, Priced::kPay);
      if (card.ZanWariCHK == 1) {
        add(ComputeDay(context, card, line, kPassOvertime), kPassOvertime, Priced::kOvertime);
      }
      if (card.SinWariCHK == 1) {
        for (int p = kPassFirstNight; p < kPassCount; ++p) {
          add(ComputeDay(context, card, line, p), p, Priced::kLateNight);
        }
      }
    }
  }
  PriceHourlyMinutes(card, company.Com_Hasu);
  summary.card_pay += stored_pay;
  summary.computed_card_pay += std::int64_t{card.KihonG} + card.ZanG;
  return true;
}

// The cards summed for card month `month` are those its index entries say are of it.
bool IsOfMonth(const CardIndexEntry& entry, int month) { return entry.Tuki == month; }

}  // namespace

std::string DaySummaryProgressText(std::int64_t n, std::int64_t count) {
  const double percent = count > 0 ? static_cast<double>(n) / static_cast<double>(count) * 100 : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(RoundHalfEven(percent)));
  return std::string("集計しています。(") + text + "%)";
}

namespace {

// The summary of the cards of `month` that `add` adds: add(n, summary) reads card n and, when
// it is hourly, adds it; false stops at a bad line.
template <typename AddCardNo>
DaySummary Summarise(const std::vector<CardIndexEntry>& index, const CompanyRecord& company,
                     int year, int month, const DaySummaryProgress& progress, AddCardNo add) {
  DaySummary summary;
  summary.closing_day = company.Sime;
  summary.rounding = company.Com_Hasu;
  const auto count = static_cast<std::int64_t>(index.size());
  for (std::int64_t n = 1; n <= count; ++n) {
    if (progress) progress(n, count);
    if (!IsOfMonth(index[n - 1], month)) continue;
    if (!add(n, summary)) return summary;
  }

  const auto dates = DaySummarySlotDates(year, month, summary.closing_day);
  for (int s = 0; s < kDaySummarySlots; ++s) summary.days[s].date = dates[s];
  return summary;
}

}  // namespace

DaySummary SummariseDays(const std::vector<CardIndexEntry>& index, const CardReader& read_card,
                         const CompanyRecord& company, int year, int month,
                         const DaySummaryProgress& progress) {
  return Summarise(index, company, year, month, progress, [&](std::int64_t n, DaySummary& summary) {
    CardRecord card = read_card(n);
    if (card.ku != kHourlyPayClass) return true;
    summary.closing_day = card.Sime;
    return AddCard(card, CardTimes(card), company, year, summary);
  });
}

DaySummary SummariseDayRecords(const std::vector<CardIndexEntry>& index,
                               const CardRecordReader& read_record, const CompanyRecord& company,
                               int year, int month, const DaySummaryProgress& progress) {
  CardRecord card;  // its texts are never read: the times come from each record
  return Summarise(index, company, year, month, progress, [&](std::int64_t n, DaySummary& summary) {
    const ByteView record = read_record(n);
    DecodeCardFields(record, CardTexts::kNone, card);
    NormaliseCard(card);  // as ReadCard gives it
    if (card.ku != kHourlyPayClass) return true;
    summary.closing_day = card.Sime;
    return AddCard(card, CardTimes::OfRecord(record), company, year, summary);
  });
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

DaySummaryValues ShownValues(const DaySummarySlot& slot, int rounding) {
  auto yen = [rounding](ExactYen amount) -> std::int64_t {
    return RoundPayFraction(amount, kExactYenUnitsPerYen, rounding);
  };
  struct Shown {
    std::int64_t pay, overtime, late_night, count;
  };
  auto shown = [&](const DayAmounts& amounts) {
    const std::int64_t overtime = yen(amounts.overtime);
    const std::int64_t late_night = yen(amounts.late_night);
    return Shown{yen(amounts.pay) + overtime + late_night, overtime, late_night, amounts.count};
  };
  const Shown weekday = shown(slot.weekday);
  const Shown holiday = shown(slot.holiday);
  return {weekday.pay + holiday.pay,
          weekday.overtime + holiday.overtime,
          weekday.late_night + holiday.late_night,
          weekday.count + holiday.count,
          weekday.pay,
          weekday.overtime,
          weekday.late_night,
          weekday.count,
          holiday.pay,
          holiday.overtime,
          holiday.late_night,
          holiday.count};
}

DaySummaryValues TotalValues(const DaySummary& summary) {
  // Every slot, dated or not: a card with another closing day than the last one may have put
  // days into a slot the period of the summary does not show, and its money stays counted.
  DaySummaryValues totals{};
  for (const DaySummarySlot& slot : summary.days) {
    const DaySummaryValues values = ShownValues(slot, summary.rounding);
    for (int i = 0; i < kDaySummaryValues; ++i) totals[i] += values[i];
  }
  return totals;
}

std::int64_t CardPayDifference(const DaySummary& summary) {
  return TotalValues(summary)[0] - summary.card_pay;
}

std::string CardPayDifferenceNote(const DaySummary& summary) {
  const std::int64_t difference = CardPayDifference(summary);
  const bool stale = summary.card_pay != summary.computed_card_pay;
  if (difference == 0 && !stale) return "";
  std::string note =
      stale ? "計算し直していないカードがあります。" : "カードは月ごとに端数を処理するため、";
  if (difference != 0) {
    note += "給与計の合計がカードの基本給与と時間外給与の計 " + FormatAmount(summary.card_pay) +
            "円より" + FormatAmount(difference > 0 ? difference : -difference) + "円" +
            (difference > 0 ? "多く" : "少なく") + "なっています。";
  }
  return note;
}

}  // namespace rokuvane
