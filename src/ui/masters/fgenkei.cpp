#include "ui/masters/fgenkei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/tax_calculator.h"
#include "payroll/amounts.h"
#include "payroll/current_law.h"
#include "payroll_files/withholding_sources.h"
#include "store/clock.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

FGenKei::FGenKei(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName("FGenKei");
  setWindowTitle(QText("源泉計算フォーム"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  BuildControls();
  OnClear();
  CentreOnScreen(*this);
}

void FGenKei::BuildControls() {
  Text1 = AmountField(QStringLiteral("Text1"), 120, this);
  Text2 = NumberBox(QStringLiteral("Text2"), 50, this);
  OpRan0 = Named(new QRadioButton(QText("甲欄"), this), QStringLiteral("OpRan(0)"));
  OpRan1 = Named(new QRadioButton(QText("乙欄"), this), QStringLiteral("OpRan(1)"));
  OpRan0->setChecked(true);
  Label2 = Named(new QLabel(this), QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2->setFrameShape(QFrame::Panel);
  Label2->setFrameShadow(QFrame::Sunken);
  Label2->setMinimumWidth(120);
  Rules = Named(new QLabel(this), QStringLiteral("Rules"));
  RulesWarning = Named(new QLabel(this), QStringLiteral("RulesWarning"));
  RulesWarning->setWordWrap(true);
  RulesWarning->setFixedWidth(360);
  RulesWarning->hide();
  Command1 = Button("Command1", "計算", this);
  Command3 = Button("Command3", "クリア", this);
  Command2 = Button("Command2", "閉じる", this);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this,
          [this] { Guarded(*session_.op, [this] { OnCompute(); }); });
  connect(Command3, &QPushButton::clicked, this, &FGenKei::OnClear);
  connect(Command2, &QPushButton::clicked, this, &QDialog::close);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->addWidget(Caption("社会保険料控除後の給与などの額", this), 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Caption("円", this), 0, 2);
  grid->addWidget(Caption("扶養親族の数", this), 1, 0);
  grid->addWidget(Text2, 1, 1, Qt::AlignLeft);
  grid->addWidget(Caption("人", this), 1, 2);
  auto* columns = new QHBoxLayout;
  columns->addWidget(OpRan0);
  columns->addWidget(OpRan1);
  columns->addStretch();
  grid->addLayout(columns, 2, 0, 1, 3);
  grid->addWidget(Caption("源泉徴収額", this), 3, 0);
  grid->addWidget(Label2, 3, 1);
  grid->addWidget(Caption("円", this), 3, 2);
  grid->addWidget(Rules, 4, 0, 1, 3);
  grid->addWidget(RulesWarning, 5, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FGenKei::OnCompute() {
  const CalculatorEntry entry = ReadCalculatorEntry(StdText(Text1), StdText(Text2));
  if (!entry.refused_box.empty()) {
    session_.op->ShowMessage({entry.check.message, entry.check.title, MessageButtons::kOk,
                              entry.check.critical ? MessageIcon::kCritical : MessageIcon::kNone,
                              DefaultButton::kFirst});
    TextBox* box = entry.refused_box == "Text1" ? static_cast<TextBox*>(Text1) : Text2;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  for (TextBox* box : {static_cast<TextBox*>(Text1), Text2}) {
    if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
  }
  // Read for each computation: a version just registered in the editor counts at once.
  const WithholdingSources sources = ReadWithholdingSources(session_.program_dir);
  const CalculatorResult result =
      CalculatorTax(sources, session_.clock->Today(), session_.year.company(), entry.amount,
                    entry.dependents, OpRan1->isChecked() ? TaxColumn::kOtsu : TaxColumn::kKou);
  Label2->setText(QText(FormatAmount(result.tax)));
  Rules->setText(QText(CalculatorRulesText(result.rules)));
  RulesWarning->setText(QText(result.warning));
  RulesWarning->setVisible(!result.warning.empty());
}

void FGenKei::OnClear() {
  Text1->clear();
  Text2->clear();
  Label2->clear();
  Rules->clear();
  RulesWarning->clear();
  RulesWarning->hide();
  Text1->setFocus(Qt::OtherFocusReason);
}

FGenKei* OpenTaxCalculator(Session& session, QWidget* parent) {
  auto* window = new FGenKei(session, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace rokuvane
