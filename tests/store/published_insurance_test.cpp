#include "store/published_insurance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

constexpr char kFile[] =
    "# a comment\n"
    "label 令和4年度\n"
    "known_through 2023-03-31\n"
    "\n"
    "period 2022-04-01 3 4 4   # trailing comment\r\n"
    "period 2022-10-01 5.5 6 6.5\n";

RatePerMille Tenths(int tenths) { return RatePerMille::FromTenths(tenths); }

TEST(ParsePublishedInsuranceTest, ReadsLabelKnownThroughAndPeriods) {
  const PublishedInsuranceFile file = ParsePublishedInsurance(kFile, "2022.txt");
  EXPECT_EQ(file.label, "令和4年度");
  EXPECT_EQ(file.known_through, (CalendarDate{2023, 3, 31}));
  ASSERT_EQ(file.periods.size(), 2U);
  EXPECT_EQ(file.periods[0].from, (CalendarDate{2022, 4, 1}));
  EXPECT_EQ(file.periods[0].Share(BusinessType::kGeneral), 3);
  EXPECT_EQ(file.periods[0].Share(BusinessType::kAgriculture), 4);
  EXPECT_EQ(file.periods[1].Share(BusinessType::kGeneral), Tenths(55));
  EXPECT_EQ(file.periods[1].Share(BusinessType::kConstruction), Tenths(65));
  EXPECT_EQ(file.periods[1].label, "令和4年度");
}

