#pragma once
// The one loader of a month's rules: everything the monthly computation reads besides the card
// and the company record, from the program directory and the company folder.

#include <filesystem>
#include <optional>

#include "payroll/monthly.h"
#include "store/tax_rules_setting.h"

namespace rokuvane {

// The withholding sources of the program directory (ReadWithholdingSources, with the setting
// `forced` when given), its graded employment-insurance table Koyo0104.dat, and the company's
// rate periods Koyo.dat, the rounding of the employee's share and the insurance settings from
// its settings file kaisya.ini, and the social-insurance rules of the program directory's
// "social_insurance". Throws FileError when a withholding or social-insurance file cannot be
// read or understood, when Koyo.dat or Koyo0104.dat is missing or damaged, or when kaisya.ini is
// there but cannot be read or holds insurance settings that cannot be understood; a missing
// kaisya.ini is a company of an older release.
MonthRates LoadMonthRules(const std::filesystem::path& program_dir,
                          const std::filesystem::path& company_folder,
                          std::optional<TaxRulesSetting> forced = std::nullopt);

}  // namespace rokuvane
