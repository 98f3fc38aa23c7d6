#pragma once
// The company-settings file kaisya.ini beside kaisya.mas: the company's settings that the record
// has no room for. A profile (INI) file like the settings file (store/profile.h), which an older
// release never opens. Entries this release does not know are kept byte for byte when the file
// is rewritten.
//
// A setting is one CompanySettingKey constant below; a setting with a fixed set of values also
// gets its names and an accessor that turns an absent or unknown value into the value a company
// without it has.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datetime.h"
#include "store/milli_percent.h"
#include "store/profile_text.h"
#include "store/year_month.h"

namespace rokuvane {

inline constexpr char kCompanySettingsFileName[] = "kaisya.ini";

struct CompanySettingKey {
  std::string_view section;
  std::string_view key;
};

// The keys of the file.
inline constexpr CompanySettingKey kBusinessTypeSetting{"Company", "BusinessType"};
inline constexpr CompanySettingKey kShareRoundingSetting{"Company", "ShareRounding"};
// The bank transfer file: the bank's 委託者コード (振込依頼人コード, up to 10 digits), the
// signs the company's bank refuses in names ("ｰ,･"), and the transfer window's last kind
// ("21", "11") and line ends ("crlf", "none"); forms/transfer_form.h reads and writes them.
inline constexpr CompanySettingKey kTransferRequesterCodeSetting{"Transfer", "RequesterCode"};
inline constexpr CompanySettingKey kTransferRefusedSignsSetting{"Transfer", "RefusedSigns"};
inline constexpr CompanySettingKey kTransferKindSetting{"Transfer", "Kind"};
inline constexpr CompanySettingKey kTransferLineEndsSetting{"Transfer", "LineEnds"};
// The payer (給与支払者) the year-end forms name: its address (所在地), its name when it is not
// the company name of kaisya.mas, and its telephone number. Free texts of at most 127 code page
// 932 bytes (kProfileValueLimit, store/profile.h).
inline constexpr CompanySettingKey kPayerAddressSetting{"Payer", "Address"};
inline constexpr CompanySettingKey kPayerNameSetting{"Payer", "Name"};
inline constexpr CompanySettingKey kPayerTelephoneSetting{"Payer", "Telephone"};
// Social insurance (健康保険・厚生年金): the prefecture (JIS code 1-47), the insurer, when the
// premium is collected, and a 健康保険組合's own rates, one key per period's first premium month
// ("UnionRates.2026-03"); InsuranceSettingsOf reads them.
inline constexpr CompanySettingKey kPrefectureSetting{"Insurance", "Prefecture"};
inline constexpr CompanySettingKey kInsurerSetting{"Insurance", "Insurer"};
inline constexpr CompanySettingKey kCollectionSetting{"Insurance", "Collection"};
inline constexpr char kInsuranceSection[] = "Insurance";
inline constexpr std::string_view kUnionRatesKeyPrefix = "UnionRates.";
// The answers to the offer of a published employment-insurance period, one key per period's
// start ("2026-04-01").
inline constexpr char kRateOfferSection[] = "RateOffers";

class CompanySettings {
 public:
  // No file: every key is absent.
  CompanySettings() = default;

  // Reads the file at `path`; a missing file has no entries. Throws FileError when it is there
  // but cannot be read.
  static CompanySettings Read(const std::filesystem::path& path);

  // The value, or none when the key is absent.
  std::optional<std::string> Get(const CompanySettingKey& key) const;
  // Sets the value in memory, where the key stands or at the end of its section. Throws
  // std::invalid_argument for a value the file cannot hold (ProfileText::Set).
  void Set(const CompanySettingKey& key, std::string_view value);

  // Replaces the file whole through a temporary file (synced, then renamed), so that a crash
  // leaves the old file or the new one. Throws FileError when it cannot be written.
  void Write(const std::filesystem::path& path) const;

  // The keys of a section, in file order.
  std::vector<std::string> Keys(std::string_view section) const;
  // Takes the key out; nothing when it is absent.
  void Remove(const CompanySettingKey& key);

  bool operator==(const CompanySettings&) const = default;

