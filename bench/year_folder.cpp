/*
 * Fills a year folder with computed sample cards, and recomputes such a folder card by card. The
 * first function closes its card files and returns the folder, company and rates, with which a
 * caller can reopen the files and run the second. Both compute through ComputeMonth.
 */
#include "year_folder.h"

#include <string>

#include "sample_payroll.h"
#include "sample_rates.h"

namespace rokuvane::bench {

SampleYear WriteSampleYear(const std::filesystem::path& company_folder, int employees, int months) {
  SampleYear year;
  std::filesystem::create_directories(company_folder);
  year.year_folder = company_folder / std::to_string(kSampleYear);
  std::filesystem::create_directories(year.year_folder);
  year.company = SampleCompany();
  year.rates = SampleRates(company_folder);

  CardFiles files = OpenCardFiles(year.year_folder);
  for (int month = 1; month <= months; ++month) {
    for (int i = 1; i <= employees; ++i) {
      const auto code = static_cast<std::int16_t>(i);
      const EmployeeRecord employee = i % 5 == 0 ? DailyWageEmployee(code) : HourlyEmployee(code);
      const auto tuki = static_cast<std::int16_t>(month);
      CardRecord card = StampedCard(employee, i, year.company, tuki);
      ComputeMonth(card, year.company, kSampleYear, month, year.rates);
      // Each card goes after the last one, so in a new folder with 50 employees, employee 7 of
      // month 3 gets record 2 * 50 + 7 = 107.
      WriteCard(files, NextCardRecordNo(files), card, code, tuki, i);
    }
  }
  year.cards = files.CardCount();
  CloseCardFiles(files);
  return year;
}

std::int64_t RecomputeYear(CardFiles& files, const CompanyRecord& company, int year,
                           const MonthRates& rates, WriteBack write_back) {
  std::int64_t computed = 0;
  const std::int64_t count = files.CardCount();
  for (std::int64_t n = 1; n <= count; ++n) {
    CardRecord card = ReadCard(files, n);
    // A card that fails to compute is neither counted nor written back, so its record keeps its
    // old bytes.
    if (!ComputeMonth(card, company, year, card.Tuki, rates).ok()) continue;
    ++computed;
    if (write_back == WriteBack::kRegistering) {
      WriteCard(files, n, card, card.Code, card.Tuki, card.JyuRec);
    } else {
      files.data().Write(n, EncodeCardRecord(card));
    }
  }
  return computed;
}

}  // namespace rokuvane::bench