TEST(ParsePublishedInsuranceTest, RefusesWhatItDoesNotUnderstand) {
  const std::string head = "label L\nknown_through 2027-03-31\n";
  struct Case {
    std::string text;
    std::string said;
  };
  const Case cases[] = {
      {head + "period 2026-04-01 5 6 6\nrate 5\n", "line 4: unknown entry \"rate\""},
      {head + "period 2026-04-01 5 6\n", "line 3: wrong number of values"},
      {head + "period 2026-04-01 5 6 6 6\n", "line 3: wrong number of values"},
      {head + "period 2026-4-1 5 6 6\n", "line 3: \"2026-4-1\" is not a date"},
      {head + "period 2026-02-30 5 6 6\n", "is not a date"},
      {head + "period 2026-04-01 0 6 6\n", "\"0\" is not a share"},
      {head + "period 2026-04-01 5.55 6 6\n", "\"5.55\" is not a share"},
      {head + "period 2026-04-01 5. 6 6\n", "\"5.\" is not a share"},
      {head + "period 2026-04-01 .5 6 6\n", "\".5\" is not a share"},
      {head + "period 2026-04-01 -5 6 6\n", "\"-5\" is not a share"},
      {head + "period 2026-04-01 1000 6 6\n", "\"1000\" is not a share"},
      {head + "period 2026-04-01 0.006 6 6\n", "is not a share"},
      {head + "period 2026-04-01 5 6 6\nperiod 2026-04-01 5 6 6\n", "rising order"},
      {head + "period 2026-10-01 5 6 6\nperiod 2026-04-01 5 6 6\n", "rising order"},
      {"known_through 2027-03-31\nperiod 2026-04-01 5 6 6\n", "no label"},
      {"label L\nperiod 2026-04-01 5 6 6\n", "no known_through"},
      {head, "no period"},
      {"label L\nknown_through 2026-03-31\nperiod 2026-04-01 5 6 6\n",
       "known_through before a period"},
      {"label L extra\n", "line 1: wrong number of values"},
  };
  for (const Case& c : cases) {
    try {
      ParsePublishedInsurance(c.text, "f.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.said), std::string::npos)
          << refused.what() << " for " << c.text;
      EXPECT_EQ(std::string(refused.what()).rfind("f.txt", 0), 0U) << refused.what();
    }
  }
}

TEST(ReadPublishedInsuranceTest, JoinsTheFilesOldestFirstWithTheLatestKnownThrough) {
  TempDir dir;
  WriteFileBytes(dir / "2026.txt", "label B\nknown_through 2027-03-31\nperiod 2026-04-01 5 6 6\n");
  WriteFileBytes(dir / "2022.txt", kFile);
  WriteFileBytes(dir / "notes.md", "not a period file");
  const PublishedInsurance published = ReadPublishedInsurance(dir.path());
  ASSERT_EQ(published.periods.size(), 3U);
  EXPECT_EQ(published.periods[0].from, (CalendarDate{2022, 4, 1}));
  EXPECT_EQ(published.periods[2].from, (CalendarDate{2026, 4, 1}));
  EXPECT_EQ(published.periods[2].label, "B");
  EXPECT_EQ(published.known_through, (CalendarDate{2027, 3, 31}));

  EXPECT_EQ(published.PeriodOn({2022, 3, 31}), nullptr);
  EXPECT_EQ(published.PeriodOn({2022, 4, 1}), &published.periods[0]);
  EXPECT_EQ(published.PeriodOn({2022, 9, 30}), &published.periods[0]);
  EXPECT_EQ(published.PeriodOn({2026, 3, 31}), &published.periods[1]);
  EXPECT_EQ(published.PeriodOn({2030, 1, 1}), &published.periods[2]);
}

TEST(InsuranceRatesWarningTest, AClosingDatePastTheKnownRatesIsSaid) {
  PublishedInsurance published;
  EXPECT_EQ(InsuranceRatesWarning(published, {2030, 1, 20}), std::nullopt);  // no data: no word
  published.known_through = CalendarDate{2027, 3, 31};
  EXPECT_EQ(InsuranceRatesWarning(published, {2027, 3, 31}), std::nullopt);
  EXPECT_EQ(InsuranceRatesWarning(published, {2027, 4, 20}),
            "締日 2027/04/20 は、組み込みの雇用保険料率（2027/03/31 まで）より後です。"
            "雇用保険料は会社マスターの料率で計算しました。新しい料率が出ていることがあります。");
}

TEST(ReadPublishedInsuranceTest, MissingFolderHasNoPeriods) {
  TempDir dir;
  const PublishedInsurance published = ReadPublishedInsurance(dir / "none");
  EXPECT_TRUE(published.periods.empty());
  EXPECT_FALSE(published.known_through.has_value());
  EXPECT_EQ(published.PeriodOn({2026, 4, 1}), nullptr);
}

TEST(ReadPublishedInsuranceTest, DamagedFileAndTwoPeriodsOfOneDayAreFileErrors) {
  TempDir dir;
  WriteFileBytes(dir / "2026.txt", "label B\nknown_through 2027-03-31\nperiod 2026-04-01 5 6\n");
  try {
    ReadPublishedInsurance(dir.path());
    ADD_FAILURE() << "a damaged file was read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), (dir / "2026.txt").string());
    EXPECT_NE(error.description().find("line 3"), std::string::npos) << error.description();
  }

  WriteFileBytes(dir / "2026.txt", "label B\nknown_through 2027-03-31\nperiod 2026-04-01 5 6 6\n");
  WriteFileBytes(dir / "2026b.txt", "label C\nknown_through 2027-03-31\nperiod 2026-04-01 4 6 6\n");
  try {
    ReadPublishedInsurance(dir.path());
    ADD_FAILURE() << "two periods of one day were read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.source(), dir.path().string());
    EXPECT_NE(error.description().find("2026-04-01"), std::string::npos);
  }
}

// ---- The shipped data against the reference table ----

// A share as the reference writes it, a fraction ("0.0055"), in tenths of a per mille.
int ReferenceTenths(const std::string& fraction) {
  const std::size_t point = fraction.find('.');
  EXPECT_EQ(fraction.substr(0, point), "0") << fraction;
  std::string decimals = fraction.substr(point + 1);
  EXPECT_LE(decimals.size(), 4U) << fraction << " is finer than a tenth of a per mille";
  decimals.resize(4, '0');
  return std::stoi(decimals);
}

std::vector<std::vector<std::string>> ReferenceRows() {
  std::ifstream in(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" / "雇用保険.tsv");
  EXPECT_TRUE(in.good());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

TEST(ShippedInsuranceDataTest, HoldsTheReferenceTableRowForRow) {
  const std::filesystem::path folder =
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kEmploymentInsuranceFolderName;
  const PublishedInsurance published = ReadPublishedInsurance(folder);
  const std::vector<std::vector<std::string>> rows = ReferenceRows();
  ASSERT_EQ(published.periods.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 8U);
    const PublishedPeriod& period = published.periods[i];
    EXPECT_EQ(IsoDateText(period.from), row[0]);
    // The reference's end is the day before the next start; the last one is the known date.
    const CalendarDate end =
        i + 1 < rows.size() ? AddDays(published.periods[i + 1].from, -1) : *published.known_through;
    EXPECT_EQ(IsoDateText(end), row[1]) << row[0];
    // Employee's shares of 一般, 農林水産・清酒製造, 建設 (the employer's columns between).
    EXPECT_EQ(period.Share(BusinessType::kGeneral).Tenths(), ReferenceTenths(row[2])) << row[0];
    EXPECT_EQ(period.Share(BusinessType::kAgriculture).Tenths(), ReferenceTenths(row[4])) << row[0];
    EXPECT_EQ(period.Share(BusinessType::kConstruction).Tenths(), ReferenceTenths(row[6]))
        << row[0];
  }
  EXPECT_EQ(published.known_through, (CalendarDate{2027, 3, 31}));
}

TEST(ShippedInsuranceDataTest, EachFileIsKnownThroughTheEndOfItsLastPeriod) {
  const std::filesystem::path folder =
      std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kEmploymentInsuranceFolderName;
  const std::vector<std::vector<std::string>> rows = ReferenceRows();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("hybitz/tax_jp (MIT"), std::string::npos) << entry.path();
    const PublishedInsuranceFile file =
        ParsePublishedInsurance(text, entry.path().filename().string());
    ++files;
    bool found = false;
    for (const auto& row : rows) {
      if (row[0] != IsoDateText(file.periods.back().from)) continue;
      EXPECT_EQ(IsoDateText(file.known_through), row[1]) << entry.path();
      found = true;
    }
    EXPECT_TRUE(found) << entry.path();
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace rokuvane
