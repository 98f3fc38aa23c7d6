#pragma once
// The year's figures of each employee from the time cards paid in the tax year: 給与等の支払金額,
// the social insurance deducted, the tax withheld, and the last pay and whether its tax was
// computed. A card belongs to the year of its pay date, so with payment in the month after
// (KyuSiha 1) December's card is paid in January and belongs to the next year: a tax year's
// cards lie in two year folders (read by payroll_files/year_end_cards_files.h).

#include <cstdint>
#include <string>
#include <vector>

#include "payroll/year_end_declarations.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/datetime.h"

namespace rokuvane {

// What one card adds to its tax year.
struct CardYearAmounts {
  std::int64_t pay = 0;               // taxable pay before social insurance
  std::int64_t social_insurance = 0;  // KenG + NenG + KoyoG + the pre-tax deduction
  std::int64_t withheld = 0;          // GenG
  bool operator==(const CardYearAmounts&) const = default;
};
CardYearAmounts CardYearAmountsOf(const CardRecord& card);

struct EmployeeYearCards {
  std::int16_t code = 0;
  std::string name;  // Nama of the last card
  YearPayFigures figures;
  int cards = 0;
  // The last card paid in the year: its folder's year, its month, its pay date, its column.
  int last_data_year = 0;
  int last_month = 0;
  CalendarDate last_pay_date{};
  std::int16_t last_column = 0;  // CoGen: 0 甲欄, 1 乙欄, 2 しない
  bool last_pay_tax_computed = false;
};

// Whether the withholding of the card of `month` was computed: not for the column "しない", nor
// for December's card when the company's Gen12 is 1.
bool CardTaxComputed(int month, std::int16_t column, const CompanyRecord& company);

// A card paid in the tax year: its folder's year and its pay date (PayDate).
struct PaidCard {
  int data_year = 0;
  CardRecord card;
  CalendarDate pay_date{};
};

// Each employee's figures of the year from the cards paid in it, by ascending code: every card
// of `paid` counts, and the last paid gives the name, the column and the last pay's tax.
std::vector<EmployeeYearCards> SumYearCards(const std::vector<PaidCard>& paid,
                                            const CompanyRecord& company);

}  // namespace rokuvane
