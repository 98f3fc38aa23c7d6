/*
 * Checks how company and employee records take on the premium settings: which version stamps count
 * as older, what introducing the settings stores in the company record, and which bytes are copied
 * into the employee master. Settings go into a CompanyRecord first and are copied from there into
 * the whole employee records. The copy tests compare the complete file, so a byte changed outside
 * the expected fields fails as well.
 */
#include "store/premium_introduction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/employee_file.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using rokuvane::testing::TempDir;

struct StampCase {
  const char* stamp;
  bool predates;
};

class CompanyPredatesPremiumsTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(CompanyPredatesPremiumsTest, ReadsTheStampAsANumber) {
  CompanyRecord company;
  company.Ver = GetParam().stamp;
  EXPECT_EQ(CompanyPredatesPremiums(company), GetParam().predates) << GetParam().stamp;
}

// The stamp is compared by value, not as text: as text "98" would sort after "100" and count as
// newer. Text without digits, such as "" or "abc", counts as below 100, and reading stops at the
// first character after the digits, so "100x" is 100.
INSTANTIATE_TEST_SUITE_P(Stamps, CompanyPredatesPremiumsTest,
                         ::testing::Values(StampCase{"099", true}, StampCase{"", true},
                                           StampCase{"98", true}, StampCase{" 99", true},
                                           StampCase{"abc", true}, StampCase{"100", false},
                                           StampCase{"131", false}, StampCase{"1000", false},
                                           StampCase{"100x", false}));

TEST(IntroducePremiumsTest, StoresTheSettingsAndStampsTheRecord) {
  CompanyRecord company;
  company.Ver = "099";
  company.Sya = "テスト商会";
  const PremiumSettings chosen{1, 3750, 1, 450, 1095, 1, 3000, 1350, 330};
  IntroducePremiums(company, chosen);
  EXPECT_EQ(PremiumsOf(company), chosen);
  EXPECT_EQ(company.Ver.text, "131");
  EXPECT_EQ(company.Sya.text, "テスト商会");
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value, int width) {
  // Lowest byte first: 3750 is 0x0EA6, so width 2 stores A6 at the offset and 0E after it.
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(CopyPremiumsToEmployeesTest, RewritesOnlyThePremiumFieldsOfEveryWholeRecord) {
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeFileName;
  // Two records of printable filler and a partial third record from a damaged write.
  std::string original;
  // The filler letters are never zero, so a field that is reset to 0 differs from what was there.
  for (std::size_t i = 0; i < 2 * kEmployeeRecordSize + 100; ++i) {
    original.push_back(static_cast<char>('A' + (i * 7) % 26));
  }
  {
    std::ofstream out(path, std::ios::binary);
    out << original;
  }

  CompanyRecord company;
  SetPremiums(company, {1, 3750, 2, 450, 1095, 1, 3000, 1350, 330});
  {
    RecordFile employees = OpenEmployeeFile(path);
    CopyPremiumsToEmployees(employees, company);
  }

  std::string expected = original;
  for (std::size_t record = 0; record < 2; ++record) {
    const std::size_t base = record * kEmployeeRecordSize;
    // Offsets count from 0 within a record. The nine settings take 2 bytes each, 577 to 594, and
    // the last four writes clear 595 to 608, so 32 bytes of each whole record are written.
    PutLittleEndian(expected, base + 577, 1, 2);     // ZanWariCHK
    PutLittleEndian(expected, base + 579, 3750, 2);  // ZanWari
    PutLittleEndian(expected, base + 581, 2, 2);     // ZanWariOP
    PutLittleEndian(expected, base + 583, 450, 2);   // ZanJitu
    PutLittleEndian(expected, base + 585, 1095, 2);  // ZanFun
    PutLittleEndian(expected, base + 587, 1, 2);     // SinWariCHK
    PutLittleEndian(expected, base + 589, 3000, 2);  // SinWari
    PutLittleEndian(expected, base + 591, 1350, 2);  // SinWariST
    PutLittleEndian(expected, base + 593, 330, 2);   // SinWariEN
    PutLittleEndian(expected, base + 595, 0, 4);     // TuKM 0.0
    PutLittleEndian(expected, base + 599, 0, 2);     // Op
    PutLittleEndian(expected, base + 601, 0, 4);     // KyuSi(0..3)
    PutLittleEndian(expected, base + 605, 0, 4);     // KyuSi(4..7)
  }
  EXPECT_EQ(FileBytes(path), expected);
}

TEST(CopyPremiumsToEmployeesTest, EmptyMasterStaysEmpty) {
  TempDir dir;
  const std::filesystem::path path = dir / kEmployeeFileName;
  RecordFile employees = OpenEmployeeFile(path);
  CopyPremiumsToEmployees(employees, CompanyRecord{});
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace rokuvane
