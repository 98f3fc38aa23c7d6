#pragma once
// kaisya.mas, the company master of the company folder: its single record, the values the window
// shows for a new company.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/clock.h"
#include "store/company_record.h"
#include "store/folders.h"
#include "store/record_file.h"

namespace rokuvane {

inline constexpr char kCompanyFileName[] = "kaisya.mas";

// `CompanyPath` + "kaisya.mas".
std::filesystem::path CompanyFilePath(const std::string& company_path);
// Opens (creating it empty when missing) the company master with its record size.
RecordFile OpenCompanyFile(const std::filesystem::path& path);

// Record 1 as stored. A file without a whole record reads as zero bytes beyond its end, so an
// empty file gives a blank company.
CompanyRecord ReadCompany(const RecordFile& file);
// Writes record 1 and flushes it. A text that cannot be written throws FileError before
// anything is written. Whatever follows record 1 in a damaged file is left as it is.
void WriteCompany(RecordFile& file, const CompanyRecord& company);

// Older files hold the premium rates in whole percents: `ZanWari` and `SinWari` of 100 or less
// are multiplied by 100.
void NormaliseCompanyPremiums(CompanyRecord& company);

// What the company master window starts from when it opens.
struct CompanyForEdit {
  CompanyRecord record;         // premium rates normalised
  bool file_was_empty = false;  // no whole record yet: the card question is never asked
  bool name_was_empty = false;  // the premium dialog keeps its own initial values
};
CompanyForEdit ReadCompanyForEdit(const RecordFile& file);

// No company is set up yet: `Sya` is blank once trailing blanks are removed.
bool CompanyIsNew(const CompanyRecord& company);

// Values that a new record leaves at 0, as the company master window shows them.
struct CompanyShownValues {
  std::int16_t Sime = 31;       // month end
  std::int16_t Dan = 16;        // 15 stays 15, anything else shows as 16
  std::int16_t GinFuriHi = 25;  // pay day
  float Koyo = 4;               // legacy employment-insurance share per 1000
};
CompanyShownValues ShownValues(const CompanyRecord& company);

// The nine overtime and late-night settings; a default-made value holds the premium dialog's
// own initial values: 25 % overtime after 8 worked hours, 17:00 for the clock rule, 25 % late
// night from 22:00 to 5:00, both premiums off.
struct PremiumSettings {
  std::int16_t ZanWariCHK = 0;
  std::int16_t ZanWari = 2500;
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 480;
  std::int16_t ZanFun = 1020;
  std::int16_t SinWariCHK = 0;
  std::int16_t SinWari = 2500;
  std::int16_t SinWariST = 1320;
  std::int16_t SinWariEN = 300;

  bool operator==(const PremiumSettings&) const = default;
};
PremiumSettings PremiumsOf(const CompanyRecord& company);
void SetPremiums(CompanyRecord& company, const PremiumSettings& premiums);
// What the premium dialog of the company master window starts from: the record's values once
// the company has a name and the settings file's "Ver" (`settings_version`, read with
// ProgramVersion as its default) has a numeric value above 99; before that the record holds no
// premium settings yet and the dialog's own initial values are shown.
PremiumSettings ShownPremiums(const CompanyRecord& company, bool name_was_empty,
                              std::string_view settings_version);

// An unconditional deduction name as stored in `SajiNe(i)`: "+" when it applies at arrival (入),
// "-" when it applies at leaving (出), then the name.
struct UnconditionalDeduction {
  bool at_arrival = false;
  std::string name;
  bool operator==(const UnconditionalDeduction&) const = default;
};
// Anything but a leading "+" shows as leaving; the first character is never part of the name.
UnconditionalDeduction SplitSajiNe(std::string_view stored);
std::string ComposeSajiNe(const UnconditionalDeduction& deduction);

// The paying account lacks its bank code, branch number, bank name or branch name.
bool BankDataMissing(const CompanyRecord& company);

}  // namespace rokuvane
