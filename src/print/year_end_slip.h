#pragma once
// What the year-end forms print of one employee (the 給与所得の源泉徴収票 and the 個人別明細書 of
// the 給与支払報告書): the adjustment's inputs and result as ComputeYearEnd gave them, and the
// details the computation does not need (the employee's name, address, municipality and birth
// date, the names of the people declared). Whoever builds the adjustment of a company fills one
// per employee; the report bodies read nothing else but the payer.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_company.h"
#include "payroll/year_end_declarations.h"
#include "store/company_record.h"
#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/employee_details.h"

namespace rokuvane {

// 種別 of an employee paid monthly without bonuses, and with them.
inline constexpr std::string_view kMonthlyPayKind = "給料・手当";
inline constexpr std::string_view kBonusPayKind = "給料・賞与";

struct SlipPerson {
  std::string name;  // 氏名
  std::string kana;  // フリガナ
};

// 住宅借入金等特別控除の額の内訳, as the employee's 住宅借入金等特別控除申告書 gives it.
struct HousingLoanEntry {
  std::optional<CalendarDate> moved_in;  // 居住開始年月日
  std::string kind;  // 住宅借入金等特別控除区分 ("住", "認", "増", "震")
  std::optional<std::int64_t> balance;  // 住宅借入金等年末残高
};

struct HousingLoanBreakdown {
  int count = 0;  // 住宅借入金等特別控除適用数; 0 when there is no credit
  std::array<HousingLoanEntry, 2> entries;  // 1回目, 2回目
};

// The boxes only the employee's circumstances fill.
struct SlipMarks {
  bool minor = false;      // 未成年者
  bool foreigner = false;  // 外国人
  bool died = false;       // 死亡退職
  bool disaster = false;   // 災害者
  bool otsu = false;       // 乙欄: paid on the 乙 column, never adjusted
};

struct YearEndSlip {
  std::int16_t code = 0;  // 受給者番号: the employee code
  std::string name;
  std::string kana;
  std::string address;  // 住所又は居所
  // Where the employee lives on 1 January after the year (2027 for 令和8年分): the
  // 給与支払報告書 goes to that municipality.
  std::string municipality;
  std::optional<CalendarDate> born;
  std::string payment_kind{kMonthlyPayKind};  // 種別 (kBonusPayKind when bonuses were paid)
  std::optional<CalendarDate> joined;         // 中途就職 in the year
  std::optional<CalendarDate> left;           // 中途退職 in the year
  SlipMarks marks;
  SlipPerson spouse;                           // with input.spouse
  std::vector<SlipPerson> dependants;          // beside input.dependants, in their order
  std::vector<SlipPerson> specific_relatives;  // beside input.specific_relatives
  HousingLoanBreakdown housing;
  std::vector<std::string> notes;  // 摘要 given with the slip (a previous employer's pay)
  YearEndInput input;
  YearEndResult result;
};

// The slip of one employee of a company's adjustment: its figures, the names of the people its
// declaration (none for an employee without one) declared, the details of the employee-details
// file, and the municipality of 1 January after the year. 種別 is kBonusPayKind with a bonus
// paid outside the program; each previous employer's pay goes into 摘要; 乙欄 is marked for an
// employee of that column.
YearEndSlip CompanySlipOf(const EmployeeYearEnd& adjustment,
                          const std::optional<EmployeeDeclaration>& declaration,
                          const EmployeeDetail& detail, std::string municipality);

// 給与支払者 as the forms name it.
struct SlipPayer {
  std::string address;    // 住所（居所）又は所在地
  std::string name;       // 氏名又は名称
  std::string telephone;  // 電話
  std::string contact;    // the person in charge, on the 総括表 (連絡者)
};

// The payer of the company-settings file's [Payer] keys, its name the company name of the
// master when the file has none, the person in charge (担当) of the master as the contact.
SlipPayer PayerOf(const CompanySettings& settings, const CompanyRecord& company);

// The form's figures of a slip: every amount box (none prints blank), the counts and marks, and
// the people listed by name.
struct SlipFigures {
  bool adjusted = false;
  std::int64_t pay = 0;                          // 支払金額
  std::optional<std::int64_t> after_adjustment;  // 給与所得控除後の金額（調整控除後）
  std::optional<std::int64_t> deductions_total;  // 所得控除の額の合計額
  std::int64_t tax = 0;  // 源泉徴収税額: the annual tax, else withheld
  std::optional<std::int64_t> social_insurance;     // 社会保険料等の金額
  std::optional<std::int64_t> small_business_part;  // its 内 (小規模企業共済等掛金)
  std::optional<std::int64_t> life;                 // 生命保険料の控除額
  std::optional<std::int64_t> earthquake;           // 地震保険料の控除額
  std::optional<std::int64_t> housing;  // 住宅借入金等特別控除の額: as deducted
  std::optional<std::int64_t> housing_possible;    // 住宅借入金等特別控除可能額
  std::optional<std::int64_t> spouse_deduction;    // 配偶者（特別）控除の額
  std::optional<std::int64_t> spouse_income;       // 配偶者の合計所得
  std::optional<std::int64_t> old_long_term;       // 旧長期損害保険料の金額
  std::optional<std::int64_t> basic;               // 基礎控除の額
  std::optional<std::int64_t> income_adjustment;   // 所得金額調整控除額
  std::optional<std::int64_t> specific_relatives;  // 特定親族特別控除の額
  std::array<std::optional<std::int64_t>, 5> premiums;  // 生命保険料の金額の内訳, kPremiumLabels

  bool spouse_present = false;      // (源泉)控除対象配偶者 有
  bool spouse_elderly = false;      // 老人
  int specific = 0;                 // 控除対象扶養親族: 特定
  int elderly = 0;                  // 老人
  int cohabiting_parents = 0;       // 老人 内 (同居老親等)
  int other = 0;                    // その他
  int under16 = 0;                  // 16歳未満扶養親族
  int special_disabled = 0;         // 障害者 特別 (本人を除く)
  int special_living_together = 0;  // 特別 内 (同居)
  int other_disabled = 0;           // 障害者 その他
  bool self_special_disabled = false;
  bool self_other_disabled = false;
  bool widow = false;
  bool single_parent = false;
  bool working_student = false;

  std::optional<SlipPerson> spouse;    // (源泉・特別)控除対象配偶者
  std::vector<SlipPerson> dependants;  // 控除対象扶養親族, all of them
  std::vector<SlipPerson> under16s;    // 16歳未満の扶養親族, all of them
  std::vector<std::string> notes;      // 摘要
};

// The form's four boxes of 生命保険料の金額の内訳, in their order.
inline constexpr std::array<std::string_view, 5> kPremiumLabels = {
    "新生命保険料の金額", "旧生命保険料の金額", "介護医療保険料の金額", "新個人年金保険料の金額",
    "旧個人年金保険料の金額"};

// The form holds four of each list; the rest go into 摘要 as "(5)氏名".
inline constexpr std::size_t kSlipNameRows = 4;

// The figures of `slip`. An employee not adjusted shows the pay, the tax withheld and the social
// insurance deducted from pay only. A person without a name shows blank where it is listed.
SlipFigures SlipFiguresOf(const YearEndSlip& slip);

}  // namespace rokuvane
