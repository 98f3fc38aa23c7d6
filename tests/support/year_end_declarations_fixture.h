#pragma once
// One employee's declarations with every key set, and the section they are written as.

#include "payroll/year_end_declarations.h"

namespace rokuvane::testing {

// Every key of a section, in the order Set writes them.
inline constexpr char kFullSection[] =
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

inline EmployeeDeclaration FullDeclaration() {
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

}  // namespace rokuvane::testing
