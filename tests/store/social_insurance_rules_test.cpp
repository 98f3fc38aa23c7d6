#include "store/social_insurance_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

const std::filesystem::path kShipped =
    std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kSocialInsuranceFolderName;
const std::filesystem::path kReference =
    std::filesystem::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" / "social_insurance";

std::vector<std::vector<std::string>> TsvRows(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) {
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      fields.push_back(cell);
    }
    rows.push_back(fields);
  }
  return rows;
}

MilliPercent Percent(const std::string& text) {
  const std::optional<MilliPercent> value = ParseMilliPercent(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(-1);
}

YearMonth MonthOfIso(const std::string& text) {
  return ParseYearMonthText(text.substr(0, 7)).value_or(YearMonth{});
}

const SocialInsuranceRules& Shipped() {
  static const SocialInsuranceRules rules = ReadSocialInsuranceRules(kShipped);
  return rules;
}

TEST(ShippedSocialInsuranceTest, HealthRatesAreTheReferenceCellForCell) {
  const struct {
    const char* file;
    YearMonth from;
  } kTables[] = {{"健康保険-20240301-20250228.tsv", {2024, 3}},
                 {"健康保険-20250301-20260228.tsv", {2025, 3}},
                 {"健康保険-20260301-20270228.tsv", {2026, 3}}};
  ASSERT_EQ(Shipped().health.size(), std::size(kTables));
  for (std::size_t t = 0; t < std::size(kTables); ++t) {
    SCOPED_TRACE(kTables[t].file);
    const HealthPeriod& period = Shipped().health[t];
    EXPECT_EQ(period.from, kTables[t].from);
    const auto rows = TsvRows(kReference / kTables[t].file);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPrefectureCount));
    for (int code = 1; code <= kPrefectureCount; ++code) {
      const auto& row = rows[static_cast<std::size_t>(code - 1)];
      EXPECT_EQ(PrefectureName(code), row[0]);
      EXPECT_EQ(period.Of(code).health, Percent(row[1])) << row[0];
      EXPECT_EQ(period.Of(code).care, Percent(row[2])) << row[0];
    }
  }
  // The months each table starts and ends with.
  EXPECT_EQ(Shipped().HealthFor({2024, 2}), nullptr);
  EXPECT_EQ(Shipped().HealthFor({2025, 2})->from, (YearMonth{2024, 3}));
  EXPECT_EQ(Shipped().HealthFor({2026, 3})->from, (YearMonth{2026, 3}));
  EXPECT_EQ(Shipped().health_known_through, (YearMonth{2027, 2}));
  EXPECT_EQ(Shipped().HealthFor({2026, 3})->Of(13).health, 9850);
  EXPECT_EQ(Shipped().HealthFor({2026, 3})->Of(27).health, 10130);
  EXPECT_EQ(Shipped().HealthFor({2026, 3})->Of(13).care, 1620);
}

TEST(ShippedSocialInsuranceTest, PensionAndSupportRatesAreTheReferenceRowForRow) {
  const auto rows = TsvRows(kReference / "厚生年金.tsv");
  ASSERT_EQ(Shipped().pension.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][0]);
    const PensionPeriod& period = Shipped().pension[i];
    EXPECT_EQ(period.from, MonthOfIso(rows[i][0]));
    EXPECT_EQ(rows[i][0].substr(8), "01");  // periods start with a month
    if (i + 1 < rows.size()) {
      // Each period ends the month before the next starts.
      EXPECT_EQ(AddMonths(MonthOfIso(rows[i][1]), 1), MonthOfIso(rows[i + 1][0]));
    }
    EXPECT_EQ(period.pension, Percent(rows[i][2]));
    EXPECT_EQ(period.support, Percent(rows[i][5]));
  }
  EXPECT_EQ(Shipped().PensionFor({2026, 3})->support, 0);
  EXPECT_EQ(Shipped().PensionFor({2026, 4})->support, 230);
  EXPECT_EQ(Shipped().PensionFor({2026, 4})->pension, 18300);
}

TEST(ShippedSocialInsuranceTest, GradesAreTheReferenceCellForCell) {
  const auto rows = TsvRows(kReference / "等級-20200901-20991231.tsv");
  ASSERT_EQ(Shipped().grades.size(), 1U);
  const GradeTable& table = Shipped().grades.front();
  EXPECT_EQ(table.from, (YearMonth{2020, 9}));
  ASSERT_EQ(table.grades.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i][0]);
    const Grade& grade = table.grades[i];
    EXPECT_EQ(std::to_string(grade.health_grade), rows[i][0]);
    const bool no_pension = rows[i][1] == "0" || rows[i][1] == "-";
    EXPECT_EQ(grade.pension_grade.has_value(), !no_pension);
    if (grade.pension_grade) {
      EXPECT_EQ(std::to_string(*grade.pension_grade), rows[i][1]);
    }
    EXPECT_EQ(std::to_string(grade.standard), rows[i][2]);
    EXPECT_EQ(std::to_string(grade.from), rows[i][4]);
    EXPECT_EQ(grade.below ? std::to_string(*grade.below) : "-", rows[i][5]);
  }
}

