#pragma once
// Which withholding rules a computation may use, the setting TaxRules of the program
// directory's settings file: the built-in periods as well as gensen.dat (auto), or gensen.dat
// only, for a user who keeps their own tables there.

#include <filesystem>
#include <optional>
#include <string_view>

namespace rokuvane {

enum class TaxRulesSetting { kAuto, kGensen };
// The program directory's settings file and its key in [Main]: "TaxRules=gensen" or "auto".
inline constexpr char kProgramSettingsFileName[] = "rokuvane.ini";
inline constexpr char kTaxRulesKey[] = "TaxRules";

// "auto" or "gensen"; none for any other name.
std::optional<TaxRulesSetting> TaxRulesSettingNamed(std::string_view name);
// The setting of the settings file; auto when the file or key is missing or names neither.
TaxRulesSetting ReadTaxRulesSetting(const std::filesystem::path& settings_path);

}  // namespace rokuvane
