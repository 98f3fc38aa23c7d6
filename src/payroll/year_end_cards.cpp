#include "payroll/year_end_cards.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "payroll/card_month.h"
#include "payroll/pay_amounts.h"
#include "payroll/withholding.h"
#include "store/card_files.h"
#include "store/year_opening.h"

namespace rokuvane {
namespace {

struct PaidCard {
  int data_year = 0;
  CardRecord card;
  CalendarDate pay_date{};
};

// The cards of one year folder paid in `tax_year`, the first of each code and month.
void AddPaidCards(const std::filesystem::path& folder, int data_year, int tax_year,
                  const CompanyRecord& company, std::vector<PaidCard>& paid) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  const CardFiles files = OpenYearCardsForReading(folder);
  std::set<std::pair<std::int16_t, std::int16_t>> seen;
  ForEachCard(files.data(), files.index(),
              [&](std::int64_t, const std::optional<CardIndexEntry>& entry, ByteView bytes) {
                CardRecord card = DecodeCardFields(bytes, CardTexts::kPersonTexts);
                const std::optional<CardIndexEntry> key = CardKeyOf(entry, IndexEntryOf(card));
                if (!key || !IsCardKey(*key) || !seen.insert({key->Code, key->Tuki}).second) {
                  return true;
                }
                const CalendarDate pay_date = PayDate(data_year, key->Tuki, company);
                if (pay_date.year != tax_year) return true;
                NormaliseCard(card);
                card.Code = key->Code;
                card.Tuki = key->Tuki;
                paid.push_back({data_year, std::move(card), pay_date});
                return true;
              });
}

}  // namespace

// The one sum of a card's pay the year takes (payroll/pay_amounts.h): the taxable pay is the
// monthly pay, the non-taxable allowances (commuting within its limit) and adjustment left out.
CardYearAmounts CardYearAmountsOf(const CardRecord& card) {
  const CardPayAmounts amounts = CardPayAmountsOf(card);
  return {amounts.monthly_pay, amounts.PreTaxDeductions, card.GenG};
}

bool CardTaxComputed(int month, std::int16_t column, const CompanyRecord& company) {
  if (TaxColumnOf(column) == TaxColumn::kNone) return false;
  return !(company.Gen12 == 1 && month == 12);
}

std::vector<EmployeeYearCards> YearCardsOf(const std::filesystem::path& company_folder,
                                           int tax_year, const CompanyRecord& company) {
  std::vector<PaidCard> paid;
  for (const int data_year : {tax_year - 1, tax_year}) {
    AddPaidCards(company_folder / std::to_string(data_year), data_year, tax_year, company, paid);
  }
  std::map<std::int16_t, EmployeeYearCards> by_code;
  for (const PaidCard& p : paid) {
    EmployeeYearCards& e = by_code[p.card.Code];
    e.code = p.card.Code;
    const CardYearAmounts amounts = CardYearAmountsOf(p.card);
    e.figures.pay += amounts.pay;
    e.figures.social_insurance += amounts.social_insurance;
    e.figures.withheld += amounts.withheld;
    ++e.cards;
    if (e.cards == 1 || p.pay_date > e.last_pay_date) {
      e.last_pay_date = p.pay_date;
      e.last_data_year = p.data_year;
      e.last_month = p.card.Tuki;
      e.last_column = p.card.CoGen;
      e.name = p.card.Nama.text;
      e.last_pay_tax_computed = CardTaxComputed(p.card.Tuki, p.card.CoGen, company);
      e.figures.last_pay_tax = e.last_pay_tax_computed ? p.card.GenG : 0;
    }
  }
  std::vector<EmployeeYearCards> employees;
  employees.reserve(by_code.size());
  for (auto& [code, e] : by_code) employees.push_back(std::move(e));
  return employees;
}

}  // namespace rokuvane
