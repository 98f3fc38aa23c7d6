#include "store/company_settings.h"

#include <stdexcept>

#include "store/folders.h"

namespace rokuvane {
namespace {

// The names a setting with a fixed set of values writes.
template <typename Value>
struct ValueName {
  Value value;
  std::string_view name;
};

constexpr ValueName<BusinessType> kBusinessTypeNames[] = {
    {BusinessType::kGeneral, "general"},
    {BusinessType::kAgriculture, "agriculture"},
    {BusinessType::kConstruction, "construction"},
};
constexpr ValueName<ShareRounding> kShareRoundingNames[] = {
    {ShareRounding::kLegal, "legal"},
    {ShareRounding::kTruncate, "truncate"},
};
constexpr ValueName<RateOfferAnswer> kRateOfferNames[] = {
    {RateOfferAnswer::kAdded, "added"},
    {RateOfferAnswer::kDeclined, "declined"},
};

template <typename Value, std::size_t N>
std::string_view NameOf(const ValueName<Value> (&names)[N], Value value) {
  for (const auto& entry : names) {
    if (entry.value == value) return entry.name;
  }
  throw std::invalid_argument("a setting value without a name");
}

template <typename Value, std::size_t N>
std::optional<Value> ValueNamed(const ValueName<Value> (&names)[N], std::string_view name) {
  for (const auto& entry : names) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const CompanySettings& settings, const CompanySettingKey& key,
                             const ValueName<Value> (&names)[N]) {
  const std::optional<std::string> text = settings.Get(key);
  return text ? ValueNamed(names, *text) : std::nullopt;
}

}  // namespace

CompanySettings CompanySettings::Read(const std::filesystem::path& path) {
  CompanySettings settings;
  settings.text_ = ProfileText::Read(path);
  return settings;
}

std::optional<std::string> CompanySettings::Get(const CompanySettingKey& key) const {
  return text_.Get(key.section, key.key);
}

void CompanySettings::Set(const CompanySettingKey& key, std::string_view value) {
  text_.Set(key.section, key.key, value);
}

void CompanySettings::Write(const std::filesystem::path& path) const { text_.Write(path); }

std::filesystem::path CompanySettingsPath(std::string_view company_path) {
  return InCompanyFolder(company_path, kCompanySettingsFileName);
}

std::string_view BusinessTypeName(BusinessType type) { return NameOf(kBusinessTypeNames, type); }

std::optional<BusinessType> BusinessTypeNamed(std::string_view name) {
  return ValueNamed(kBusinessTypeNames, name);
}

BusinessType BusinessTypeOf(const CompanySettings& settings) {
  return ValueOf(settings, kBusinessTypeSetting, kBusinessTypeNames)
      .value_or(BusinessType::kGeneral);
}

void SetBusinessType(CompanySettings& settings, BusinessType type) {
  settings.Set(kBusinessTypeSetting, BusinessTypeName(type));
}

std::string_view ShareRoundingName(ShareRounding rounding) {
  return NameOf(kShareRoundingNames, rounding);
}

std::optional<ShareRounding> ShareRoundingNamed(std::string_view name) {
  return ValueNamed(kShareRoundingNames, name);
}

ShareRounding ShareRoundingOf(const CompanySettings& settings, bool new_company) {
  const std::optional<std::string> text = settings.Get(kShareRoundingSetting);
  if (!text) return new_company ? ShareRounding::kLegal : ShareRounding::kTruncate;
  return ShareRoundingNamed(*text).value_or(ShareRounding::kTruncate);
}

void SetShareRounding(CompanySettings& settings, ShareRounding rounding) {
  settings.Set(kShareRoundingSetting, ShareRoundingName(rounding));
}

std::optional<RateOfferAnswer> RateOfferAnswerOf(const CompanySettings& settings,
                                                 const CalendarDate& start) {
  const std::string key = IsoDateText(start);
  return ValueOf(settings, CompanySettingKey{kRateOfferSection, key}, kRateOfferNames);
}

void SetRateOfferAnswer(CompanySettings& settings, const CalendarDate& start,
                        RateOfferAnswer answer) {
  const std::string key = IsoDateText(start);
  settings.Set(CompanySettingKey{kRateOfferSection, key}, NameOf(kRateOfferNames, answer));
}

}  // namespace rokuvane
