#pragma once
// The company's switches beside the defaults: commuting, the December tax, the 48-hour clock,
// the Enter key in the card, and how the hourly pay is rounded and the withholding tax worked
// out.

#include <QWidget>

#include "store/company_record.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace rokuvane {

struct CompanySwitchesControls {
  QCheckBox* Koutu = nullptr;      // check box "交通費計算を使用する。"
  QCheckBox* Gen12 = nullptr;      // check box "12月は源泉所得税を計算しない。"
  QCheckBox* Shinya = nullptr;     // check box "深夜0:00を超える場合がある。"
  QPushButton* CoJikan = nullptr;  // button: the 48-hour clock explanation, while Shinya is ticked
  QCheckBox* Ret = nullptr;        // check box "[Enter]で定時を入力する。"
  QComboBox* Com_Hasu = nullptr;  // "時給端数処理": "四捨五入", "切捨て", "切り上げ"
  QComboBox* CoGenHyou = nullptr;  // "源泉税　計算方法"
};

class CompanySwitchesPanel : public QWidget, public CompanySwitchesControls {
 public:
  explicit CompanySwitchesPanel(QWidget* parent);

  // The commuting allowance's name may have to give way to a ticked Koutu: the window fills
  // that in.
  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;
};

}  // namespace rokuvane
