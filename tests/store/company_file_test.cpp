#include "store/company_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/card_record.h"
#include "store/datetime.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/settings.h"
#include "support/file_bytes.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

using testing::NamedCompany;

// ---------------------------------------------------------------------------------------------
// Reading and writing kaisya.mas

class CompanyFileTest : public ::testing::Test {
 protected:
  std::string company_path() const { return dir_.path().string() + "/"; }
  std::filesystem::path file_path() const { return CompanyFilePath(company_path()); }

  TempDir dir_;
};

TEST_F(CompanyFileTest, FileLivesInTheCompanyFolder) {
  EXPECT_EQ(file_path(), dir_.path() / "kaisya.mas");
}

TEST_F(CompanyFileTest, MissingFileIsCreatedEmptyAndReadsAsNewCompany) {
  RecordFile file = OpenCompanyFile(file_path());
  EXPECT_TRUE(std::filesystem::exists(file_path()));
  EXPECT_EQ(std::filesystem::file_size(file_path()), 0u);

  CompanyRecord company = ReadCompany(file);
  EXPECT_TRUE(CompanyIsNew(company));
  EXPECT_EQ(EncodeCompany(company), Bytes(kCompanyRecordSize, 0));

  CompanyForEdit start = ReadCompanyForEdit(file);
  EXPECT_TRUE(start.file_was_empty);
  EXPECT_TRUE(start.name_was_empty);
}

TEST_F(CompanyFileTest, WrittenRecordIsRecordOneByteForByte) {
  CompanyRecord company = NamedCompany();
  {
    RecordFile file = OpenCompanyFile(file_path());
    WriteCompany(file, company);
  }
  EXPECT_EQ(ReadFileBytes(file_path()), AsString(EncodeCompany(company)));

  RecordFile file = OpenCompanyFile(file_path());
  EXPECT_EQ(ReadCompany(file), company);
  CompanyForEdit start = ReadCompanyForEdit(file);
  EXPECT_FALSE(start.file_was_empty);
  EXPECT_FALSE(start.name_was_empty);
}

TEST_F(CompanyFileTest, ShortFileReadsWithZerosBeyondItsEnd) {
  // A file cut short after the company name.
  WriteFileBytes(file_path(), "ABC" + std::string(37, ' ') + "\x14");
  RecordFile file = OpenCompanyFile(file_path());
  CompanyRecord company = ReadCompany(file);
  EXPECT_EQ(company.Sya.text, "ABC");
  EXPECT_EQ(company.Sime, 0x14);  // the low byte is there, the high byte reads as 0
  EXPECT_EQ(company.GinFuriHi, 0);
  EXPECT_TRUE(ReadCompanyForEdit(file).file_was_empty);  // no whole record yet
}

TEST_F(CompanyFileTest, WriteKeepsWhateverFollowsRecordOne) {
  std::string tail = "tail of a damaged file";
  WriteFileBytes(file_path(), std::string(kCompanyRecordSize, '\0') + tail);
  CompanyRecord company = NamedCompany();
  {
    RecordFile file = OpenCompanyFile(file_path());
    WriteCompany(file, company);
  }
  EXPECT_EQ(ReadFileBytes(file_path()), AsString(EncodeCompany(company)) + tail);
}

TEST_F(CompanyFileTest, TextTheFileCannotHoldWritesNothing) {
  CompanyRecord old_company = NamedCompany();
  {
    RecordFile file = OpenCompanyFile(file_path());
    WriteCompany(file, old_company);
  }
  const std::string before = ReadFileBytes(file_path());
  CompanyRecord company = NamedCompany();
  company.Tan.text = "\xF0\x9F\x98\x80";  // an emoji has no code page 932 form
  RecordFile file = OpenCompanyFile(file_path());
  EXPECT_THROW(WriteCompany(file, company), FileError);
  EXPECT_EQ(ReadFileBytes(file_path()), before);
}

TEST_F(CompanyFileTest, EditReadTurnsWholePercentsIntoHundredths) {
  CompanyRecord company = NamedCompany();
  company.ZanWari = 30;
  company.SinWari = 2550;
  {
    RecordFile file = OpenCompanyFile(file_path());
    WriteCompany(file, company);
  }
  RecordFile file = OpenCompanyFile(file_path());
  // The shared copy is read as stored; only the edit read normalises.
  EXPECT_EQ(ReadCompany(file).ZanWari, 30);
  CompanyForEdit start = ReadCompanyForEdit(file);
  EXPECT_EQ(start.record.ZanWari, 3000);
  EXPECT_EQ(start.record.SinWari, 2550);
}

TEST(CompanyPremiumsTest, NormalisationOfStoredRates) {
  const std::vector<std::pair<std::int16_t, std::int16_t>> cases = {
      {0, 0},       {1, 100},       {25, 2500}, {100, 10000},   {101, 101},
      {2500, 2500}, {20000, 20000}, {-1, -100}, {-400, -32768},  // a damaged value stays inside the
                                                                 // field's range
  };
  for (auto [stored, expected] : cases) {
    CompanyRecord company;
    company.ZanWari = stored;
    company.SinWari = stored;
    NormaliseCompanyPremiums(company);
    EXPECT_EQ(company.ZanWari, expected) << stored;
    EXPECT_EQ(company.SinWari, expected) << stored;
  }
}

