#pragma once
// The tab "社会保険" of the employee master window: how health insurance and the pension are
// deducted, whether the employee is in each and 介護 is waived, the 標準報酬月額 of both from a
// premium month with the look-up of the grade of a 報酬月額, and the list of every month's
// 標準報酬月額 (kept in Jyugyo.ini, not in the employee record).

#include <QWidget>
#include <array>

#include "forms/employee_insurance_form.h"
#include "store/employee_insurance.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace rokuvane {

class AmountBox;
class TextBox;

struct EmployeeInsuranceControls {
  std::array<QRadioButton*, 2> HokenKei{};  // "標準報酬月額から計算", "金額を入力"
  QCheckBox* KenKanyu = nullptr;            // "健康保険に加入"
  QCheckBox* NenKanyu = nullptr;            // "厚生年金に加入"
  QCheckBox* KaiJogai = nullptr;            // "介護保険 適用除外"
  TextBox* HoTuki = nullptr;                // 適用開始: the premium month, "2026/09"
  AmountBox* KenHyo = nullptr;              // 健康保険の標準報酬月額
  AmountBox* NenHyo = nullptr;              // 厚生年金の標準報酬月額
  QLabel* LabKenTou = nullptr;              // the health grade of KenHyo: "22等級"
  QLabel* LabNenTou = nullptr;              // the pension grade of NenHyo
  AmountBox* Hosyu = nullptr;               // 報酬月額 to look the grade up for
  QPushButton* Bt_Tokyu = nullptr;          // "等級を求める"
  QListWidget* Rireki = nullptr;            // every month's 標準報酬月額
  QPushButton* Bt_RiDel = nullptr;          // "削除": the month chosen in Rireki
};

class EmployeeInsurancePage : public QWidget, public EmployeeInsuranceControls {
  Q_OBJECT

 public:
  explicit EmployeeInsurancePage(QWidget* parent);

  // The settings and, for the grades beside the amounts, the rules (none: no grades shown).
  void Show(const EmployeeInsurance& insurance, const SocialInsuranceRules* rules);
  EmployeeInsuranceTexts Texts() const;
  InsuranceMode ChosenMode() const;
  // The grades of the month typed (or of the newest table when the box holds none).
  const GradeTable* Grades() const;
  void ShowGrades();
  // "等級を求める": both amounts from the grade of Hosyu; the text of the grades found.
  std::string LookUp();
  // "削除": the month chosen in Rireki out of `insurance`; false when none is chosen.
  bool RemoveChosenMonth(EmployeeInsurance& insurance);

 signals:
  void ModeChosen();

 private:
  QButtonGroup* mode_group_ = nullptr;
  const SocialInsuranceRules* rules_ = nullptr;
  std::vector<YearMonth> months_;  // of the lines of Rireki
};

}  // namespace rokuvane
