/*
 * Checks how the sources for income tax withholding are gathered from a program directory: the
 * setting in the settings file, the tax tables and the folder of period files. Each test starts
 * from an empty temporary directory and adds just what it needs, so absent files are covered as
 * well as broken ones. Absent sources give defaults or empty lists, while a period file that
 * cannot be parsed raises a FileError.
 */
#include "payroll_files/withholding_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/file_error.h"
#include "store/profile.h"
#include "store/program_directory.h"
#include "store/settings.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

const std::filesystem::path kShippedPeriods =
    std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kWithholdingFolderName;

TEST(ReadWithholdingSourcesTest, TheSettingsFileChoosesUnlessForced) {
  testing::TempDir dir;
  const std::filesystem::path settings = dir / kProgramSettingsFileName;
  EXPECT_EQ(ReadWithholdingSources(dir.path()).setting, TaxRulesSetting::kAuto);  // no file
  ASSERT_TRUE(WriteIniString(settings, kMainSection, kTaxRulesKey, "gensen"));
  EXPECT_EQ(ReadWithholdingSources(dir.path()).setting, TaxRulesSetting::kGensen);
  // The argument wins over the file, which still says gensen here.
  EXPECT_EQ(ReadWithholdingSources(dir.path(), TaxRulesSetting::kAuto).setting,
            TaxRulesSetting::kAuto);
  // An unknown value falls back to kAuto, the same as having no settings file.
  ASSERT_TRUE(WriteIniString(settings, kMainSection, kTaxRulesKey, "other"));
  EXPECT_EQ(ReadWithholdingSources(dir.path()).setting, TaxRulesSetting::kAuto);
  EXPECT_TRUE(ReadWithholdingSources(dir.path()).tax_tables.empty());  // no gensen.dat
  EXPECT_TRUE(ReadWithholdingSources(dir.path()).periods.empty());     // no folder
}

TEST(ReadWithholdingSourcesTest, AMissingFolderIsNamedInTheWarning) {
  testing::TempDir dir;
  const WithholdingSources sources = ReadWithholdingSources(dir.path());
  const std::string folder = (dir / kWithholdingFolderName).string();
  // The path is filled in even though the folder does not exist, because the warning is built from
  // it.
  EXPECT_EQ(sources.periods_folder, dir / kWithholdingFolderName);
  EXPECT_EQ(WithholdingRulesWarning(sources, {2027, 1, 25}),
            "組み込みの源泉徴収税額表のフォルダーが見つからないか、読めません（" + folder +
                "）。gensen.dat の計算式で計算しました。");
}

TEST(ReadWithholdingSourcesTest, ReadsThePeriodFilesOfTheFolderAlone) {
  testing::TempDir dir;
  const std::filesystem::path folder = dir / kWithholdingFolderName;
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(kShippedPeriods / "2026.txt", folder / "2026.txt");
  testing::WriteFileBytes(folder / "notes.md", "not a period");
  const WithholdingSources sources = ReadWithholdingSources(dir.path());
  ASSERT_EQ(sources.periods.size(), 1U);
  // Year and month are packed as year * 100 + month, so January 2026 is 202601.
  EXPECT_EQ(sources.periods[0].from_year_month, 202601);
  EXPECT_EQ(ReadWithholdingPeriods(kShippedPeriods).size(), 6U);

  // Unlike notes.md, a .txt file counts as a period file, so bad content stops the whole read,
  // even beside a good 2026.txt.
  testing::WriteFileBytes(folder / "2041.txt", "label broken\n");
  try {
    ReadWithholdingSources(dir.path());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (folder / "2041.txt").string());
  }
}

}  // namespace
}  // namespace rokuvane
