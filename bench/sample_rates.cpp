#include "sample_rates.h"

#include "sample_payroll.h"
#include "store/clock.h"
#include "store/rate_files.h"

namespace rokuvane::bench {

MonthRates SampleRates(const std::filesystem::path& company_folder) {
  const std::filesystem::path program_folder = ROKUVANE_BINARY_DIR;
  const std::filesystem::path periods = company_folder / kRatePeriodsFileName;
  WriteRatePeriods(periods, DefaultRatePeriods());
  const FixedClock clock(CalendarDate{kSampleYear, 4, 1});
  return ReadMonthRates(periods, program_folder / kGradedInsuranceFileName,
                        program_folder / kTaxTableFileName, clock);
}

}  // namespace rokuvane::bench
