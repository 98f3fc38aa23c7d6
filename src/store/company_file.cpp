#include "store/company_file.h"

#include <cctype>

#include "store/employee_file.h"
#include "store/folders.h"
#include "store/premium_fields.h"
#include "store/settings.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

// The settings file's "Ver" holds overtime and late-night settings from this value on.
constexpr double kPremiumSettingsVersion = 99;

bool IsBlank(const FixedText& field) { return TrimFixed(field.text).empty(); }

}  // namespace

std::filesystem::path CompanyFilePath(const std::string& company_path) {
  return InCompanyFolder(company_path, kCompanyFileName);
}

RecordFile OpenCompanyFile(const std::filesystem::path& path) {
  return RecordFile(path, kCompanyRecordSize);
}

CompanyRecord ReadCompany(const RecordFile& file) { return DecodeCompany(file.Read(1)); }

void WriteCompany(RecordFile& file, const CompanyRecord& company) {
  Bytes bytes = EncodeCompany(company);
  file.Write(1, bytes);
  file.Flush();
}

void NormaliseCompanyPremiums(CompanyRecord& company) {
  company.ZanWari = PremiumInHundredths(company.ZanWari);
  company.SinWari = PremiumInHundredths(company.SinWari);
}

CompanyForEdit ReadCompanyForEdit(const RecordFile& file) {
  CompanyForEdit start;
  start.record = ReadCompany(file);
  NormaliseCompanyPremiums(start.record);
  start.file_was_empty = file.Count() == 0;
  start.name_was_empty = CompanyIsNew(start.record);
  return start;
}

bool CompanyIsNew(const CompanyRecord& company) { return IsBlank(company.Sya); }

CompanyShownValues ShownValues(const CompanyRecord& company) {
  CompanyShownValues shown;
  if (company.Sime != 0) shown.Sime = company.Sime;
  if (company.Dan == 15) shown.Dan = 15;
  if (company.GinFuriHi != 0) shown.GinFuriHi = company.GinFuriHi;
  if (company.Koyo != 0) shown.Koyo = company.Koyo;
  return shown;
}

PremiumSettings PremiumsOf(const CompanyRecord& company) { return PremiumFieldsOf(company); }

void SetPremiums(CompanyRecord& company, const PremiumSettings& premiums) {
  SetPremiumFields(company, premiums);
}

PremiumSettings ShownPremiums(const CompanyRecord& company, bool name_was_empty,
                              std::string_view settings_version) {
  if (name_was_empty || NumericValue(settings_version) <= kPremiumSettingsVersion) return {};
  return PremiumsOf(company);
}

UnconditionalDeduction SplitSajiNe(std::string_view stored) {
  UnconditionalDeduction deduction;
  deduction.at_arrival = !stored.empty() && stored.front() == '+';
  if (stored.empty()) return deduction;
  // The first character may be a double-byte one in a damaged file: drop all of its UTF-8 bytes.
  std::size_t first = 1;
  while (first < stored.size() && (static_cast<unsigned char>(stored[first]) & 0xC0) == 0x80) {
    ++first;
  }
  deduction.name = std::string(stored.substr(first));
  return deduction;
}

std::string ComposeSajiNe(const UnconditionalDeduction& deduction) {
  return (deduction.at_arrival ? "+" : "-") + deduction.name;
}

bool BankDataMissing(const CompanyRecord& company) {
  return company.Kinyu == 0 || company.SitenBan == 0 || IsBlank(company.Ginkou) ||
         IsBlank(company.SitenMei);
}

}  // namespace rokuvane
