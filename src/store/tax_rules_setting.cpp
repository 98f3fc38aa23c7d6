/*
 * Maps setting text to an enum value by exact match, capitals included: a value read as "Gensen"
 * matches neither name, so value_or turns it into auto.
 */
#include "store/tax_rules_setting.h"

#include <string>

#include "store/profile.h"
#include "store/settings.h"

namespace rokuvane {

std::optional<TaxRulesSetting> TaxRulesSettingNamed(std::string_view name) {
  if (name == "auto") return TaxRulesSetting::kAuto;
  if (name == "gensen") return TaxRulesSetting::kGensen;
  return std::nullopt;
}

TaxRulesSetting ReadTaxRulesSetting(const std::filesystem::path& settings_path) {
  const std::string value = ReadIniString(settings_path, kMainSection, kTaxRulesKey, "auto");
  return TaxRulesSettingNamed(value).value_or(TaxRulesSetting::kAuto);
}

}  // namespace rokuvane
