#pragma once
// The employees' year-end declarations of one tax year, in NenchoYYYY.ini of the company folder
// (an older release never opens it): one section per employee code with what the
// 扶養控除等申告書, the 基礎控除・配偶者控除等・特定親族特別控除・所得金額調整控除申告書 and the
// 保険料控除申告書 say, the 住宅借入金等特別控除, and the pay and tax from outside the cards (a
// previous employer's 源泉徴収票, bonuses paid outside the program). Entries this release does
// not know are kept byte for byte when the file is rewritten. The keys are in
// docs/year-end-declarations.md; the file is read and written by
// payroll_files/year_end_declarations_files.h.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "payroll/year_end.h"
#include "store/profile_text.h"

namespace rokuvane {

struct DeclaredSpouse {
  std::string name;
  std::string kana;
  SpouseDeclaration facts;
  bool operator==(const DeclaredSpouse&) const = default;
};

struct DeclaredDependant {
  std::string name;
  std::string kana;
  DependantDeclaration facts;
  bool operator==(const DeclaredDependant&) const = default;
};

struct DeclaredSpecificRelative {
  std::string name;
  std::string kana;
  SpecificRelativeDeclaration facts;
  bool operator==(const DeclaredSpecificRelative&) const = default;
};

// Pay of the year that no card of the program holds.
enum class OutsidePayKind {
  kPreviousEmployer,  // 前職分: from the previous employer's 源泉徴収票
  kBonus,             // 賞与 paid outside the program
};
struct OutsidePay {
  OutsidePayKind kind = OutsidePayKind::kPreviousEmployer;
  std::string payer;  // the previous employer's name and address, for the 摘要
  std::int64_t pay = 0;
  std::int64_t social_insurance = 0;
  std::int64_t withheld = 0;
  std::optional<CalendarDate> left;  // 退職年月日 at the previous employer
  bool operator==(const OutsidePay&) const = default;
};

// One employee's declarations of the year. The amounts map onto YearEndInput one for one.
struct EmployeeDeclaration {
  bool dependants_form_filed = false;  // 扶養控除等申告書 handed in
  std::optional<DeclaredSpouse> spouse;
  std::vector<DeclaredDependant> dependants;  // under-16s included
  std::vector<DeclaredSpecificRelative> specific_relatives;
  SelfDeclaration self;
  std::int64_t other_income = 0;  // the employee's 合計所得金額 besides the pay
  bool income_adjustment_declared = false;
  LifePremiums life;
  std::int64_t earthquake = 0;
  std::int64_t old_long_term = 0;
  std::int64_t social_insurance_declared = 0;
  std::int64_t small_business_mutual_aid = 0;
  std::int64_t housing_loan_credit = 0;
  std::vector<OutsidePay> outside;

  bool operator==(const EmployeeDeclaration&) const = default;
};

class YearEndDeclarations {
 public:
  YearEndDeclarations() = default;
  // The declarations the file's text holds (payroll_files/year_end_declarations_files.h).
  explicit YearEndDeclarations(ProfileText text) : text_(std::move(text)) {}

  // Whether the employee has a section.
  bool Has(std::int16_t code) const;
  // The employees with a section, in file order.
  std::vector<std::int16_t> Codes() const;
  // Throws std::invalid_argument naming the entry ("[12] Dependant.2.Born: ...") for a value
  // that is not what its key holds; absent amounts are 0 and absent flags no.
  EmployeeDeclaration Of(std::int16_t code) const;
  // Writes every key of `declaration` into the employee's section: 0, no and empty take a key
  // out, as do the keys of people past the last one declared. Unknown keys stay. Throws
  // std::invalid_argument for a text the file cannot hold.
  void Set(std::int16_t code, const EmployeeDeclaration& declaration);

  const ProfileText& text() const { return text_; }
  const std::string& bytes() const { return text_.bytes(); }
  bool operator==(const YearEndDeclarations&) const = default;

 private:
  ProfileText text_;
};

// The figures of the year that the cards give (year_end_cards.h), added to the declarations.
struct YearPayFigures {
  std::int64_t pay = 0;
  std::int64_t social_insurance = 0;
  std::int64_t withheld = 0;
  std::int64_t last_pay_tax = 0;  // the last pay's own tax when it was computed, else 0
};

// The adjustment's input: the cards' figures and the outside pay added, the rest as declared.
YearEndInput YearEndInputOf(int year, const YearPayFigures& cards,
                            const EmployeeDeclaration& declaration);

}  // namespace rokuvane
