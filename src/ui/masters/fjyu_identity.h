#pragma once
// The top of the employee master window: who the employee is, the pay class, the standard
// hours, the card's table rows and the tax and insurance choices.

#include <QWidget>
#include <array>

#include "store/company_record.h"
#include "store/employee_record.h"
#include "ui/masters/card_table_boxes.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace rokuvane {

class FixedTextBox;
class Operator;
class TextBox;
class TimeBox;

struct EmployeeIdentityControls : CardTableBoxes {
  TextBox* Code = nullptr;
  FixedTextBox* Nama = nullptr;
  QComboBox* Sei = nullptr;
  QComboBox* ku = nullptr;
  TimeBox* TeiST = nullptr;
  TimeBox* TeiEN = nullptr;
  TextBox* Fu = nullptr;
  // Label7(0) is "ﾀｲﾑｶｰﾄﾞ 表".
  QComboBox* CoGen = nullptr;
  QCheckBox* Roudo = nullptr;
  QCheckBox* Need = nullptr;
};

class EmployeeIdentityPanel : public QWidget, public EmployeeIdentityControls {
 public:
  // `company` gives the closing day that the second half's first day follows.
  EmployeeIdentityPanel(Operator& op, const CompanyRecord& company, QWidget* parent);

  // Shows the record's values, the pay class without its change signal; the code cannot be
  // edited.
  void Show(const EmployeeRecord& e);
  // Takes what the controls hold into `e`; the code only while it can be edited.
  void ReadInto(EmployeeRecord& e) const;

 private:
  void ShowTableRows(int dan);
  void ShowSecondHalfStart();

  const CompanyRecord& company_;
  QButtonGroup* dan_group_ = nullptr;
};

}  // namespace rokuvane
