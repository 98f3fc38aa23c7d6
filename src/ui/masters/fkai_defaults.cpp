#include "ui/masters/fkai_defaults.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr int kBreakRowsShown = 4;
constexpr int kNumberBoxWidth = 48;
constexpr int kBreakBoxWidth = 60;

}  // namespace

DefaultBreakPanel::DefaultBreakPanel(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Caption(" 賃金支給  開始　　　 終了", this));

  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  const char* row_captions[] = {"休憩１", "休憩２", "休憩３", "休憩４",
                                "休憩５", "休憩６", "休憩７", "休憩８"};
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    CreateBreak(i, kBreakBoxWidth, rows);
    const int row = static_cast<int>(i);
    grid->addWidget(Caption(row_captions[i], rows), row, 0);
    grid->addWidget(KyuSi[i], row, 1);
    grid->addWidget(KyuST[i], row, 2);
    grid->addWidget(KyuEN[i], row, 3);
  }

  BreakPanel = Named(new QScrollArea(this), QText("BreakPanel"));
  VSc2 = Named(new QScrollBar(Qt::Vertical, BreakPanel), QText("VSc2"));
  BreakPanel->setVerticalScrollBar(VSc2);
  BreakPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BreakPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BreakPanel->setWidget(rows);
  BreakPanel->setWidgetResizable(true);
  // A few rows at a time; the bar reaches the others.
  const int row_height = rows->sizeHint().height() / static_cast<int>(kBreakCount);
  BreakPanel->setFixedHeight(row_height * kBreakRowsShown + 2 * BreakPanel->frameWidth());
  BreakPanel->setMinimumWidth(rows->sizeHint().width() + VSc2->sizeHint().width() +
                              2 * BreakPanel->frameWidth());
  column->addWidget(BreakPanel);

  auto* focus = new FocusEntry(*this);
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    for (TimeBox* box : {KyuST[i], KyuEN[i]}) focus->On(box, [this, box] { ScrollTo(box); });
  }
}

void DefaultBreakPanel::Show(const CompanyRecord& c) {
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    KyuST[i]->setText(QText(c.KyuST[i].text));
    KyuEN[i]->setText(QText(c.KyuEN[i].text));
    KyuSi[i]->setChecked(c.KyuSi[i] != 0);
  }
}

void DefaultBreakPanel::ReadInto(CompanyRecord& r) const {
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    r.KyuST[i] = StdText(KyuST[i]);
    r.KyuEN[i] = StdText(KyuEN[i]);
    r.KyuSi[i] = Flag(KyuSi[i]);
  }
}

void DefaultBreakPanel::ScrollTo(QWidget* box) {
  const int top = box->mapTo(BreakPanel->widget(), QPoint(0, 0)).y();
  const int bottom = top + box->height();
  const int shown = BreakPanel->viewport()->height();
  if (top < VSc2->value()) {
    VSc2->setValue(top);
  } else if (bottom > VSc2->value() + shown) {
    VSc2->setValue(bottom - shown);
  }
}

CompanyDefaultsPanel::CompanyDefaultsPanel(QWidget* parent)
    : QGroupBox(QText("従業員マスター用の規定値"), parent) {
  setObjectName("FrameKitei");
  auto* column = new QVBoxLayout(this);

  CoJyuTou = Button("CoJyuTou", "従業員マスターへ一括登録", this);
  column->addWidget(CoJyuTou);

  auto* rows = new QHBoxLayout;
  rows->addWidget(Caption("ﾀｲﾑｶｰﾄﾞ表段数", this));
  CreateCardTable(this);
  Option1[1]->setChecked(true);
  rows->addWidget(Option1[0]);
  rows->addWidget(Option1[1]);
  rows->addWidget(Label7[1]);
  rows->addStretch();
  column->addLayout(rows);

  auto* standard = Named(new QGroupBox(QText("定時時間"), this), QText("FrameTei"));
  auto* standard_row = new QHBoxLayout(standard);
  TeiST = Named(new TimeBox(standard), QText("TeiST"));
  TeiST->setText(QText("08:00"));
  TeiEN = Named(new TimeBox(standard), QText("TeiEN"));
  TeiEN->setText(QText("16:00"));
  standard_row->addWidget(Caption("出勤", standard));
  standard_row->addWidget(TeiST);
  standard_row->addWidget(Caption("退社", standard));
  standard_row->addWidget(TeiEN);
  column->addWidget(standard);

  auto* deductions = Named(new QGroupBox(QText("無条件差引"), this), QText("FrameSa"));
  auto* deduction_grid = new QGridLayout(deductions);
  for (int i = 0; i < 3; ++i) {
    LabSa[i] = Named(new QLabel(deductions), IndexedName("LabSa", i));
    SajiNeF[i] = NumberBox(IndexedName("SajiNeF", i), kNumberBoxWidth, deductions);
    deduction_grid->addWidget(LabSa[i], i, 0);
    deduction_grid->addWidget(SajiNeF[i], i, 1);
    deduction_grid->addWidget(Caption("分", deductions), i, 2);
  }
  column->addWidget(deductions);

  breaks_ = new DefaultBreakPanel(this);
  DefaultBreakControls::operator=(*breaks_);
  column->addWidget(breaks_);

  ComKyujitu = Button("ComKyujitu", "休日設定", this);
  ComKoutu = Button("ComKoutu", "交通費設定", this);
  Command3 = Button("Command3", "残業・深夜設定", this);
  auto* dialogs = new QHBoxLayout;
  dialogs->addWidget(ComKyujitu);
  dialogs->addWidget(ComKoutu);
  dialogs->addWidget(Command3);
  column->addLayout(dialogs);
}

void CompanyDefaultsPanel::Show(const CompanyRecord& c) {
  for (std::size_t i = 0; i < SajiNeF.size(); ++i) SajiNeF[i]->setText(NumberText(c.SajiNeF[i]));
  TeiST->setText(QText(c.TeiST.text));
  TeiEN->setText(QText(c.TeiEN.text));
  breaks_->Show(c);
}

void CompanyDefaultsPanel::ReadInto(CompanyRecord& r) const {
  r.Dan = Option1[0]->isChecked() ? 15 : 16;
  for (std::size_t i = 0; i < SajiNeF.size(); ++i) r.SajiNeF[i] = NumberOf(SajiNeF[i]);
  r.TeiST = StdText(TeiST);
  r.TeiEN = StdText(TeiEN);
  breaks_->ReadInto(r);
}

}  // namespace rokuvane
