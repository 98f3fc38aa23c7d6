/*
 * Checks the reading of yearly minimum wage files and the lookup of the wage in force for a
 * prefecture on a day. Text is first parsed one file at a time, where errors carry the file name
 * and usually the line; a folder is then read into one list, where errors become FileError. The
 * lookup runs over that combined list. The last tests apply the same parser and reader to the data
 * in the source tree, so a slip in those figures fails here too.
 */
#include "store/minimum_wage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

// Mixes what the format allows: whole-line and trailing comments, an empty line, spaces or tabs
// between fields, and both kinds of line end. The second wage starts on the known_through day
// itself, the latest start that is accepted.
constexpr char kFile[] =
    "# a comment\n"
    "label 令和7年度\n"
    "known_through 2026-03-31\n"
    "\n"
    "wage 東京都 1226 2025-10-03   # trailing comment\r\n"
    "wage 秋田県\t1031\t2026-03-31\n";

TEST(ParseMinimumWageTest, ReadsLabelKnownThroughAndWages) {
  const MinimumWageFile file = ParseMinimumWage(kFile, "2025.txt");
  EXPECT_EQ(file.label, "令和7年度");
  EXPECT_EQ(file.known_through, (CalendarDate{2026, 3, 31}));
  ASSERT_EQ(file.wages.size(), 2U);
  // The file's label is copied into each wage, so a wage found later can still tell which year it
  // belongs to.
  EXPECT_EQ(file.wages[0], (MinimumWage{"東京都", 1226, {2025, 10, 3}, "令和7年度"}));
  EXPECT_EQ(file.wages[1], (MinimumWage{"秋田県", 1031, {2026, 3, 31}, "令和7年度"}));
}

