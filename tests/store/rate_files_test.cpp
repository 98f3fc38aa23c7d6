#include "store/rate_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/table_2007.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

const char kDefaultKoyo[] = "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"\",6\r\n";

TaxTableRecord VersionFrom(std::int32_t year_month, std::int32_t marker) {
  TaxTableRecord record;
  record.NenTuki = year_month;
  record.Text4[2] = marker;
  return record;
}

// ---- Tax table ----

TEST(TaxTableFileTest, WritesReadsAndCountsRecords) {
  TempDir dir;
  RecordFile file = OpenTaxTableFile(dir / "gensen.dat");
  EXPECT_EQ(TaxTableCount(file), 0);
  WriteTaxTable(file, 1, VersionFrom(199901, 1));
  WriteTaxTable(file, 2, VersionFrom(200104, 2));
  EXPECT_EQ(TaxTableCount(file), 2);
  EXPECT_EQ(ReadTaxTable(file, 2), VersionFrom(200104, 2));
  // Overwriting keeps the count.
  WriteTaxTable(file, 1, VersionFrom(199904, 3));
  EXPECT_EQ(TaxTableCount(file), 2);
  EXPECT_EQ(ReadTaxTable(file, 1), VersionFrom(199904, 3));
  EXPECT_EQ(std::filesystem::file_size(dir / "gensen.dat"), 2 * kTaxTableRecordSize);
}

TEST(TaxTableFileTest, ARecordPastTheEndReadsAsZeros) {
  TempDir dir;
  RecordFile file = OpenTaxTableFile(dir / "gensen.dat");
  WriteTaxTable(file, 1, VersionFrom(199901, 1));
  EXPECT_EQ(ReadTaxTable(file, 5), TaxTableRecord{});
}

TEST(TaxTableFileTest, FindsTheVersionValidInAMonth) {
  TempDir dir;
  const auto path = dir / "gensen.dat";
  {
    RecordFile file = OpenTaxTableFile(path);
    WriteTaxTable(file, 1, VersionFrom(199901, 1));
    WriteTaxTable(file, 2, VersionFrom(200104, 2));
  }
  struct Case {
    std::int32_t year_month;
    std::int32_t marker;
  };
  const Case cases[] = {
      {200204, 2},               // after the newest version
      {200104, 2},               // its first month
      {200103, 1},               // the month before it
      {199901, 1}, {199812, 1},  // before every version: the first one
      {0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTaxTable(path, c.year_month).Text4[2], c.marker) << c.year_month;
  }
}

TEST(TaxTableFileTest, AProtectedTableIsStillLookedUp) {
  TempDir dir;
  const auto path = dir / "gensen.dat";
  {
    RecordFile file = OpenTaxTableFile(path);
    WriteTaxTable(file, 1, VersionFrom(200001, 7));
  }
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(
      testing::AsUnprivilegedUser([&] { return FindTaxTable(path, 200204).Text4[2] == 7; }));
}

TEST(TaxTableFileTest, AMissingTableIsNotCreatedByALookUp) {
  TempDir dir;
  EXPECT_EQ(FindTaxTable(dir / "gensen.dat", 200204), TaxTableRecord{});
  EXPECT_FALSE(std::filesystem::exists(dir / "gensen.dat"));
}

TEST(TaxTableFileTest, EveryVersionReadsInFileOrderAndAMissingTableIsNone) {
  TempDir dir;
  const auto path = dir / "gensen.dat";
  EXPECT_TRUE(ReadTaxTables(path).empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    RecordFile file = OpenTaxTableFile(path);
    WriteTaxTable(file, 1, VersionFrom(200104, 2));
    WriteTaxTable(file, 2, VersionFrom(199901, 1));
  }
  EXPECT_EQ(ReadTaxTables(path),
            (std::vector<TaxTableRecord>{VersionFrom(200104, 2), VersionFrom(199901, 1)}));
}

TEST(TaxTableFileTest, FindInAnEmptyFileGivesAZeroRecord) {
  TempDir dir;
  WriteFileBytes(dir / "gensen.dat", "");
  EXPECT_EQ(FindTaxTable(dir / "gensen.dat", 200204), TaxTableRecord{});
}

TEST(TaxTableFileTest, APartialTailIsNotAVersion) {
  TempDir dir;
  const auto path = dir / "gensen.dat";
  {
    RecordFile file = OpenTaxTableFile(path);
    WriteTaxTable(file, 1, VersionFrom(199901, 1));
  }
  // 50 bytes of a second record that would be valid from 000000 if it were read.
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << std::string(50, '\0');
  }
  RecordFile file = OpenTaxTableFile(path);
  EXPECT_EQ(TaxTableCount(file), 1);
  EXPECT_EQ(FindTaxTable(path, 200204).Text4[2], 1);
}

