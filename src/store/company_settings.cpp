#include "store/company_settings.h"

#include <algorithm>
#include <stdexcept>

#include "store/folders.h"
#include "store/prefectures.h"
#include "store/text_values.h"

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
constexpr ValueName<HealthInsurer> kHealthInsurerNames[] = {
    {HealthInsurer::kKyokai, "kyokai"},
    {HealthInsurer::kUnion, "union"},
};
constexpr ValueName<PremiumCollection> kCollectionNames[] = {
    {PremiumCollection::kNextMonth, "next"},
    {PremiumCollection::kSameMonth, "same"},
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

// Sets the value unless the key already holds it, so that an unchanged entry keeps its bytes.
void SetIfChanged(CompanySettings& settings, const CompanySettingKey& key, std::string_view value) {
  if (settings.Get(key) != value) settings.Set(key, value);
}

std::string UnionRatesText(const UnionRates& rates) {
  std::string text = MilliPercentText(rates.health) + " " + MilliPercentText(rates.care) + " " +
                     MilliPercentText(rates.support);
  if (rates.employee_share != 50 * kWholePercent)
    text += " " + MilliPercentText(rates.employee_share);
  return text;
}

UnionRates ParseUnionRates(const YearMonth& from, std::string_view text, const std::string& key) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  UnionRates rates;
  rates.from = from;
  std::optional<MilliPercent> values[4];
  for (std::size_t i = 0; i < words.size() && i < 4; ++i) values[i] = ParseMilliPercent(words[i]);
  const bool counted = words.size() == 3 || words.size() == 4;
  const bool read = counted && values[0] && values[1] && values[2] &&
                    (words.size() == 3 || (values[3] && *values[3] > 0));
  if (!read) {
    throw std::invalid_argument("[Insurance] " + key + ": \"" + std::string(text) +
                                "\" is not \"health care support [employee's share]\" in percent");
  }
  rates.health = *values[0];
  rates.care = *values[1];
  rates.support = *values[2];
  if (words.size() == 4) rates.employee_share = *values[3];
  return rates;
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

std::vector<std::string> CompanySettings::Keys(std::string_view section) const {
  return text_.Keys(section);
}

void CompanySettings::Remove(const CompanySettingKey& key) { text_.Remove(key.section, key.key); }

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

std::string_view HealthInsurerName(HealthInsurer insurer) {
  return NameOf(kHealthInsurerNames, insurer);
}

std::optional<HealthInsurer> HealthInsurerNamed(std::string_view name) {
  return ValueNamed(kHealthInsurerNames, name);
}

std::string_view PremiumCollectionName(PremiumCollection collection) {
  return NameOf(kCollectionNames, collection);
}

std::optional<PremiumCollection> PremiumCollectionNamed(std::string_view name) {
  return ValueNamed(kCollectionNames, name);
}

InsuranceSettings InsuranceSettingsOf(const CompanySettings& settings) {
  InsuranceSettings insurance;
  if (const std::optional<std::string> text = settings.Get(kPrefectureSetting)) {
    for (int code = 1; code <= kPrefectureCount; ++code) {
      if (*text == std::to_string(code)) insurance.prefecture = code;
    }
  }
  insurance.insurer =
      ValueOf(settings, kInsurerSetting, kHealthInsurerNames).value_or(HealthInsurer::kKyokai);
  insurance.collection = ValueOf(settings, kCollectionSetting, kCollectionNames)
                             .value_or(PremiumCollection::kNextMonth);
  for (const std::string& key : settings.Keys(kInsuranceSection)) {
    if (!StartsWithAsciiFolded(key, kUnionRatesKeyPrefix)) continue;
    const std::optional<YearMonth> from =
        ParseYearMonthText(std::string_view(key).substr(kUnionRatesKeyPrefix.size()));
    if (!from) throw std::invalid_argument("[Insurance] " + key + ": not a month yyyy-mm");
    const std::string text = settings.Get(CompanySettingKey{kInsuranceSection, key}).value_or("");
    insurance.union_rates.push_back(ParseUnionRates(*from, text, key));
  }
  std::sort(insurance.union_rates.begin(), insurance.union_rates.end(),
            [](const UnionRates& a, const UnionRates& b) { return a.from < b.from; });
  for (std::size_t i = 1; i < insurance.union_rates.size(); ++i) {
    if (insurance.union_rates[i].from == insurance.union_rates[i - 1].from) {
      throw std::invalid_argument("[Insurance] two union periods from " +
                                  YearMonthText(insurance.union_rates[i].from));
    }
  }
  return insurance;
}

void SetInsuranceSettings(CompanySettings& settings, const InsuranceSettings& insurance) {
  if (insurance.prefecture) {
    if (PrefectureName(*insurance.prefecture).empty()) {
      throw std::invalid_argument("not a prefecture code: " +
                                  std::to_string(*insurance.prefecture));
    }
    SetIfChanged(settings, kPrefectureSetting, std::to_string(*insurance.prefecture));
  } else {
    settings.Remove(kPrefectureSetting);
  }
  SetIfChanged(settings, kInsurerSetting, HealthInsurerName(insurance.insurer));
  SetIfChanged(settings, kCollectionSetting, PremiumCollectionName(insurance.collection));
  std::vector<std::string> kept;
  for (const UnionRates& rates : insurance.union_rates) {
    const std::string key = std::string(kUnionRatesKeyPrefix) + YearMonthText(rates.from);
    const CompanySettingKey setting{kInsuranceSection, key};
    const std::optional<std::string> old = settings.Get(setting);
    bool same = false;
    if (old) {
      try {
        same = ParseUnionRates(rates.from, *old, key) == rates;
      } catch (const std::invalid_argument&) {
      }
    }
    if (!same) settings.Set(setting, UnionRatesText(rates));
    kept.push_back(key);
  }
  for (const std::string& key : settings.Keys(kInsuranceSection)) {
    const bool listed = std::any_of(kept.begin(), kept.end(), [&key](const std::string& other) {
      return other.size() == key.size() && StartsWithAsciiFolded(key, other);
    });
    if (StartsWithAsciiFolded(key, kUnionRatesKeyPrefix) && !listed) {
      settings.Remove(CompanySettingKey{kInsuranceSection, key});
    }
  }
}

const UnionRates* UnionRatesFor(const InsuranceSettings& insurance,
                                const YearMonth& premium_month) {
  const UnionRates* found = nullptr;
  for (const UnionRates& rates : insurance.union_rates) {
    if (premium_month < rates.from) break;
    found = &rates;
  }
  return found;
}

}  // namespace rokuvane
