#include "payroll_files/month_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "store/company_settings.h"
#include "store/file_error.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "support/card_builder.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::WriteFileBytes;

// One tax percent throughout, valid from `year_month`: column 甲 is the amount times the percent.
TaxTableRecord FlatTable(std::int16_t percent, std::int32_t year_month) {
  TaxTableRecord t;
  t.NenTuki = year_month;
  t.Text6 = {percent, percent, percent, percent, percent};
  return t;
}

// A program directory with the graded table and two gensen.dat versions but no built-in periods,
// and a company folder with its rate periods and settings.
class LoadMonthRulesTest : public ::testing::Test {
 protected:
  LoadMonthRulesTest() {
    std::filesystem::create_directories(program_);
    std::filesystem::create_directories(company_);
    WriteFileBytes(program_ / kGradedInsuranceFileName, "96000,564,658\r\n100000,588,686.5\r\n");
    RecordFile gensen = OpenTaxTableFile(program_ / kTaxTableFileName);
    WriteTaxTable(gensen, 1, FlatTable(5, 200701));
    WriteTaxTable(gensen, 2, FlatTable(10, 202401));
    WriteRatePeriods(company_ / kRatePeriodsFileName, DefaultRatePeriods());
    CompanySettings settings;
    SetShareRounding(settings, ShareRounding::kLegal);
    settings.Write(company_ / kCompanySettingsFileName);
  }

  testing::TempDir dir_;
  const std::filesystem::path program_ = dir_ / "program";
  const std::filesystem::path company_ = dir_ / "company";
};

TEST_F(LoadMonthRulesTest, ReadsEachRuleFromItsFolder) {
  ASSERT_TRUE(
      WriteIniString(program_ / kProgramSettingsFileName, kMainSection, kTaxRulesKey, "gensen"));
  const MonthRates rates = LoadMonthRules(program_, company_);
  EXPECT_EQ(rates.rate_periods, DefaultRatePeriods());
  EXPECT_EQ(rates.graded_table, (std::vector<GradedInsuranceLine>{{960000000, 5640000, 6580000},
                                                                  {1000000000, 5880000, 6865000}}));
  EXPECT_EQ(rates.withholding.tax_tables,
            (std::vector<TaxTableRecord>{FlatTable(5, 200701), FlatTable(10, 202401)}));
  EXPECT_EQ(rates.withholding.setting, TaxRulesSetting::kGensen);
  EXPECT_EQ(rates.share_rounding, ShareRounding::kLegal);
  EXPECT_EQ(LoadMonthRules(program_, company_, TaxRulesSetting::kAuto).withholding.setting,
            TaxRulesSetting::kAuto);

  // The version goes by the card's pay date: a card of 2010 keeps the older one, whenever it is
  // computed, and a card paid in 2024 takes the newer.
  CompanyRecord company;
  company.GinFuriHi = 25;
  company.CoGenHyou = kTaxMethodFormula;
  CardRecord card = testing::CardBuilder().PayClass(0).Build();
  card.Kyu[0] = 80000;
  ASSERT_TRUE(ComputeMonth(card, company, 2010, 5, rates).ok());
  EXPECT_EQ(card.GenG, 4000);
  ASSERT_TRUE(ComputeMonth(card, company, 2024, 5, rates).ok());
  EXPECT_EQ(card.GenG, 8000);
}

TEST_F(LoadMonthRulesTest, ACompanyOfAnOlderReleaseWithoutSettingsTruncatesTheShare) {
  std::filesystem::remove(company_ / kCompanySettingsFileName);
  EXPECT_EQ(LoadMonthRules(program_, company_).share_rounding, ShareRounding::kTruncate);
}

TEST_F(LoadMonthRulesTest, ReadsTheSocialInsuranceRulesAndTheCompanysSettings) {
  // Without the folder: no rules, and a company without settings is 協会けんぽ, 翌月徴収.
  MonthRates rates = LoadMonthRules(program_, company_);
  EXPECT_TRUE(rates.social_insurance.empty());
  EXPECT_EQ(rates.insurance, InsuranceSettings{});

  std::filesystem::create_directories(program_ / kSocialInsuranceFolderName);
  WriteFileBytes(program_ / kSocialInsuranceFolderName / "pension.txt",
                 "table pension\nlabel x\nknown_through 2027-03\nperiod 2026-04 18.3 0.23\n");
  CompanySettings settings = CompanySettings::Read(company_ / kCompanySettingsFileName);
  settings.Set(kPrefectureSetting, "27");
  settings.Set(kCollectionSetting, "same");
  settings.Write(company_ / kCompanySettingsFileName);
  rates = LoadMonthRules(program_, company_);
  ASSERT_EQ(rates.social_insurance.pension.size(), 1U);
  EXPECT_EQ(rates.social_insurance.pension[0].support, 230);
  EXPECT_EQ(rates.insurance.prefecture, 27);
  EXPECT_EQ(rates.insurance.collection, PremiumCollection::kSameMonth);

  // A rules file or a union period that cannot be understood stops the computation, naming it.
  settings.Set({kInsuranceSection, "UnionRates.2026-04"}, "9.5");
  settings.Write(company_ / kCompanySettingsFileName);
  try {
    LoadMonthRules(program_, company_);
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("UnionRates.2026-04"), std::string::npos)
        << error.what();
  }
  settings.Remove({kInsuranceSection, "UnionRates.2026-04"});
  settings.Write(company_ / kCompanySettingsFileName);
  WriteFileBytes(program_ / kSocialInsuranceFolderName / "pension.txt", "table pension\nrate 1\n");
  try {
    LoadMonthRules(program_, company_);
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("pension.txt"), std::string::npos) << error.what();
  }
}

TEST_F(LoadMonthRulesTest, MissingOrDamagedFilesAreFileErrors) {
  const std::filesystem::path removed[] = {program_ / kGradedInsuranceFileName,
                                           company_ / kRatePeriodsFileName};
  for (const std::filesystem::path& file : removed) {
    const std::string bytes = testing::ReadFileBytes(file);
    std::filesystem::remove(file);
    EXPECT_THROW(LoadMonthRules(program_, company_), FileError) << file;
    WriteFileBytes(file, bytes);
  }
  // A settings file that is there but cannot be read is damage too.
  std::filesystem::remove(company_ / kCompanySettingsFileName);
  std::filesystem::create_directory(company_ / kCompanySettingsFileName);
  EXPECT_THROW(LoadMonthRules(program_, company_), FileError);
}

}  // namespace
}  // namespace rokuvane
