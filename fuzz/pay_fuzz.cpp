// libFuzzer target: arbitrary bytes as a time card, an employee, a company and a tax table
// record, run through everything the card window does with them: the monthly computation of the
// stored card, of a new card and of a refreshed one, the day totals beside the lines, the totals
// of the results panel, and both withholding-tax columns under the rules of the tax table record
// and under each built-in period shipped beside the program (the folder "withholding").
//
// Besides the sanitizers, it stops on a broken promise: a record that does not encode back to
// the bytes it was read from, a bad day line that changed the card, a second computation that
// changes the first one's results, a computation that changes the year-end settlement or one
// that does not encode back, a negative tax, or rules chosen for the card's pay date other
// than those the setting, the table's version and the periods' starts name.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "cards/card_creation.h"
#include "pay_input.h"
#include "payroll/current_law.h"
#include "payroll/daily.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "payroll/statement_rows.h"
#include "payroll/withholding.h"
#include "payroll_files/withholding_sources.h"
#include "store/card_files.h"
#include "store/card_year_end.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/settings.h"

namespace rokuvane::fuzz {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

template <typename Record, typename Decode, typename Encode>
Record DecodeKeepingBytes(const Bytes& bytes, Decode decode, Encode encode, const char* what) {
  Record record = decode(bytes);
  Require(encode(record) == bytes, what);
  return record;
}

// The card as the registration would write it, or nothing when a text in it cannot be written
// (a card made from a damaged master: the registration reports the error and writes nothing).
std::optional<Bytes> EncodeForWriting(const CardRecord& card) {
  try {
    return EncodeCardRecord(card);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

// The part of the spare bytes that holds the year-end settlement.
Bytes YearEndBytes(const CardRecord& card) {
  const auto part = card.Spare2.begin() + kCardYearEndSpareOffset;
  return Bytes(part, part + kCardYearEndSpareSize);
}

void ComputeAndCheck(CardRecord& card, const CompanyRecord& company, const PayInput& input,
                     const MonthRates& rates) {
  const std::optional<Bytes> before = EncodeForWriting(card);
  const Bytes settlement_before = YearEndBytes(card);
  const MonthResult first = ComputeMonth(card, company, input.data_year, input.month, rates);
  const std::optional<Bytes> after = EncodeForWriting(card);
  if (!first.ok()) {
    Require(before == after, "a bad day line changed the card");
    Require(!first.bad_line->message.empty(), "a bad day line without a message");
    return;
  }
  Require(YearEndBytes(card) == settlement_before,
          "the computation changed the card's year-end settlement");
  const MonthResult second = ComputeMonth(card, company, input.data_year, input.month, rates);
  Require(second.ok(), "a card that computed once has a bad line the second time");
  Require(EncodeForWriting(card) == after, "computing a card twice changed its results");
  Require(second.HolidayAllowance == first.HolidayAllowance, "holiday allowance changed");

  // The year-end settlement a card carries reads as none, as damaged with what is wrong, or as
  // figures that encode back to the bytes they were read from.
  const CardYearEndPart part = CardYearEndPartOf(card);
  Require(part.state != CardYearEndState::kDamaged || !part.problem.empty(),
          "a damaged year-end settlement without its problem");
  if (part.state == CardYearEndState::kSettled) {
    const Bytes encoded = EncodeCardYearEnd(part.settlement);
    Require(std::equal(encoded.begin(), encoded.begin() + 32,
                       card.Spare2.begin() + kCardYearEndSpareOffset),
            "a year-end settlement does not encode back");
  }

  // What the results panel and the printouts show of a computed card.
  const CardPayAmounts amounts = CardPayAmountsOf(card);
  Require(amounts.TotalPay - amounts.kept_deductions == amounts.NetPay,
          "the net pay is not the gross pay less the deductions");
  volatile bool blank = CardIsBlank(card, card);
  (void)blank;
  for (const StatementRow& row : StatementRows(card)) {
    volatile std::size_t length = StatementRowText(row).size();
    (void)length;
  }
}

void DayTotals(const CardRecord& card, const CompanyRecord& company, const PayInput& input) {
  // One row and table beyond each end too: callers must get an empty answer there.
  for (int h = -1; h <= kCardTables; ++h) {
    for (int r = -1; r <= kCardRows; ++r) {
      const DayTotal total = ComputeDayTotal(card, company, input.data_year, input.month, h, r);
      const bool inside = h >= 0 && h < kCardTables && r >= 1 && r < kCardRows;
      Require(inside || total.kind == DayTotal::Kind::kHidden, "a day total outside the card");
    }
  }
}

// The built-in periods shipped beside the program, read once: an input cannot change them.
const std::vector<WithholdingPeriod>& BuiltInPeriods() {
  static const std::vector<WithholdingPeriod> periods = [] {
    std::vector<WithholdingPeriod> read =
        ReadWithholdingPeriods(ProgramDirectory(CurrentExecutablePath()) / kWithholdingFolderName);
    // Without them only gensen.dat would ever answer and the built-in rules go unchecked.
    Require(!read.empty(), "no built-in withholding periods beside the fuzz target");
    return read;
  }();
  return periods;
}

// The label of the rules that must answer on `year_month` (the rule the choice documents): the
// newest built-in period started by then, when the setting allows it and it started after the
// table's version (or the version has not started yet); else the table's version.
std::string ExpectedRulesLabel(const WithholdingSources& sources, std::int32_t year_month,
                               TaxMethod method) {
  const TaxTableRecord& table = sources.tax_tables.front();
  const GensenTableRules gensen(table, method);
  if (sources.setting != TaxRulesSetting::kAuto) return gensen.Label();
  const WithholdingPeriod* newest = nullptr;
  for (const WithholdingPeriod& period : sources.periods) {
    if (period.from_year_month <= year_month) newest = &period;
  }
  if (newest && (table.NenTuki > year_month || newest->from_year_month > table.NenTuki)) {
    return newest->label;
  }
  return gensen.Label();
}

void RequireTaxesNotNegative(const PayInput& input, const CompanyRecord& company,
                             const WithholdingRules& rules) {
  for (std::int16_t column : {kColumnKou, kColumnOtsu, kColumnNone, std::int16_t{3}}) {
    Require(MonthWithholdingTax(input.tax_amount, input.dependents, TaxColumnOf(column),
                                input.month, company, rules) >= 0,
            "negative withholding tax");
  }
}

void Taxes(const PayInput& input, const TaxTableRecord& table, const CompanyRecord& company,
           const WithholdingSources& sources) {
  const TaxMethod method = TaxMethodOf(company.CoGenHyou);
  for (TaxKouMode mode : {TaxKouMode::kNormal, TaxKouMode::kRaw}) {
    Require(TaxKou(input.tax_amount, input.dependents, mode, table, method) >= 0,
            "negative column 甲 tax");
  }
  Require(TaxOtsu(input.tax_amount, input.dependents, table) >= 0, "negative column 乙 tax");
  RequireTaxesNotNegative(input, company, GensenTableRules(table, method));

  // Every built-in period, in both methods, from its first month.
  for (const WithholdingPeriod& period : sources.periods) {
    for (TaxMethod each : {TaxMethod::kTableLookUp, TaxMethod::kFormula}) {
      RequireTaxesNotNegative(input, company,
                              CurrentLawRules(period, each, period.from_year_month));
    }
  }

  // The rules the card's pay date chooses.
  const CalendarDate pay_date = RateDate(input.data_year, input.month, company);
  const std::unique_ptr<WithholdingRules> chosen = WithholdingRulesFor(sources, pay_date, company);
  Require(chosen->Label() == ExpectedRulesLabel(sources, YearMonthOf(pay_date), method),
          "rules chosen for the pay date other than the setting, version and periods name");
  RequireTaxesNotNegative(input, company, *chosen);
}

void Run(const PayInput& input) {
  const CardRecord stored_as_read = DecodeKeepingBytes<CardRecord>(
      input.card, DecodeCardRecord, EncodeCardRecord, "card record does not encode back");
  EmployeeRecord employee = DecodeKeepingBytes<EmployeeRecord>(
      input.employee, DecodeEmployee, EncodeEmployee, "employee record does not encode back");
  const CompanyRecord company = DecodeKeepingBytes<CompanyRecord>(
      input.company, DecodeCompany, EncodeCompany, "company record does not encode back");
  const TaxTableRecord table = DecodeKeepingBytes<TaxTableRecord>(
      input.tax_table, DecodeTaxTable, EncodeTaxTable, "tax table record does not encode back");
  NormaliseEmployee(employee);

  MonthRates rates;
  rates.rate_periods = {input.first_period, input.second_period};
  try {
    rates.graded_table = ParseGradedInsurance(input.graded_text, kGradedInsuranceFileName);
  } catch (const FileError&) {
    // A damaged table stops the computation with an error box; go on without one.
  }
  rates.withholding.tax_tables = {table};
  rates.withholding.periods = BuiltInPeriods();
  rates.withholding.setting = input.tax_rules;

  // The stored card, as ReadCard gives it.
  CardRecord stored = stored_as_read;
  NormaliseCard(stored);
  DayTotals(stored, company, input);
  ComputeAndCheck(stored, company, input, rates);

  // A new card of the month from the masters, and the stored card refreshed from the master.
  const auto month = static_cast<std::int16_t>(input.month);
  CardRecord created = CreateCard(employee, 1, company, month, input.data_year);
  ComputeAndCheck(created, company, input, rates);

  CardRecord refreshed = stored_as_read;
  NormaliseCard(refreshed);
  RefreshSnapshot(refreshed, employee, 1, input.data_year);
  ComputeAndCheck(refreshed, company, input, rates);

  Taxes(input, table, company, rates.withholding);
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::Run(rokuvane::fuzz::DecodePayInput(data, size));
  return 0;
}
