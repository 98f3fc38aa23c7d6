#pragma once
// The bank account boxes that the company master (the company's own account) and the employee
// master (where the pay goes) both show: bank code, branch number, kind, account number, and
// the bank, branch and holder names in half-width kana.

#include <array>
#include <cstddef>

class QComboBox;
class QGridLayout;
class QWidget;

namespace rokuvane {

class FixedTextBox;
class Operator;
class TextBox;

struct BankAccountShape {
  std::size_t holder_bytes = 30;
  // The employee master shows an example beside each name box.
  bool with_examples = false;
  bool numbers_right_aligned = false;
};

struct BankAccountBoxes {
  TextBox* Kinyu = nullptr;          // "金融機関ｺｰﾄﾞ", 4 digits
  TextBox* SitenBan = nullptr;       // "支店番号", 3 digits
  QComboBox* YokinSyu = nullptr;     // account type "普通", "当座"
  TextBox* KouzaBan = nullptr;       // "口座番号", up to 7 digits
  FixedTextBox* Ginkou = nullptr;    // "銀行名", half-width katakana
  FixedTextBox* SitenMei = nullptr;  // "支店名", half-width katakana
  FixedTextBox* YokinSya = nullptr;  // "口座名義", half-width katakana

  // Creates the boxes in rows 0 to 5 of `grid`, four columns wide.
  void CreateBankAccount(Operator& op, const BankAccountShape& shape, QGridLayout& grid,
                         QWidget* parent);
  // The boxes that take half-width kana only.
  std::array<FixedTextBox*, 3> NameBoxes() const { return {Ginkou, SitenMei, YokinSya}; }
};

// The check of a name box on leaving: full-width kana become half-width ones; anything else
// that is not half-width is refused with its message.
bool LeaveBankText(Operator& op, FixedTextBox& box);

}  // namespace rokuvane