TEST(TaxTableFileTest, ANewVersionCopiesTheShownOneFromTheCurrentMonth) {
  const TaxTableRecord shown = VersionFrom(200701, 31667);
  const TaxTableRecord fresh = NewTaxTableVersion(shown, CalendarDate{2013, 4, 15});
  EXPECT_EQ(fresh.NenTuki, 201304);
  TaxTableRecord expected = shown;
  expected.NenTuki = 201304;
  EXPECT_EQ(fresh, expected);
  EXPECT_EQ(YearMonthOf(CalendarDate{2002, 12, 31}), 200212);
}

// ---- Reading and writing Koyo.dat ----

TEST(RatePeriodsFileTest, ReadsTheDefaultFile) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", kDefaultKoyo);
  EXPECT_EQ(ReadRatePeriods(dir / "Koyo.dat"), DefaultRatePeriods());
  const std::vector<RatePeriod> expected = {{"", "2001/03/31", 4}, {"2001/04/01", "", 6}};
  EXPECT_EQ(DefaultRatePeriods(), expected);
}

TEST(RatePeriodsFileTest, WritesTheDefaultFileExactly) {
  TempDir dir;
  WriteRatePeriods(dir / "Koyo.dat", DefaultRatePeriods());
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), kDefaultKoyo);
}

TEST(RatePeriodsFileTest, ElevenLinesAreReadAsTheFirstTen) {
  TempDir dir;
  std::string content = "\"\",\"1990/12/31\",1\r\n";
  for (int i = 2; i <= 11; ++i) {
    content += "\"" + std::to_string(1989 + i) + "/01/01\",\"\"," + std::to_string(i) + "\r\n";
  }
  WriteFileBytes(dir / "Koyo.dat", content);
  const std::vector<RatePeriod> periods = ReadRatePeriods(dir / "Koyo.dat");
  ASSERT_EQ(periods.size(), 10u);
  EXPECT_EQ(periods.front().rate, 1);
  EXPECT_EQ(periods.back().rate, 10);
  EXPECT_EQ(periods.back().start, "1999/01/01");
}

TEST(RatePeriodsFileTest, ReadsDamagedLinesLeniently) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat",
                 "\n"                                         // empty lines are skipped
                 "\"\",\"2001/03/31\",4\n"                    // LF only
                 "  \"2001/04/01\" , \"          \", 6 \r\n"  // blanks around fields, a blank end
                 "\"2002/04/01\"junk,\"\",abc\r\n"  // text after a quote; a rate without digits
                 "\"2003/04/01\"\r\n"               // missing fields
                 "\"2004/04/01\",\"\",99999\r\n"    // a rate beyond int16
                 "\"2005/04/01\",\"\",7.5\r\n"      // one decimal
                 "\"2006/04/01\",\"\",5.55\r\n"     // a second decimal is dropped
                 "\"2007/04/01");                   // no closing quote, no line end
  const std::vector<RatePeriod> expected = {
      {"", "2001/03/31", 4},
      {"2001/04/01", "          ", 6},
      {"2002/04/01", "", 0},
      {"2003/04/01", "", 0},
      {"2004/04/01", "", 0},
      {"2005/04/01", "", RatePerMille::FromTenths(75)},
      {"2006/04/01", "", RatePerMille::FromTenths(55)},
      {"2007/04/01", "", 0},
  };
  EXPECT_EQ(ReadRatePeriods(dir / "Koyo.dat"), expected);
}

TEST(RatePeriodsFileTest, ARateWithADecimalIsWrittenAndRead) {
  TempDir dir;
  const std::vector<RatePeriod> periods = {{"", "2025/03/31", 6},
                                           {"2025/04/01", "", RatePerMille::FromTenths(55)}};
  WriteRatePeriods(dir / "Koyo.dat", periods);
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"),
            "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"\",5.5\r\n");
  EXPECT_EQ(ReadRatePeriods(dir / "Koyo.dat"), periods);
  EXPECT_EQ(FindRateForDate(ReadRatePeriods(dir / "Koyo.dat"), CalendarDate{2025, 4, 1}),
            RatePerMille::FromTenths(55));
}

TEST(RatePeriodsFileTest, ARoundTripKeepsTheFileByteForByte) {
  const char* const files[] = {
      kDefaultKoyo,
      "\"\",\"2001/03/31\",5\r\n\"2001/04/01\",\"2024/03/31\",7\r\n\"2024/04/01\",\"\",32767\r\n",
      "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"\",5.5\r\n",
      "\"\",\"\",0.5\r\n",
      "\"\",\"\",-0.5\r\n",
  };
  for (const char* file : files) {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", file);
    WriteRatePeriods(dir / "Koyo.dat", ReadRatePeriods(dir / "Koyo.dat"));
    EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), file);
  }
}

