#include "store/company_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(CompanySettingsTest, MissingFileHasEveryKeyAbsent) {
  TempDir dir;
  const CompanySettings settings = CompanySettings::Read(dir / "kaisya.ini");
  EXPECT_EQ(settings.Get(kBusinessTypeSetting), std::nullopt);
  EXPECT_EQ(settings, CompanySettings{});
  EXPECT_FALSE(std::filesystem::exists(dir / "kaisya.ini"));
}

TEST(CompanySettingsTest, WritesTheKeysAndReadsThemBack) {
  TempDir dir;
  CompanySettings settings;
  SetBusinessType(settings, BusinessType::kConstruction);
  SetShareRounding(settings, ShareRounding::kLegal);
  SetRateOfferAnswer(settings, {2026, 4, 1}, RateOfferAnswer::kDeclined);
  settings.Write(dir / "kaisya.ini");
  EXPECT_EQ(ReadFileBytes(dir / "kaisya.ini"),
            "[Company]\r\nBusinessType=construction\r\nShareRounding=legal\r\n"
            "[RateOffers]\r\n2026-04-01=declined\r\n");

  const CompanySettings read = CompanySettings::Read(dir / "kaisya.ini");
  EXPECT_EQ(BusinessTypeOf(read), BusinessType::kConstruction);
  EXPECT_EQ(ShareRoundingOf(read), ShareRounding::kLegal);
  EXPECT_EQ(RateOfferAnswerOf(read, {2026, 4, 1}), RateOfferAnswer::kDeclined);
  EXPECT_EQ(RateOfferAnswerOf(read, {2027, 4, 1}), std::nullopt);
}

// The payer's texts are Japanese: code page 932 in the file, UTF-8 when read, and no longer than
// the profile reader takes.
TEST(CompanySettingsTest, PayerTextsAreShiftJisInTheFile) {
  TempDir dir;
  CompanySettings settings;
  settings.Set(kPayerAddressSetting, "東京都千代田区１番２号");
  settings.Set(kPayerTelephoneSetting, "03-1234-5678");
  settings.Write(dir / "kaisya.ini");
  EXPECT_EQ(ReadFileBytes(dir / "kaisya.ini"),
            "[Payer]\r\nAddress=\x93\x8c\x8b\x9e\x93\x73\x90\xe7\x91\xe3\x93"
            "\x63\x8b\xe6\x82\x50\x94\xd4\x82\x51\x8d\x86\r\nTelephone=03-1234-5678\r\n");
  const CompanySettings read = CompanySettings::Read(dir / "kaisya.ini");
  EXPECT_EQ(read.Get(kPayerAddressSetting), "東京都千代田区１番２号");
  EXPECT_EQ(read.Get(kPayerNameSetting), std::nullopt);

  // 63 full-width characters are 126 bytes and read back whole; 64 would be cut, so are refused.
  std::string address;
  for (int i = 0; i < 63; ++i) address += "町";
  settings.Set(kPayerAddressSetting, address);
  settings.Write(dir / "kaisya.ini");
  EXPECT_EQ(CompanySettings::Read(dir / "kaisya.ini").Get(kPayerAddressSetting), address);
  EXPECT_THROW(settings.Set(kPayerAddressSetting, address + "町"), std::invalid_argument);
  EXPECT_THROW(settings.Set(kPayerNameSetting, "two\nlines"), std::invalid_argument);
}

TEST(CompanySettingsTest, UnknownEntriesAndLinesAreKeptOnRewrite) {
  // A newer release's keys, a comment and a value rewritten where it stands.
  TempDir dir;
  const std::string before =
      "; written by hand\r\n[Company]\r\nShareRounding=truncate\r\nPrefecture=13\r\n"
      "[Transfer]\r\nBank=0001\r\n";
  WriteFileBytes(dir / "kaisya.ini", before);
  CompanySettings settings = CompanySettings::Read(dir / "kaisya.ini");
  SetShareRounding(settings, ShareRounding::kLegal);
  settings.Write(dir / "kaisya.ini");
  EXPECT_EQ(ReadFileBytes(dir / "kaisya.ini"),
            "; written by hand\r\n[Company]\r\nShareRounding=legal\r\nPrefecture=13\r\n"
            "[Transfer]\r\nBank=0001\r\n");

  // Reading and writing without a change gives the same bytes.
  CompanySettings::Read(dir / "kaisya.ini").Write(dir / "copy.ini");
  EXPECT_EQ(ReadFileBytes(dir / "copy.ini"), ReadFileBytes(dir / "kaisya.ini"));
}

