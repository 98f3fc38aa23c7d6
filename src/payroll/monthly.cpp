#include "payroll/monthly.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "cards/pay_period.h"
#include "payroll/daily.h"
#include "payroll/pay_amounts.h"
#include "payroll/rounding.h"
#include "payroll/share_rounding.h"
#include "payroll/social_insurance.h"
#include "payroll/withholding.h"
#include "store/card_insurance.h"
#include "store/pay_item_slots.h"

namespace rokuvane {
namespace {

// Commuting allowance methods (koutuKei) and the gasoline choice (Op).
constexpr int kCommutingPerDay = 1;
constexpr int kCommutingPerDayUpToMonthly = 2;
constexpr int kCommutingMonthly = 3;
constexpr int kCommutingByGasoline = 1;

// The graded insurance table is that of the general premium table of April 2001 to March 2005,
// over the pay amounts it covers.
constexpr CalendarDate kGradedTableFirstDay{2001, 4, 1};
constexpr CalendarDate kGradedTableLastDay{2005, 3, 31};
constexpr std::int64_t kGradedTableLowestPay = 92000;
constexpr std::int64_t kGradedTablePayLimit = 484000;

std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t SaturateToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The fields a computation writes, apart from the commuting allowance (kCommutingAllowanceSlot
// of TeaG), which it writes only for some cards.
constexpr std::int16_t CardRecord::*kComputedInt16[] = {
    &CardRecord::Nissu,        &CardRecord::KyuNissu,  &CardRecord::HayadeKai,
    &CardRecord::KyuHayadeKai, &CardRecord::ZangyoKai, &CardRecord::KyuZangyoKai};
constexpr std::int32_t CardRecord::*kComputedInt32[] = {
    &CardRecord::KihonG,        &CardRecord::KyuKihonG,    &CardRecord::ZanG,
    &CardRecord::KyuZanG,       &CardRecord::ChisouG,      &CardRecord::KyuChisouG,
    &CardRecord::GenG,          &CardRecord::KoyoG,        &CardRecord::HayadeFun,
    &CardRecord::KyuHayadeFun,  &CardRecord::HayadeSaji,   &CardRecord::KyuHayadeSaji,
    &CardRecord::ZangyoFun,     &CardRecord::KyuZangyoFun, &CardRecord::ZangyoSaji,
    &CardRecord::KyuZangyoSaji, &CardRecord::ChisouFun,    &CardRecord::KyuChisouFun};
constexpr Int32x5 CardRecord::*kComputedBands[] = {
    &CardRecord::TujoFun,       &CardRecord::TujoG,         &CardRecord::KyuTujoFun,
    &CardRecord::KyuTujoG,      &CardRecord::ZanWariFun,    &CardRecord::ZanWariG,
    &CardRecord::KyuZanWariFun, &CardRecord::KyuZanWariG,   &CardRecord::SinWariFun,
    &CardRecord::SinWariG,      &CardRecord::KyuSinWariFun, &CardRecord::KyuSinWariG};

// The values of the computed fields before a computation, to put back when it fails. Keeping
// these instead of a copy of the whole card spares copying its some 600 texts.
struct ComputedFields {
  std::array<std::int16_t, std::size(kComputedInt16)> int16s{};
  std::array<std::int32_t, std::size(kComputedInt32)> int32s{};
  std::array<Int32x5, std::size(kComputedBands)> bands{};
  std::int32_t commuting = 0;
};

ComputedFields SaveComputedFields(const CardRecord& card) {
  ComputedFields saved;
  for (std::size_t i = 0; i < saved.int16s.size(); ++i) saved.int16s[i] = card.*kComputedInt16[i];
  for (std::size_t i = 0; i < saved.int32s.size(); ++i) saved.int32s[i] = card.*kComputedInt32[i];
  for (std::size_t i = 0; i < saved.bands.size(); ++i) saved.bands[i] = card.*kComputedBands[i];
  saved.commuting = card.TeaG[kCommutingAllowanceSlot];
  return saved;
}

void RestoreComputedFields(const ComputedFields& saved, CardRecord& card) {
  for (std::size_t i = 0; i < saved.int16s.size(); ++i) card.*kComputedInt16[i] = saved.int16s[i];
  for (std::size_t i = 0; i < saved.int32s.size(); ++i) card.*kComputedInt32[i] = saved.int32s[i];
  for (std::size_t i = 0; i < saved.bands.size(); ++i) card.*kComputedBands[i] = saved.bands[i];
  card.TeaG[kCommutingAllowanceSlot] = saved.commuting;
}

void ResetComputedFields(CardRecord& card) {
  for (auto field : kComputedInt16) card.*field = 0;
  for (auto field : kComputedInt32) card.*field = 0;
  for (auto field : kComputedBands) (card.*field).fill(0);
}

std::optional<BadDayLine> BadLine(const PayPeriod& period, int h, int r) {
  const PaySlot* slot = period.SlotAt(h, r);
  return BadDayLine{h, r, BadRowMessage(h, r, slot != nullptr ? slot->date : std::nullopt)};
}

// A day line counts when it has an arrival stamp and a day of the pay period. Stamps on a row
// without a date (30 February, or beyond the period) may come from an older file; they stay on
// the card for the operator to delete but are never paid, counted or reported as bad.
bool IsPaidDayLine(const CardTimes& times, const PayPeriod& period, int h, int r) {
  return HasArrivalStamp(times, h, r) && period.HasDate(h, r);
}

// ---- Daily-wage class ----

std::optional<BadDayLine> ComputeDailyWage(CardRecord& card, const CardTimes& times,
                                           const CompanyRecord& company, const PayPeriod& period) {
  const DayContext context = PrepareDay(card, times, company);
  DailyWageCounters weekday;
  DailyWageCounters holiday;
  int days = 0;
  int holidays = 0;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      if (!IsPaidDayLine(times, period, h, r)) continue;
      const DailyWageDay day = ComputeDailyWageDay(context, card, times, h, r);
      if (day.BadRow != 0) return BadLine(period, h, r);
      ++days;
      if (day.IsHoliday) {
        ++holidays;
        holiday += day.counters;
      } else {
        weekday += day.counters;
      }
    }
  }
  card.Nissu = static_cast<std::int16_t>(days);
  card.KyuNissu = static_cast<std::int16_t>(holidays);

