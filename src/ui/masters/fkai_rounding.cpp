#include "ui/masters/fkai_rounding.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr int kNumberBoxWidth = 48;

}  // namespace

StampRoundingPanel::StampRoundingPanel(QWidget* parent)
    : QGroupBox(QText("入力時間の繰上げ・繰下げ"), parent) {
  setObjectName("FrameKuri");
  auto* grid = new QGridLayout(this);

  TeyuST = NumberBox(QText("TeyuST"), kNumberBoxWidth, this);
  TeyuST->setText(QText("10"));
  TeyuEN = NumberBox(QText("TeyuEN"), kNumberBoxWidth, this);
  grid->addWidget(Caption("定時出勤より", this), 0, 0);
  grid->addWidget(TeyuST, 0, 1);
  grid->addWidget(Caption("分以前内は定時へ繰上げ", this), 0, 2, 1, 2);
  grid->addWidget(Caption("定時退社より", this), 1, 0);
  grid->addWidget(TeyuEN, 1, 1);
  grid->addWidget(Caption("分以降内は定時へ繰下げ", this), 1, 2, 1, 2);

  KijyuF = NumberBox(QText("KijyuF"), kNumberBoxWidth, this);
  VSc1 = Named(new QScrollBar(Qt::Vertical, this), QText("VSc1"));
  // A spin bar: its upper arrow, the Up key and the wheel count the minute up. A scroll bar
  // counts down that way, so it runs from -30 at the top to 0 and the minute is its value
  // negated.
  VSc1->setRange(-30, 0);
  VSc1->setFixedHeight(KijyuF->sizeHint().height());
  auto* base = new QHBoxLayout;
  base->addWidget(Caption("毎時", this));
  base->addWidget(KijyuF);
  base->addWidget(VSc1);
  base->addWidget(Caption("分を", this));
  base->addWidget(Caption("基準に", this));
  base->addStretch();
  grid->addLayout(base, 2, 0, 1, 4);

  KuriFS = List("KuriFS", {"0", "5", "10", "15", "20", "30"}, this);
  KuriFE = List("KuriFE", {"0", "5", "10", "15", "20", "30"}, this);
  grid->addWidget(Caption("入り時間", this), 3, 0);
  grid->addWidget(KuriFS, 3, 1);
  grid->addWidget(Caption("分間隔で繰上げ", this), 3, 2, 1, 2);
  grid->addWidget(Caption("出時間", this), 4, 0);
  grid->addWidget(KuriFE, 4, 1);
  grid->addWidget(Caption("分間隔で繰下げ", this), 4, 2, 1, 2);

  connect(VSc1, &QScrollBar::valueChanged, this,
          [this](int value) { KijyuF->setText(QString::number(-value)); });
}

void StampRoundingPanel::Show(const CompanyRecord& c) {
  TeyuST->setText(NumberText(c.TeyuST));
  TeyuEN->setText(NumberText(c.TeyuEN));
  VSc1->setValue(std::clamp<int>(-c.KijyuF, VSc1->minimum(), VSc1->maximum()));
  KijyuF->setText(NumberText(c.KijyuF));
  SelectIndex(KuriFS, c.KuriFS);
  SelectIndex(KuriFE, c.KuriFE);
}

void StampRoundingPanel::ReadInto(CompanyRecord& r) const {
  r.TeyuST = NumberOf(TeyuST);
  r.TeyuEN = NumberOf(TeyuEN);
  r.KijyuF = NumberOf(KijyuF);
  r.KuriFS = IndexOf(KuriFS);
  r.KuriFE = IndexOf(KuriFE);
}

}  // namespace rokuvane