 private:
  ProfileText text_;
};

// The company-settings file of the company folder `company_path`.
std::filesystem::path CompanySettingsPath(std::string_view company_path);

// 事業の種類, which chooses the published employment-insurance rates.
enum class BusinessType { kGeneral, kAgriculture, kConstruction };
inline constexpr BusinessType kBusinessTypes[] = {
    BusinessType::kGeneral, BusinessType::kAgriculture, BusinessType::kConstruction};
// The value the file holds: "general", "agriculture", "construction".
std::string_view BusinessTypeName(BusinessType type);
std::optional<BusinessType> BusinessTypeNamed(std::string_view name);
// The company's type; general when the file says none or a value this release does not know.
BusinessType BusinessTypeOf(const CompanySettings& settings);
void SetBusinessType(CompanySettings& settings, BusinessType type);

// 被保険者負担分の端数: how the employee's share of an insurance premium drops its fraction.
enum class ShareRounding {
  kLegal,     // a fraction of 50 sen or less is dropped, more goes up to the next yen
  kTruncate,  // every fraction is dropped
};
// The value the file holds: "legal", "truncate".
std::string_view ShareRoundingName(ShareRounding rounding);
std::optional<ShareRounding> ShareRoundingNamed(std::string_view name);
// The company's rule. A company whose file says none was written before the setting existed
// and keeps truncation, with which its cards were computed; so does a value this release does
// not know. A new company (its master not registered yet) starts with the legal rule.
ShareRounding ShareRoundingOf(const CompanySettings& settings, bool new_company = false);
void SetShareRounding(CompanySettings& settings, ShareRounding rounding);

// The operator's answer to the offer of a published period starting on `start`.
enum class RateOfferAnswer { kAdded, kDeclined };
std::optional<RateOfferAnswer> RateOfferAnswerOf(const CompanySettings& settings,
                                                 const CalendarDate& start);
void SetRateOfferAnswer(CompanySettings& settings, const CalendarDate& start,
                        RateOfferAnswer answer);

// The health insurer (保険者): 協会けんぽ, whose rates come with the program by prefecture, or a
// 健康保険組合, whose rates the company enters per period.
enum class HealthInsurer { kKyokai, kUnion };
// The value the file holds: "kyokai", "union".
std::string_view HealthInsurerName(HealthInsurer insurer);
std::optional<HealthInsurer> HealthInsurerNamed(std::string_view name);

// When the premium of a month is deducted: 翌月徴収, from the pay paid in the month after (the
// usual rule, and the default), or 当月徴収, from the pay paid in the month itself.
enum class PremiumCollection { kNextMonth, kSameMonth };
// The value the file holds: "next", "same".
std::string_view PremiumCollectionName(PremiumCollection collection);
std::optional<PremiumCollection> PremiumCollectionNamed(std::string_view name);

// A 健康保険組合's rates from a premium month on: the health rate (一般保険料率), the 介護 rate,
// the 子ども・子育て支援金 rate, and the employee's share of the premium (50 % when the union
// splits it in half). Written "UnionRates.2026-03=9.5 1.6 0.23 50".
struct UnionRates {
  YearMonth from;
  MilliPercent health = 0;
  MilliPercent care = 0;
  MilliPercent support = 0;
  MilliPercent employee_share = 50 * kWholePercent;

  bool operator==(const UnionRates&) const = default;
};

struct InsuranceSettings {
  std::optional<int> prefecture;  // JIS code 1..47; none when not set
  HealthInsurer insurer = HealthInsurer::kKyokai;
  PremiumCollection collection = PremiumCollection::kNextMonth;
  std::vector<UnionRates> union_rates;  // oldest first

  bool operator==(const InsuranceSettings&) const = default;
};

// The company's insurance settings. An absent or unknown insurer is 協会けんぽ, an absent or
// unknown collection 翌月徴収, a prefecture that is not a code 1..47 none. Throws
// std::invalid_argument naming the entry for a union period that is not "HEALTH CARE SUPPORT
// [SHARE]" percentages, or whose share is 0 or above 100.
InsuranceSettings InsuranceSettingsOf(const CompanySettings& settings);
// Writes every key; union periods no longer there are taken out. Keys whose value reads the same
// keep their bytes.
void SetInsuranceSettings(CompanySettings& settings, const InsuranceSettings& insurance);
// The union's rates in force for a premium month: the newest period from on or before it.
const UnionRates* UnionRatesFor(const InsuranceSettings& insurance, const YearMonth& premium_month);

}  // namespace rokuvane