  const std::int64_t holiday_base = std::int64_t{card.KKyu[0]} * holidays;
  card.KyuKihonG = SaturateToInt32(holiday_base);
  card.KihonG = SaturateToInt32(std::int64_t{card.Kyu[0]} * (days - holidays) + holiday_base);

  card.KyuHayadeFun = holiday.EarlyMinutes;
  card.KyuHayadeSaji = holiday.EarlyTaken;
  card.KyuHayadeKai = SaturateToInt16(holiday.EarlyDays);
  card.KyuZangyoFun = holiday.OvertimeMinutes;
  card.KyuZangyoSaji = holiday.OvertimeTaken;
  card.KyuZangyoKai = SaturateToInt16(holiday.OvertimeDays);
  card.KyuChisouFun = holiday.LateMinutes;
  // The plain counters hold the totals of all days.
  DailyWageCounters all = weekday;
  all += holiday;
  card.HayadeFun = all.EarlyMinutes;
  card.HayadeSaji = all.EarlyTaken;
  card.HayadeKai = SaturateToInt16(all.EarlyDays);
  card.ZangyoFun = all.OvertimeMinutes;
  card.ZangyoSaji = all.OvertimeTaken;
  card.ZangyoKai = SaturateToInt16(all.OvertimeDays);
  card.ChisouFun = all.LateMinutes;

