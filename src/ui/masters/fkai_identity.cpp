#include "ui/masters/fkai_identity.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "forms/company_form.h"
#include "store/sjis.h"
#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr int kNumberBoxWidth = 48;

}  // namespace

CompanyIdentityPanel::CompanyIdentityPanel(Operator& op, QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;

  Sya = FixedTextField(op, QText("Sya"), 40, this);
  grid->addWidget(Caption("社名", this), row, 0);
  grid->addWidget(Sya, row++, 1, 1, 3);

  Sime = NumberBox(QText("Sime"), kNumberBoxWidth, this);
  Sime->setText(QText("20"));
  grid->addWidget(Caption("締日", this), row, 0);
  grid->addWidget(Sime, row, 1);
  grid->addWidget(Caption("末日は31日で入力", this), row++, 2, 1, 2);

  GinFuriHi = NumberBox(QText("GinFuriHi"), kNumberBoxWidth, this);
  GinFuriHi->setText(QText("25"));
  KyuSiha[0] = Named(new QRadioButton(QText("当月"), this), QText("KyuSiha(0)"));
  KyuSiha[1] = Named(new QRadioButton(QText("翌月"), this), QText("KyuSiha(1)"));
  KyuSiha[0]->setChecked(true);
  grid->addWidget(Caption("給与支払日", this), row, 0);
  grid->addWidget(GinFuriHi, row, 1);
  grid->addWidget(KyuSiha[0], row, 2);
  grid->addWidget(KyuSiha[1], row++, 3);

  Tan = FixedTextField(op, QText("Tan"), 30, this);
  grid->addWidget(Caption("担当", this), row, 0);
  grid->addWidget(Tan, row++, 1, 1, 3);
}

void CompanyIdentityPanel::Show(const CompanyRecord& c, const CompanyShownValues& shown) {
  Sya->setText(QText(TrimFixed(c.Sya.text)));
  Sime->setText(NumberText(shown.Sime));
  Tan->setText(QText(c.Tan.text));
  GinFuriHi->setText(NumberText(shown.GinFuriHi));
  KyuSiha[c.KyuSiha == 0 ? 0 : 1]->setChecked(true);
  if (PayMonthRule(shown.Sime, shown.GinFuriHi).next_month) ApplyPayMonthRule();
}

void CompanyIdentityPanel::ReadInto(CompanyRecord& r) const {
  r.Sya = StdText(Sya);
  r.Sime = NumberOf(Sime);
  r.Tan = StdText(Tan);
  r.GinFuriHi = NumberOf(GinFuriHi);
  r.KyuSiha = KyuSiha[0]->isChecked() ? 0 : 1;
}

void CompanyIdentityPanel::ApplyPayMonthRule() {
  const PayMonthOptions options = PayMonthRule(NumberOf(Sime), NumberOf(GinFuriHi));
  KyuSiha[options.next_month ? 1 : 0]->setChecked(true);
  KyuSiha[0]->setEnabled(options.this_month_enabled);
}

void CompanyIdentityPanel::ShowClosingDay(int sime) {
  Sime->setText(NumberText(sime));
  if (PayMonthRule(NumberOf(Sime), NumberOf(GinFuriHi)).next_month) {
    ApplyPayMonthRule();
  } else {
    KyuSiha[0]->setEnabled(true);
  }
}

}  // namespace rokuvane