TEST(ParseMinimumWageTest, RefusesWhatItDoesNotUnderstand) {
  const std::string head = "label L\nknown_through 2027-03-31\n";
  struct Case {
    std::string text;
    std::string said;
  };
  // Days must be real and have two digits, amounts whole numbers from 1 to 100000 without sign or
  // comma, and a prefecture may appear once per file. The later cases leave out one required part
  // at a time, then start a wage after known_through.
  const Case cases[] = {
      {head + "wage 東京都 1280 2026-10-01\nrate 5\n", "line 4: unknown entry \"rate\""},
      {head + "wage 東京都 1280\n", "line 3:"},
      {head + "wage 東京都 1280 2026-10-01 x\n", "line 3:"},
      {head + "wage 東京都 1280 2026-10-1\n", "is not a date"},
      {head + "wage 東京都 1280 2026-02-30\n", "is not a date"},
      {head + "wage 東京都 0 2026-10-01\n", "\"0\" is not an hourly minimum"},
      {head + "wage 東京都 100001 2026-10-01\n", "\"100001\" is not an hourly minimum"},
      {head + "wage 東京都 -1280 2026-10-01\n", "line 3:"},
      {head + "wage 東京都 1280.5 2026-10-01\n", "line 3:"},
      {head + "wage 東京都 1,280 2026-10-01\n", "line 3:"},
      {head + "wage 東京 1280 2026-10-01\n", "line 3: \"東京\" is not a prefecture"},
      {head + "wage 東京都 1280 2026-10-01\nwage 東京都 1281 2026-11-01\n",
       "line 4: 東京都 is named twice"},
      {"known_through 2027-03-31\nwage 東京都 1280 2026-10-01\n", "no label"},
      {"label L\nwage 東京都 1280 2026-10-01\n", "no known_through"},
      {head, "no wage"},
      {"label L\nknown_through 2026-09-30\nwage 東京都 1280 2026-10-01\n",
       "known_through before the day of 東京都"},
      {"label L extra\n", "line 1:"},
  };
  for (const Case& c : cases) {
    try {
      ParseMinimumWage(c.text, "f.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.said), std::string::npos)
          << refused.what() << " for " << c.text;
      // With position 0, rfind can match only at the start, so the message must begin with the
      // file name.
      EXPECT_EQ(std::string(refused.what()).rfind("f.txt", 0), 0U) << refused.what();
    }
  }
}

TEST(ReadMinimumWagesTest, TheMinimumInForceIsThePrefecturesNewestFromItsDay) {
  TempDir dir;
  WriteFileBytes(dir / "2026.txt",
                 "label 令和8年度\nknown_through 2027-03-31\nwage 東京都 1280 2026-10-01\n"
                 "wage 秋田県 1090 2026-10-14\n");
  // Written after the newer file, and its wages overlap with those of 2026, so the result must
  // depend on the dates in the files.
  WriteFileBytes(dir / "2025.txt", kFile);
  // Were this file parsed, its text would throw; the read succeeds only because it is passed over.
  WriteFileBytes(dir / "notes.md", "not a wage file");
  const MinimumWages wages = ReadMinimumWages(dir.path());
  ASSERT_EQ(wages.wages.size(), 4U);
  // The later of the two files' days counts for the whole folder.
  EXPECT_EQ(wages.known_through, (CalendarDate{2027, 3, 31}));
  struct Case {
    const char* prefecture;
    CalendarDate date;
    std::int64_t hourly;  // 0: none
  };
  // Each change is tried on the day before and on the day itself: Tokyo goes from 1226 to 1280 on
  // 2026-10-01. The newest wage stays in force past known_through, as in 2030, and a prefecture
  // with no wage yet gives null.
  const Case cases[] = {
      {"東京都", {2025, 10, 2}, 0},     {"東京都", {2025, 10, 3}, 1226},
      {"東京都", {2026, 9, 30}, 1226},  {"東京都", {2026, 10, 1}, 1280},
      {"東京都", {2030, 1, 1}, 1280},   {"秋田県", {2026, 3, 30}, 0},
      {"秋田県", {2026, 3, 31}, 1031},  {"秋田県", {2026, 10, 13}, 1031},
      {"秋田県", {2026, 10, 14}, 1090}, {"大阪府", {2026, 10, 14}, 0},
  };
  for (const Case& c : cases) {
    const MinimumWage* found = wages.InForce(c.prefecture, c.date);
    // Zero can stand for null here because the parser refuses a wage of 0.
    EXPECT_EQ(found == nullptr ? 0 : found->hourly, c.hourly)
        << c.prefecture << " " << IsoDateText(c.date);
  }
  EXPECT_EQ(wages.InForce("東京都", {2026, 10, 1})->label, "令和8年度");
}

TEST(ReadMinimumWagesTest, MissingFolderHasNoWages) {
  TempDir dir;
  // A folder that does not exist is an empty result, not an error, so callers must be ready for a
  // missing known_through and a null lookup.
  const MinimumWages wages = ReadMinimumWages(dir / "none");
  EXPECT_TRUE(wages.wages.empty());
  EXPECT_FALSE(wages.known_through.has_value());
  EXPECT_EQ(wages.InForce("東京都", {2026, 10, 1}), nullptr);
}

TEST(ReadMinimumWagesTest, DamagedFileAndTwoMinimumsOfOneDayAreFileErrors) {
  TempDir dir;
  WriteFileBytes(dir / "2026.txt", "label B\nknown_through 2027-03-31\nwage 東京都 1280\n");
  try {
    ReadMinimumWages(dir.path());
    ADD_FAILURE() << "a damaged file was read";
  } catch (const FileError& error) {
    // The parser's error comes out as a FileError that names the damaged file and keeps the line
    // number in its description.
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
    EXPECT_NE(error.description().find("line 3"), std::string::npos) << error.description();
  }

  WriteFileBytes(dir / "2026.txt",
                 "label B\nknown_through 2027-03-31\nwage 東京都 1280 2026-10-01\n");
  // Each file is valid alone; the clash shows only once both are read, since 1280 and 1279 would
  // both start on the same day. The first file has been replaced by then, so the earlier damage
  // plays no part.
  WriteFileBytes(dir / "2026b.txt",
                 "label C\nknown_through 2027-03-31\nwage 東京都 1279 2026-10-01\n");
  try {
    ReadMinimumWages(dir.path());
    ADD_FAILURE() << "two minimums of one day were read";
  } catch (const FileError& error) {
    // The fault lies between two files, so the folder is named as the source, and the description
    // gives the prefecture and day.
    EXPECT_EQ(error.source(), dir.path().string());
    EXPECT_NE(error.description().find("東京都"), std::string::npos) << error.description();
    EXPECT_NE(error.description().find("2026-10-01"), std::string::npos) << error.description();
  }
}

// ---- The shipped data ----

std::filesystem::path ShippedFolder() {
  return std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kMinimumWageFolderName;
}

std::string ShippedText(const std::string& name) {
  std::ifstream in(ShippedFolder() / name, std::ios::binary);
  // A function returning a value cannot use ASSERT_TRUE, so a file that does not open is reported
  // here and the caller goes on with empty text, which the parser refuses.
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedMinimumWageTest, The2026FileHoldsTheReferenceTableRowForRow) {
  std::ifstream in(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" /
                   "最低賃金-令和8年度.tsv");
  ASSERT_TRUE(in.good());
  const MinimumWageFile file = ParseMinimumWage(ShippedText("2026.txt"), "2026.txt");
  EXPECT_EQ(file.label, "令和8年度");
  std::string line;
  std::getline(in, line);  // the heading
  std::size_t i = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream cells(line);
    std::string prefecture, hourly, from;
    std::getline(cells, prefecture, '\t');
    std::getline(cells, hourly, '\t');
    std::getline(cells, from, '\t');
    // Stops before indexing past the end if the table has more rows than the file.
    ASSERT_LT(i, file.wages.size());
    EXPECT_EQ(file.wages[i].prefecture, prefecture);
    EXPECT_EQ(file.wages[i].hourly, std::stoll(hourly)) << prefecture;
    EXPECT_EQ(IsoDateText(file.wages[i].from), from) << prefecture;
    ++i;
  }
  // The loop only walks the table, so this catches wages the file has beyond it.
  EXPECT_EQ(i, file.wages.size());
  EXPECT_EQ(i, 47U);
}

