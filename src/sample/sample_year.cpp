#include "sample/sample_year.h"

#include <string>

#include "payroll_files/month_rules.h"
#include "sample/sample_company.h"
#include "sample/stamped_cards.h"
#include "store/card_files.h"
#include "store/clock.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/rate_files.h"

namespace rokuvane::sample {

MonthRates SampleRates(const std::filesystem::path& company_folder,
                       const std::filesystem::path& program_folder) {
  WriteRatePeriods(company_folder / kRatePeriodsFileName, SampleRatePeriods(program_folder));
  WriteSampleSettings(company_folder);
  return LoadMonthRules(program_folder, company_folder);
}

SampleYear WriteSampleYear(const std::filesystem::path& company_folder,
                           const std::filesystem::path& program_folder, int employees, int months) {
  SampleYear year;
  std::filesystem::create_directories(company_folder);
  year.year_folder = company_folder / std::to_string(kStampedYear);
  std::filesystem::create_directories(year.year_folder);
  year.company = StampedCompany();
  year.rates = SampleRates(company_folder, program_folder);

  CardFiles files = OpenCardFiles(year.year_folder);
  for (int month = 1; month <= months; ++month) {
    for (int i = 1; i <= employees; ++i) {
      const auto code = static_cast<std::int16_t>(i);
      const EmployeeRecord employee = i % 5 == 0 ? DailyWageEmployee(code) : HourlyEmployee(code);
      const auto tuki = static_cast<std::int16_t>(month);
      CardRecord card = StampedCard(employee, i, year.company, tuki);
      ComputeMonth(card, year.company, kStampedYear, month, year.rates);
      WriteCard(files, NextCardRecordNo(files), card, code, tuki, i);
    }
  }
  year.cards = files.CardCount();
  CloseCardFiles(files);
  return year;
}

SampleYear WriteStampedCompany(const std::filesystem::path& company_folder,
                               const std::filesystem::path& program_folder, int employees) {
  SampleYear year = WriteSampleYear(company_folder, program_folder, employees, 12);
  const std::string company_path = company_folder.string() + "/";
  RecordFile company_file = OpenCompanyFile(CompanyFilePath(company_path));
  WriteCompany(company_file, year.company);
  RecordFile employee_file = OpenEmployeeFile(EmployeeFilePath(company_path));
  for (int i = 1; i <= employees; ++i) {
    const auto code = static_cast<std::int16_t>(i);
    WriteEmployee(employee_file, i, i % 5 == 0 ? DailyWageEmployee(code) : HourlyEmployee(code));
  }
  return year;
}

}  // namespace rokuvane::sample
