// The events of the company master window's controls that reach beyond their panel, and the
// change of company folder.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "forms/company_form.h"
#include "forms/folder_messages.h"
#include "store/folders.h"
#include "store/pay_item_slots.h"
#include "store/settings.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr char kHelpContext[] = "6";

}  // namespace

void Fkai::ConnectEvents() {
  // Items that cards copy: an edit may call for the card question at registration.
  std::vector<QLineEdit*> card_items = {Sime, TeyuST, TeyuEN, KijyuF};
  for (std::size_t i = 0; i < Tea.size(); ++i) {
    card_items.push_back(Tea[i]);
    card_items.push_back(Kou[i]);
  }
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    card_items.push_back(SajiNe[i]);
    card_items.push_back(SajiNeF[i]);
  }
  for (QLineEdit* box : card_items) {
    connect(box, &QLineEdit::textEdited, this, [this] { MarkCardItemChanged(); });
  }
  for (QRadioButton* option : OpST1) {
    connect(option, &QRadioButton::clicked, this, [this] { MarkCardItemChanged(); });
  }
  for (QComboBox* list : {KuriFS, KuriFE}) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { MarkCardItemChanged(); });
  }
  for (int i = 0; i < static_cast<int>(SajiNe.size()); ++i) {
    connect(SajiNe[i], &QLineEdit::textChanged, this, [this, i] { OnSajiNeChanged(i); });
  }
  // The panel has shown the bar's minute in KijyuF by then.
  connect(VSc1, &QScrollBar::valueChanged, this, [this] { MarkCardItemChanged(); });
  for (int i = 0; i < 2; ++i) {
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { OnTableRowsClicked(i); });
  }
  connect(Shinya, &QCheckBox::clicked, this, [this] { Guard([this] { OnShinyaClicked(); }); });
  connect(CoJikan, &QPushButton::clicked, this, [this] {
    Guard([this] {
      ShowMidnightExplanation();
      Shinya->setFocus(Qt::OtherFocusReason);
    });
  });
  connect(Koutu, &QCheckBox::clicked, this, [this] { Guard([this] { OnKoutuClicked(); }); });
  connect(Command3, &QPushButton::clicked, this, [this] { Guard([this] { OnPremiums(); }); });
  connect(ComKyujitu, &QPushButton::clicked, this, [this] { Guard([this] { OnHolidays(); }); });
  connect(ComKoutu, &QPushButton::clicked, this, [this] { Guard([this] { OnCommuting(); }); });
  connect(Bt_KoSet, &QPushButton::clicked, this, [this] { Guard([this] { OnRatePeriods(); }); });
  connect(Bt_Kumiai, &QPushButton::clicked, this, [this] { Guard([this] { OnUnionRates(); }); });
  connect(CoJyuTou, &QPushButton::clicked, this, [this] { Guard([this] { OnBatchRegister(); }); });
  connect(folder_, &CompanyFolderPanel::ChangeAsked, this,
          [this] { Guard([this] { OnChangeFolder(); }); });
  connect(Command1, &QPushButton::clicked, this, [this] { Guard([this] { OnRegister(); }); });
  connect(Command2, &QPushButton::clicked, this, &Fkai::reject);
  connect(CoHelp, &QPushButton::clicked, this, [this] { op_.OpenHelp(kHelpContext); });
}

void Fkai::MarkCardItemChanged() {
  if (loaded_) card_items_changed_ = true;
}

void Fkai::OnSajiNeChanged(int i) {
  LabSa[i]->setText(SajiNe[i]->text());
  SajiNeF[i]->setEnabled(!IsBlank(SajiNe[i]->text()));
}

void Fkai::OnTableRowsClicked(int index) { ShowTableRows(index == 0 ? 15 : 16); }

void Fkai::OnShinyaClicked() {
  CoJikan->setVisible(Shinya->isChecked());
  if (Shinya->isChecked() && loaded_) ShowMidnightExplanation();
}

void Fkai::ShowMidnightExplanation() {
  op_.ShowMessage({MidnightClockExplanation(), kMidnightClockTitle, MessageButtons::kOk,
                   MessageIcon::kInformation, DefaultButton::kFirst});
}

void Fkai::OnKoutuClicked() {
  SwitchCommuting();
  card_items_changed_ = true;
}

void Fkai::SwitchCommuting() {
  if (Koutu->isChecked()) {
    const CommutingSwitch plan =
        PlanCommutingSwitch(Tea[kCommutingAllowanceSlot]->text().toStdString(),
                            Tea[kCommutingAllowanceSlot + 1]->text().toStdString());
    if (plan.ask) {
      const MessageAnswer answer = op_.ShowMessage(
          {plan.question, "", MessageButtons::kYesNo, MessageIcon::kNone, DefaultButton::kFirst});
      if (answer != MessageAnswer::kYes) {
        Koutu->setChecked(false);
        ComKoutu->setEnabled(false);
        return;
      }
      if (plan.keeps_old_name) {
        Tea[kCommutingAllowanceSlot + 1]->setText(Tea[kCommutingAllowanceSlot]->text());
      }
    }
    Tea[kCommutingAllowanceSlot]->setText(QString::fromUtf8(kCommutingAllowanceName));
  }
  ComKoutu->setEnabled(Koutu->isChecked());
}

void Fkai::OnChangeFolder() {
  const std::string name = CDir->text().toStdString();
  if (IsBlank(CDir->text())) {
    Say(kEnterFolderNameMessage);
    CDir->setFocus(Qt::OtherFocusReason);
    return;
  }
  const CompanyPathParts parts = SplitCompanyPath(session_.year.CompanyPath());
  if (name == parts.name) {
    Say(CurrentCompanyFolderMessage(name));
    CDir->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only a bare folder name: a path could put the company anywhere.
  const CompanyPathChoice choice = ChangedCompanyPath(session_.program_dir, parts.parent, name);
  if (!choice.company_path) {
    Say(choice.refusal);
    CDir->setFocus(Qt::OtherFocusReason);
    return;
  }
  const MessageAnswer answer =
      op_.ShowMessage({CompanyFolderSwitchQuestion(name, choice.use), "", MessageButtons::kYesNo,
                       MessageIcon::kQuestion, DefaultButton::kSecond});
  if (answer != MessageAnswer::kYes) {
    CDir->setFocus(Qt::OtherFocusReason);
    return;
  }
  session_.ChangeCompanyFolder(*choice.company_path);
  ending_ = Ending::kFolderChanged;
  reject();
}

}  // namespace rokuvane