TEST(RateTextTest, WholeRatesWithoutADecimal) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {60, "6"},    {55, "5.5"},   {5, "0.5"},        {0, "0"},
      {-5, "-0.5"}, {-55, "-5.5"}, {327670, "32767"}, {-327680, "-32768"},
  };
  for (const auto& [tenths, text] : cases) {
    EXPECT_EQ(RateText(RatePerMille::FromTenths(tenths)), text) << tenths;
  }
  EXPECT_EQ(RatePerMille(6), RatePerMille::FromTenths(60));
}

TEST(RatePeriodsFileTest, AnEmptyFileHasNoPeriods) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", "");
  EXPECT_TRUE(ReadRatePeriods(dir / "Koyo.dat").empty());
}

TEST(RatePeriodsFileTest, AMissingFileIsAnError) {
  TempDir dir;
  try {
    ReadRatePeriods(dir / "Koyo.dat");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
}

TEST(RatePeriodsFileTest, ADateTheFileCouldNotCarryBackIsReportedOnReading) {
  TempDir dir;
  const auto path = dir / "Koyo.dat";
  struct Case {
    const char* content;
    const char* message;
  };
  const Case cases[] = {
      {"\"\",2001/03\"31,4\r\n\"2001/04/01\",\"\",6\r\n", "1行目の形式が正しくありません。"},
      {"\"\",\"2001/03/31\",4\r\n\r\n2001\"/04/01,\"\",6\r\n", "3行目の形式が正しくありません。"},
      {"\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"20\r02\",6\r\n",
       "2行目の形式が正しくありません。"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, c.content);
    try {
      ReadRatePeriods(path);
      ADD_FAILURE() << c.content;
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPathFileAccess);
      EXPECT_EQ(e.source(), path.string());
      EXPECT_EQ(e.description(), c.message);
    }
    // Reading writes nothing back.
    EXPECT_EQ(ReadFileBytes(path), c.content);
  }
}

TEST(RatePeriodsFileTest, RandomBytesNeverBreakTheReader) {
  TempDir dir;
  for (unsigned seed : {3u, 11u, 97u, 1234u}) {
    std::mt19937 random(seed);
    std::string content(4096, '\0');
    for (char& c : content) {
      // Plenty of separators, quotes and line ends among the noise; without quotes and carriage
      // returns for half the seeds, so that the dates can be read.
      const unsigned r = random() % 16;
      c = r == 0 ? ',' : r == 1 ? '"' : r == 2 ? '\n' : static_cast<char>(random());
      if (seed % 2 == 1 && (c == '"' || c == '\r')) c = ',';
    }
    WriteFileBytes(dir / "Koyo.dat", content);
    std::vector<RatePeriod> periods;
    try {
      periods = ReadRatePeriods(dir / "Koyo.dat");
    } catch (const FileError& e) {
      EXPECT_EQ(seed % 2, 0u) << e.description();
      EXPECT_FALSE(e.description().empty());
      continue;
    }
    EXPECT_LE(periods.size(), 10u);
    const RatePerMille rate = RateForDate(periods, CalendarDate{2001, 4, 1});
    bool known = rate == 0;
    for (const RatePeriod& period : periods) known = known || period.rate == rate;
    EXPECT_TRUE(known) << rate;
    // What was read can be written back.
    EXPECT_NO_THROW(WriteRatePeriods(dir / "Koyo.dat", periods));
  }
}

TEST(RatePeriodsFileTest, WritingStopsAtTheFirstPeriodWithoutARate) {
  TempDir dir;
  const std::vector<RatePeriod> periods = {
      {"", "2001/03/31", 4}, {"2001/04/01", "", 6}, {"", "", 0}, {"2003/04/01", "", 8}};
  WriteRatePeriods(dir / "Koyo.dat", periods);
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), kDefaultKoyo);
}

TEST(RatePeriodsFileTest, WritingKeepsAtMostTenPeriods) {
  TempDir dir;
  std::vector<RatePeriod> periods;
  for (int i = 1; i <= 12; ++i) periods.push_back({"", "", static_cast<std::int16_t>(i)});
  WriteRatePeriods(dir / "Koyo.dat", periods);
  const std::vector<RatePeriod> read = ReadRatePeriods(dir / "Koyo.dat");
  ASSERT_EQ(read.size(), 10u);
  EXPECT_EQ(read.back().rate, 10);
  std::string expected;
  for (int i = 1; i <= 10; ++i) expected += "\"\",\"\"," + std::to_string(i) + "\r\n";
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), expected);
}

TEST(RatePeriodsFileTest, ABlankEndIsWrittenAsItIsHeld) {
  TempDir dir;
  WriteRatePeriods(dir / "Koyo.dat", {{"2001/04/01", "          ", 6}});
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), "\"2001/04/01\",\"          \",6\r\n");
}

TEST(RatePeriodsFileTest, AnEmptyListGivesAnEmptyFile) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", kDefaultKoyo);
  WriteRatePeriods(dir / "Koyo.dat", {});
  EXPECT_TRUE(std::filesystem::exists(dir / "Koyo.dat"));
  EXPECT_EQ(std::filesystem::file_size(dir / "Koyo.dat"), 0u);
}

