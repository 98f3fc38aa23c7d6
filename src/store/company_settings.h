#pragma once
// The company-settings file kaisya.ini beside kaisya.mas: the company's settings that the record
// has no room for. A profile (INI) file like the settings file (store/profile.h), which an older
// release never opens. Entries this release does not know are kept byte for byte when the file
// is rewritten.
//
// A setting is one CompanySettingKey constant below; a setting with a fixed set of values also
// gets its names and an accessor that turns an absent or unknown value into the value a company
// without it has.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/datetime.h"
#include "store/profile_text.h"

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

}  // namespace rokuvane
