#include "sample_rates.h"

#include "sample_payroll.h"
#include "store/rate_files.h"

namespace rokuvane::bench {

MonthRates SampleRates(const std::filesystem::path& company_folder) {
  const std::filesystem::path program_folder = ROKUVANE_BINARY_DIR;
  const std::filesystem::path periods = company_folder / kRatePeriodsFileName;
  WriteRatePeriods(periods, DefaultRatePeriods());
  return ReadMonthRates(periods, program_folder / kGradedInsuranceFileName,
                        ReadWithholdingSources(program_folder));
}

}  // namespace rokuvane::bench