TEST(CompanySettingsTest, AbsentAndUnknownValuesFallBack) {
  struct Case {
    std::string file;
    BusinessType type;
    ShareRounding existing;  // a company registered before
    ShareRounding created;   // a company whose master is not registered yet
  };
  const Case cases[] = {
      // A company of an older release: no file, no key.
      {"", BusinessType::kGeneral, ShareRounding::kTruncate, ShareRounding::kLegal},
      {"[RateOffers]\r\n2026-04-01=added\r\n", BusinessType::kGeneral, ShareRounding::kTruncate,
       ShareRounding::kLegal},
      {"[Company]\r\nBusinessType=agriculture\r\nShareRounding=truncate\r\n",
       BusinessType::kAgriculture, ShareRounding::kTruncate, ShareRounding::kTruncate},
      {"[Company]\r\nBusinessType=mining\r\nShareRounding=up\r\n", BusinessType::kGeneral,
       ShareRounding::kTruncate, ShareRounding::kTruncate},
      {"[company]\r\nbusinesstype=construction\r\nshareRounding=legal\r\n",
       BusinessType::kConstruction, ShareRounding::kLegal, ShareRounding::kLegal},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.file.empty()) WriteFileBytes(dir / "kaisya.ini", c.file);
    const CompanySettings settings = CompanySettings::Read(dir / "kaisya.ini");
    EXPECT_EQ(BusinessTypeOf(settings), c.type) << c.file;
    EXPECT_EQ(ShareRoundingOf(settings), c.existing) << c.file;
    EXPECT_EQ(ShareRoundingOf(settings, true), c.created) << c.file;
  }
}

TEST(CompanySettingsTest, NamesRoundTrip) {
  for (BusinessType type : kBusinessTypes) {
    EXPECT_EQ(BusinessTypeNamed(BusinessTypeName(type)), type);
  }
  for (ShareRounding rounding : {ShareRounding::kLegal, ShareRounding::kTruncate}) {
    EXPECT_EQ(ShareRoundingNamed(ShareRoundingName(rounding)), rounding);
  }
  EXPECT_EQ(BusinessTypeNamed("General"), std::nullopt);
}

TEST(CompanySettingsTest, UnreadableFileIsAFileErrorAndAnUnstorableValueIsRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir / "kaisya.ini");
  EXPECT_THROW(CompanySettings::Read(dir / "kaisya.ini"), FileError);
  std::filesystem::create_symlink(dir / "nowhere", dir / "link.ini");
  EXPECT_THROW(CompanySettings::Read(dir / "link.ini"), FileError);

  CompanySettings settings;
  EXPECT_THROW(settings.Set(kBusinessTypeSetting, "a\r\nb"), std::invalid_argument);
  EXPECT_EQ(settings, CompanySettings{});
}

TEST(CompanySettingsTest, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string before = "[Company]\r\nShareRounding=truncate\r\n";
  WriteFileBytes(dir / "kaisya.ini", before);
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                      std::filesystem::perms::others_exec);
  // A folder the temporary file cannot be made in: the write fails and the old file stays.
  EXPECT_TRUE(testing::AsUnprivilegedUser([&] {
    CompanySettings settings = CompanySettings::Read(dir / "kaisya.ini");
    SetShareRounding(settings, ShareRounding::kLegal);
    try {
      settings.Write(dir / "kaisya.ini");
    } catch (const FileError&) {
      return ReadFileBytes(dir / "kaisya.ini") == before;
    }
    return false;
  }));
  EXPECT_EQ(ReadFileBytes(dir / "kaisya.ini"), before);
}

TEST(CompanySettingsTest, PathIsInTheCompanyFolder) {
  EXPECT_EQ(CompanySettingsPath("/srv/Data/"), std::filesystem::path("/srv/Data/kaisya.ini"));
}

}  // namespace
}  // namespace rokuvane
