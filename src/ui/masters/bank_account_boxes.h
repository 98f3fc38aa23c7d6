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
  TextBox* Kinyu = nullptr;
  TextBox* SitenBan = nullptr;
  QComboBox* YokinSyu = nullptr;
  TextBox* KouzaBan = nullptr;
  FixedTextBox* Ginkou = nullptr;
  FixedTextBox* SitenMei = nullptr;
  FixedTextBox* YokinSya = nullptr;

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
