#include "ui/masters/fgen.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "forms/tax_table_form.h"
#include "forms/tax_table_note.h"
#include "payroll_files/withholding_sources.h"
#include "store/clock.h"
#include "store/rate_files.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "源泉徴収税";

std::string Indexed(const char* name, int i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

QLabel* Heading(const char* text, QWidget* parent) {
  auto* label = Caption(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

FGen::FGen(Operator& op, const Clock& clock, const std::filesystem::path& program_dir,
           QWidget* parent)
    : QDialog(parent), op_(op), clock_(clock) {
  setObjectName("FGen");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  BuildControls();

  file_.emplace(OpenTaxTableFile(program_dir / kTaxTableFileName));
  const std::int64_t count = TaxTableCount(*file_);
  for (std::int64_t n = 1; n <= count; ++n) versions_.push_back(ReadTaxTable(*file_, n));
  // The note only explains; a damaged rule file is the computation's error to report.
  try {
    periods_ = ReadWithholdingPeriods(program_dir / kWithholdingFolderName);
  } catch (const std::exception&) {
    periods_readable_ = false;
  }
  setting_ = ReadTaxRulesSetting(program_dir / kProgramSettingsFileName);
  Setting->setText(QText(TaxRulesSettingText(setting_)));

  if (versions_.empty()) {
    // Nothing to show yet: the first version is entered from zeros.
    ShowVersion(0);
    OnNew();
  } else {
    ShowVersion(versions_.size());
  }
  CentreOnScreen(*this);
}

FGen::~FGen() = default;

QLineEdit* FGen::Box(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

QLineEdit* FGen::MakeBox(const std::string& name, bool amount) {
  TextBox* box = nullptr;
  if (amount) {
    auto* amount_box = AmountField(QText(name), 90, this);
    // Every field is an int32 of the formula; the program does not judge its sign.
    amount_box->SetNegativeAllowed(true);
    box = amount_box;
  } else {
    box = NumberBox(QText(name), 40, this);
  }
  boxes_[name] = box;
  // An empty table box stands for 0, and shows it once left.
  connect(box, &QLineEdit::editingFinished, this, [box] {
    if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
  });
  return box;
}

void FGen::BuildControls() {
  // Created in the order the Tab key goes through them.
  auto* deduction = new QGridLayout;
  deduction->addWidget(Heading("その月の社会保険料控除後の給与等の金額(Ａ)", this), 0, 0, 1, 3);
  deduction->addWidget(Caption("以上　　　　　以下", this), 1, 0, 1, 3, Qt::AlignCenter);
  deduction->addWidget(Heading("給与所得控除の額", this), 1, 3, 1, 5, Qt::AlignCenter);
  for (int i = 0; i < 6; ++i) {
    const int row = 2 + i;
    QLineEdit* bound = MakeBox(Indexed("Text1", i), true);
    // Bracket 0 runs up to Text1(0); bracket i from Text1(i) on.
    deduction->addWidget(bound, row, i == 0 ? 2 : 0);
    deduction->addWidget(Caption("〜", this), row, 1, Qt::AlignCenter);
    deduction->addWidget(Caption("（Ａ）×", this), row, 3);
    deduction->addWidget(MakeBox(Indexed("Text2", i), false), row, 4);
    deduction->addWidget(Caption("％＋", this), row, 5);
    deduction->addWidget(MakeBox(Indexed("Text3", i), true), row, 6);
    deduction->addWidget(Caption("円", this), row, 7);
  }

  auto* personal = new QGridLayout;
  const char* personal_names[] = {"配偶者控除の額", "扶養控除の額", "基礎控除の額"};
  const char* personal_units[] = {"円", "円×扶養親族の数", "円"};
  for (int i = 0; i < 3; ++i) {
    personal->addWidget(Caption(personal_names[i], this), i, 0);
    personal->addWidget(MakeBox(Indexed("Text4", i), true), i, 1);
    personal->addWidget(Caption(personal_units[i], this), i, 2);
  }
  personal->setColumnStretch(3, 1);

  auto* tax = new QGridLayout;
  tax->addWidget(Heading("その月の課税給与所得金額（Ｂ）", this), 0, 0, 1, 3);
  tax->addWidget(Caption("以上　　　　　以下", this), 1, 0, 1, 3, Qt::AlignCenter);
  tax->addWidget(Heading("税額の算式", this), 1, 3, 1, 5, Qt::AlignCenter);
  for (int k = 0; k < 5; ++k) {
    const int row = 2 + k;
    // Brackets 0..3 run up to Text5(k); bracket 4 from Text5(4) on.
    tax->addWidget(MakeBox(Indexed("Text5", k), true), row, k < 4 ? 2 : 0);
    tax->addWidget(Caption("〜", this), row, 1, Qt::AlignCenter);
    tax->addWidget(Caption("（Ｂ）×", this), row, 3);
    tax->addWidget(MakeBox(Indexed("Text6", k), false), row, 4);
    tax->addWidget(Caption("％－", this), row, 5);
    tax->addWidget(MakeBox(Indexed("Text7", k), true), row, 6);
    tax->addWidget(Caption("円", this), row, 7);
  }

  auto* validity = new QHBoxLayout;
  QLineEdit* year = NumberBox(QStringLiteral("Nen"), 60, this);
  QLineEdit* month = NumberBox(QStringLiteral("Tuki"), 36, this);
  boxes_["Nen"] = year;
  boxes_["Tuki"] = month;
  validity->addWidget(year);
  validity->addWidget(Caption("年", this));
  validity->addWidget(month);
  validity->addWidget(Caption("月より有効", this));
  validity->addStretch();
  for (QLineEdit* box : {year, month}) {
    connect(box, &QLineEdit::textChanged, this, [this] { ShowNote(); });
  }

  VSc = Named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VSc"));
  VSc->setMinimumHeight(140);
  Rec = Named(new QLabel(this), QStringLiteral("Rec"));
  Rec->setAlignment(Qt::AlignCenter);
  Rec->setFrameShape(QFrame::Panel);
  Rec->setFrameShadow(QFrame::Sunken);
  Rec->setMinimumWidth(36);
  auto* versions = new QVBoxLayout;
  versions->addWidget(Caption("以前", this), 0, Qt::AlignHCenter);
  versions->addWidget(VSc, 1, Qt::AlignHCenter);
  versions->addWidget(Caption("以降", this), 0, Qt::AlignHCenter);
  versions->addWidget(Rec, 0, Qt::AlignHCenter);
  connect(VSc, &QScrollBar::valueChanged, this, &FGen::OnScroll);

  Note = Named(new QLabel(this), QStringLiteral("Note"));
  Note->setWordWrap(true);
  Setting = Named(new QLabel(this), QStringLiteral("Setting"));
  Setting->setWordWrap(true);

  CNew = Button("CNew", "新規作成", this);
  Command1 = Button("Command1", "登　録", this);
  Command2 = Button("Command2", "キャンセル", this);
  for (QPushButton* button : {CNew, Command1, Command2}) button->setAutoDefault(false);
  connect(CNew, &QPushButton::clicked, this, [this] { Guarded(op_, [this] { OnNew(); }); });
  connect(Command1, &QPushButton::clicked, this,
          [this] { Guarded(op_, [this] { OnRegister(); }); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CNew);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);

  auto* table = new QVBoxLayout;
  table->addLayout(deduction);
  table->addLayout(personal);
  table->addSpacing(6);
  table->addLayout(tax);
  table->addLayout(validity);
  auto* body = new QHBoxLayout;
  body->addLayout(table, 1);
  body->addLayout(versions);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(Note);
  layout->addWidget(Setting);
  layout->addLayout(buttons);
}

void FGen::ShowVersion(std::size_t number) {
  shown_ = number;
  const TaxTableRecord record = number >= 1 && number <= versions_.size()
                                    ? ReadTaxTable(*file_, static_cast<std::int64_t>(number))
                                    : TaxTableRecord{};
  if (number >= 1 && number <= versions_.size()) versions_[number - 1] = record;
  for (const TaxTableBox& box : TaxTableBoxes(record)) {
    boxes_.at(box.name)->setText(QText(box.text));
  }
  {
    const QSignalBlocker quiet(VSc);
    VSc->setRange(1, static_cast<int>(std::max<std::size_t>(versions_.size(), 1)));
    VSc->setValue(static_cast<int>(std::max<std::size_t>(number, 1)));
  }
  Rec->setText(QString::number(number));
  ShowNote();
}

void FGen::OnScroll(int value) {
  if (new_version_) return;
  Guarded(op_, [this, value] { ShowVersion(static_cast<std::size_t>(value)); });
}

void FGen::OnNew() {
  if (new_version_) return;
  // The boxes keep the shown version's values as the new one's starting point.
  shown_ = versions_.size() + 1;
  new_version_ = true;
  {
    const QSignalBlocker quiet(VSc);
    VSc->setRange(1, static_cast<int>(shown_));
    VSc->setValue(static_cast<int>(shown_));
  }
  // Until it is registered or cancelled, the bar cannot move off the new version: "登　録"
  // would otherwise write the boxes over the version it landed on. A second new version would
  // leave a gap of zeros in the file.
  VSc->setEnabled(false);
  CNew->setEnabled(false);
  const CalendarDate today = clock_.Today();
  boxes_.at("Nen")->setText(QString::number(today.year));
  boxes_.at("Tuki")->setText(QString::number(today.month));
  Rec->setText(QString::number(shown_));
  ShowNote();
  boxes_.at("Text1(0)")->setFocus(Qt::OtherFocusReason);
}

void FGen::OnRegister() {
  if (!file_) return;
  const TaxTableEntry entry =
      ReadTaxTableEntry([this](const std::string& name) { return StdText(boxes_.at(name)); });
  if (!entry.refused_box.empty()) {
    op_.ShowMessage({entry.check.message, entry.check.title, MessageButtons::kOk,
                     entry.check.critical ? MessageIcon::kCritical : MessageIcon::kNone,
                     DefaultButton::kFirst});
    QLineEdit* box = boxes_.at(entry.refused_box);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  WriteTaxTable(*file_, static_cast<std::int64_t>(shown_), entry.record);
  file_->Flush();
  new_version_ = false;
  accept();
}

void FGen::ShowNote() {
  if (!Note || boxes_.count("Tuki") == 0 || !VSc) return;
  if (!periods_readable_) {
    Note->setText(QText("組み込みの税額表を読み込めません。"));
    return;
  }
  // The start month being entered decides, once it is one.
  const TaxTableEntry entry = ReadTaxTableEntry([this](const std::string& name) {
    if (name == "Nen" || name == "Tuki") return StdText(boxes_.at(name));
    return std::string("0");
  });
  if (!entry.refused_box.empty()) {
    Note->setText(QText(kValidityMissingMessage));
    return;
  }
  const VersionUse use =
      TaxTableVersionUse(versions_, shown_, entry.record.NenTuki, periods_, setting_);
  Note->setText(QText(TaxTableVersionNote(use, setting_)));
}

void FGen::CloseFile() {
  if (!file_) return;
  file_->Close();
  file_.reset();
}

void FGen::done(int result) {
  CloseFile();
  QDialog::done(result);
}

void FGen::closeEvent(QCloseEvent* event) {
  CloseFile();
  QDialog::closeEvent(event);
}

FGen* OpenTaxTableEditor(Session& session, QWidget* parent) {
  FGen* window = nullptr;
  if (!Guarded(*session.op, [&] {
        window = new FGen(*session.op, *session.clock, session.program_dir, parent);
      })) {
    return nullptr;
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace rokuvane
