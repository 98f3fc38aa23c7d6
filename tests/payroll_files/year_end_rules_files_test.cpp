/*
 * Checks how a folder of year-end rule files is loaded: which files are picked up, how the result
 * is ordered and how failures are reported. The inputs are the shipped rules text, altered or
 * extended in a temporary folder, so each failure comes from one known change. A missing folder is
 * an empty result, whereas an unreadable or unparsable file, or two files for one year, raises a
 * FileError.
 */
#include "payroll_files/year_end_rules_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/year_end_rules_text.h"

namespace rokuvane {
namespace {

using testing::AddedLineNumber;
using testing::Changed;
using testing::kShippedYearEndFolder;
using testing::ShippedText;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(YearEndRulesFilesTest, ReadsEveryFileOfTheFolderOldestYearFirst) {
  TempDir dir;
  EXPECT_TRUE(ReadYearEndRules(dir / "missing").empty());
  // The file names run against the years: a.txt holds 2028 and b.txt 2026. Finding 2026 first
  // shows that the order comes from the year inside the file, not from its name.
  WriteFileBytes(dir / "b.txt", ShippedText());
  WriteFileBytes(dir / "a.txt", Changed("label 令和8年分\nyear 2026\nknown_through 2026-12-31",
                                        "label 令和10年分\nyear 2028\nknown_through 2028-12-31"));
  WriteFileBytes(dir / "notes.md", "not rules");
  const std::vector<YearEndRules> all = ReadYearEndRules(dir.path());
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[0].label, "令和8年分");
  EXPECT_EQ(all[1].label, "令和10年分");
  EXPECT_EQ(ReadYearEndRules(kShippedYearEndFolder).size(), 1U);
}

TEST(YearEndRulesFilesTest, AFileThatCannotBeUnderstoodIsAFileErrorNamingIt) {
  TempDir dir;
  // The unknown entry is appended to otherwise valid text, so the error must point at the line
  // that was added.
  WriteFileBytes(dir / "2026.txt", ShippedText() + "bonus 1\n");
  try {
    ReadYearEndRules(dir.path());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
    const std::string expected =
        "2026.txt line " + std::to_string(AddedLineNumber()) + ": unknown entry \"bonus\"";
    EXPECT_NE(error.description().find(expected), std::string::npos) << error.description();
  }
}

TEST(YearEndRulesFilesTest, AnEntryThatCannotBeReadIsAFileErrorNamingIt) {
  TempDir dir;
  // A directory named like a rules file can be listed but not read as one, which provokes the read
  // error without changing permissions.
  std::filesystem::create_directory(dir / "2026.txt");
  try {
    ReadYearEndRules(dir.path());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
    EXPECT_EQ(error.description(), "cannot read " + (dir / "2026.txt").string());
  }
}

TEST(YearEndRulesFilesTest, TwoFilesOfOneYearAreRefused) {
  TempDir dir;
  WriteFileBytes(dir / "2026.txt", ShippedText());
  // File name and label differ here but the year is still 2026, and the year alone decides that
  // the two clash.
  WriteFileBytes(dir / "2026-copy.txt", Changed("label 令和8年分", "label 令和8年分の写し"));
  try {
    ReadYearEndRules(dir.path());
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(error.description().find("two year-end rule files adjust 2026"), std::string::npos)
        << error.description();
  }
}

}  // namespace
}  // namespace rokuvane
