#include "payroll/year_end_declarations.h"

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

// Every key of a section, in the order Set writes them.
constexpr char kFullSection[] =
    "[12]\r\n"
    "Filed=yes\r\n"
    "Spouse.Name=山田 花子\r\nSpouse.Kana=ﾔﾏﾀﾞ ﾊﾅｺ\r\nSpouse.Born=1980-05-05\r\n"
    "Spouse.Income=500000\r\nSpouse.Disability=special_living_together\r\n"
    "Dependant.1.Name=山田 一郎\r\nDependant.1.Kana=ﾔﾏﾀﾞ ｲﾁﾛｳ\r\nDependant.1.Born=2009-04-01\r\n"
    "Dependant.2.Name=山田 次郎\r\nDependant.2.Born=2006-01-01\r\n"
    "Dependant.2.Income=30000\r\n"
    "Dependant.3.Name=山田 トメ\r\nDependant.3.Born=1950-01-02\r\nDependant.3.Income=400000\r\n"
    "Dependant.3.LivingTogether=yes\r\nDependant.3.Disability=general\r\n"
    "Dependant.3.LinealAscendant=yes\r\n"
    "SpecificRelative.1.Name=山田 三郎\r\nSpecificRelative.1.Kana=ﾔﾏﾀﾞ ｻﾌﾞﾛｳ\r\n"
    "SpecificRelative.1.Born=2005-06-30\r\nSpecificRelative.1.Income=1000000\r\n"
    "Self.Disability=special\r\nSelf.SingleParent=yes\r\nSelf.WorkingStudent=yes\r\n"
    "OtherIncome=120000\r\nIncomeAdjustment=yes\r\n"
    "Life.NewGeneral=80000\r\nLife.OldGeneral=35000\r\nLife.CareMedical=80000\r\n"
    "Life.NewPension=30000\r\nLife.OldPension=90000\r\n"
    "Earthquake=42000\r\nOldLongTerm=14800\r\nSocialInsuranceDeclared=86102\r\n"
    "SmallBusinessMutualAid=12000\r\nHousingLoanCredit=76500\r\n"
    "Outside.1.Kind=previous_employer\r\nOutside.1.Payer=株式会社前田 名古屋市中区\r\n"
    "Outside.1.Pay=1800000\r\nOutside.1.SocialInsurance=260000\r\nOutside.1.Withheld=40000\r\n"
    "Outside.1.Left=2026-03-31\r\n"
    "Outside.2.Kind=bonus\r\nOutside.2.Pay=300000\r\n";

EmployeeDeclaration FullDeclaration() {
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.spouse = DeclaredSpouse{
      "山田 花子", "ﾔﾏﾀﾞ ﾊﾅｺ", {{1980, 5, 5}, 500000, Disability::kSpecialLivingTogether}};
  d.dependants = {
      {"山田 一郎", "ﾔﾏﾀﾞ ｲﾁﾛｳ", {{2009, 4, 1}, 0, false, Disability::kNone, false}},
      {"山田 次郎", "", {{2006, 1, 1}, 30000, false, Disability::kNone, false}},
      {"山田 トメ", "", {{1950, 1, 2}, 400000, true, Disability::kGeneral, true}},
  };
  d.specific_relatives = {{"山田 三郎", "ﾔﾏﾀﾞ ｻﾌﾞﾛｳ", {{2005, 6, 30}, 1000000}}};
  d.self = SelfDeclaration{Disability::kSpecial, false, true, true};
  d.other_income = 120000;
  d.income_adjustment_declared = true;
  d.life = LifePremiums{80000, 35000, 80000, 30000, 90000};
  d.earthquake = 42000;
  d.old_long_term = 14800;
  d.social_insurance_declared = 86102;
  d.small_business_mutual_aid = 12000;
  d.housing_loan_credit = 76500;
  d.outside = {
      {OutsidePayKind::kPreviousEmployer, "株式会社前田 名古屋市中区", 1800000, 260000, 40000,
       CalendarDate{2026, 3, 31}},
      {OutsidePayKind::kBonus, "", 300000, 0, 0, std::nullopt},
  };
  return d;
}

TEST(YearEndDeclarationsTest, NamesOneFilePerYear) {
  EXPECT_EQ(YearEndDeclarationsFileName(2026), "Nencho2026.ini");
  EXPECT_EQ(YearEndDeclarationsPath("/data/co/", 2027), "/data/co/Nencho2027.ini");
}

