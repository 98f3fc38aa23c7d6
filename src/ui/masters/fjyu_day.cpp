#include "ui/masters/fjyu_day.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "forms/employee_boxes.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr int kNumberBoxWidth = 56;
constexpr int kTimeBoxWidth = 56;

}  // namespace

EmployeeMinutesPanel::EmployeeMinutesPanel(QWidget* parent) : QGroupBox(QText("時給より"), parent) {
  setObjectName("FrameSaji");
  auto* grid = new QGridLayout(this);
  for (std::size_t i = 0; i < Saji.size(); ++i) {
    const int row = static_cast<int>(i);
    SajiNe[i] = Named(new QLabel(this), IndexedName("SajiNe", i));
    Saji[i] = NumberBox(IndexedName("Saji", i), kNumberBoxWidth, this);
    Saji[i]->setMaxLength(2);
    grid->addWidget(SajiNe[i], row, 0);
    grid->addWidget(Saji[i], row, 1);
    grid->addWidget(Caption(i == 0 ? "分差し引く" : "〃", this), row, 2);
  }
  grid->setColumnStretch(3, 1);
}

void EmployeeMinutesPanel::Show(const EmployeeRecord& e) {
  for (std::size_t i = 0; i < Saji.size(); ++i) Saji[i]->setText(QString::number(e.Saji[i]));
}

void EmployeeMinutesPanel::ReadInto(EmployeeRecord& e) const {
  for (std::size_t i = 0; i < Saji.size(); ++i) e.Saji[i] = Int16OfBox(StdText(Saji[i]));
}

EmployeeBreakPanel::EmployeeBreakPanel(QWidget* parent) : QGroupBox(QText("休憩時間"), parent) {
  setObjectName("FrameBreaks");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption("賃金支給", this), 0, 1);
  grid->addWidget(Caption("開始", this), 0, 2, Qt::AlignHCenter);
  grid->addWidget(Caption("終了", this), 0, 4, Qt::AlignHCenter);
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    const int row = static_cast<int>(i) + 1;
    CreateBreak(i, kTimeBoxWidth, this);
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), this), row, 0);
    grid->addWidget(KyuSi[i], row, 1, Qt::AlignHCenter);
    grid->addWidget(KyuST[i], row, 2);
    grid->addWidget(Caption("～", this), row, 3);
    grid->addWidget(KyuEN[i], row, 4);
  }
}

void EmployeeBreakPanel::Show(const EmployeeRecord& e) {
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    KyuSi[i]->setChecked(e.KyuSi[i] != 0);
    KyuST[i]->setText(QText(e.KyuST[i].text));
    KyuEN[i]->setText(QText(e.KyuEN[i].text));
  }
}

void EmployeeBreakPanel::ReadInto(EmployeeRecord& e) const {
  for (std::size_t i = 0; i < kBreakCount; ++i) {
    e.KyuSi[i] = KyuSi[i]->isChecked() ? 1 : 0;
    e.KyuST[i] = StdText(KyuST[i]);
    e.KyuEN[i] = StdText(KyuEN[i]);
  }
}

}  // namespace rokuvane
