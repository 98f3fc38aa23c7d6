#include "ui/masters/fkoutu.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "交通費設定";
// The blank start of the caption is where the day count and its spin bar sit.
constexpr char kFromDaysCaption[] = "　　　　　日以上出勤の場合月額";
constexpr int kFromDaysBlanks = 5;

}  // namespace

FKoutu::FKoutu(Operator& op, CommutingDialogOpener opener, const CommutingSettings& settings,
               QWidget* parent)
    : QDialog(parent), op_(op) {
  setObjectName("FKoutu");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();

  CommutingSettings shown = settings;
  // The company has no distance of its own.
  if (opener == CommutingDialogOpener::kCompanyMaster) shown.TuKM = 0;
  Fill(CommutingFormOf(shown));
  Gaso->setEnabled(opener != CommutingDialogOpener::kEmployeeMaster);
  TuKM->setEnabled(opener != CommutingDialogOpener::kCompanyMaster);
  CentreOnScreen(*this);
}

void FKoutu::BuildControls() {
  // Created in the order the Tab key goes through them.
  KoutuDay = AmountField("KoutuDay", 100, this);
  koutuTei = AmountField("koutuTei", 100, this);

  auto* method = new QGroupBox(QStringLiteral("計算方法"), this);
  modes_ = new QButtonGroup(this);
  const char* mode_captions[kCommutingModes] = {"計算しない。(支給なし)", "常に日額",
                                                kFromDaysCaption, "常に月額"};
  auto* method_layout = new QVBoxLayout(method);
  for (int i = 0; i < kCommutingModes; ++i) {
    koutuKei[i] = new QRadioButton(QText(mode_captions[i]), method);
    koutuKei[i]->setObjectName(QStringLiteral("koutuKei(%1)").arg(i));
    modes_->addButton(koutuKei[i], i);
    method_layout->addWidget(koutuKei[i]);
    if (i != kCommutingMonthlyFromDays) continue;
    // The day count and its spin bar lie over the blank start of the option's caption.
    QRadioButton* from_days = koutuKei[i];
    KoutuNiti = new TextBox(from_days);
    KoutuNiti->setObjectName("KoutuNiti");
    KoutuNiti->SetTakesNumbers(true);
    KoutuNiti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VSc1 = new QScrollBar(Qt::Vertical, from_days);
    VSc1->setObjectName("VSc1");
    VSc1->setRange(kFewestDays, kMostDays);
    // Upwards is more days, as on a spin box: the top stands for the most days, and the steps
    // of the arrows and keys are turned round below.
    VSc1->setInvertedAppearance(true);
    const QStyle* style = from_days->style();
    const int left = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, from_days) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, from_days);
    const QFontMetrics metrics(from_days->font());
    const int blank = metrics.horizontalAdvance(QStringLiteral("　")) * kFromDaysBlanks;
    const int height = std::max(KoutuNiti->sizeHint().height(), metrics.height());
    const int bar_width = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VSc1);
    KoutuNiti->setGeometry(left, 0, blank - bar_width - 2, height);
    VSc1->setGeometry(left + blank - bar_width - 2, 0, bar_width, height);
    from_days->setMinimumHeight(height);
  }

  pay_options_ = new QButtonGroup(this);
  const char* pay_captions[2] = {"運賃で支給", "ガソリン代で支給"};
  for (int i = 0; i < 2; ++i) {
    Op[i] = new QRadioButton(QText(pay_captions[i]), this);
    Op[i]->setObjectName(QStringLiteral("Op(%1)").arg(i));
    pay_options_->addButton(Op[i], i);
  }

  auto* gasoline = new QGroupBox(QStringLiteral("ガソリン代"), this);
  TuKM = NumberBox("TuKM", 80, gasoline);
  Gaso = NumberBox("Gaso", 80, gasoline);
  auto* gasoline_layout = new QGridLayout(gasoline);
  gasoline_layout->addWidget(Caption("通勤距離", gasoline), 0, 0);
  gasoline_layout->addWidget(TuKM, 0, 1);
  gasoline_layout->addWidget(Caption("キロメートル", gasoline), 0, 2);
  gasoline_layout->addWidget(Caption("ガソリン単価", gasoline), 1, 0);
  gasoline_layout->addWidget(Gaso, 1, 1);
  gasoline_layout->addWidget(Caption("円/Km", gasoline), 1, 2);

  ComTou = new QPushButton(QStringLiteral("登録"), this);
  ComTou->setObjectName("ComTou");
  ComCan = new QPushButton(QStringLiteral("キャンセル"), this);
  ComCan->setObjectName("ComCan");
  // Enter in a box does not register: neither button is the default.
  for (QPushButton* button : {ComTou, ComCan}) button->setAutoDefault(false);

  auto* amounts = new QGridLayout;
  amounts->addWidget(Caption("日額交通費", this), 0, 0);
  amounts->addWidget(KoutuDay, 0, 1);
  amounts->addWidget(Caption("円／日", this), 0, 2);
  amounts->addWidget(Caption("月額交通費(定期代)", this), 1, 0);
  amounts->addWidget(koutuTei, 1, 1);
  amounts->addWidget(Caption("円／月", this), 1, 2);
  auto* pay = new QHBoxLayout;
  pay->addWidget(Op[0]);
  pay->addWidget(Op[1]);
  pay->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ComTou);
  buttons->addWidget(ComCan);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(amounts);
  layout->addWidget(method);
  layout->addLayout(pay);
  layout->addWidget(gasoline);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Any change of the day count, typed, by the spin bar or by the program, chooses its mode.
  connect(KoutuNiti, &QLineEdit::textChanged, this,
          [this] { koutuKei[kCommutingMonthlyFromDays]->setChecked(true); });
  KoutuNiti->SetLeaveCheck([this] {
    BoundDayCount();
    return true;
  });
  connect(VSc1, &QScrollBar::actionTriggered, this, [this](int action) {
    // The step has moved the position but not yet the value: it goes the other way instead.
    const int value = VSc1->value();
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        VSc1->setSliderPosition(value - VSc1->singleStep());
        break;
      case QAbstractSlider::SliderSingleStepSub:
        VSc1->setSliderPosition(value + VSc1->singleStep());
        break;
      case QAbstractSlider::SliderPageStepAdd:
        VSc1->setSliderPosition(value - VSc1->pageStep());
        break;
      case QAbstractSlider::SliderPageStepSub:
        VSc1->setSliderPosition(value + VSc1->pageStep());
        break;
      default:
        break;
    }
  });
  connect(VSc1, &QScrollBar::valueChanged, this, [this](int days) {
    if (syncing_spin_bar_) return;
    const QString text = QString::number(days);
    if (KoutuNiti->text() != text) KoutuNiti->setText(text);
  });
  // Every box "登録" reads must hold a number; the first that does not is reported and gets the
  // focus. A disabled box is not taken back by its opener.
  for (TextBox* box :
       {static_cast<TextBox*>(KoutuDay), static_cast<TextBox*>(koutuTei), TuKM, Gaso}) {
    checks_.AddBeforeRegistration(
        *box, [this, box] { return SayIfRefused(op_, CheckCommutingBox(StdText(box))); });
  }
  connect(ComTou, &QPushButton::clicked, this, &FKoutu::OnRegister);
  connect(ComCan, &QPushButton::clicked, this, &FKoutu::reject);
}

