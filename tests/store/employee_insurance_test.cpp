/*
 * Reads and writes an employee's insurance settings as keys in the same section that holds the
 * other employee details. EmployeeInsuranceOf turns the keys into a struct and
 * SetEmployeeInsurance writes the struct back, leaving out values equal to the defaults. The tests
 * pin the resulting bytes, because entries that belong to other details must come through
 * untouched. StandardFor then picks the amount that applies to a month from the dated list.
 */
#include "store/employee_insurance.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "store/sjis.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// The TempDir object ends with this function, so callers work on what Read took into memory, not
// on the file.
EmployeeDetails DetailsOf(const std::string& bytes) {
  TempDir dir;
  WriteFileBytes(dir / kEmployeeDetailsFileName, bytes);
  return EmployeeDetails::Read(dir / kEmployeeDetailsFileName);
}

// The two lists differ in length on purpose, so a mix-up of health and pension entries shows.
EmployeeInsurance Computed() {
  EmployeeInsurance insurance;
  insurance.mode = InsuranceMode::kComputed;
  insurance.health = {{{2025, 9}, 280000}, {{2026, 9}, 300000}};
  insurance.pension = {{{2026, 9}, 300000}};
  return insurance;
}

TEST(EmployeeInsuranceTest, AnEmployeeWithoutSettingsIsTypedAndInsured) {
  const EmployeeInsurance insurance =
      EmployeeInsuranceOf(DetailsOf("[12]\r\nBorn=1980-01-01\r\n"), 12);
  EXPECT_EQ(insurance, EmployeeInsurance{});
  EXPECT_EQ(insurance.mode, InsuranceMode::kTyped);
  EXPECT_TRUE(insurance.health_insured);
  EXPECT_TRUE(insurance.pension_insured);
  EXPECT_FALSE(insurance.care_exempt);
  // No section at all gives the same defaults as a section without insurance keys.
  EXPECT_EQ(EmployeeInsuranceOf(EmployeeDetails{}, 3), EmployeeInsurance{});
}

TEST(EmployeeInsuranceTest, WritesTheSettingsAndReadsThemBack) {
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeDetailsFileName;
  EmployeeDetails details;
  EmployeeDetail detail;
  detail.born = CalendarDate{1980, 1, 1};
  SetDetail(details, 12, detail);
  EmployeeInsurance insurance = Computed();
  insurance.pension_insured = false;
  insurance.care_exempt = true;
  SetEmployeeInsurance(details, 12, insurance);
  details.Write(path);
  // HealthInsured is missing here because its value is the default yes. Months are written with
  // two digits, 2025-09, and each list comes out in month order.
  EXPECT_EQ(ReadFileBytes(path),
            "[12]\r\nBorn=1980-01-01\r\nInsurance=computed\r\n"
            "HealthStandard.2025-09=280000\r\nHealthStandard.2026-09=300000\r\n"
            "PensionStandard.2026-09=300000\r\nPensionInsured=no\r\nCareExempt=yes\r\n");
  const EmployeeDetails read = EmployeeDetails::Read(path);
  EXPECT_EQ(EmployeeInsuranceOf(read, 12), insurance);
  EXPECT_EQ(DetailOf(read, 12), detail);

  // Back to the defaults: only the keys of other details stay.
  EmployeeDetails reset = read;
  SetEmployeeInsurance(reset, 12, EmployeeInsurance{});
  EXPECT_EQ(reset.bytes(), "[12]\r\nBorn=1980-01-01\r\n");
}

