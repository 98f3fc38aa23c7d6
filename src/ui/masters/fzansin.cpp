/*
 * Shows the overtime and late-night premium settings in check boxes, options and number boxes, and
 * hands back what they hold once confirmed. The constructor builds the controls, fills in initial
 * values, then the given settings, and last adapts the options and the cancel button to the
 * opener. NewBox registers each number box with checks_, which OnOk consults before it sets
 * confirmed_. The dialog keeps no settings of its own: ConfirmedSettings reads the controls when
 * it is called, so the dialog must still exist then.
 */
#include "ui/masters/fzansin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <string>

#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "残業・深夜割増設定(時給計算用)";

const char* CaptionPrefix(PremiumDialogOpener opener) {
  return opener == PremiumDialogOpener::kEmployeeMaster ? "[従業員マスター] " : "[会社マスター] ";
}

}  // namespace

FZanSin::FZanSin(Operator& op, const PremiumDialogInput& input, QWidget* parent)
    : QDialog(parent), op_(op) {
  setObjectName("FZanSin");
  setWindowTitle(QText(CaptionPrefix(input.opener)) + QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();

  // BuildControls has already filled the controls from an empty PremiumFormTexts, and those values
  // stay when no settings are given.
  if (input.settings) Fill(PremiumFormOf(*input.settings));
  if (input.opener != PremiumDialogOpener::kStartup) {
    // Disabling a radio button does not deselect it, so the selection needs its own step below.
    // Both steps come after Fill, which may have selected this very option.
    ZanWariOP[kOvertimeAfterStandardEnd]->setEnabled(input.standard_end_set);
    // This applies to the employee master alone; opened from the company master, the option stays
    // selected although it is disabled.
    if (input.opener == PremiumDialogOpener::kEmployeeMaster && !input.standard_end_set &&
        ZanWariOP[kOvertimeAfterStandardEnd]->isChecked()) {
      ZanWariOP[kOvertimeAfterWorkedTime]->setChecked(true);
    }
  }
  // At start-up the settings must be chosen: there is no way out but "OK !".
  Command2->setVisible(input.opener != PremiumDialogOpener::kStartup);
}

// Creates a number box and registers its check, so a box made here takes part in the test on "OK
// !" without further code. A rate box is wider, 70 against 44.
TextBox* FZanSin::NewBox(const char* name, const Range& range, bool rate) {
  TextBox* box = NumberBox(QText(name), rate ? 70 : 44, this);
  // The first function runs the full check, which can rewrite the box and show a message; the
  // second only tests the current text. Both hold a copy of range, because they outlive this call
  // and its reference parameter.
  checks_.Add(
      *box, [this, box, range, rate] { return RunCheck(*box, range, rate); },
      [box, range] { return CheckRange(StdText(box), range).passed; });
  return box;
}

void FZanSin::BuildControls() {
  // Created in the order the Tab key goes through them.
  ZanWariCHK = new QCheckBox(QStringLiteral("残業割増を計算する。"), this);
  ZanWariCHK->setObjectName("ZanWariCHK");
  ZanWari = NewBox("ZanWari", kPremiumRateRange, true);
  options_ = new QButtonGroup(this);
  const char* option_captions[] = {"実働", "毎日", "定時終了時間以降は、残業時間とする。"};
  for (int i = 0; i < 3; ++i) {
    ZanWariOP[i] = new QRadioButton(QText(option_captions[i]), this);
    ZanWariOP[i]->setObjectName(QStringLiteral("ZanWariOP(%1)").arg(i));
    // The id equals the index in ZanWariOP, so the checkedId that Texts reads is the number Fill
    // uses to select an option. The group also keeps the three buttons exclusive.
    options_->addButton(ZanWariOP[i], i);
  }
  ZanJituH = NewBox("ZanJituH", kPremiumHoursRange, false);
  ZanJituM = NewBox("ZanJituM", kPremiumMinutesRange, false);
  ZanFunH = NewBox("ZanFunH", kPremiumHoursRange, false);
  ZanFunM = NewBox("ZanFunM", kPremiumMinutesRange, false);
  SinWariCHK = new QCheckBox(QStringLiteral("深夜割増を計算する。"), this);
  SinWariCHK->setObjectName("SinWariCHK");
  SinWari = NewBox("SinWari", kPremiumRateRange, true);
  SinWariFrame = new QGroupBox(QStringLiteral("深夜割増　適用時間"), this);
  SinWariFrame->setObjectName("SinWariFrame");
  SinWariSTH = NewBox("SinWariSTH", kNightHourRange, false);
  SinWariSTM = NewBox("SinWariSTM", kPremiumMinutesRange, false);
  SinWariENH = NewBox("SinWariENH", kNightHourRange, false);
  SinWariENM = NewBox("SinWariENM", kPremiumMinutesRange, false);
  CoIkkatu = new QPushButton(QStringLiteral("従業員マスターに一括セット"), this);
  CoIkkatu->setObjectName("CoIkkatu");
  CoIkkatu->setVisible(false);
  Command1 = new QPushButton(QStringLiteral("OK !"), this);
  Command1->setObjectName("Command1");
  // Enter presses this button unless another auto-default button, such as the cancel button, has
  // the focus.
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName("Command2");

  auto* overtime = new QGridLayout;
  overtime->addWidget(ZanWariCHK, 0, 0, 1, 2);
  auto* overtime_rate = new QHBoxLayout;
  overtime_rate->addWidget(Caption("割増率：", this));
  overtime_rate->addWidget(ZanWari);
  overtime_rate->addWidget(Caption("％", this));
  overtime_rate->addStretch();
  overtime->addLayout(overtime_rate, 0, 2);
  auto* worked = new QHBoxLayout;
  worked->addWidget(ZanJituH);
  worked->addWidget(Caption("時間", this));
  worked->addWidget(ZanJituM);
  worked->addWidget(Caption("分以上は、残業時間とする。", this));
  worked->addStretch();
  overtime->addWidget(ZanWariOP[0], 1, 1);
  overtime->addLayout(worked, 1, 2);
  auto* clock = new QHBoxLayout;
  clock->addWidget(ZanFunH);
  clock->addWidget(Caption("時", this));
  clock->addWidget(ZanFunM);
  clock->addWidget(Caption("分以降は、残業時間とする。", this));
  clock->addStretch();
  overtime->addWidget(ZanWariOP[1], 2, 1);
  overtime->addLayout(clock, 2, 2);
  overtime->addWidget(ZanWariOP[2], 3, 1, 1, 2);
  // The check box spans columns 0 and 1 while the options start in column 1, so this width is
  // their indent below it.
  overtime->setColumnMinimumWidth(0, 16);

  // NewBox made these boxes children of the dialog; adding them to the frame's layout moves them
  // into SinWariFrame.
  auto* night_window = new QHBoxLayout(SinWariFrame);
  night_window->addWidget(SinWariSTH);
  night_window->addWidget(Caption("時", SinWariFrame));
  night_window->addWidget(SinWariSTM);
  night_window->addWidget(Caption("分　～", SinWariFrame));
  night_window->addWidget(SinWariENH);
  night_window->addWidget(Caption("時", SinWariFrame));
  night_window->addWidget(SinWariENM);
  night_window->addWidget(Caption("分　まで", SinWariFrame));
  night_window->addStretch();

  auto* night = new QGridLayout;
  night->addWidget(SinWariCHK, 0, 0, 1, 2);
  auto* night_rate = new QHBoxLayout;
  night_rate->addWidget(Caption("割増率：", this));
  night_rate->addWidget(SinWari);
  night_rate->addWidget(Caption("％", this));
  night_rate->addStretch();
  night->addLayout(night_rate, 0, 2);
  night->addWidget(SinWariFrame, 1, 1, 1, 2);
  night->setColumnMinimumWidth(0, 16);

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CoIkkatu);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(overtime);
  layout->addWidget(rule);
  layout->addLayout(night);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Runs once all controls exist and leaves one option selected, even when the opener gives no
  // settings.
  Fill(PremiumFormTexts{});
  connect(Command1, &QPushButton::clicked, this, &FZanSin::OnOk);
  connect(Command2, &QPushButton::clicked, this, &FZanSin::reject);
}