  // The weekday amounts are priced from the weekday minutes alone, though the counters above
  // already hold the totals: the holiday minutes are priced at the holiday rates and added
  // afterwards. Each amount goes to whole yen on its own, 50 sen and up to the next yen,
  // whatever the company's rounding choice. (A minute total at an hourly rate is a whole number
  // of sixtieths, which the four decimals MinutePay keeps never move across a half yen.) The
  // counters of a month stay far inside int32, so their sums do too.
  auto premium_minutes = [](const DailyWageCounters& n) {
    return n.EarlyMinutes + n.OvertimeMinutes - n.EarlyTaken - n.OvertimeTaken;
  };
  const std::int32_t zan = MinutePay(card.Kyu[1], premium_minutes(weekday), kRoundHalfUp);
  const std::int32_t kyu_zan = MinutePay(card.KKyu[1], premium_minutes(holiday), kRoundHalfUp);
  const std::int32_t chisou = MinutePay(card.Kyu[2], weekday.LateMinutes, kRoundHalfUp);
  const std::int32_t kyu_chisou = MinutePay(card.KKyu[2], holiday.LateMinutes, kRoundHalfUp);
  card.KyuZanG = kyu_zan;
  card.ZanG = SaturateToInt32(std::int64_t{zan} + kyu_zan);
  card.KyuChisouG = kyu_chisou;
  card.ChisouG = SaturateToInt32(std::int64_t{chisou} + kyu_chisou);
  return std::nullopt;
}

// ---- Hourly class ----

// The premium divisor: hundredths of a percent above 100, whole percent (older cards) else.
std::int32_t PremiumDivisor(std::int16_t premium) { return premium > 100 ? 10000 : 100; }

std::optional<BadDayLine> ComputeHourly(CardRecord& card, const CardTimes& times,
                                        const CompanyRecord& company, const PayPeriod& period) {
  const DayContext context = PrepareDay(card, times, company);
  int days = 0;
  int holidays = 0;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      if (!IsPaidDayLine(times, period, h, r)) continue;
      // The stamps are read and adjusted once for the up to five passes over the line.
      const DayLine line = ReadDayLine(context, card, times, h, r);
      const DayResult working = ComputeDay(context, card, line, kPassWorking);
      if (working.BadRow != 0) return BadLine(period, h, r);
      ++days;
      if (working.IsHoliday) ++holidays;
      AddHourlyMinutes(card, working, kPassWorking, working.IsHoliday);
      if (card.ZanWariCHK == 1) {
        AddHourlyMinutes(card, ComputeDay(context, card, line, kPassOvertime), kPassOvertime,
                         working.IsHoliday);
      }
      if (card.SinWariCHK == 1) {
        for (int p = kPassFirstNight; p < kPassCount; ++p) {
          AddHourlyMinutes(card, ComputeDay(context, card, line, p), p, working.IsHoliday);
        }
      }
    }
  }
  card.Nissu = static_cast<std::int16_t>(days);
  card.KyuNissu = static_cast<std::int16_t>(holidays);
  PriceHourlyMinutes(card, company.Com_Hasu);
  return std::nullopt;
}

// ---- Allowances and insurance ----

void ComputeCommuting(CardRecord& card) {
  if (card.Koutu != 1) return;
  if (card.Op == kCommutingByGasoline) {
    // A single-precision product, as the two prices are stored, 50 sen and up to the next yen
    // whatever the company's rounding choice; the number of days plays no part.
    const float gasoline = card.Gaso * card.TuKM;
    card.TeaG[kCommutingAllowanceSlot] = RoundPay(gasoline, kRoundHalfUp);
    return;
  }
  const std::int64_t per_day = std::int64_t{card.KoutuDay} * card.Nissu;
  switch (card.koutuKei) {
    case kCommutingPerDay:
      card.TeaG[kCommutingAllowanceSlot] = SaturateToInt32(per_day);
      break;
    case kCommutingPerDayUpToMonthly:
      card.TeaG[kCommutingAllowanceSlot] =
          card.Nissu < card.KoutuNiti ? SaturateToInt32(per_day) : card.koutuTei;
      break;
    case kCommutingMonthly:
      card.TeaG[kCommutingAllowanceSlot] = card.koutuTei;
      break;
    default:  // 0: entered by hand, kept as it is
      break;
  }
}

// ---- Blank cards ----

// A stamp in any day cell, computed or not. A cell text without ":" is no time: the card window
// does not show it, and a line without such an arrival is not computed, so rebuilding the card
// loses nothing there.
bool HasStampText(const CardRecord& card) {
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r < kCardRows; ++r) {
      for (int c = kArrivalColumn; c <= kLeavingColumn; ++c) {
        if (card.Dakoku[h][r][c].text.find(':') != std::string::npos) return true;
      }
    }
  }
  return false;
}

}  // namespace

void AddHourlyMinutes(CardRecord& card, const DayResult& day, int pass, bool holiday) {
  if (day.NoTime) return;
  Int32x5& minutes = pass == kPassWorking    ? (holiday ? card.KyuTujoFun : card.TujoFun)
                     : pass == kPassOvertime ? (holiday ? card.KyuZanWariFun : card.ZanWariFun)
                                             : (holiday ? card.KyuSinWariFun : card.SinWariFun);
  // A day band holds at most an int16, and a month at most 32 days of three late-night passes,
  // so the totals stay far inside int32.
  for (int i = 0; i < kDayBands; ++i) minutes[i] += day.BandMinutes[i];
}