TEST(EmployeeInsuranceTest, ARoundTripKeepsTheFileByteForByte) {
  const std::string bytes = EncodeSjis(
      "; 手で書いた行\r\n[12]\r\nKana=ﾔﾏﾀﾞ\r\ninsurance = computed\r\n"
      "HealthStandard.2026-09 = 300000\r\nHealthStandard.2025-09=280000\r\n"
      "PensionStandard.2026-09=300000\r\nHealthInsured=yes\r\nLater.Key=kept\r\n[3]\r\nBorn=1990-"
      "05-01\r\n");
  EmployeeDetails details = DetailsOf(bytes);
  const EmployeeInsurance insurance = EmployeeInsuranceOf(details, 12);
  // The file names 2026-09 before 2025-09, yet the list is sorted by month. Writing it back must
  // still leave the lines in their own order, with the blanks around the equals signs.
  EXPECT_EQ(insurance.health,
            (std::vector<StandardFrom>{{{2025, 9}, 280000}, {{2026, 9}, 300000}}));
  SetEmployeeInsurance(details, 12, insurance);
  EXPECT_EQ(details.bytes().substr(0, bytes.find("HealthInsured")),
            bytes.substr(0, bytes.find("HealthInsured")));
  // The one change: the default yes is taken out.
  std::string expected = bytes;
  expected.erase(expected.find("HealthInsured=yes\r\n"),
                 std::string("HealthInsured=yes\r\n").size());
  EXPECT_EQ(details.bytes(), expected);
  // A second pass over the cleaned text must change nothing more.
  SetEmployeeInsurance(details, 12, EmployeeInsuranceOf(details, 12));
  EXPECT_EQ(details.bytes(), expected);
  // A dropped month goes, the others stay.
  EmployeeInsurance later = insurance;
  // The list is sorted, so the first entry is 2025-09. Its key has to disappear from the section,
  // not merely be left unwritten.
  later.health.erase(later.health.begin());
  later.health.push_back({{2027, 9}, 320000});
  SetEmployeeInsurance(details, 12, later);
  EXPECT_EQ(EmployeeInsuranceOf(details, 12), later);
  EXPECT_EQ(details.Get(12, EmployeeDetailKey{"HealthStandard.2025-09"}), std::nullopt);
  EXPECT_EQ(details.Get(12, EmployeeDetailKey{"Later.Key"}), "kept");
}

TEST(EmployeeInsuranceTest, RefusesValuesItCannotRead) {
  // An amount is plain digits above zero without sign or leading zero, and the eight digits of
  // 10000000 are too many. A month needs both year and month, and the flags take yes or no, not 1.
  const char* kLines[] = {
      "Insurance=auto",
      "HealthStandard.2026-09=30万",
      "HealthStandard.2026-09=0",
      "HealthStandard.2026-09=-300000",
      "HealthStandard.2026-09=0300000",
      "HealthStandard.2026-09=10000000",
      "HealthStandard.2026=300000",
      "PensionStandard.x=1",
      "HealthInsured=maybe",
      "CareExempt=1",
  };
  for (const char* line : kLines) {
    SCOPED_TRACE(line);
    const EmployeeDetails details = DetailsOf(EncodeSjis(std::string("[12]\r\n") + line + "\r\n"));
    try {
      EmployeeInsuranceOf(details, 12);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
      // Searching backwards from position 0 can match at the start alone, so this checks that the
      // message opens with the section.
      EXPECT_EQ(std::string(refused.what()).rfind("[12] ", 0), 0U) << refused.what();
    }
  }
  EmployeeDetails details;
  EmployeeInsurance insurance = Computed();
  // The setter refuses the zero that the reader refuses, so it cannot store an amount that would
  // fail on the next read.
  insurance.health.front().amount = 0;
  EXPECT_THROW(SetEmployeeInsurance(details, 12, insurance), std::invalid_argument);
}

// Entries start at 2025-09 and 2026-09. August 2025 comes before both and has no amount, August
// 2026 still takes 280000, and the last entry runs on without an end.
TEST(EmployeeInsuranceTest, TheStandardOfAMonthIsTheNewestFromOnOrBeforeIt) {
  const EmployeeInsurance insurance = Computed();
  EXPECT_EQ(StandardFor(insurance.health, {2025, 8}), std::nullopt);
  EXPECT_EQ(StandardFor(insurance.health, {2025, 9}), 280000);
  EXPECT_EQ(StandardFor(insurance.health, {2026, 8}), 280000);
  EXPECT_EQ(StandardFor(insurance.health, {2026, 9}), 300000);
  EXPECT_EQ(StandardFor(insurance.health, {2030, 1}), 300000);
  EXPECT_EQ(InsuranceModeText(InsuranceMode::kComputed), "標準報酬月額から計算");
  EXPECT_EQ(InsuranceModeText(InsuranceMode::kTyped), "金額を入力");
}

}  // namespace
}  // namespace rokuvane
