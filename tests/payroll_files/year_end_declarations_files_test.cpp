/*
 * Checks the yearly INI file that holds the employees' year-end declarations, one section per
 * employee code. Declarations are set in memory, written as Shift_JIS, read back and compared both
 * as values and as bytes, since a rewrite must not disturb entries it does not know. Reading the
 * file and interpreting a section are separate steps: a bad value surfaces when Of is called for
 * that employee, as an invalid_argument naming section and key.
 */
#include "payroll_files/year_end_declarations_files.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/sjis.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/year_end_declarations_fixture.h"

namespace rokuvane {
namespace {

using testing::FullDeclaration;
using testing::kFullSection;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(YearEndDeclarationsFilesTest, NamesOneFilePerYear) {
  EXPECT_EQ(YearEndDeclarationsFileName(2026), "Nencho2026.ini");
  // The folder is passed with its trailing slash and the file name is appended to it.
  EXPECT_EQ(YearEndDeclarationsPath("/data/co/", 2027), "/data/co/Nencho2027.ini");
}

TEST(YearEndDeclarationsFilesTest, EveryKeyRoundTripsByteForByte) {
  TempDir dir;
  const std::filesystem::path path = dir / "Nencho2026.ini";
  YearEndDeclarations written;
  written.Set(12, FullDeclaration());
  WriteYearEndDeclarations(path, written);
  // The expected section is a literal in the source, so it is encoded to Shift_JIS before the
  // bytes are compared.
  EXPECT_EQ(ReadFileBytes(path), EncodeSjis(kFullSection));

  const YearEndDeclarations read = ReadYearEndDeclarations(path);
  EXPECT_EQ(read.Of(12), FullDeclaration());
  EXPECT_EQ(read.Codes(), std::vector<std::int16_t>{12});
  EXPECT_TRUE(read.Has(12));
  EXPECT_FALSE(read.Has(13));
  // Setting what was read changes no byte.
  YearEndDeclarations again = read;
  again.Set(12, read.Of(12));
  EXPECT_EQ(again.bytes(), read.bytes());
}

TEST(YearEndDeclarationsFilesTest, RewriteKeepsUnknownEntriesAndDropsPeopleNoLongerDeclared) {
  // A later release's key of a dependant and of the section, a comment and another employee's
  // section stay; the second and third dependants and the spouse go with every key they had.
  YearEndDeclarations declarations;
  declarations.Set(12, FullDeclaration());
  // The two unknown keys come after the full section's text and therefore belong to section 12,
  // the one rewritten below, while section 5 must survive untouched.
  const std::string before = "; 2026\r\n[5]\r\nFiled=yes\r\n" + EncodeSjis(kFullSection) +
                             "Dependant.1.Future=x\r\nNew=1\r\n";
  TempDir dir;
  WriteFileBytes(dir / "n.ini", before);
  YearEndDeclarations read = ReadYearEndDeclarations(dir / "n.ini");
  WriteYearEndDeclarations(dir / "n.ini", read);
  // Reading and writing without a Set in between reproduces the file byte for byte, comment
  // included.
  EXPECT_EQ(ReadFileBytes(dir / "n.ini"), before);

  // Set replaces the whole declaration: what is absent from the new one has its keys removed,
  // rather than being left over from the old one.
  EmployeeDeclaration fewer = FullDeclaration();
  fewer.dependants.resize(1);
  fewer.spouse.reset();
  fewer.outside.clear();
  read.Set(12, fewer);
  EXPECT_EQ(read.Of(12), fewer);
  const std::string& after = read.bytes();
  EXPECT_EQ(after.find("Dependant.2."), std::string::npos);
  EXPECT_EQ(after.find("Dependant.3."), std::string::npos);
  EXPECT_EQ(after.find("Spouse."), std::string::npos);
  EXPECT_EQ(after.find("Outside."), std::string::npos);
  EXPECT_NE(after.find("Dependant.1.Future=x\r\nNew=1\r\n"), std::string::npos);
  // rfind with position 0 can match at the start alone, so this checks that the text still begins
  // with the comment and section 5.
  EXPECT_EQ(after.rfind("; 2026\r\n[5]\r\nFiled=yes\r\n", 0), 0u);
  EXPECT_EQ(read.Codes(), (std::vector<std::int16_t>{5, 12}));
}

// One case: the text placed under section [7], which may span several lines, and the exact message
// expected for it.
struct BadValueCase {
  const char* line;
  const char* error;
};

class YearEndDeclarationsFilesBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(YearEndDeclarationsFilesBadValueTest, IsNamedNeverTakenForZero) {
  // The temporary directory is gone once the lambda returns, so Of must work from what was read
  // into memory. The read itself lies outside the try below and has to succeed despite the bad
  // value.
  const YearEndDeclarations declarations = [] {
    TempDir dir;
    WriteFileBytes(dir / "n.ini", std::string("[7]\r\n") + GetParam().line + "\r\n");
    return ReadYearEndDeclarations(dir / "n.ini");
  }();
  try {
    declarations.Of(7);
    FAIL() << GetParam().line << " was read";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().error);
  }
}

// Amounts are plain digits: a sign or a thousands separator is refused. 1000000000001 would fit in
// 64 bits and the twenty nines would not, yet both give the same message. The case with "blind"
// supplies a valid Born first, because a dependant without one is already an error.
// special_living_together is accepted for a dependant but not for the employee.
INSTANTIATE_TEST_SUITE_P(
    Values, YearEndDeclarationsFilesBadValueTest,
    ::testing::Values(
        BadValueCase{"Earthquake=-1", "[7] Earthquake: \"-1\" is not an amount in yen"},
        BadValueCase{"Earthquake=1,000", "[7] Earthquake: \"1,000\" is not an amount in yen"},
        BadValueCase{"Life.NewGeneral=+5", "[7] Life.NewGeneral: \"+5\" is not an amount in yen"},
        BadValueCase{"HousingLoanCredit=1000000000001",
                     "[7] HousingLoanCredit: \"1000000000001\" is not an amount in yen"},
        BadValueCase{"OtherIncome=99999999999999999999",
                     "[7] OtherIncome: \"99999999999999999999\" is not an amount in yen"},
        BadValueCase{"Filed=true", "[7] Filed: \"true\" is not yes or no"},
        BadValueCase{"Dependant.1.Name=x", "[7] Dependant.1.Born: missing"},
        BadValueCase{"Spouse.Born=1980-13-01",
                     "[7] Spouse.Born: \"1980-13-01\" is not a date yyyy-mm-dd"},
        BadValueCase{"Dependant.1.Born=2000-01-01\r\nDependant.1.Disability=blind",
                     "[7] Dependant.1.Disability: \"blind\" is not none, general, special or "
                     "special_living_together"},
        BadValueCase{"Self.Disability=special_living_together",
                     "[7] Self.Disability: the employee is none, general or special"},
        BadValueCase{"Outside.1.Pay=100",
                     "[7] Outside.1.Kind: \"\" is not previous_employer or "
                     "bonus"}));

}  // namespace
}  // namespace rokuvane