void PriceHourlyMinutes(CardRecord& card, int com_hasu) {
  // The overtime and late-night minutes are also normal minutes, so their pay is the normal
  // rate (in TujoG) plus the premium alone; holidays are paid at the holiday rates KKyu.
  const std::int32_t zan_divisor = PremiumDivisor(card.ZanWari);
  const std::int32_t sin_divisor = PremiumDivisor(card.SinWari);
  std::int64_t kihon = 0;
  std::int64_t kyu_kihon = 0;
  std::int64_t zan = 0;
  std::int64_t kyu_zan = 0;
  for (int i = 0; i < kDayBands; ++i) {
    const std::int32_t rate = card.Kyu[i];
    const std::int32_t holiday_rate = card.KKyu[i];
    card.TujoG[i] = MinutePay(rate, card.TujoFun[i], com_hasu);
    card.KyuTujoG[i] = MinutePay(holiday_rate, card.KyuTujoFun[i], com_hasu);
    card.ZanWariG[i] = PremiumPay(rate, card.ZanWari, zan_divisor, card.ZanWariFun[i], com_hasu);
    card.KyuZanWariG[i] =
        PremiumPay(holiday_rate, card.ZanWari, zan_divisor, card.KyuZanWariFun[i], com_hasu);
    card.SinWariG[i] = PremiumPay(rate, card.SinWari, sin_divisor, card.SinWariFun[i], com_hasu);
    card.KyuSinWariG[i] =
        PremiumPay(holiday_rate, card.SinWari, sin_divisor, card.KyuSinWariFun[i], com_hasu);

    kihon += card.TujoG[i];
    kyu_kihon += card.KyuTujoG[i];
    zan += std::int64_t{card.ZanWariG[i]} + card.SinWariG[i];
    kyu_zan += std::int64_t{card.KyuZanWariG[i]} + card.KyuSinWariG[i];

    // The per-band arrays without "Kyu" hold the totals of all days.
    card.TujoG[i] = SaturateToInt32(std::int64_t{card.TujoG[i]} + card.KyuTujoG[i]);
    card.TujoFun[i] += card.KyuTujoFun[i];
    card.ZanWariG[i] = SaturateToInt32(std::int64_t{card.ZanWariG[i]} + card.KyuZanWariG[i]);
    card.ZanWariFun[i] += card.KyuZanWariFun[i];
    card.SinWariG[i] = SaturateToInt32(std::int64_t{card.SinWariG[i]} + card.KyuSinWariG[i]);
    card.SinWariFun[i] += card.KyuSinWariFun[i];
  }
  card.KyuKihonG = SaturateToInt32(kyu_kihon);
  card.KihonG = SaturateToInt32(kihon + kyu_kihon);
  card.KyuZanG = SaturateToInt32(kyu_zan);
  card.ZanG = SaturateToInt32(zan + kyu_zan);
}

void ClearHourlyMinutes(CardRecord& card) {
  for (Int32x5 CardRecord::*minutes :
       {&CardRecord::TujoFun, &CardRecord::KyuTujoFun, &CardRecord::ZanWariFun,
        &CardRecord::KyuZanWariFun, &CardRecord::SinWariFun, &CardRecord::KyuSinWariFun}) {
    (card.*minutes).fill(0);
  }
}

MonthResult ComputeMonth(CardRecord& card, const CompanyRecord& company, int data_year, int month,
                         const MonthRates& rates) {
  return ComputeMonth(card, CardTimes(card), company, data_year, month, rates);
}

MonthResult ComputeMonth(CardRecord& card, const CardTimes& times, const CompanyRecord& company,
                         int data_year, int month, const MonthRates& rates) {
  // Computed in place; the computed fields are put back when a day line is bad (or anything
  // fails), so that the card is then left as it was.
  const ComputedFields saved = SaveComputedFields(card);
  // Health insurance and the pension are snapshot fields that a card computed from the
  // 標準報酬月額 rewrites.
  const std::int32_t saved_health = card.KenG;
  const std::int32_t saved_pension = card.NenG;
  const auto saved_spare = card.Spare2;
  const auto restore = [&] {
    RestoreComputedFields(saved, card);
    card.KenG = saved_health;
    card.NenG = saved_pension;
    card.Spare2 = saved_spare;
  };
  std::optional<std::string> insurance_problem;
  try {
    ResetComputedFields(card);

    const CalendarDate rate_date = RateDate(data_year, month, company);
    const CalendarDate insurance_date = InsuranceDate(card, data_year, month);
    const RatePerMille insurance_rate = RateForDate(rates.rate_periods, insurance_date);

    const PayPeriod period = BuildPayPeriod(data_year, month, card.Sime, card.Dan);
    std::optional<BadDayLine> bad_line;
    switch (PayClassOf(card.ku)) {
      case PayClass::kFixed:
        card.KihonG = card.Kyu[0];  // nothing comes from the stamps
        break;
      case PayClass::kDaily:
        bad_line = ComputeDailyWage(card, times, company, period);
        break;
      case PayClass::kHourly:
        bad_line = ComputeHourly(card, times, company, period);
        break;
      default:  // no pay class (a damaged card): no pay from the stamps
        break;
    }
    if (bad_line) {
      restore();
      return MonthResult{std::move(bad_line), 0, std::nullopt};
    }

    ComputeCommuting(card);
    insurance_problem =
        ComputeCardInsurance(card, rates.social_insurance, rates.insurance, rates.share_rounding);
    if (card.Koyo == 1) {
      // Employment insurance is charged on every payment of the month, taxable or not.
      card.KoyoG = EmploymentInsurance(CardPayAmountsOf(card).TotalPay, insurance_rate,
                                       insurance_date, rates.graded_table, rates.share_rounding);
    }
    const std::unique_ptr<WithholdingRules> rules =
        WithholdingRulesFor(rates.withholding, rate_date, company);
    card.GenG = MonthWithholdingTax(SaturateToInt32(CardPayAmountsOf(card).TaxableAmount), card.Fu,
                                    TaxColumnOf(card.CoGen), month, company, *rules);
  } catch (...) {
    restore();
    throw;
  }
  return MonthResult{std::nullopt, CardPayAmountsOf(card).HolidayAllowance,
                     std::move(insurance_problem)};
}

