#include "ui/masters/bank_account_boxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <string>

#include "forms/employee_boxes.h"
#include "payroll/kana.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {
namespace {

constexpr char kHalfWidthMessage[] = "半角ｶﾀｶﾅで入力してください。";
constexpr std::size_t kBankNameBytes = 15;

}  // namespace

void BankAccountBoxes::CreateBankAccount(Operator& op, const BankAccountShape& shape,
                                         QGridLayout& grid, QWidget* parent) {
  Kinyu = DigitsField(op, "Kinyu", kBankCodeDigits, parent);
  SitenBan = DigitsField(op, "SitenBan", kBranchNumberDigits, parent);
  YokinSyu = List("YokinSyu", {"普通", "当座"}, parent);
  KouzaBan = DigitsField(op, "KouzaBan", kAccountNumberDigits, parent);
  if (shape.numbers_right_aligned) {
    for (TextBox* box : {Kinyu, SitenBan, KouzaBan}) {
      box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  Ginkou = FixedTextField(op, "Ginkou", kBankNameBytes, parent);
  SitenMei = FixedTextField(op, "SitenMei", kBankNameBytes, parent);
  YokinSya = FixedTextField(op, "YokinSya", shape.holder_bytes, parent);

  grid.addWidget(Caption("金融機関ｺｰﾄﾞ", parent), 0, 0);
  grid.addWidget(Kinyu, 0, 1);
  grid.addWidget(Caption("支店番号", parent), 0, 2);
  grid.addWidget(SitenBan, 0, 3);
  grid.addWidget(YokinSyu, 1, 0);
  grid.addWidget(Caption("口座番号", parent), 1, 2);
  grid.addWidget(KouzaBan, 1, 3);
  // With the examples, one arrow points at the boxes and one at the examples.
  grid.addWidget(Caption(shape.with_examples ? "↓半角ｶﾀｶﾅで　　　　↓入力してください。"
                                             : "↓半角ｶﾀｶﾅで入力してください。",
                         parent),
                 2, 1, 1, 3);
  struct NameRow {
    const char* caption;
    FixedTextBox* box;
    const char* example;
  };
  const NameRow rows[] = {{"銀行名", Ginkou, "例：ﾆﾎﾝ"},
                          {"支店名", SitenMei, "例：ﾎﾝﾃﾝ"},
                          {"口座名義", YokinSya, "例：ﾔﾏﾀﾞ ﾀﾛｳ"}};
  int row = 3;
  for (const NameRow& name : rows) {
    grid.addWidget(Caption(name.caption, parent), row, 0);
    if (shape.with_examples) {
      grid.addWidget(name.box, row, 1, 1, 2);
      grid.addWidget(Caption(name.example, parent), row, 3);
    } else {
      grid.addWidget(name.box, row, 1, 1, 3);
    }
    ++row;
  }
}

bool LeaveBankText(Operator& op, FixedTextBox& box) {
  const std::string converted = ToHalfWidthKana(StdText(&box));
  SetTextIfChanged(&box, converted);
  if (IsHalfWidth(converted)) return true;
  op.Inform(kHalfWidthMessage);
  return false;
}

}  // namespace rokuvane