TEST(YearEndDeclarationsTest, EveryKeyRoundTripsByteForByte) {
  TempDir dir;
  const std::filesystem::path path = dir / "Nencho2026.ini";
  YearEndDeclarations written;
  written.Set(12, FullDeclaration());
  written.Write(path);
  EXPECT_EQ(ReadFileBytes(path), EncodeSjis(kFullSection));

  const YearEndDeclarations read = YearEndDeclarations::Read(path);
  EXPECT_EQ(read.Of(12), FullDeclaration());
  EXPECT_EQ(read.Codes(), std::vector<std::int16_t>{12});
  EXPECT_TRUE(read.Has(12));
  EXPECT_FALSE(read.Has(13));
  // Setting what was read changes no byte.
  YearEndDeclarations again = read;
  again.Set(12, read.Of(12));
  EXPECT_EQ(again.bytes(), read.bytes());
}

TEST(YearEndDeclarationsTest, AnEmployeeWithoutDeclarationsStillHasASection) {
  YearEndDeclarations declarations;
  declarations.Set(3, EmployeeDeclaration{});
  EXPECT_EQ(declarations.bytes(), "[3]\r\nFiled=no\r\n");
  EXPECT_EQ(declarations.Of(3), EmployeeDeclaration{});
  EXPECT_EQ(YearEndDeclarations{}.Of(3), EmployeeDeclaration{});
}

TEST(YearEndDeclarationsTest, RewriteKeepsUnknownEntriesAndDropsPeopleNoLongerDeclared) {
  // A later release's key of a dependant and of the section, a comment and another employee's
  // section stay; the second and third dependants and the spouse go with every key they had.
  YearEndDeclarations declarations;
  declarations.Set(12, FullDeclaration());
  const std::string before = "; 2026\r\n[5]\r\nFiled=yes\r\n" + EncodeSjis(kFullSection) +
                             "Dependant.1.Future=x\r\nNew=1\r\n";
  TempDir dir;
  WriteFileBytes(dir / "n.ini", before);
  YearEndDeclarations read = YearEndDeclarations::Read(dir / "n.ini");
  read.Write(dir / "n.ini");
  EXPECT_EQ(ReadFileBytes(dir / "n.ini"), before);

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
  EXPECT_EQ(after.rfind("; 2026\r\n[5]\r\nFiled=yes\r\n", 0), 0u);
  EXPECT_EQ(read.Codes(), (std::vector<std::int16_t>{5, 12}));
}

struct BadValueCase {
  const char* line;
  const char* error;
};

class YearEndDeclarationsBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(YearEndDeclarationsBadValueTest, IsNamedNeverTakenForZero) {
  const YearEndDeclarations declarations = [] {
    TempDir dir;
    WriteFileBytes(dir / "n.ini", std::string("[7]\r\n") + GetParam().line + "\r\n");
    return YearEndDeclarations::Read(dir / "n.ini");
  }();
  try {
    declarations.Of(7);
    FAIL() << GetParam().line << " was read";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, YearEndDeclarationsBadValueTest,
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

TEST(YearEndDeclarationsTest, RefusesATextThatCannotReadBackAndChangesNothing) {
  YearEndDeclarations declarations;
  declarations.Set(12, FullDeclaration());
  const std::string before = declarations.bytes();
  EmployeeDeclaration bad = FullDeclaration();
  bad.dependants[1].name = "line\nbreak";
  EXPECT_THROW(declarations.Set(12, bad), std::invalid_argument);
  EXPECT_EQ(declarations.bytes(), before);
}

TEST(YearEndDeclarationsTest, InputAddsTheOutsidePayToTheCards) {
  const YearPayFigures cards{7170000, 1126102, 116670, 0};
  const YearEndInput in = YearEndInputOf(2026, cards, FullDeclaration());
  YearEndInput expected;
  expected.year = 2026;
  expected.pay = 7170000 + 1800000 + 300000;
  expected.social_insurance = 1126102 + 260000;
  expected.withheld = 116670 + 40000;
  expected.last_pay_tax = 0;
  expected.social_insurance_declared = 86102;
  expected.small_business_mutual_aid = 12000;
  expected.life = LifePremiums{80000, 35000, 80000, 30000, 90000};
  expected.earthquake = 42000;
  expected.old_long_term = 14800;
  expected.other_income = 120000;
  expected.spouse = SpouseDeclaration{{1980, 5, 5}, 500000, Disability::kSpecialLivingTogether};
  expected.dependants = {{{2009, 4, 1}, 0, false, Disability::kNone, false},
                         {{2006, 1, 1}, 30000, false, Disability::kNone, false},
                         {{1950, 1, 2}, 400000, true, Disability::kGeneral, true}};
  expected.specific_relatives = {{{2005, 6, 30}, 1000000}};
  expected.self = SelfDeclaration{Disability::kSpecial, false, true, true};
  expected.housing_loan_credit = 76500;
  expected.income_adjustment_declared = true;
  EXPECT_EQ(in, expected);
}

}  // namespace
}  // namespace rokuvane
