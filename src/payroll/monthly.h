#pragma once
// The month's pay of a time card: days worked, minutes and pay per time band, premiums, the
// commuting and holiday allowances, employment insurance, health insurance and the pension of a
// card computed from the 標準報酬月額 (payroll/social_insurance.h), withholding tax, and the totals
// that the results panel and the printouts show from the stored card.
//
// Amounts are whole yen in 32 bits. Sums are taken in 64 bits and a result that a damaged card
// would carry beyond the int32 range is held at the range's end rather than wrapped. The sums of
// the stored card that the results panel and the printouts show are CardPayAmounts
// (payroll/pay_amounts.h), which this computation takes too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "payroll/daily.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/rate_files.h"
#include "store/social_insurance_rules.h"
#include "store/tax_table_record.h"

namespace rokuvane {

// The public rates one computation reads, and the company's rules for them that its record has
// no room for: read from the program and company folders by LoadMonthRules
// (payroll_files/month_rules.h).
struct MonthRates {
  std::vector<RatePeriod> rate_periods;           // Koyo.dat of the company, in file order
  std::vector<GradedInsuranceLine> graded_table;  // Koyo0104.dat
  WithholdingSources withholding;                 // chosen from by the card's pay date
  // How the employee's share of employment insurance drops its fraction (the company-settings
  // file); truncation, the rule of a company written before the setting existed.
  ShareRounding share_rounding = ShareRounding::kTruncate;
  // Health insurance and the pension of a card computed from the 標準報酬月額: the shipped rules
  // of the program directory and the company's settings (its insurer, prefecture and a
  // 健康保険組合's rates).
  SocialInsuranceRules social_insurance;
  InsuranceSettings insurance;
};

// A day line whose stamps are inconsistent: table h (0 first half, 1 second half), row r and
// the message to show, which names the day ("12月9日（前半の 4行目）のデータが不正です。").
struct BadDayLine {
  int table = 0;
  int row = 0;
  std::string message;

  bool operator==(const BadDayLine&) const = default;
};

struct MonthResult {
  // Set when a day line is bad; the card is then left exactly as it was.
  std::optional<BadDayLine> bad_line;
  // KyujituTea × KyuNissu of the computed card (CardPayAmounts); not a field of the card.
  std::int64_t HolidayAllowance = 0;
  // Why a card computed from the 標準報酬月額 kept its health insurance and pension as they were
  // (no rates for its premium month): what the operator is told. The rest is computed.
  std::optional<std::string> insurance_problem;

  bool ok() const { return !bad_line.has_value(); }
};

// The texts of a card that ComputeMonth reads: the stamps, the time bands, standard times and
// breaks, and the unconditional deduction names. A card decoded with only these
// (DecodeCardFields) computes as the whole card does.
inline constexpr CardTexts kTextsComputeMonthReads =
    CardTexts::kDayLines | CardTexts::kWorkTimes | CardTexts::kDeductionNames;

// Computes the card for `month` (the main window's month, 1..12) of `data_year` and stores the
// results in its computed fields. The commuting allowance TeaG(3) is rewritten only when the
// card computes it. Day lines whose row has no date in the card's pay period are left out. On a
// bad day line nothing of the card changes.
MonthResult ComputeMonth(CardRecord& card, const CompanyRecord& company, int data_year, int month,
                         const MonthRates& rates);
// The same with the card's times read from `times`: a year's recompute decodes a card without
// its texts (DecodeCardFields with CardTexts::kNone) and reads them from the record
// (CardTimes::OfRecord), with the same result.
MonthResult ComputeMonth(CardRecord& card, const CardTimes& times, const CompanyRecord& company,
                         int data_year, int month, const MonthRates& rates);

// The hourly class's month, in two steps that ComputeMonth and the daily pay summary share.
// AddHourlyMinutes adds the band minutes of `day`, the result of ComputeDay's `pass` over a day
// line, to the card's minutes of that kind: TujoFun (pass 0), ZanWariFun (pass 1) or SinWariFun
// (passes 2–4), or their Kyu fields for a holiday; a day without time adds nothing.
// PriceHourlyMinutes then prices them by `com_hasu`: TujoG … KyuSinWariG per band, KihonG,
// KyuKihonG, ZanG and KyuZanG; afterwards the arrays without "Kyu" hold the totals of all days.
// ClearHourlyMinutes empties the six minute arrays for a fresh month.
void AddHourlyMinutes(CardRecord& card, const DayResult& day, int pass, bool holiday);
void PriceHourlyMinutes(CardRecord& card, int com_hasu);
void ClearHourlyMinutes(CardRecord& card);

// The pay date that chooses the withholding rules: the company's pay day GinFuriHi in the card
// month, or in the month after when KyuSiha is 1. A day beyond the end of the month runs on into
// the next (pay day 31 in April is 1 May); months run on into the next year.
CalendarDate RateDate(int data_year, int month, const CompanyRecord& company);

// The date that chooses the employment-insurance rate: the card's closing date, the last day of
// its pay period (a new rate applies from the first wage closing date on or after its start).
// A company paying in the month after the closing thus takes a new rate with the card of the
// month it starts in, not a month early. The rate of that date is RateForDate of the rate
// periods (store/rate_files.h), 0 when no period covers the date.
CalendarDate InsuranceDate(const CardRecord& card, int data_year, int month);

// The card deducts employment insurance but no period covers its closing date, so its rate is
// 0: a sign of a missing or damaged Koyo.dat that the operator is told about.
bool InsuranceRateMissing(const CardRecord& card, int data_year, int month,
                          const std::vector<RatePeriod>& periods);

// The employee's employment insurance for the month's payments `pay` at `rate` per 1000 on the
// card's insurance date. The graded table belongs to April 2001 to March 2005: within that
// period, for the rates 6 and 7 and a pay from 92000 to below 484000 yen, the table's amount is
// used as it stands. Otherwise, and when the table has no line above the pay, pay × rate ÷ 1000
// rounded by the company's rule for the employee's share, for a rate with a decimal (5.5) as for
// a whole one.
std::int32_t EmploymentInsurance(std::int64_t pay, RatePerMille rate,
                                 const CalendarDate& insurance_date,
                                 const std::vector<GradedInsuranceLine>& graded_table,
                                 ShareRounding rounding);

// Whether opening the stored card may rebuild it from the masters: it pays nothing, has no day
// worked, and rebuilding would lose nothing the operator entered. `rebuilt` is the card
// CreateCard makes for the same employee and month; the stored card is blank only when no day
// cell holds a stamp (a text with ":") and its holiday marks, allowances, deductions, insurance
// amounts and adjustments are those of `rebuilt`.
bool CardIsBlank(const CardRecord& stored, const CardRecord& rebuilt);

}  // namespace rokuvane
