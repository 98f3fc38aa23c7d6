#include "forms/declaration_form.h"

#include <gtest/gtest.h>

#include <string>

namespace rokuvane {
namespace {

// Something in every box the form has, with more dependants than the rows shown.
EmployeeDeclaration FullDeclaration() {
  EmployeeDeclaration d;
  d.dependants_form_filed = true;
  d.spouse = DeclaredSpouse{"山田 花子", "ﾔﾏﾀﾞ ﾊﾅｺ", {{1985, 3, 3}, 480000, Disability::kGeneral}};
  for (int i = 0; i < 7; ++i) {
    d.dependants.push_back(
        {"子" + std::to_string(i),
         "ｺ",
         {{2000 + i, 1, 1}, i * 1000, i % 2 == 0, static_cast<Disability>(i % 4), i == 3}});
  }
  d.specific_relatives.push_back({"山田 一郎", "ｲﾁﾛｳ", {{2005, 5, 5}, 1000000}});
  d.self = {Disability::kSpecial, false, true, true};
  d.other_income = 200000;
  d.income_adjustment_declared = true;
  d.life = {80000, 100000, 30000, 40000, 50000};
  d.earthquake = 20000;
  d.old_long_term = 5000;
  d.social_insurance_declared = 120000;
  d.small_business_mutual_aid = 60000;
  d.housing_loan_credit = 150000;
  d.outside.push_back({OutsidePayKind::kPreviousEmployer, "前の会社", 1200000, 150000, 30000,
                       CalendarDate{2026, 3, 31}});
  d.outside.push_back({OutsidePayKind::kBonus, "", 300000, 40000, 9000, std::nullopt});
  return d;
}

EmployeeDetail FullDetail() {
  return {"ﾔﾏﾀﾞ ﾀﾛｳ", CalendarDate{1980, 1, 1}, "名古屋市中区栄", CalendarDate{2026, 12, 31}};
}

TEST(DeclarationFormTest, BoxesFilledFromADeclarationReadBackAsIt) {
  const DeclarationFormValues values =
      DeclarationFormOf(FullDeclaration(), FullDetail(), "名古屋市中区");
  EXPECT_EQ(values.Born, "1980/01/01");
  EXPECT_EQ(values.Hai.Syotoku, "480,000");
  EXPECT_EQ(values.Fuyo.size(), 7u);  // every dependant, beyond the rows shown
  EXPECT_EQ(values.Toku.size(), kSpecificRelativeRows);
  EXPECT_EQ(values.Zen[1].Ku, 1);
  EXPECT_EQ(values.Zen[1].Taisyoku, "");
  const DeclarationFormResult read = ReadDeclarationForm(values, 2026);
  ASSERT_TRUE(read.form) << read.refusal->check.message;
  EXPECT_EQ(read.form->declaration, FullDeclaration());
  EXPECT_EQ(read.form->detail, FullDetail());
  EXPECT_EQ(read.form->municipality, "名古屋市中区");
}

TEST(DeclarationFormTest, NothingDeclaredShowsEmptyRowsAndReadsBackAsNothing) {
  const DeclarationFormValues values = DeclarationFormOf(std::nullopt, {}, "");
  EXPECT_EQ(values.Fuyo.size(), kDependantRows);
  EXPECT_EQ(values.Zen.size(), kOutsideRows);
  EXPECT_EQ(values.SeiSin, "");  // 0 shows empty
  const DeclarationFormResult read = ReadDeclarationForm(values, 2026);
  ASSERT_TRUE(read.form);
  EXPECT_EQ(read.form->declaration, EmployeeDeclaration{});
  EXPECT_EQ(read.form->detail, EmployeeDetail{});
}

TEST(DeclarationFormTest, EmptyRowsBetweenPeopleAreLeftOut) {
  DeclarationFormValues values = DeclarationFormOf(std::nullopt, {}, "");
  values.Fuyo[2].person = {"次郎", "", "2010/4/1", ""};
  values.Zen[2].Siha = "1,000";
  const DeclarationFormResult read = ReadDeclarationForm(values, 2026);
  ASSERT_TRUE(read.form);
  ASSERT_EQ(read.form->declaration.dependants.size(), 1u);
  EXPECT_EQ(read.form->declaration.dependants[0].facts.born, (CalendarDate{2010, 4, 1}));
  ASSERT_EQ(read.form->declaration.outside.size(), 1u);
  EXPECT_EQ(read.form->declaration.outside[0].pay, 1000);
}

TEST(DeclarationFormTest, RefusesTheFirstBadBoxWithItsMessage) {
  struct Case {
    void (*change)(DeclarationFormValues&);
    std::string control;
    std::string message;
  };
  const Case cases[] = {
      {[](DeclarationFormValues& v) { v.Born = "1980/02/30"; }, "Born",
       "[ 1980/02/30 ] は無効な値です。\r日付は 1980/01/01 のように入力してください。"},
      {[](DeclarationFormValues& v) { v.Syotoku = "abc"; }, "Syotoku",
       "[ abc ] は無効な値です。\r0から1000000000000までの範囲で入力してください。"},
      {[](DeclarationFormValues& v) { v.SeiSin = "-1"; }, "SeiSin",
       "[ -1 ] は無効な値です。\r0から1000000000000までの範囲で入力してください。"},
      {[](DeclarationFormValues& v) { v.Jyutaku = "1000000000001"; }, "Jyutaku",
       "[ 1000000000001 ] は無効な値です。\r0から1000000000000までの範囲で入力してください。"},
      {[](DeclarationFormValues& v) { v.Kaigo = "12.5"; }, "Kaigo",
       "[ 12.5 ] は無効な値です。\r整数で入力してください。"},
      {[](DeclarationFormValues& v) { v.Hai.Nama = "花子"; }, "HaiBorn",
       "生年月日を入力してください。"},
      {[](DeclarationFormValues& v) {
         v.Fuyo[4].person = {"", "", "2027/01/01", ""};
       },
       "FuyoBorn(4)", "[ 2027/01/01 ] は無効な値です。\r2026/12/31までの日付を入力してください。"},
      {[](DeclarationFormValues& v) { v.Toku[1].Nama = "一郎"; }, "TokuBorn(1)",
       "生年月日を入力してください。"},
      {[](DeclarationFormValues& v) { v.Zen[0].Taisyoku = "3月31日"; }, "ZenTaisyoku(0)",
       "[ 3月31日 ] は無効な値です。\r日付は 1980/01/01 のように入力してください。"},
      {[](DeclarationFormValues& v) {
         v.Kafu = true;
         v.Hitori = true;
       },
       "Kafu", "寡婦とひとり親は、どちらか一方だけを選んでください。"},
      // Two bad boxes: the first in the window's order is named.
      {[](DeclarationFormValues& v) {
         v.Jisin = "x";
         v.Syotoku = "y";
       },
       "Syotoku", "[ y ] は無効な値です。\r0から1000000000000までの範囲で入力してください。"},
  };
  for (const Case& c : cases) {
    DeclarationFormValues values = DeclarationFormOf(std::nullopt, {}, "");
    c.change(values);
    const DeclarationFormResult read = ReadDeclarationForm(values, 2026);
    EXPECT_FALSE(read.form) << c.control;
    ASSERT_TRUE(read.refusal) << c.control;
    EXPECT_EQ(read.refusal->control, c.control);
    EXPECT_EQ(read.refusal->check.message, c.message) << c.control;
    EXPECT_EQ(read.refusal->check.title, "入力エラー");
    EXPECT_TRUE(read.refusal->check.critical);
  }
}

}  // namespace
}  // namespace rokuvane
