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
  TextBox* Code = nullptr;       // employee code
  FixedTextBox* Nama = nullptr;  // name
  QComboBox* Sei = nullptr;      // list "男", "女"
  QComboBox* ku = nullptr;       // pay class list "固定", "日給", "時給" ("給与区分")
  TimeBox* TeiST = nullptr;      // standard start ("出勤")
  TimeBox* TeiEN = nullptr;      // standard end ("退社")
  TextBox* Fu = nullptr;         // dependents ("扶養親族等")
  // Label7(0) is "ﾀｲﾑｶｰﾄﾞ 表".
  QComboBox* CoGen = nullptr;  // withholding column list "甲欄", "乙欄", "しない"
  QCheckBox* Roudo = nullptr;  // check box "労働保険対象者"
  QCheckBox* Need = nullptr;   // check box "このｶｰﾄﾞを使用しない。"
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
