#include "ui/masters/fkai_switches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

CompanySwitchesPanel::CompanySwitchesPanel(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  Koutu = CheckBox(QText("Koutu"), "交通費計算を使用する。", this);
  Gen12 = CheckBox(QText("Gen12"), "12月は源泉所得税を計算しない。", this);
  Gen12->setChecked(true);
  Shinya = CheckBox(QText("Shinya"), "深夜0:00を超える場合がある。", this);
  CoJikan = Button("CoJikan", "従業員ﾏｽﾀｰの時間指定について", this);
  CoJikan->setVisible(false);
  Ret = CheckBox(QText("Ret"), "[Enter]で定時を入力する。", this);
  column->addWidget(Koutu);
  column->addWidget(Gen12);
  column->addWidget(Shinya);
  column->addWidget(CoJikan);
  column->addWidget(Ret);

  auto* lists = new QGridLayout;
  Com_Hasu = List("Com_Hasu", {"四捨五入", "切捨て", "切り上げ"}, this);
  CoGenHyou = List("CoGenHyou", {"源泉徴収表表引き", "電子計算機用特例"}, this);
  lists->addWidget(Caption("時給端数処理", this), 0, 0);
  lists->addWidget(Com_Hasu, 0, 1);
  lists->addWidget(Caption("源泉税　計算方法", this), 1, 0);
  lists->addWidget(CoGenHyou, 1, 1);
  column->addLayout(lists);
}

void CompanySwitchesPanel::Show(const CompanyRecord& c) {
  Gen12->setChecked(c.Gen12 != 0);
  Shinya->setChecked(c.Shinya != 0);
  Koutu->setChecked(c.Koutu != 0);
  Ret->setChecked(c.Ret != 0);
  SelectIndex(Com_Hasu, c.Com_Hasu);
  SelectIndex(CoGenHyou, c.CoGenHyou);
}

void CompanySwitchesPanel::ReadInto(CompanyRecord& r) const {
  r.Gen12 = Flag(Gen12);
  r.Shinya = Flag(Shinya);
  r.Koutu = Flag(Koutu);
  r.Ret = Flag(Ret);
  r.Com_Hasu = IndexOf(Com_Hasu);
  r.CoGenHyou = IndexOf(CoGenHyou);
}

}  // namespace rokuvane
