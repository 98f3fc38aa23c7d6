#pragma once
// The names the company gives the pay items that employees and cards take: the allowances, the
// deductions and the unconditional deductions, each of these counted at arrival or at leaving.

#include <QGroupBox>
#include <array>

#include "store/company_record.h"

class QRadioButton;

namespace rokuvane {

class FixedTextBox;
class Operator;

struct ItemNameControls {
  std::array<FixedTextBox*, 5> Tea{};     // "課税手当名" 1..3, "非課税手当名" 1..2
  std::array<FixedTextBox*, 5> Kou{};     // "課税控除名" 1..4, "非課税控除名"
  std::array<FixedTextBox*, 3> SajiNe{};  // "無条件差引名" 1..3
  std::array<QRadioButton*, 6> OpST1{};   // row i: "入" is i, "出" is i + 3
};

class ItemNamesPanel : public QGroupBox, public ItemNameControls {
 public:
  ItemNamesPanel(Operator& op, QWidget* parent);

  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;
};

}  // namespace rokuvane
