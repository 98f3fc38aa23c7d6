#pragma once
// The withholding rules of the program directory, read for the computation: gensen.dat, the
// built-in periods of the folder "withholding" and the setting TaxRules of its settings file.

#include <filesystem>
#include <optional>
#include <vector>

#include "payroll/current_law.h"
#include "store/tax_rules_setting.h"

namespace rokuvane {

// Every "*.txt" of the folder, oldest period first; none when the folder is missing or cannot
// be listed. Throws FileError naming the file when one cannot be read or understood.
std::vector<WithholdingPeriod> ReadWithholdingPeriods(const std::filesystem::path& folder);

// gensen.dat and the periods of the folder "withholding" in the program directory, and the
// setting of its settings file unless `forced`. A missing gensen.dat reads as no records.
WithholdingSources ReadWithholdingSources(const std::filesystem::path& program_dir,
                                          std::optional<TaxRulesSetting> forced = std::nullopt);

}  // namespace rokuvane
