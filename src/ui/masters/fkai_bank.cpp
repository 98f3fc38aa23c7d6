#include "ui/masters/fkai_bank.h"

#include <QComboBox>
#include <QGridLayout>
#include <algorithm>

#include "forms/amount_text.h"
#include "forms/employee_boxes.h"
#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr std::size_t kHolderBytes = 40;

}  // namespace

CompanyBankPanel::CompanyBankPanel(Operator& op, QWidget* parent)
    : QGroupBox(QText("給与決済口座情報"), parent) {
  setObjectName("FrameKouza");
  auto* grid = new QGridLayout(this);
  CreateBankAccount(op, {.holder_bytes = kHolderBytes}, *grid, this);
}

void CompanyBankPanel::Show(const CompanyRecord& c) {
  YokinSya->setText(QText(c.YokinSya.text));
  Kinyu->setText(QText(DigitsBoxText(c.Kinyu, kBankCodeDigits)));
  Ginkou->setText(QText(c.Ginkou.text));
  SitenBan->setText(QText(DigitsBoxText(c.SitenBan, kBranchNumberDigits)));
  SitenMei->setText(QText(c.SitenMei.text));
  SelectIndex(YokinSyu, c.YokinSyu - 1);
  KouzaBan->setText(QText(DigitsBoxText(c.KouzaBan, kAccountNumberDigits)));
}

void CompanyBankPanel::ReadInto(CompanyRecord& r) const {
  r.YokinSya = StdText(YokinSya);
  r.Kinyu = NumberOf(Kinyu);
  r.Ginkou = StdText(Ginkou);
  r.SitenBan = NumberOf(SitenBan);
  r.SitenMei = StdText(SitenMei);
  r.YokinSyu = static_cast<std::uint8_t>(std::max(0, YokinSyu->currentIndex()) + 1);
  r.KouzaBan = ReadAmountText(StdText(KouzaBan)).value_or(0);
}

}  // namespace rokuvane
