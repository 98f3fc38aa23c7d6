#include "payroll_files/month_rules.h"

#include "payroll_files/withholding_sources.h"
#include "store/company_settings.h"
#include "store/rate_files.h"

namespace rokuvane {

MonthRates LoadMonthRules(const std::filesystem::path& program_dir,
                          const std::filesystem::path& company_folder,
                          std::optional<TaxRulesSetting> forced) {
  MonthRates rates;
  rates.withholding = ReadWithholdingSources(program_dir, forced);
  rates.rate_periods = ReadRatePeriods(company_folder / kRatePeriodsFileName);
  rates.graded_table = ReadGradedInsurance(program_dir / kGradedInsuranceFileName);
  rates.share_rounding =
      ShareRoundingOf(CompanySettings::Read(company_folder / kCompanySettingsFileName));
  return rates;
}

}  // namespace rokuvane
