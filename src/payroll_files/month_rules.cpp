/*
 * Fills one MonthRates from the program directory and the company folder, reading the files one
 * after another, so the first failure ends the load and no partly filled rules are returned.
 */
#include "payroll_files/month_rules.h"

#include <stdexcept>

#include "payroll_files/withholding_sources.h"
#include "store/company_settings.h"
#include "store/file_error.h"
#include "store/rate_files.h"

namespace rokuvane {

MonthRates LoadMonthRules(const std::filesystem::path& program_dir,
                          const std::filesystem::path& company_folder,
                          std::optional<TaxRulesSetting> forced) {
  MonthRates rates;
  rates.withholding = ReadWithholdingSources(program_dir, forced);
  rates.rate_periods = ReadRatePeriods(company_folder / kRatePeriodsFileName);
  rates.graded_table = ReadGradedInsurance(program_dir / kGradedInsuranceFileName);
  const std::filesystem::path settings_path = company_folder / kCompanySettingsFileName;
  const CompanySettings settings = CompanySettings::Read(settings_path);
  rates.share_rounding = ShareRoundingOf(settings);
  // The settings are already parsed here, and std::invalid_argument need not say which file they
  // came from; rethrowing as FileError adds the path and keeps the reason.
  try {
    rates.insurance = InsuranceSettingsOf(settings);
  } catch (const std::invalid_argument& refused) {
    throw FileError(kErrPathFileAccess, settings_path.string(), refused.what());
  }
  rates.social_insurance = ReadSocialInsuranceRulesOf(program_dir);
  return rates;
}

}  // namespace rokuvane