TEST(RatePeriodsFileTest, TextsTheFileCannotCarryAreRefusedAndNothingIsWritten) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", kDefaultKoyo);
  for (const char* bad : {"2001\"04", "2001\r\n04"}) {
    EXPECT_THROW(WriteRatePeriods(dir / "Koyo.dat", {{bad, "", 6}}), std::invalid_argument);
    EXPECT_THROW(WriteRatePeriods(dir / "Koyo.dat", {{"", bad, 6}}), std::invalid_argument);
  }
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), kDefaultKoyo);
}

// ---- The rate of a date ----

TEST(FindRateForDateTest, PicksTheFirstPeriodNotEndedBeforeTheDate) {
  const std::vector<RatePeriod> defaults = DefaultRatePeriods();
  const std::vector<RatePeriod> ended = {{"", "2001/03/31", 4}};
  const std::vector<RatePeriod> spaces = {{"", "2001/03/31", 4}, {"2001/04/01", "          ", 6}};
  const std::vector<RatePeriod> damaged = {{"", "31.03.xx", 4}, {"2001/04/01", "", 6}};
  const std::vector<RatePeriod> none;
  struct Case {
    const std::vector<RatePeriod>* periods;
    CalendarDate date;
    std::optional<RatePerMille> rate;
  };
  const Case cases[] = {
      {&defaults, {2001, 3, 31}, 4},       {&defaults, {2001, 4, 1}, 6},
      {&defaults, {1980, 1, 1}, 4},        {&defaults, {2030, 12, 31}, 6},
      {&ended, {2001, 3, 31}, 4},          {&ended, {2001, 4, 1}, std::nullopt},
      {&spaces, {2005, 6, 25}, 6},         {&damaged, {1990, 1, 1}, 6},
      {&none, {2001, 4, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindRateForDate(*c.periods, c.date), c.rate)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
    // The rate of a date no period covers is 0.
    EXPECT_EQ(RateForDate(*c.periods, c.date), c.rate.value_or(0))
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(FindRateForDateTest, OnlyTheFirstTenPeriodsCount) {
  std::vector<RatePeriod> periods;
  for (int i = 0; i < 10; ++i) {
    periods.push_back(RatePeriod{"", "2000/01/" + std::to_string(10 + i), 4});
  }
  periods.push_back(RatePeriod{"2000/01/20", "", 9});
  EXPECT_EQ(FindRateForDate(periods, {2024, 1, 1}), std::nullopt);
  periods.erase(periods.begin());
  EXPECT_EQ(FindRateForDate(periods, {2024, 1, 1}), 9);
}

TEST(FindRateForDateTest, ReadsThePeriodsOfTheFile) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", kDefaultKoyo);
  const std::vector<RatePeriod> periods = ReadRatePeriods(dir / "Koyo.dat");
  EXPECT_EQ(FindRateForDate(periods, CalendarDate{2001, 3, 31}), 4);
  EXPECT_EQ(FindRateForDate(periods, CalendarDate{2001, 4, 1}), 6);
}

// ---- The file of a company ----

TEST(PrepareRatePeriodsFileTest, WritesDefaultsChosenByTheLegacyRate) {
  struct Case {
    float legacy_rate;
    RatePeriodsSetup setup;
    const char* content;
  };
  const char kFiveSeven[] = "\"\",\"2001/03/31\",5\r\n\"2001/04/01\",\"\",7\r\n";
  const Case cases[] = {
      {4, RatePeriodsSetup::kWroteDefaults, kDefaultKoyo},
      {6, RatePeriodsSetup::kWroteDefaults, kDefaultKoyo},
      {5, RatePeriodsSetup::kWroteDefaults, kFiveSeven},
      {7, RatePeriodsSetup::kWroteDefaults, kFiveSeven},
      {0, RatePeriodsSetup::kWroteDefaultsCheck, kDefaultKoyo},
      {3, RatePeriodsSetup::kWroteDefaultsCheck, kDefaultKoyo},
      {4.5f, RatePeriodsSetup::kWroteDefaultsCheck, kDefaultKoyo},
      {8, RatePeriodsSetup::kWroteDefaultsCheck, kDefaultKoyo},
  };
  for (const Case& c : cases) {
    for (bool exists : {false, true}) {
      TempDir dir;
      if (exists) WriteFileBytes(dir / "Koyo.dat", "");
      EXPECT_EQ(PrepareRatePeriodsFile(dir / "Koyo.dat", c.legacy_rate), c.setup) << c.legacy_rate;
      EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), c.content) << c.legacy_rate;
    }
  }
}

TEST(PrepareRatePeriodsFileTest, KeepsAFileThatHoldsSomething) {
  TempDir dir;
  const std::string content = "\"\",\"\",9\r\n";
  WriteFileBytes(dir / "Koyo.dat", content);
  EXPECT_EQ(PrepareRatePeriodsFile(dir / "Koyo.dat", 4), RatePeriodsSetup::kKept);
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), content);
}