void FZanSin::Fill(const PremiumFormTexts& texts) {
  ZanWariCHK->setChecked(texts.ZanWariCHK);
  ZanWari->setText(QText(texts.ZanWari));
  // texts.ZanWariOP must be 0, 1 or 2, as it indexes the array directly. Selecting one option
  // clears the others through the button group.
  ZanWariOP[texts.ZanWariOP]->setChecked(true);
  ZanJituH->setText(QText(texts.ZanJituH));
  ZanJituM->setText(QText(texts.ZanJituM));
  ZanFunH->setText(QText(texts.ZanFunH));
  ZanFunM->setText(QText(texts.ZanFunM));
  SinWariCHK->setChecked(texts.SinWariCHK);
  SinWari->setText(QText(texts.SinWari));
  SinWariSTH->setText(QText(texts.SinWariSTH));
  SinWariSTM->setText(QText(texts.SinWariSTM));
  SinWariENH->setText(QText(texts.SinWariENH));
  SinWariENM->setText(QText(texts.SinWariENM));
}

PremiumFormTexts FZanSin::Texts() const {
  auto text = [](const TextBox* box) { return StdText(box); };
  PremiumFormTexts texts;
  texts.ZanWariCHK = ZanWariCHK->isChecked();
  texts.ZanWari = text(ZanWari);
  // checkedId is -1 when no option is selected; the worked-time option then stands in, so the
  // result is a usable index for Fill.
  texts.ZanWariOP = options_->checkedId() < 0 ? kOvertimeAfterWorkedTime : options_->checkedId();
  texts.ZanJituH = text(ZanJituH);
  texts.ZanJituM = text(ZanJituM);
  texts.ZanFunH = text(ZanFunH);
  texts.ZanFunM = text(ZanFunM);
  texts.SinWariCHK = SinWariCHK->isChecked();
  texts.SinWari = text(SinWari);
  texts.SinWariSTH = text(SinWariSTH);
  texts.SinWariSTM = text(SinWariSTM);
  texts.SinWariENH = text(SinWariENH);
  texts.SinWariENM = text(SinWariENM);
  return texts;
}