TEST(CompanyIsNewTest, BlankNamesAfterTrailingBlanksAreRemoved) {
  struct Case {
    std::string raw_name;  // the 40 bytes of `Sya` as stored
    bool is_new;
  };
  const std::vector<Case> cases = {
      {std::string(40, '\0'), true},
      {std::string(40, ' '), true},
      {std::string(20, ' ') + std::string(20, '\0'), true},
      {"A" + std::string(39, ' '), false},
      {std::string(39, ' ') + "A", false},
      {"\x8e\x52\x93\x63" + std::string(36, ' '), false},
  };
  for (const Case& c : cases) {
    Bytes bytes(kCompanyRecordSize, 0);
    std::copy(c.raw_name.begin(), c.raw_name.end(), bytes.begin());
    EXPECT_EQ(CompanyIsNew(DecodeCompany(bytes)), c.is_new) << c.raw_name;
  }
  CompanyRecord typed;
  typed.Sya.text = "   ";
  EXPECT_TRUE(CompanyIsNew(typed));
}

// ---------------------------------------------------------------------------------------------
// What the window shows for a new company

TEST(CompanyShownValuesTest, ZeroFieldsShowTheirDefaults) {
  CompanyShownValues shown = ShownValues(CompanyRecord{});
  EXPECT_EQ(shown.Sime, 31);
  EXPECT_EQ(shown.Dan, 16);
  EXPECT_EQ(shown.GinFuriHi, 25);
  EXPECT_EQ(shown.Koyo, 4.0f);
}

TEST(CompanyShownValuesTest, StoredValuesShowAsTheyAre) {
  CompanyRecord company;
  company.Sime = 20;
  company.Dan = 15;
  company.GinFuriHi = 10;
  company.Koyo = 5.5f;
  CompanyShownValues shown = ShownValues(company);
  EXPECT_EQ(shown.Sime, 20);
  EXPECT_EQ(shown.Dan, 15);
  EXPECT_EQ(shown.GinFuriHi, 10);
  EXPECT_EQ(shown.Koyo, 5.5f);
}

TEST(CompanyShownValuesTest, AnyRowCountButFifteenShowsAsSixteen) {
  for (std::int16_t dan : {0, 16, 7, -15, 31}) {
    CompanyRecord company;
    company.Dan = dan;
    EXPECT_EQ(ShownValues(company).Dan, 16) << dan;
  }
}

TEST(CompanyShownPremiumsTest, RecordValuesOnlyOnceTheCompanyHoldsThem) {
  CompanyRecord company;
  PremiumSettings stored{1, 3000, 1, 450, 1095, 1, 3500, 1350, 330};
  SetPremiums(company, stored);
  ASSERT_EQ(PremiumsOf(company), stored);

  // 25 % after 8 h, 17:00, 25 % from 22:00 to 5:00, both off.
  const PremiumSettings dialog_defaults{0, 2500, 0, 480, 1020, 0, 2500, 1320, 300};
  struct Case {
    bool name_was_empty;
    std::string settings_version;
    bool shows_record;
  };
  const std::vector<Case> cases = {
      {false, ProgramVersion, true},
      {true, ProgramVersion, false},
      {false, "100", true},
      {false, "99", false},
      {false, "99.5", true},
      {false, " 120 ", true},
      {false, "", false},
      {false, "abc", false},
      {false, "-131", false},
      {false, "095", false},
  };
  for (const Case& c : cases) {
    PremiumSettings shown = ShownPremiums(company, c.name_was_empty, c.settings_version);
    EXPECT_EQ(shown, c.shows_record ? stored : dialog_defaults)
        << c.name_was_empty << " '" << c.settings_version << "'";
  }
}

// ---------------------------------------------------------------------------------------------
// Unconditional deduction names

TEST(SajiNeTest, MarkerAndNameAreSplitAndJoined) {
  struct Case {
    std::string stored;
    UnconditionalDeduction shown;
  };
  const std::vector<Case> cases = {
      {"+朝礼", {true, "朝礼"}},  {"-清掃", {false, "清掃"}}, {"", {false, ""}}, {"+", {true, ""}},
      {"x休憩", {false, "休憩"}}, {"休憩", {false, "憩"}},  // no marker: the first character still
                                                            // goes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitSajiNe(c.stored), c.shown) << c.stored;
  }
  EXPECT_EQ(ComposeSajiNe({true, "朝礼"}), "+朝礼");
  EXPECT_EQ(ComposeSajiNe({false, "清掃"}), "-清掃");
  EXPECT_EQ(ComposeSajiNe({false, ""}), "-");
}

}  // namespace
}  // namespace rokuvane
