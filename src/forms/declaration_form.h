#pragma once
// One employee's year-end declarations and details as the declarations window's boxes hold
// them: texts as typed, dates as "1980/01/01", amounts as "#,##0", lists by index. Filling the
// boxes and reading them back with their checks need no window; a refused box is named by its
// control's name, so that the window can give it the focus.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/checks.h"
#include "payroll/year_end_declarations.h"
#include "store/employee_details.h"

namespace rokuvane {

// The rows the window shows at least; a declaration with more people or lines shows them all.
inline constexpr std::size_t kDependantRows = 6;
inline constexpr std::size_t kSpecificRelativeRows = 3;
inline constexpr std::size_t kOutsideRows = 3;

// The lists of a disability: "なし", "一般", "特別", and for the spouse and dependants
// "同居特別" too (Disability in that order).
inline constexpr int kSelfDisabilityChoices = 3;
inline constexpr int kPersonDisabilityChoices = 4;

struct PersonBoxes {
  std::string Nama;     // 氏名
  std::string Kana;     // フリガナ
  std::string Born;     // 生年月日
  std::string Syotoku;  // 所得の見積額
  bool operator==(const PersonBoxes&) const = default;
};

struct DependantBoxes {
  PersonBoxes person;
  bool Dokyo = false;  // 同居
  int Syo = 0;         // 障害者: a Disability
  bool Rosin = false;  // 直系尊属
  bool operator==(const DependantBoxes&) const = default;
};

struct OutsideBoxes {
  int Ku = 0;            // 0 前職, 1 賞与 (OutsidePayKind)
  std::string Nama;      // 支払者
  std::string Siha;      // 支払金額
  std::string Syaho;     // 社会保険料等
  std::string Gen;       // 源泉徴収税額
  std::string Taisyoku;  // 退職年月日
  bool operator==(const OutsideBoxes&) const = default;
};

struct DeclarationFormValues {
  // The employee (Jyugyo.ini).
  std::string Kana;
  std::string Born;
  std::string Jyusyo;    // 住所
  std::string Sityoson;  // 1月1日の住所地の市区町村 (of the year after the tax year)
  std::string Taisyoku;  // 退職年月日
  // 扶養控除等申告書: the employee's own.
  bool Teisyutu = false;  // 提出あり
  int HonSyo = 0;         // 障害者: a Disability, never 同居特別
  bool Kafu = false;      // 寡婦
  bool Hitori = false;    // ひとり親
  bool Kinro = false;     // 勤労学生
  // 基礎控除・配偶者控除等・特定親族特別控除・所得金額調整控除申告書.
  std::string Syotoku;  // 給与以外の所得の見積額
  bool Tyosei = false;  // 所得金額調整控除申告書の提出あり
  PersonBoxes Hai;      // 配偶者: present when any box holds something
  int HaiSyo = 0;
  std::vector<DependantBoxes> Fuyo;  // at least kDependantRows
  std::vector<PersonBoxes> Toku;     // 特定親族, at least kSpecificRelativeRows
  // 保険料控除申告書.
  std::string SeiSin;             // 一般の生命保険料 (新)
  std::string SeiKyu;             // 一般の生命保険料 (旧)
  std::string Kaigo;              // 介護医療保険料
  std::string NenSin;             // 個人年金保険料 (新)
  std::string NenKyu;             // 個人年金保険料 (旧)
  std::string Jisin;              // 地震保険料
  std::string TyokiKyu;           // 旧長期損害保険料
  std::string Syaho;              // 社会保険料 (本人が直接支払ったもの)
  std::string Kyosai;             // 小規模企業共済等掛金
  std::string Jyutaku;            // 住宅借入金等特別控除額
  std::vector<OutsideBoxes> Zen;  // 前職分・他の給与, at least kOutsideRows

  bool operator==(const DeclarationFormValues&) const = default;
};

// The boxes of the employee's declaration (none: nothing declared yet) and details, the
// municipality being that of 1 January after the tax year.
DeclarationFormValues DeclarationFormOf(const std::optional<EmployeeDeclaration>& declaration,
                                        const EmployeeDetail& detail,
                                        std::string_view municipality);

// What the boxes make, ready for the writers.
struct DeclarationForm {
  EmployeeDeclaration declaration;
  EmployeeDetail detail;
  std::string municipality;
};

// A box refused: the control's name ("Born", "FuyoBorn(2)", "ZenSiha(0)") and the message.
struct DeclarationFormRefusal {
  std::string control;
  CheckResult check;
};

// The form read back for `tax_year`. Rows of people and lines with every box empty are left
// out. Refused, with the first box in the window's order: an amount that is not whole yen in
// 0..1,000,000,000,000 (the range message), a date that is not one ("日付は 1980/01/01 のように
// 入力してください。"), a person without a birth date, a birth date after the tax year, both
// 寡婦 and ひとり親.
struct DeclarationFormResult {
  std::optional<DeclarationForm> form;
  std::optional<DeclarationFormRefusal> refusal;
};
DeclarationFormResult ReadDeclarationForm(const DeclarationFormValues& values, int tax_year);

// The control names of the rows' boxes: "FuyoBorn(2)".
std::string RowControl(std::string_view name, std::size_t row);

}  // namespace rokuvane

namespace rokuvane {

// The question on leaving the window with changes not registered (はい/いいえ/キャンセル):
// name + "さんの申告書が変更されています。登録しますか？"
std::string DeclarationSaveQuestion(std::string_view name);

// The caption of the window: "年末調整の申告書　2026年分　1 山田 太郎".
std::string DeclarationCaption(int tax_year, std::int16_t code, std::string_view name);

}  // namespace rokuvane
