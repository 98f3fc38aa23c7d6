#include "ui/masters/fkai_insurance.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/company_form.h"
#include "store/sjis.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

InsuranceRatePanel::InsuranceRatePanel(QWidget* parent)
    : QGroupBox(QText("雇用保険料のうち被保険者（従業員）の負担率"), parent) {
  setObjectName("FrameKoyo");
  auto* rate = new QGridLayout(this);
  Label6[3] = Named(new QLabel(QText("8888/88/88から"), this), QText("Label6(3)"));
  Label6[2] = Named(new QLabel(QText("給与所得×1000分の"), this), QText("Label6(2)"));
  Label6[4] = Named(new QLabel(QText("88"), this), QText("Label6(4)"));
  Bt_KoSet = Button("Bt_KoSet", "設定", this);
  auto* rate_row = new QHBoxLayout;
  rate_row->addWidget(Label6[3]);
  rate_row->addWidget(Label6[2]);
  rate_row->addWidget(Label6[4]);
  rate_row->addStretch();
  rate_row->addWidget(Bt_KoSet);
  rate->addLayout(rate_row, 0, 0, 1, 2);
  // The company settings beside the rate; the Tab key reaches them after "設定".
  Jigyo = Named(new QComboBox(this), QText("Jigyo"));
  for (const char* text : kBusinessTypeTexts) Jigyo->addItem(QText(text));
  KoyoHasu = Named(new QComboBox(this), QText("KoyoHasu"));
  for (const char* text : kShareRoundingTexts) KoyoHasu->addItem(QText(text));
  rate->addWidget(Caption("事業の種類", this), 1, 0);
  rate->addWidget(Jigyo, 1, 1);
  rate->addWidget(Caption("被保険者負担分の端数", this), 2, 0);
  rate->addWidget(KoyoHasu, 2, 1);
}

void InsuranceRatePanel::ShowNewestPeriod(const std::vector<RatePeriod>& periods) {
  if (periods.empty()) {
    Label6[3]->clear();
    Label6[4]->clear();
    return;
  }
  const RatePeriod& newest = periods.back();
  Label6[3]->setText(QText(TrimFixed(newest.start)) + QStringLiteral("から"));
  Label6[4]->setText(QText(RateText(newest.rate)));
}

void InsuranceRatePanel::ShowSettings(BusinessType type, ShareRounding rounding) {
  Jigyo->setCurrentIndex(BusinessTypeIndex(type));
  KoyoHasu->setCurrentIndex(ShareRoundingIndex(rounding));
}

BusinessType InsuranceRatePanel::ChosenBusinessType() const {
  return BusinessTypeAt(Jigyo->currentIndex());
}

ShareRounding InsuranceRatePanel::ChosenShareRounding() const {
  return ShareRoundingAt(KoyoHasu->currentIndex());
}

}  // namespace rokuvane