CalendarDate RateDate(int data_year, int month, const CompanyRecord& company) {
  // Plain date arithmetic: unlike the pay date the main window shows, a pay day of 31 is not
  // turned into the month's last day but runs on into the next month.
  const int pay_month = month + (company.KyuSiha == 1 ? 1 : 0);
  return AddDays(CalendarDate{data_year, pay_month, 1}, company.GinFuriHi - 1);
}

CalendarDate InsuranceDate(const CardRecord& card, int data_year, int month) {
  return ClosingDate(data_year, month, card.Sime);
}

bool InsuranceRateMissing(const CardRecord& card, int data_year, int month,
                          const std::vector<RatePeriod>& periods) {
  return card.Koyo == 1 && !FindRateForDate(periods, InsuranceDate(card, data_year, month));
}

std::int32_t EmploymentInsurance(std::int64_t pay, RatePerMille rate,
                                 const CalendarDate& insurance_date,
                                 const std::vector<GradedInsuranceLine>& graded_table,
                                 ShareRounding rounding) {
  // The graded table is used only inside its own period: a rate of 6 or 7 at a later date is
  // charged by the plain formula like every other rate. And a pay beyond the table's last line
  // (the shipped lines end at 255000 yen) is charged by the formula rather than nothing.
  const bool graded = (rate == 6 || rate == 7) && kGradedTableFirstDay <= insurance_date &&
                      insurance_date <= kGradedTableLastDay && kGradedTableLowestPay <= pay &&
                      pay < kGradedTablePayLimit;
  if (graded) {
    if (std::optional<std::int32_t> amount =
            GradedInsurance(graded_table, pay, rate.Tenths() / 10)) {
      return *amount;
    }
  }
  // A pay or rate this far out only comes from damaged data and is held at the int32 end; the
  // limits keep the product inside int64 (a rate of Koyo.dat, at most 32767.0, lies within).
  // pay × rate ÷ 1000 is pay × tenths ÷ 10000, exactly, for whole rates as for 5.5.
  constexpr std::int64_t kLimit = std::int64_t{1} << 40;
  const std::int64_t product = std::clamp(pay, -kLimit, kLimit) *
                               std::clamp<std::int64_t>(rate.Tenths(), -(1 << 20), 1 << 20);
  return SaturateToInt32(RoundEmployeeShare(product, 10000, rounding));
}

bool CardIsBlank(const CardRecord& stored, const CardRecord& rebuilt) {
  if (CardPayAmountsOf(stored).TotalPay != 0 || stored.Nissu != 0) return false;
  if (HasStampText(stored)) return false;
  // A month without work may still carry deductions, insurance or hand-set holiday marks.
  // The insurance of a card computed from the 標準報酬月額 is no one's entry: the rebuilt card
  // computes its own.
  const bool insurance_kept = CardInsuranceOf(stored).has_value() ||
                              (stored.KenG == rebuilt.KenG && stored.NenG == rebuilt.NenG);
  return stored.KyuHi == rebuilt.KyuHi && stored.TeaG == rebuilt.TeaG &&
         stored.KouG == rebuilt.KouG && insurance_kept && stored.KoyoG == rebuilt.KoyoG &&
         stored.ChoHi == rebuilt.ChoHi && stored.ChoKa == rebuilt.ChoKa;
}

}  // namespace rokuvane