TEST(PrepareRatePeriodsFileTest, AProtectedFileWithPeriodsIsOnlyLookedAt) {
  TempDir dir;
  const auto path = dir / "Koyo.dat";
  WriteFileBytes(path, kDefaultKoyo);
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(testing::AsUnprivilegedUser(
      [&] { return PrepareRatePeriodsFile(path, 4) == RatePeriodsSetup::kKept; }));
}

TEST(PrepareRatePeriodsFileTest, ALinkInPlaceOfTheFileIsAnError) {
  TempDir dir;
  std::filesystem::create_symlink(dir / "elsewhere.dat", dir / "Koyo.dat");
  EXPECT_THROW(PrepareRatePeriodsFile(dir / "Koyo.dat", 4), FileError);
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.dat"));
}

TEST(PrepareRatePeriodsFileTest, AFolderWhereTheFileShouldBeIsAnError) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Koyo.dat");
  EXPECT_THROW(PrepareRatePeriodsFile(dir / "Koyo.dat", 4), FileError);
}

// ---- Typed dates ----

TEST(ParseDateTextTest, AcceptsTheUsualForms) {
  const CalendarDate today{2024, 7, 15};
  struct Case {
    const char* text;
    CalendarDate date;
  };
  const Case cases[] = {
      {"2002/04/01", {2002, 4, 1}},
      {"2002/4/1", {2002, 4, 1}},
      {"2002-4-1", {2002, 4, 1}},
      {"2002.04.01", {2002, 4, 1}},
      {"  2002/4/1 ", {2002, 4, 1}},
      {"2002年4月1日", {2002, 4, 1}},
      {"2002年4月1", {2002, 4, 1}},
      {"２００２／４／１", {2002, 4, 1}},
      {"２００２年４月１日", {2002, 4, 1}},
      {"\u30002002/4/1\u3000", {2002, 4, 1}},
      {"02/4/1", {2002, 4, 1}},
      {"29/12/31", {2029, 12, 31}},
      {"30/1/1", {1930, 1, 1}},
      {"99/4/1", {1999, 4, 1}},
      {"H14/4/1", {2002, 4, 1}},
      {"h14.4.1", {2002, 4, 1}},
      {"平成14年4月1日", {2002, 4, 1}},
      {"平成元年1月8日", {1989, 1, 8}},
      {"S64/1/7", {1989, 1, 7}},
      {"令和2年4月1日", {2020, 4, 1}},
      {"R1/5/1", {2019, 5, 1}},
      {"4/1", {2024, 4, 1}},
      {"4月1日", {2024, 4, 1}},
      {"2000/2/29", {2000, 2, 29}},
  };
  for (const Case& c : cases) {
    const std::optional<CalendarDate> date = ParseDateText(c.text, today);
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(*date, c.date) << c.text;
  }
}

TEST(ParseDateTextTest, RefusesWhatIsNotADate) {
  const CalendarDate today{2024, 7, 15};
  for (const char* text :
       {"",          "   ",          "8888/88/88", "2001/02/29",     "2002/4/31",
        "2002/13/1", "2002/0/1",     "2002/4/0",   "2002/4",         "2002年4月",
        "2002//4/1", "2002/4/1/",    "/4/1",       "20020401",       "abc",
        "2002/4/1x", "2002/4/1日日", "H0/4/1",     "H14/4",          "元/4/1",
        "2002/元/1", "12345/1/1",    "0099/12/31", "2002/4/1 10:00", "\xff\xfe"}) {
    EXPECT_FALSE(ParseDateText(text, today).has_value()) << text;
  }
}

// The stored form "YYYY/MM/DD" is read by a short way of its own; it must read as the typed
// forms read it, whatever the digits.
TEST(ParseDateTextTest, TheStoredFormReadsAsATypedDate) {
  const CalendarDate today{2024, 7, 15};
  std::vector<std::string> texts = {"0000/00/00", "0099/12/31", "1899/12/30",  "9999/12/31",
                                    "2001/13/01", "2001/00/10", "2001/1x/01",  "2001/01/3 ",
                                    " 001/01/01", "2001-01-01", "２001/01/01", "2001/01/0１"};
  for (const int year : {2023, 2024, 2100}) {
    for (int month = 0; month <= 13; ++month) {
      for (int day = 0; day <= 32; ++day) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
        texts.push_back(text);
      }
    }
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(StoredRateDate(text), ParseDateText(text, today)) << text;
  }
  EXPECT_EQ(StoredRateDate("2024/02/29"), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(StoredRateDate("2023/02/29"), std::nullopt);
  EXPECT_EQ(StoredRateDate("          "), std::nullopt);
}

