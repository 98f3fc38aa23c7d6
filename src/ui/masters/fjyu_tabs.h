#pragma once
// The tabs of the employee master window: the allowances, the deductions and the way the pay
// is made, with the bank account it goes to.

#include <QTabWidget>
#include <array>

#include "store/employee_record.h"
#include "ui/masters/bank_account_boxes.h"
#include "ui/masters/fjyu_insurance.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace rokuvane {

class AmountBox;
class Operator;
class TextBox;

struct EmployeeTabControls : BankAccountBoxes {
  QTabWidget* SSTab1 = nullptr;  // tabs "各種手当", "控除項目", "支払方法", "社会保険"
  std::array<QLabel*, 5> Tea{};         // the company's allowance names
  std::array<AmountBox*, 5> TeaG{};     // allowance amounts
  std::array<QLabel*, 5> Kou{};         // the company's deduction names
  std::array<AmountBox*, 5> KouG{};     // deduction amounts
  AmountBox* KenG = nullptr;            // "健康保険額"
  AmountBox* NenG = nullptr;            // "厚生年金額"
  QCheckBox* Koyo = nullptr;            // check box "控除する" beside "雇用保険額"
  std::array<QRadioButton*, 3> Siha{};  // "現金", "銀行振込", "郵便振込" (hidden)
  TextBox* Kouza = nullptr;             // read-only
};

class EmployeeTabs : public QTabWidget, public EmployeeTabControls {
 public:
  static constexpr int kAllowanceTab = 0;  // "各種手当"
  static constexpr int kDeductionTab = 1;  // "控除項目"
  static constexpr int kPaymentTab = 2;    // "支払方法"
  static constexpr int kInsuranceTab = 3;  // "社会保険"

  EmployeeTabs(Operator& op, QWidget* parent);

  void Show(const EmployeeRecord& e);
  void ReadInto(EmployeeRecord& e) const;

  // The tab whose page holds `control`; -1 for a control on no tab.
  int TabOf(const QWidget* control) const;
  // The button id of the payment method chosen (0 is cash); -1 for none.
  int PaymentMethod() const;
  EmployeeInsurancePage* InsurancePage() const { return insurance_page_; }

 private:
  QWidget* BuildAllowances();
  QWidget* BuildDeductions();
  QWidget* BuildPayment(Operator& op);

  QButtonGroup* siha_group_ = nullptr;
  EmployeeInsurancePage* insurance_page_ = nullptr;
};

}  // namespace rokuvane