void FKoutu::Fill(const CommutingFormValues& values) {
  KoutuDay->setText(QText(values.KoutuDay));
  koutuTei->setText(QText(values.koutuTei));
  // The day count first: its change chooses mode 2, which the stored mode then overrides.
  KoutuNiti->setText(QText(values.KoutuNiti));
  SyncSpinBar(BoundedDayCount(values.KoutuNiti));
  koutuKei[values.koutuKei]->setChecked(true);
  TuKM->setText(QText(values.TuKM));
  Gaso->setText(QText(values.Gaso));
  Op[values.Op]->setChecked(true);
}

CommutingFormValues FKoutu::Values() const {
  CommutingFormValues values;
  values.KoutuDay = StdText(KoutuDay);
  values.koutuTei = StdText(koutuTei);
  values.KoutuNiti = StdText(KoutuNiti);
  values.koutuKei = modes_->checkedId() < 0 ? kCommutingNone : modes_->checkedId();
  values.Op = pay_options_->checkedId() < 0 ? kCommutingByFare : pay_options_->checkedId();
  values.TuKM = StdText(TuKM);
  values.Gaso = StdText(Gaso);
  return values;
}

void FKoutu::SyncSpinBar(int days) {
  syncing_spin_bar_ = true;
  VSc1->setValue(days);
  syncing_spin_bar_ = false;
}

void FKoutu::BoundDayCount() {
  const std::int16_t days = BoundedDayCount(StdText(KoutuNiti));
  const QString text = QString::number(days);
  if (KoutuNiti->text() != text) KoutuNiti->setText(text);
  SyncSpinBar(days);
}

void FKoutu::OnRegister() {
  // The day count is read within its bounds without rewriting its box, which would choose its
  // mode: a box not yet left holds what was typed, and typing chose the mode already.
  if (!checks_.AllHold(focusWidget())) return;
  registered_ = ReadCommutingForm(Values());
  accept();
}

std::optional<CommutingSettings> EditCommuting(Operator& op, CommutingDialogOpener opener,
                                               const CommutingSettings& settings, QWidget* parent) {
  FKoutu dialog(op, opener, settings, parent);
  op.ShowModal(dialog);
  return dialog.RegisteredSettings();
}

}  // namespace rokuvane