TEST(ParseDateTextTest, FormatsWithZeroPaddedParts) {
  EXPECT_EQ(FormatRateDate({2002, 4, 1}), "2002/04/01");
  EXPECT_EQ(FormatRateDate({1999, 12, 31}), "1999/12/31");
}

// ---- Editing the periods ----

TEST(RatePeriodEditingTest, SettingAStartEndsThePeriodBefore) {
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  ASSERT_TRUE(AddRatePeriod(periods));
  ASSERT_TRUE(SetRatePeriodStart(periods, 2, "2002/4/1", CalendarDate{2002, 3, 1}));
  EXPECT_EQ(periods[2].start, "2002/04/01");
  EXPECT_EQ(periods[1].end, "2002/03/31");
  EXPECT_EQ(periods[0].end, "2001/03/31");
}

TEST(RatePeriodEditingTest, TheDayBeforeCrossesMonthsAndYears) {
  struct Case {
    const char* start;
    const char* end_before;
  };
  const Case cases[] = {
      {"2004/3/1", "2004/02/29"},
      {"2003/3/1", "2003/02/28"},
      {"2002/1/1", "2001/12/31"},
      {"2002/5/1", "2002/04/30"},
  };
  for (const Case& c : cases) {
    std::vector<RatePeriod> periods = DefaultRatePeriods();
    ASSERT_TRUE(SetRatePeriodStart(periods, 1, c.start, CalendarDate{2002, 1, 1})) << c.start;
    EXPECT_EQ(periods[0].end, c.end_before) << c.start;
  }
}

TEST(RatePeriodEditingTest, TheFirstPeriodHasNoPeriodBefore) {
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  ASSERT_TRUE(SetRatePeriodStart(periods, 0, "1995/4/1", CalendarDate{2002, 1, 1}));
  EXPECT_EQ(periods[0].start, "1995/04/01");
  EXPECT_EQ(periods[0].end, "2001/03/31");
  EXPECT_EQ(periods[1], DefaultRatePeriods()[1]);
}

TEST(RatePeriodEditingTest, AStartThatIsNotADateChangesNothing) {
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  for (const char* text : {"", "8888/88/88", "2002/2/30", "0100/1/1"}) {
    EXPECT_FALSE(SetRatePeriodStart(periods, 1, text, CalendarDate{2002, 1, 1})) << text;
    EXPECT_EQ(periods, DefaultRatePeriods()) << text;
  }
  EXPECT_FALSE(SetRatePeriodStart(periods, 2, "2002/4/1", CalendarDate{2002, 1, 1}));
  EXPECT_EQ(periods, DefaultRatePeriods());
}

TEST(RatePeriodEditingTest, ARateIsAPositiveNumberWithAtMostOneDecimal) {
  struct Case {
    const char* text;
    bool accepted;
    RatePerMille rate;
  };
  const RatePerMille five_and_a_half = RatePerMille::FromTenths(55);
  const Case cases[] = {
      {"8", true, 8},
      {" 7 ", true, 7},
      {"８", true, 8},
      {"12", true, 12},
      {"32767", true, 32767},
      {"5.5", true, five_and_a_half},
      {"５．５", true, five_and_a_half},
      {"5．5", true, five_and_a_half},
      {"6.0", true, 6},
      {"0.5", true, RatePerMille::FromTenths(5)},
      {"32767.0", true, 32767},
      {"0", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"00", false, 0},
      {"0.0", false, 0},
      {"abc", false, 0},
      {"-3", false, 0},
      {"5.55", false, 0},
      {"5.", false, 0},
      {".5", false, 0},
      {"5.5x", false, 0},
      {"5,5", false, 0},
      {"32767.5", false, 0},
      {"32768", false, 0},
      {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    std::vector<RatePeriod> periods = DefaultRatePeriods();
    EXPECT_EQ(SetRatePeriodRate(periods, 1, c.text), c.accepted) << c.text;
    EXPECT_EQ(periods[1].rate, c.accepted ? c.rate : 6) << c.text;
  }
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  EXPECT_FALSE(SetRatePeriodRate(periods, 2, "8"));
}

TEST(RatePeriodEditingTest, AtMostTenPeriods) {
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  for (int i = 3; i <= 10; ++i) {
    ASSERT_TRUE(AddRatePeriod(periods));
    EXPECT_EQ(periods.back(), RatePeriod{});
  }
  ASSERT_EQ(periods.size(), 10u);
  EXPECT_FALSE(AddRatePeriod(periods));
  EXPECT_EQ(periods.size(), 10u);
}

TEST(RatePeriodEditingTest, DeletingTheNewestMakesThePreviousCurrentAgain) {
  std::vector<RatePeriod> periods = {
      {"", "2001/03/31", 4}, {"2001/04/01", "2002/03/31", 6}, {"2002/04/01", "", 8}};
  DeleteNewestRatePeriod(periods);
  const std::vector<RatePeriod> expected = DefaultRatePeriods();
  EXPECT_EQ(periods, expected);
}

TEST(RatePeriodEditingTest, DeletingTheLastPeriodLeavesAnEmptyFile) {
  TempDir dir;
  std::vector<RatePeriod> periods = {{"", "", 6}};
  DeleteNewestRatePeriod(periods);
  EXPECT_TRUE(periods.empty());
  DeleteNewestRatePeriod(periods);  // nothing left to delete
  EXPECT_TRUE(periods.empty());
  WriteRatePeriods(dir / "Koyo.dat", periods);
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"), "");
}

TEST(RatePeriodEditingTest, ANewPeriodFromApril2002IsWrittenAsTheThirdLine) {
  TempDir dir;
  WriteFileBytes(dir / "Koyo.dat", kDefaultKoyo);
  std::vector<RatePeriod> periods = ReadRatePeriods(dir / "Koyo.dat");
  ASSERT_TRUE(AddRatePeriod(periods));
  ASSERT_TRUE(SetRatePeriodStart(periods, 2, "2002/04/01", CalendarDate{2002, 3, 1}));
  ASSERT_TRUE(SetRatePeriodRate(periods, 2, "8"));
  WriteRatePeriods(dir / "Koyo.dat", periods);
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"),
            "\"\",\"2001/03/31\",4\r\n"
            "\"2001/04/01\",\"2002/03/31\",6\r\n"
            "\"2002/04/01\",\"\",8\r\n");
  const std::vector<RatePeriod> written = ReadRatePeriods(dir / "Koyo.dat");
  EXPECT_EQ(FindRateForDate(written, CalendarDate{2002, 3, 31}), 6);
  EXPECT_EQ(FindRateForDate(written, CalendarDate{2002, 4, 1}), 8);
}

