/*
 * Edits a set of holiday settings as a form: Fill puts the values from HolidayFormOf into the
 * controls, Values reads them back, and ReadHolidayForm turns them into settings on "登録".
 * settings_ starts as a copy of what the opener handed in and is replaced in OnRegister once both
 * amounts pass, so cancelling leaves it as it was. weeks_ and the arrays Check1 to Check5 point to
 * the same check boxes, the first ordered by rule and the others by week. BuildControls must run
 * before Fill.
 */
#include "ui/masters/fkyujitu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "休日指定";
// Captions of the week boxes, full-width as the frame's title.
constexpr std::array<const char*, kHolidayWeeks> kWeekCaptions = {"１", "２", "３", "４", "５"};

}  // namespace

FKyujitu::FKyujitu(Operator& op, const HolidaySettings& settings, QWidget* parent)
    : QDialog(parent), op_(op), settings_(settings) {
  setObjectName("FKyujitu");
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  Fill(HolidayFormOf(settings));
  CentreOnScreen(*this);
}

void FKyujitu::BuildControls() {
  // Pointers to the five member arrays let one loop fill them together with weeks_. The box for
  // week 3 of rule 0 ends up in both Check3[0] and weeks_[0][2].
  std::array<std::array<QCheckBox*, kHolidayRules>*, kHolidayWeeks> week_arrays = {
      &Check1, &Check2, &Check3, &Check4, &Check5};
  auto* frame = new QGroupBox(QStringLiteral("毎月第＿週＿曜日指定"), this);
  auto* rules = new QGridLayout(frame);
  // Created row by row, in the order the Tab key goes through them.
  for (int r = 0; r < kHolidayRules; ++r) {
    CheckALL[r] = new QPushButton(QStringLiteral("毎週"), frame);
    CheckALL[r]->setObjectName(IndexedName("CheckALL", r));
    // An auto-default button takes Enter while it has the focus. Without this, Enter on "毎週" would
    // tick the row instead of pressing "登録".
    CheckALL[r]->setAutoDefault(false);
    rules->addWidget(CheckALL[r], r, 0);
    // n is both the week number and the grid column, since column 0 holds the "毎週" button. The
    // arrays count from 0, hence n - 1.
    for (int n = 1; n <= kHolidayWeeks; ++n) {
      auto* box = new QCheckBox(QString::fromUtf8(kWeekCaptions[n - 1]), frame);
      box->setObjectName(IndexedName(("Check" + std::to_string(n)).c_str(), r));
      (*week_arrays[n - 1])[r] = box;
      weeks_[r][n - 1] = box;
      rules->addWidget(box, r, n);
    }
    ComYou[r] = new QComboBox(frame);
    ComYou[r]->setObjectName(IndexedName("ComYou", r));
    // An item's position in this list is the value Fill and Values exchange, so the order must
    // agree with the form functions that interpret it.
    for (const char* item : kHolidayWeekdayItems) ComYou[r]->addItem(QString::fromUtf8(item));
    rules->addWidget(ComYou[r], r, kHolidayWeeks + 1);
    rules->addWidget(Caption("曜日", frame), r, kHolidayWeeks + 2);
    // r is captured by value because the loop variable is gone when the button is clicked. The
    // click only ticks boxes; it clears none and leaves the weekday alone.
    connect(CheckALL[r], &QPushButton::clicked, this, [this, r] {
      for (QCheckBox* box : weeks_[r]) box->setChecked(true);
    });
  }

  TextKuWa = new AmountBox(this);
  TextKuWa->setObjectName("TextKuWa");
  TextKuWa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TextKuWa->setMaximumWidth(80);
  TextKuTe = new AmountBox(this);
  TextKuTe->setObjectName("TextKuTe");
  TextKuTe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TextKuTe->setMaximumWidth(100);
  CheckSyuku = new QCheckBox(QStringLiteral("祝日も休日にする。"), this);
  CheckSyuku->setObjectName("CheckSyuku");
  // Fill and Values still handle the hidden box, so its setting survives registering.
  CheckSyuku->setVisible(false);
  Command1 = new QPushButton(QStringLiteral("登録"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);

  auto* premium = new QHBoxLayout;
  premium->addWidget(Caption("休日割増", this));
  premium->addWidget(TextKuWa);
  premium->addWidget(Caption("％", this));
  premium->addStretch();
  auto* allowance = new QHBoxLayout;
  allowance->addWidget(Caption("休日手当", this));
  allowance->addWidget(TextKuTe);
  allowance->addWidget(Caption("円/1日", this));
  allowance->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(premium);
  layout->addLayout(allowance);
  layout->addWidget(CheckSyuku);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &FKyujitu::OnRegister);
  connect(Command2, &QPushButton::clicked, this, &FKyujitu::reject);
}

// Sets both states of each check box, so a tick left from earlier values is cleared.
void FKyujitu::Fill(const HolidayFormValues& values) {
  for (int r = 0; r < kHolidayRules; ++r) {
    ComYou[r]->setCurrentIndex(values.ComYou[r]);
    for (int n = 0; n < kHolidayWeeks; ++n) weeks_[r][n]->setChecked(values.weeks[r][n]);
  }
  CheckSyuku->setChecked(values.CheckSyuku);
  TextKuWa->setText(QString::fromStdString(values.TextKuWa));
  TextKuTe->setText(QString::fromStdString(values.TextKuTe));
}

// Reads the controls without checking them. The amounts are passed on as displayed, separators
// included, for example "5,000".
HolidayFormValues FKyujitu::Values() const {
  HolidayFormValues values;
  for (int r = 0; r < kHolidayRules; ++r) {
    values.ComYou[r] = ComYou[r]->currentIndex();
    for (int n = 0; n < kHolidayWeeks; ++n) values.weeks[r][n] = weeks_[r][n]->isChecked();
  }
  values.CheckSyuku = CheckSyuku->isChecked();
  values.TextKuWa = TextKuWa->text().toStdString();
  values.TextKuTe = TextKuTe->text().toStdString();
  return values;
}

// Checks the premium first, then the allowance, and stops at the first refusal, so the operator
// gets one message at a time.
bool FKyujitu::AmountsHold() {
  for (AmountBox* box : {TextKuWa, TextKuTe}) {
    const RangeCheckResult result = CheckHolidayAmount(box->text().toStdString());
    // SayIfRefused returns true when the value passed, so true moves on to the next box.
    if (SayIfRefused(op_, result)) continue;
    box->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void FKyujitu::OnRegister() {
  // A refused amount ends the step here: the dialog stays open and settings_ is unchanged.
  if (!AmountsHold()) return;
  settings_ = ReadHolidayForm(Values());
  registered_ = true;
  accept();
}

HolidaySettings EditHolidays(Operator& op, const HolidaySettings& settings, QWidget* parent) {
  FKyujitu dialog(op, settings, parent);
  op.ShowModal(dialog);
  // Settings returns a reference into the local dialog; returning by value copies it before the
  // dialog is destroyed.
  return dialog.Settings();
}

}  // namespace rokuvane