TEST(ShippedSocialInsuranceTest, AgesAreGiven) {
  ASSERT_TRUE(Shipped().ages.has_value());
  EXPECT_EQ(Shipped().ages->care_from, 40);
  EXPECT_EQ(Shipped().ages->care_until, 65);
  EXPECT_EQ(Shipped().ages->pension_until, 70);
  EXPECT_EQ(Shipped().ages->health_until, 75);
}

TEST(ShippedSocialInsuranceTest, BaseDaysAreGiven) {
  ASSERT_TRUE(Shipped().base_days.has_value());
  EXPECT_EQ(Shipped().base_days->regular, 17);
  EXPECT_EQ(Shipped().base_days->short_time, 11);
  EXPECT_EQ(Shipped().base_days->part_time, 15);
}

TEST(GradeTableTest, FindsTheGradeOfARemunerationAndThePensionStandard) {
  const GradeTable& table = *Shipped().GradesFor({2026, 4});
  const struct {
    std::int64_t remuneration;
    int health_grade;
    std::int32_t standard;
    std::int32_t pension_standard;
  } kCases[] = {
      {0, 1, 58000, 88000},            // the lowest: the pension takes its grade 1
      {62999, 1, 58000, 88000},        //
      {63000, 2, 68000, 88000},        // a bound belongs to the grade above (以上)
      {83000, 4, 88000, 88000},        // pension grade 1
      {300000, 22, 300000, 300000},    //
      {309999, 22, 300000, 300000},    //
      {664999, 35, 650000, 650000},    // pension grade 32, the last
      {665000, 36, 680000, 650000},    // above it the pension stays at 650,000
      {1355000, 50, 1390000, 650000},  // the last health grade, open above
      {99999999, 50, 1390000, 650000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.remuneration);
    const Grade& grade = table.ForRemuneration(c.remuneration);
    EXPECT_EQ(grade.health_grade, c.health_grade);
    EXPECT_EQ(grade.standard, c.standard);
    EXPECT_EQ(table.PensionStandard(grade), c.pension_standard);
  }
  ASSERT_NE(table.WithStandard(300000), nullptr);
  EXPECT_EQ(table.WithStandard(300000)->health_grade, 22);
  EXPECT_EQ(table.WithStandard(300001), nullptr);
}

constexpr char kGradesFile[] =
    "table grades\n"
    "label test\n"
    "known_through 2027-08\n"
    "period 2020-09\n"
    "grade 1 - 58000 0 63000\n"
    "grade 2 1 88000 63000 93000\n"
    "grade 3 - 98000 93000 -\n";

