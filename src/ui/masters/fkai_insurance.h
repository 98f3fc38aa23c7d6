#pragma once
// The frame "雇用保険料のうち被保険者（従業員）の負担率" of the company master window: the
// newest employment-insurance rate period, the button to its dialog, and the company settings
// that go with it (the business type and the rounding of the employee's share).

#include <QGroupBox>
#include <array>
#include <vector>

#include "store/company_settings.h"
#include "store/rate_files.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace rokuvane {

struct InsuranceRateControls {
  std::array<QLabel*, 5> Label6{};  // rate period: (3) start, (2) "給与所得×1000分の", (4) rate
  QPushButton* Bt_KoSet = nullptr;  // button "設定": the insurance rate periods
  QComboBox* Jigyo = nullptr;       // 事業の種類 (kaisya.ini)
  QComboBox* KoyoHasu = nullptr;    // 被保険者負担分の端数 (kaisya.ini)
};

class InsuranceRatePanel : public QGroupBox, public InsuranceRateControls {
 public:
  explicit InsuranceRatePanel(QWidget* parent);

  // The last period's start and rate; none without periods.
  void ShowNewestPeriod(const std::vector<RatePeriod>& periods);
  void ShowSettings(BusinessType type, ShareRounding rounding);
  BusinessType ChosenBusinessType() const;
  ShareRounding ChosenShareRounding() const;
};

}  // namespace rokuvane