// Every year names the same 47 prefectures, each minimum above the year before's and in force
// from within its fiscal year, and each file says where its figures come from.
TEST(ShippedMinimumWageTest, EachYearRaisesEveryPrefecture) {
  // Oldest first: each year is compared with the one read just before it.
  const char* names[] = {"2024.txt", "2025.txt", "2026.txt"};
  std::map<std::string, MinimumWage> before;
  for (const char* name : names) {
    const std::string text = ShippedText(name);
    EXPECT_NE(text.find("Source:"), std::string::npos) << name;
    const MinimumWageFile file = ParseMinimumWage(text, name);
    EXPECT_EQ(file.wages.size(), 47U) << name;
    // stoi stops at the first character that is not a digit, so 2024.txt gives 2024.
    const int fiscal_year = std::stoi(name);
    EXPECT_EQ(file.known_through, (CalendarDate{fiscal_year + 1, 3, 31})) << name;
    for (const MinimumWage& wage : file.wages) {
      EXPECT_LE((CalendarDate{fiscal_year, 4, 1}), wage.from) << name << " " << wage.prefecture;
      if (!before.empty()) {
        // Must stop here when the prefecture is missing: operator[] below would insert an empty
        // wage, and the comparison would then mean nothing.
        ASSERT_EQ(before.count(wage.prefecture), 1U) << name << " " << wage.prefecture;
        EXPECT_GT(wage.hourly, before[wage.prefecture].hourly) << name << " " << wage.prefecture;
        EXPECT_LT(before[wage.prefecture].from, wage.from) << name << " " << wage.prefecture;
      }
    }
    // Cleared so that only the year just read is left for the next comparison.
    before.clear();
    for (const MinimumWage& wage : file.wages) before[wage.prefecture] = wage;
  }
  const MinimumWages shipped = ReadMinimumWages(ShippedFolder());
  // Three years of 47 prefectures make 141, so a further year added to the folder needs this count
  // and the list of names changed.
  EXPECT_EQ(shipped.wages.size(), 3U * 47U);
  // Figures checked against a second source, as the files say.
  EXPECT_EQ(shipped.InForce("長野県", {2025, 10, 3})->hourly, 1061);
  // One day earlier the previous wage, 998, still holds, which pins the start to 2025-10-03.
  EXPECT_EQ(shipped.InForce("長野県", {2025, 10, 2})->hourly, 998);
  EXPECT_EQ(shipped.InForce("東京都", {2026, 9, 30})->hourly, 1226);
  EXPECT_EQ(shipped.InForce("群馬県", {2026, 3, 1})->hourly, 1063);
  // Here the raise comes only on 2026-03-01, so the older wage holds for most of the fiscal year.
  EXPECT_EQ(shipped.InForce("群馬県", {2026, 2, 28})->hourly, 985);
}

}  // namespace
}  // namespace rokuvane
