#include "ui/masters/fkai_names.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "store/company_file.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {
namespace {

constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kSajiNeNameBytes = 19;  // the field's first byte holds the "+" or "-"

}  // namespace

ItemNamesPanel::ItemNamesPanel(Operator& op, QWidget* parent) : QGroupBox(parent) {
  auto* grid = new QGridLayout(this);
  const char* tea_captions[] = {"課税手当名1", "課税手当名2", "課税手当名3", "非課税手当名1",
                                "非課税手当名2"};
  const char* kou_captions[] = {"課税控除名1", "課税控除名2", "課税控除名3", "課税控除名4",
                                "非課税控除名"};
  for (int i = 0; i < 5; ++i) {
    Tea[i] = FixedTextField(op, IndexedName("Tea", i), kNameBytes, this);
    Kou[i] = FixedTextField(op, IndexedName("Kou", i), kNameBytes, this);
    grid->addWidget(Caption(tea_captions[i], this), i, 0);
    grid->addWidget(Tea[i], i, 1);
    grid->addWidget(Caption(kou_captions[i], this), i, 2);
    grid->addWidget(Kou[i], i, 3);
  }
  grid->addWidget(Caption("入", this), 5, 2, Qt::AlignRight);
  grid->addWidget(Caption("出", this), 5, 3);
  const char* saji_captions[] = {"無条件差引名1", "無条件差引名2", "無条件差引名3"};
  for (int i = 0; i < 3; ++i) {
    SajiNe[i] = FixedTextField(op, IndexedName("SajiNe", i), kSajiNeNameBytes, this);
    OpST1[i] = Named(new QRadioButton(this), IndexedName("OpST1", i));
    OpST1[i + 3] = Named(new QRadioButton(this), IndexedName("OpST1", i + 3));
    // Each row's pair is one choice.
    auto* pair = new QButtonGroup(this);
    pair->addButton(OpST1[i]);
    pair->addButton(OpST1[i + 3]);
    OpST1[i + 3]->setChecked(true);
    grid->addWidget(Caption(saji_captions[i], this), 6 + i, 0);
    grid->addWidget(SajiNe[i], 6 + i, 1);
    grid->addWidget(OpST1[i], 6 + i, 2, Qt::AlignRight);
    grid->addWidget(OpST1[i + 3], 6 + i, 3);
  }
}

void ItemNamesPanel::Show(const CompanyRecord& c) {
  for (std::size_t i = 0; i < Kou.size(); ++i) {
    Kou[i]->setText(QText(c.Kou[i].text));
    Tea[i]->setText(QText(c.Tea[i].text));
  }
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    const UnconditionalDeduction deduction = SplitSajiNe(c.SajiNe[i].text);
    OpST1[deduction.at_arrival ? i : i + 3]->setChecked(true);
    SajiNe[i]->setText(QText(deduction.name));
  }
}

void ItemNamesPanel::ReadInto(CompanyRecord& r) const {
  for (std::size_t i = 0; i < Kou.size(); ++i) {
    r.Kou[i] = StdText(Kou[i]);
    r.Tea[i] = StdText(Tea[i]);
  }
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    r.SajiNe[i] = ComposeSajiNe({OpST1[i]->isChecked(), StdText(SajiNe[i])});
  }
}

}  // namespace rokuvane