std::optional<PremiumSettings> FZanSin::ConfirmedSettings() const {
  // After a cancel, or before "OK !", the caller gets no value, whatever the boxes hold.
  if (!confirmed_) return std::nullopt;
  return ReadPremiumForm(Texts());
}

// SayIfRefused returns true for a value that passed, so the early return is the refused case,
// reached after the message.
bool FZanSin::RunCheck(TextBox& box, const Range& range, bool rate) {
  RangeCheckResult result = CheckRange(StdText(&box), range);
  // The text from the check goes back into the box first, so a refused box shows it as well.
  box.setText(QText(result.field_text));
  if (!SayIfRefused(op_, result)) return false;
  // Rounding comes last, so the range is judged on the rate as entered, not on the rounded one.
  if (rate) box.setText(QText(RoundedPercentText(result.field_text)));
  return true;
}

void FZanSin::OnOk() {
  // The focused control is passed along because a box still being typed in has not yet had its
  // leave check. On a refusal the dialog stays open and unconfirmed.
  if (!checks_.AllHold(focusWidget())) return;
  confirmed_ = true;
  accept();
}

void FZanSin::reject() {
  // isHidden reports the button's own state. isVisible would also be false while the dialog itself
  // is not on screen, and would block a cancel then.
  if (Command2->isHidden()) return;
  // Clears a confirmation from an earlier showing, so a cancelled dialog yields no settings.
  confirmed_ = false;
  QDialog::reject();
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored. Neither that nor a later showing moves the window again, so it stays where the
// operator put it.
void FZanSin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on its first showing, once the style has given every control its final size.
  if (!event->spontaneous() && !centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
}

std::optional<PremiumSettings> EditPremiums(Operator& op, const PremiumDialogInput& input,
                                            QWidget* parent) {
  FZanSin dialog(op, input, parent);
  op.ShowModal(dialog);
  // The settings are read from the controls here, while the local dialog still exists.
  return dialog.ConfirmedSettings();
}

}  // namespace rokuvane
