#include "ui/masters/fkai_social.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/insurance_settings_form.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

SocialInsurancePanel::SocialInsurancePanel(QWidget* parent)
    : QGroupBox(QText("健康保険・厚生年金"), parent) {
  setObjectName("FrameSyaho");
  auto* grid = new QGridLayout(this);
  Todofuken = Named(new QComboBox(this), QText("Todofuken"));
  for (const std::string& text : PrefectureListTexts()) Todofuken->addItem(QText(text));
  // 47 names: the list shows them all at once rather than a long scroll.
  Todofuken->setMaxVisibleItems(static_cast<int>(PrefectureListTexts().size()));
  Hokensya = Named(new QComboBox(this), QText("Hokensya"));
  for (const char* text : kInsurerTexts) Hokensya->addItem(QText(text));
  Bt_Kumiai = Button("Bt_Kumiai", "組合料率", this);
  Tyousyu = Named(new QComboBox(this), QText("Tyousyu"));
  for (const char* text : kCollectionTexts) Tyousyu->addItem(QText(text));
  grid->addWidget(Caption("都道府県", this), 0, 0);
  grid->addWidget(Todofuken, 0, 1, 1, 2);
  grid->addWidget(Caption("保険者", this), 1, 0);
  grid->addWidget(Hokensya, 1, 1);
  grid->addWidget(Bt_Kumiai, 1, 2);
  grid->addWidget(Caption("保険料の徴収", this), 2, 0);
  grid->addWidget(Tyousyu, 2, 1, 1, 2);
  connect(Hokensya, &QComboBox::currentIndexChanged, this, [this] { FollowInsurer(); });
  FollowInsurer();
}

void SocialInsurancePanel::Show(const InsuranceSettings& settings) {
  Todofuken->setCurrentIndex(PrefectureIndex(settings.prefecture));
  Hokensya->setCurrentIndex(InsurerIndex(settings.insurer));
  Tyousyu->setCurrentIndex(CollectionIndex(settings.collection));
  FollowInsurer();
}

InsuranceSettings SocialInsurancePanel::Chosen(const std::vector<UnionRates>& union_rates) const {
  InsuranceSettings settings;
  settings.prefecture = PrefectureAt(Todofuken->currentIndex());
  settings.insurer = InsurerAt(Hokensya->currentIndex());
  settings.collection = CollectionAt(Tyousyu->currentIndex());
  settings.union_rates = union_rates;
  return settings;
}

void SocialInsurancePanel::FollowInsurer() {
  Bt_Kumiai->setEnabled(InsurerAt(Hokensya->currentIndex()) == HealthInsurer::kUnion);
}

}  // namespace rokuvane
