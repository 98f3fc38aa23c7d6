#include "ui/masters/fkouzahen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/employee_boxes.h"
#include "payroll/kana.h"
#include "store/text_values.h"
#include "ui/masters/bank_account_boxes.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "口座情報一括変換";
constexpr char kNotice[] =
    "　従業員マスターの口座情報のデータ形式が、変わったためもとのデータから口座番号のみを抽出"
    "して新しい形式に変換いたしました。    銀行名・支店名などは手作業の入力となりますが下記の項"
    "目をセットしていただければ一括して設定できます。（すべての人が同じデータになります。)";
constexpr std::size_t kBankNameBytes = 15;

std::int16_t NumberOf(const QLineEdit* box) {
  return static_cast<std::int16_t>(NumericValue(StdText(box), kLeadingWholeNumber));
}

std::string Trimmed(const FixedText& text) { return std::string(TrimBlanks(text.text)); }

}  // namespace

FKouzaHen::FKouzaHen(Operator& op, const CompanyRecord& company, QWidget* parent)
    : QDialog(parent), op_(op) {
  setObjectName("FKouzaHen");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Label1 = new QLabel(QText(kNotice), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setMinimumWidth(420);

  Frame1 = new QGroupBox(QStringLiteral("銀行情報"), this);
  Frame1->setObjectName("Frame1");
  // Created in the order the Tab key goes through them.
  Kinyu = DigitsField(op, "Kinyu", kBankCodeDigits, Frame1);
  Ginkou = FixedTextField(op, "Ginkou", kBankNameBytes, Frame1);
  SitenBan = DigitsField(op, "SitenBan", kBranchNumberDigits, Frame1);
  SitenMei = FixedTextField(op, "SitenMei", kBankNameBytes, Frame1);
  YokinSyu = List("YokinSyu", {"普通", "当座"}, Frame1);

  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Caption("金融機関ｺｰﾄﾞ", Frame1), 0, 0);
  grid->addWidget(Kinyu, 0, 1);
  grid->addWidget(Caption("支店番号", Frame1), 0, 2);
  grid->addWidget(SitenBan, 0, 3);
  grid->addWidget(Caption("↓半角ｶﾀｶﾅで　　　　↓入力してください。", Frame1), 1, 1, 1, 3);
  grid->addWidget(Caption("銀行名", Frame1), 2, 0);
  grid->addWidget(Ginkou, 2, 1, 1, 2);
  grid->addWidget(Caption("例：ﾆﾎﾝ", Frame1), 2, 3);
  grid->addWidget(Caption("支店名", Frame1), 3, 0);
  grid->addWidget(SitenMei, 3, 1, 1, 2);
  grid->addWidget(Caption("例：ﾎﾝﾃﾝ", Frame1), 3, 3);
  grid->addWidget(Caption("預金種目", Frame1), 4, 0);
  grid->addWidget(YokinSyu, 4, 1);

  Command1 = new QPushButton(QStringLiteral("一括セットする。"), this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(QStringLiteral("一括セットしない"), this);
  Command2->setObjectName("Command2");
  // Enter in a box does not set anything: neither button is the default.
  for (QPushButton* button : {Command1, Command2}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (FixedTextBox* box : {Ginkou, SitenMei}) {
    checks_.Add(
        *box, [this, box] { return LeaveBankText(op_, *box); },
        [box] { return IsHalfWidth(ToHalfWidthKana(StdText(box))); });
  }
  connect(Command1, &QPushButton::clicked, this, &FKouzaHen::OnSet);
  connect(Command2, &QPushButton::clicked, this, &FKouzaHen::reject);

  // The company's own bank is the proposal.
  Kinyu->setText(QText(DigitsBoxText(company.Kinyu, kBankCodeDigits)));
  Ginkou->setText(QText(Trimmed(company.Ginkou)));
  SitenBan->setText(QText(DigitsBoxText(company.SitenBan, kBranchNumberDigits)));
  SitenMei->setText(QText(Trimmed(company.SitenMei)));
  YokinSyu->setCurrentIndex(0);
  CentreOnScreen(*this);
}

void FKouzaHen::OnSet() {
  if (!checks_.AllHold(focusWidget())) return;
  BankData chosen;
  chosen.Kinyu = NumberOf(Kinyu);
  chosen.Ginkou = StdText(Ginkou);
  chosen.SitenBan = NumberOf(SitenBan);
  chosen.SitenMei = StdText(SitenMei);
  chosen.YokinSyu = static_cast<std::int16_t>(YokinSyu->currentIndex() + 1);
  chosen_ = chosen;
  accept();
}

BankData ChooseUpgradeBank(Operator& op, const CompanyRecord& company, QWidget* parent) {
  FKouzaHen dialog(op, company, parent);
  op.ShowModal(dialog);
  return dialog.Chosen().value_or(BankData{});
}

}  // namespace rokuvane
