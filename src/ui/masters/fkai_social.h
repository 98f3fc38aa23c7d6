#pragma once
// The frame "健康保険・厚生年金" of the company master window: the prefecture whose 協会けんぽ
// rates apply, the insurer with the button to a 健康保険組合's own rates, and when a month's
// premium is collected; all kept in kaisya.ini.

#include <QGroupBox>

#include "store/company_settings.h"

class QComboBox;
class QPushButton;

namespace rokuvane {

struct SocialInsuranceControls {
  QComboBox* Todofuken = nullptr;    // 都道府県 (kaisya.ini)
  QComboBox* Hokensya = nullptr;     // 保険者: 協会けんぽ, 健康保険組合 (kaisya.ini)
  QPushButton* Bt_Kumiai = nullptr;  // "組合料率": the union's rates, while Hokensya is a union
  QComboBox* Tyousyu = nullptr;      // 保険料の徴収: 翌月徴収, 当月徴収 (kaisya.ini)
};

class SocialInsurancePanel : public QGroupBox, public SocialInsuranceControls {
 public:
  explicit SocialInsurancePanel(QWidget* parent);

  // The lists from the settings; the union's periods stay with the window.
  void Show(const InsuranceSettings& settings);
  // The settings the lists choose, with `union_rates` as the union's periods.
  InsuranceSettings Chosen(const std::vector<UnionRates>& union_rates) const;
  // "組合料率" can be used while a union is chosen.
  void FollowInsurer();
};

}  // namespace rokuvane
