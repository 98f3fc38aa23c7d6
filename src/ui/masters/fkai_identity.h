#pragma once
// The top of the company master window: the company's name, its closing day, its pay day with
// the month it pays in, and the person in charge.

#include <QWidget>
#include <array>

#include "store/company_file.h"
#include "store/company_record.h"

class QRadioButton;

namespace rokuvane {

class FixedTextBox;
class Operator;
class TextBox;

struct CompanyIdentityControls {
  FixedTextBox* Sya = nullptr;             // "社名"
  TextBox* Sime = nullptr;                 // "締日", 1..28 or 31
  TextBox* GinFuriHi = nullptr;            // "給与支払日", 1..28 or 31
  std::array<QRadioButton*, 2> KyuSiha{};  // "当月", "翌月"
  FixedTextBox* Tan = nullptr;             // "担当"
};

class CompanyIdentityPanel : public QWidget, public CompanyIdentityControls {
 public:
  CompanyIdentityPanel(Operator& op, QWidget* parent);

  // Shows the record's values with the days as `shown` gives them; a pay day before the
  // closing day is never paid in the month of the closing, whatever an older record says.
  void Show(const CompanyRecord& c, const CompanyShownValues& shown);
  void ReadInto(CompanyRecord& r) const;

  // The pay month the two days allow: "翌月" where it must be, "当月" enabled where it may be.
  void ApplyPayMonthRule();
  // The closing day put back into its box; as at opening, the rule decides the pay month only
  // where it must be the next month.
  void ShowClosingDay(int sime);
};

}  // namespace rokuvane