std::string Changed(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(AddSocialInsuranceFileTest, RefusesWhatItDoesNotUnderstand) {
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {Changed(kGradesFile, "table grades", "table nothing"), "unknown table"},
      {Changed(kGradesFile, "table grades\n", ""), "must name its table first"},
      {Changed(kGradesFile, "label test\n", ""), "no label"},
      {Changed(kGradesFile, "known_through 2027-08\n", ""), "no known_through"},
      {Changed(kGradesFile, "known_through 2027-08", "known_through 2020-08"),
       "known_through before a period"},
      {Changed(kGradesFile, "period 2020-09", "period 2020-13"), "is not a month"},
      {Changed(kGradesFile, "grade 2 1 88000 63000", "grade 2 1 88000 64000"), "bounds"},
      {Changed(kGradesFile, "grade 2 1", "grade 3 1"), "health grade 2 expected"},
      {Changed(kGradesFile, "grade 2 1", "grade 2 2"), "pension grade 1 expected"},
      {Changed(kGradesFile, "grade 3 - 98000 93000 -", "grade 3 - 98000 93000 99000"),
       "without an upper bound"},
      {Changed(kGradesFile, "grade 2 1 88000", "grade 2 1 58000"), "must rise"},
      {Changed(kGradesFile, "grade 1 - 58000 0 63000", "grade 1 - 58000 0"), "takes 5 values"},
      {Changed(kGradesFile, "grade 2 1", "grade 2 -"), "no pension grade"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    SocialInsuranceRules rules;
    try {
      AddSocialInsuranceFile(rules, c.text, "grades.txt");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
      EXPECT_EQ(std::string(refused.what()).rfind("grades.txt", 0), 0U) << refused.what();
    }
  }
}

TEST(AddSocialInsuranceFileTest, BaseDaysNeedEachOfTheirDaysOnce) {
  const std::string file =
      "table base_days\nlabel x\nknown_through 2099-12\nregular 17\nshort_time 11\n"
      "part_time 15\n";
  SocialInsuranceRules rules;
  AddSocialInsuranceFile(rules, file, "days.txt");
  ASSERT_TRUE(rules.base_days.has_value());
  EXPECT_EQ(rules.base_days->regular, 17);
  EXPECT_EQ(rules.base_days->short_time, 11);
  EXPECT_EQ(rules.base_days->part_time, 15);
  EXPECT_FALSE(rules.empty());

  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {Changed(file, "part_time 15\n", ""), "regular, short_time and part_time are all needed"},
      {file + "regular 17\n", "given twice"},
      {Changed(file, "regular 17", "regular 0"), "not a number of days"},
      {Changed(file, "regular 17", "regular 32"), "not a number of days"},
      {Changed(file, "regular 17", "regular"), "takes 1 value"},
      {Changed(file, "part_time 15", "weekly 15"), "unknown entry"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    SocialInsuranceRules refused_rules;
    try {
      AddSocialInsuranceFile(refused_rules, c.text, "days.txt");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
    }
  }
  // A second file with them too.
  try {
    AddSocialInsuranceFile(rules, file, "days2.txt");
    ADD_FAILURE() << "accepted twice";
  } catch (const std::invalid_argument& refused) {
    EXPECT_NE(std::string(refused.what()).find("given in two files"), std::string::npos)
        << refused.what();
  }
}

std::string HealthFile(const std::string& first_line) {
  std::string text = "table health\nlabel x\nknown_through 2027-02\nperiod 2026-03\n" + first_line;
  for (int code = 2; code <= kPrefectureCount; ++code) {
    text +=
        "rate " + std::to_string(code) + " " + std::string(PrefectureName(code)) + " 9.85 1.62\n";
  }
  return text;
}

TEST(AddSocialInsuranceFileTest, HealthNeedsEveryPrefectureOnceUnderItsName) {
  SocialInsuranceRules rules;
  AddSocialInsuranceFile(rules, HealthFile("rate 1 北海道 10.28 1.62\n"), "h.txt");
  EXPECT_EQ(rules.health.front().Of(1).health, 10280);
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {HealthFile(""), "has no rate of 北海道"},
      {HealthFile("rate 1 青森県 10.28 1.62\n"), "prefecture 1 is 北海道"},
      {HealthFile("rate 2 青森県 10.28 1.62\n"), "given twice"},
      {HealthFile("rate 48 沖縄 10.28 1.62\n"), "not a prefecture code"},
      {HealthFile("rate 1 北海道 10.2805 1.62\n"), "not a percentage"},
      {HealthFile("rate 1 北海道 0 1.62\n"), "a health rate of 0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    SocialInsuranceRules refused_rules;
    try {
      AddSocialInsuranceFile(refused_rules, c.text, "h.txt");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
    }
  }
}

TEST(ReadSocialInsuranceRulesTest, JoinsFilesAndRefusesAPeriodTwice) {
  TempDir dir;
  WriteFileBytes(dir / "a.txt",
                 "table pension\nlabel a\nknown_through 2026-03\n"
                 "period 2017-09 18.3 0\n");
  WriteFileBytes(dir / "b.txt",
                 "table pension\nlabel b\nknown_through 2027-03\n"
                 "period 2026-04 18.3 0.23\n");
  WriteFileBytes(dir / "note.md", "not read");
  const SocialInsuranceRules rules = ReadSocialInsuranceRules(dir.path());
  ASSERT_EQ(rules.pension.size(), 2U);
  EXPECT_EQ(rules.pension_known_through, (YearMonth{2027, 3}));
  EXPECT_EQ(rules.PensionFor({2017, 8}), nullptr);
  EXPECT_EQ(rules.PensionFor({2026, 3})->support, 0);

  WriteFileBytes(dir / "c.txt",
                 "table pension\nlabel c\nknown_through 2027-03\n"
                 "period 2026-04 18.3 0.24\n");
  try {
    ReadSocialInsuranceRules(dir.path());
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("c.txt"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("2026-04"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(ReadSocialInsuranceRules(dir / "none").empty());
}

}  // namespace
}  // namespace rokuvane
