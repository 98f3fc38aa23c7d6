#include "payroll/year_end_cards.h"

#include <map>
#include <utility>

#include "payroll/pay_amounts.h"
#include "payroll/withholding.h"

namespace rokuvane {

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

std::vector<EmployeeYearCards> SumYearCards(const std::vector<PaidCard>& paid,
                                            const CompanyRecord& company) {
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
