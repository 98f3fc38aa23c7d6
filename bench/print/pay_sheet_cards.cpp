#include "pay_sheet_cards.h"

#include <cstdint>

#include "payroll/monthly.h"
#include "sample/sample_year.h"
#include "sample/stamped_cards.h"

namespace rokuvane::bench {

SheetCards ComputedSheetCards(int employees, const std::filesystem::path& scratch,
                              const std::filesystem::path& program_folder) {
  SheetCards result;
  result.company = sample::StampedCompany();
  const MonthRates rates = sample::SampleRates(scratch, program_folder);
  for (int i = 1; i <= employees; ++i) {
    const auto code = static_cast<std::int16_t>(i);
    const EmployeeRecord employee = i % 5 == 0   ? sample::DailyWageEmployee(code)
                                    : i % 5 == 1 ? sample::FixedSalaryEmployee(code)
                                                 : sample::HourlyEmployee(code);
    CardRecord card = sample::StampedCard(employee, i, result.company, kSheetMonth);
    ComputeMonth(card, result.company, sample::kStampedYear, kSheetMonth, rates);
    result.cards.push_back(std::move(card));
  }
  return result;
}

}  // namespace rokuvane::bench
