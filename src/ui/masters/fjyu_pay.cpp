#include "ui/masters/fjyu_pay.h"

#include <QGridLayout>
#include <QLabel>
#include <utility>

#include "forms/employee_boxes.h"
#include "store/pay_class.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr int kAmountBoxWidth = 96;
constexpr int kTimeBoxWidth = 56;

}  // namespace

EmployeePayPanel::EmployeePayPanel(std::string day_end, std::function<int()> pay_class,
                                   QWidget* parent)
    : QGroupBox(QText("給　与"), parent),
      day_end_(std::move(day_end)),
      pay_class_(std::move(pay_class)) {
  setObjectName("FramePay");
  auto* grid = new QGridLayout(this);
  Label4 = Named(Caption("平　日", this), "Label4");
  Label5 = Named(Caption("休　日", this), "Label5");
  grid->addWidget(Label4, 0, 4, Qt::AlignHCenter);
  grid->addWidget(Label5, 0, 5, Qt::AlignHCenter);
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    const int row = static_cast<int>(i) + 1;
    Label2[i] = Named(new QLabel(this), IndexedName("Label2", i));
    Label1[i] = Named(Caption(kFirstBandStart, this), IndexedName("Label1", i));
    Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[i]->setMinimumWidth(56);
    Ti[i] = TimeField(IndexedName("Ti", i), kTimeBoxWidth, this);
    Label3[i] = Named(Caption("まで", this), IndexedName("Label3", i));
    Kyu[i] = AmountField(IndexedName("Kyu", i), kAmountBoxWidth, this);
    KKyu[i] = AmountField(IndexedName("KKyu", i), kAmountBoxWidth, this);
    grid->addWidget(Label2[i], row, 0);
    grid->addWidget(Label1[i], row, 1);
    grid->addWidget(Ti[i], row, 2);
    grid->addWidget(Label3[i], row, 3);
    grid->addWidget(Kyu[i], row, 4);
    grid->addWidget(KKyu[i], row, 5);
  }
}

void EmployeePayPanel::Show(const EmployeeRecord& e) {
  std::array<std::string, kTimeBands> ends;
  for (std::size_t i = 0; i < kTimeBands; ++i) ends[i] = e.Ti[i].text;
  ShowBands(BandsOf(ends, day_end_));
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    Kyu[i]->SetValue(e.Kyu[i]);
    KKyu[i]->SetValue(e.KKyu[i]);
  }
}

void EmployeePayPanel::ReadInto(EmployeeRecord& e) const {
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    e.Ti[i] = StdText(Ti[i]);
    e.Kyu[i] = Kyu[i]->Value();
    e.KKyu[i] = KKyu[i]->Value();
  }
}

void EmployeePayPanel::ShowBands(const TimeBands& bands) {
  const bool was_showing = std::exchange(showing_, true);
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    Label1[i]->setText(QText(bands.starts[i]));
    // The box being typed in keeps its caret unless its text has to change.
    if (StdText(Ti[i]) != bands.ends[i]) Ti[i]->setText(QText(bands.ends[i]));
    Ti[i]->setEnabled(bands.end_enabled[i]);
  }
  showing_ = was_showing;
  LayoutPayClass();
}

TimeBands EmployeePayPanel::BandsShown() const {
  TimeBands bands;
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    bands.starts[i] = Label1[i]->text().toStdString();
    bands.ends[i] = StdText(Ti[i]);
    bands.end_enabled[i] = Ti[i]->isEnabled();
  }
  return bands;
}

bool EmployeePayPanel::UpdateBandsAfterChange(std::size_t i) {
  if (showing_) return false;
  TimeBands bands = BandsShown();
  const bool emptied = UpdateBands(bands, i, day_end_);
  ShowBands(bands);
  return emptied;
}

void EmployeePayPanel::LayoutPayClass() {
  const int pay_class = pay_class_();
  const bool fixed = pay_class == kPayFixed;
  const bool daily = pay_class == kPayDaily;
  // A class no entry stands for is laid out as hourly, with every band.
  const bool hourly = !fixed && !daily;
  if (fixed) Label2[0]->setText(QText("固定月給"));
  if (daily) {
    Label2[0]->setText(QText("基本日給"));
    Label2[1]->setText(QText("早出残業時給"));
    Label2[2]->setText(QText("遅刻早退差引時給"));
  }
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    const bool row_shown = hourly || (daily && i < 3) || (fixed && i == 0);
    Label1[i]->setVisible(hourly);
    Ti[i]->setVisible(hourly);
    Label3[i]->setVisible(hourly);
    Label2[i]->setVisible(!hourly && row_shown);
    Kyu[i]->setVisible(row_shown);
    KKyu[i]->setVisible(row_shown && !fixed);
    const bool rates_enabled = !hourly || !Ti[i]->text().isEmpty();
    Kyu[i]->setEnabled(rates_enabled);
    KKyu[i]->setEnabled(rates_enabled);
  }
  Label5->setVisible(!fixed);
}

}  // namespace rokuvane