TEST(RatePeriodEditingTest, ANewPeriodLeftWithoutARateIsNotWritten) {
  TempDir dir;
  std::vector<RatePeriod> periods = DefaultRatePeriods();
  ASSERT_TRUE(AddRatePeriod(periods));
  ASSERT_TRUE(SetRatePeriodStart(periods, 2, "2002/04/01", CalendarDate{2002, 3, 1}));
  WriteRatePeriods(dir / "Koyo.dat", periods);
  // The second period's end was set with the start and is kept.
  EXPECT_EQ(ReadFileBytes(dir / "Koyo.dat"),
            "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"2002/03/31\",6\r\n");
}

// ---- Graded insurance ----

const char kGradedSample[] = "96000,564,658\r\n100000,588,686\r\n104000,612,714.5678\r\n";

TEST(GradedInsuranceTest, TheFirstLineWhoseBoundIsAboveThePay) {
  const std::vector<GradedInsuranceLine> lines = ParseGradedInsurance(kGradedSample, "sample");
  struct Case {
    std::int64_t pay;
    int rate;
    std::optional<std::int32_t> amount;
  };
  const Case cases[] = {
      {92000, 6, 564},
      {95999, 6, 564},
      {95999, 7, 658},
      {96000, 6, 588},
      {96000, 7, 686},
      {99999, 7, 686},
      {100000, 6, 612},
      {103999, 7, 714},
      {104000, 6, std::nullopt},
      {104000, 7, std::nullopt},
      {484000, 6, std::nullopt},
      {9'000'000'000'000'000'000, 6, std::nullopt},
      {0, 6, 564},  // below the table: the computation only asks from 92000 on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GradedInsurance(lines, c.pay, c.rate), c.amount) << c.pay << " at " << c.rate;
  }
}

TEST(GradedInsuranceTest, KeepsFourDecimals) {
  const std::vector<GradedInsuranceLine> lines = ParseGradedInsurance(kGradedSample, "sample");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], (GradedInsuranceLine{1'040'000'000, 6'120'000, 7'145'678}));
  EXPECT_EQ(lines[0], (GradedInsuranceLine{960'000'000, 5'640'000, 6'580'000}));
}

TEST(GradedInsuranceTest, OnlyTheRatesSixAndSeven) {
  const std::vector<GradedInsuranceLine> lines = ParseGradedInsurance(kGradedSample, "sample");
  for (int rate : {0, 4, 5, 8}) {
    EXPECT_THROW(GradedInsurance(lines, 95000, rate), std::invalid_argument) << rate;
  }
}

TEST(GradedInsuranceTest, ADamagedLineIsAnErrorNamingIt) {
  for (const char* line :
       {"96000,564", "96000,564,658,1", "96000,abc,658", "96000,564,658.12345", "-96000,564,658",
        "9600000000,564,658", "96000,,658", "96000,564,.5", "\"96000\",564,658x"}) {
    const std::string text = std::string("92000,1,2\r\n\r\n") + line + "\r\n";
    try {
      ParseGradedInsurance(text, "Koyo0104.dat");
      ADD_FAILURE() << "accepted " << line;
    } catch (const FileError& e) {
      EXPECT_EQ(e.source(), "Koyo0104.dat");
      EXPECT_EQ(e.description(), "3行目の形式が正しくありません。") << line;
    }
  }
}

TEST(GradedInsuranceTest, RandomBytesEitherParseOrFail) {
  for (unsigned seed : {5u, 17u, 321u}) {
    std::mt19937 random(seed);
    std::string text(2048, '\0');
    for (char& c : text) {
      const unsigned r = random() % 8;
      c = r == 0   ? ','
          : r == 1 ? '\n'
          : r < 5  ? static_cast<char>('0' + random() % 10)
                   : static_cast<char>(random());
    }
    try {
      const std::vector<GradedInsuranceLine> lines = ParseGradedInsurance(text, "noise");
      for (const GradedInsuranceLine& line : lines) {
        EXPECT_GE(line.bound, 0);
        EXPECT_LT(line.amount7, 1'000'000'000 * kMoneyScale);
      }
      const std::optional<std::int32_t> amount = GradedInsurance(lines, 100000, 6);
      EXPECT_TRUE(!amount || *amount >= 0);
    } catch (const FileError&) {
      // A damaged table is refused.
    }
  }
}

TEST(GradedInsuranceTest, AMissingFileIsAnError) {
  TempDir dir;
  EXPECT_THROW(GradedInsurance(dir / "Koyo0104.dat", 100000, 6), FileError);
}

// ---- The tables shipped in the program directory ----

const std::filesystem::path kProgramDirectory = ROKUVANE_BINARY_DIR;

TEST(ShippedTablesTest, GensenHoldsTheFormulaOf2007) {
  const auto path = kProgramDirectory / "gensen.dat";
  ASSERT_TRUE(std::filesystem::exists(path));
  const TaxTableRecord expected = testing::Table2007();

  const Bytes expected_bytes = EncodeTaxTable(expected);
  EXPECT_EQ(ReadFileBytes(path), std::string(expected_bytes.begin(), expected_bytes.end()));
  EXPECT_EQ(FindTaxTable(path, 201212), expected);
}

// The graded table as shipped: upper bound, amount at 6/1000, amount at 7/1000.
struct GradedLine {
  int bound;
  int amount6;
  int amount7;
};
const GradedLine kShippedGraded[] = {
    {96000, 564, 658},    {100000, 588, 686},   {104000, 612, 714},   {108000, 636, 742},
    {112000, 660, 770},   {116000, 684, 798},   {120000, 708, 826},   {124000, 732, 854},
    {128000, 756, 882},   {132000, 780, 910},   {136000, 804, 938},   {140000, 828, 966},
    {145000, 855, 998},   {150000, 885, 1033},  {155000, 915, 1068},  {160000, 945, 1103},
    {165000, 975, 1138},  {170000, 1005, 1173}, {175000, 1035, 1208}, {180000, 1065, 1243},
    {186000, 1098, 1281}, {192000, 1134, 1323}, {198000, 1170, 1365}, {204000, 1206, 1407},
    {210000, 1242, 1449}, {216000, 1278, 1491}, {223000, 1317, 1537}, {230000, 1359, 1586},
    {238000, 1404, 1638}, {246000, 1452, 1694}, {255000, 1503, 1754},
};

TEST(ShippedTablesTest, Koyo0104HoldsTheGradedTableOf2001) {
  const auto path = kProgramDirectory / "Koyo0104.dat";
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string expected;
  for (const GradedLine& line : kShippedGraded) {
    expected += std::to_string(line.bound) + "," + std::to_string(line.amount6) + "," +
                std::to_string(line.amount7) + "\r\n";
  }
  EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(ShippedTablesTest, EveryGradedAmountIsTheMidpointTimesTheRate) {
  const std::vector<GradedInsuranceLine> lines =
      ReadGradedInsurance(kProgramDirectory / "Koyo0104.dat");
  ASSERT_EQ(lines.size(), std::size(kShippedGraded));
  std::int64_t lower = 92000;
  for (const GradedInsuranceLine& line : lines) {
    const std::int64_t upper = line.bound / kMoneyScale;
    const std::int64_t midpoint_twice = lower + upper;
    // midpoint * rate / 1000, halves up, in integers: (2 * midpoint * rate + 1000) / 2000.
    EXPECT_EQ(line.amount6, (midpoint_twice * 6 + 1000) / 2000 * kMoneyScale) << upper;
    EXPECT_EQ(line.amount7, (midpoint_twice * 7 + 1000) / 2000 * kMoneyScale) << upper;
    EXPECT_EQ(GradedInsurance(lines, lower, 6), line.amount6 / kMoneyScale) << lower;
    EXPECT_EQ(GradedInsurance(lines, upper - 1, 7), line.amount7 / kMoneyScale) << upper;
    lower = upper;
  }
  EXPECT_EQ(lower, 255000);
  EXPECT_EQ(GradedInsurance(lines, 255000, 6), std::nullopt);
}

}  // namespace
}  // namespace rokuvane
