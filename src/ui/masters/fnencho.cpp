#include "ui/masters/fnencho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "payroll_files/year_end_declarations_files.h"
#include "store/datetime.h"
#include "store/employee_details.h"
#include "store/profile.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/check_message.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr int kNameWidth = 150;
constexpr int kDateWidth = 90;
constexpr int kAmountWidth = 100;

QComboBox* DisabilityList(const QString& name, int choices, QWidget* parent) {
  auto* list = Named(new QComboBox(parent), name);
  const char* items[] = {"なし", "一般", "特別", "同居特別"};
  for (int i = 0; i < choices; ++i) list->addItem(QText(items[i]));
  return list;
}

TextBox* DateBox(const QString& name, QWidget* parent) {
  auto* box = Named(new TextBox(parent), name);
  box->SetTakesNumbers(true);
  box->setMaxLength(10);
  box->setFixedWidth(kDateWidth);
  // A date typed short shows in the one form of dates once it is left: "1997/1/21" as
  // 1997/01/21; what is no date stays for "登録" to refuse.
  QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
    if (const std::optional<CalendarDate> date = ParseDateText(StdText(box))) {
      const QString shown = QText(FormatDate(*date));
      if (box->text() != shown) box->setText(shown);
    }
  });
  return box;
}

QString Row(const char* name, std::size_t row) { return QText(RowControl(name, row)); }

std::string TextOf(const TextBox* box) { return StdText(box); }

}  // namespace

FNencho::FNencho(Session& session, int tax_year, std::int16_t code, const std::string& name,
                 QWidget* parent)
    : QDialog(parent), session_(session), tax_year_(tax_year), code_(code), name_(name) {
  setObjectName("FNencho");
  setWindowTitle(QText(DeclarationCaption(tax_year, code, name)));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const std::string& company = session_.year.CompanyPath();
  const YearEndDeclarations declarations =
      ReadYearEndDeclarations(YearEndDeclarationsPath(company, tax_year));
  const EmployeeDetails details = EmployeeDetails::Read(EmployeeDetailsPath(company));
  std::optional<EmployeeDeclaration> declaration;
  if (declarations.Has(code)) declaration = declarations.Of(code);
  opened_ = DeclarationFormOf(declaration, DetailOf(details, code),
                              MunicipalityOn(details, code, tax_year + 1));
  BuildControls(opened_);
  Fill(opened_);
  // What the boxes show may differ from the texts made for them (a list's choice out of range):
  // the changes are those from what is shown.
  opened_ = Values();
  SSTab1->setCurrentIndex(0);
  Kana->setFocus();
  CentreOnScreen(*this);
}

// ---- Building ----

void FNencho::BuildControls(const DeclarationFormValues& shown) {
  Lab_Nama =
      Named(new QLabel(QText(DeclarationCaption(tax_year_, code_, name_)), this), "Lab_Nama");
  SSTab1 = Named(new QTabWidget(this), "SSTab1");
  SSTab1->addTab(BuildSelfTab(), QStringLiteral("本人"));
  SSTab1->addTab(BuildFamilyTab(shown.Fuyo.size()), QStringLiteral("配偶者・扶養親族"));
  SSTab1->addTab(BuildRelativesTab(shown.Toku.size()), QStringLiteral("特定親族"));
  SSTab1->addTab(BuildPremiumsTab(), QStringLiteral("保険料・住宅"));
  SSTab1->addTab(BuildOutsideTab(shown.Zen.size()), QStringLiteral("前職・他の給与"));
  // The tab bar is reached with the mouse or Ctrl+Tab; Enter and Tab go through the boxes.
  SSTab1->setFocusPolicy(Qt::NoFocus);
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);

  CoToroku = Button("CoToroku", "登録", this);
  CoCancel = Button("CoCancel", "ｷｬﾝｾﾙ", this);
  for (QPushButton* button : {CoToroku, CoCancel}) button->setAutoDefault(false);
  order_.push_back(CoToroku);
  order_.push_back(CoCancel);
  connect(CoToroku, &QPushButton::clicked, this, [this] {
    if (Register()) accept();
  });
  connect(CoCancel, &QPushButton::clicked, this, &FNencho::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CoToroku);
  buttons->addWidget(CoCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Lab_Nama);
  layout->addWidget(SSTab1);
  layout->addLayout(buttons);
}

QWidget* FNencho::BuildSelfTab() {
  auto* tab = new QWidget;
  auto* details = new QGroupBox(QStringLiteral("本人"), tab);
  Kana = FixedTextField(*session_.op, "Kana", kProfileValueLimit, details);
  Born = DateBox("Born", details);
  Jyusyo = FixedTextField(*session_.op, "Jyusyo", kProfileValueLimit, details);
  Jyusyo->setMinimumWidth(360);
  Sityoson = FixedTextField(*session_.op, "Sityoson", kProfileValueLimit, details);
  Taisyoku = DateBox("Taisyoku", details);
  auto* grid = new QGridLayout(details);
  grid->addWidget(Caption("フリガナ", details), 0, 0);
  grid->addWidget(Kana, 0, 1);
  grid->addWidget(Caption("生年月日", details), 1, 0);
  grid->addWidget(Born, 1, 1, Qt::AlignLeft);
  grid->addWidget(Caption("住所", details), 2, 0);
  grid->addWidget(Jyusyo, 2, 1);
  const std::string municipality = std::to_string(tax_year_ + 1) + "年1月1日の住所地の市区町村";
  grid->addWidget(new QLabel(QText(municipality), details), 3, 0);
  grid->addWidget(Sityoson, 3, 1);
  grid->addWidget(Caption("退職年月日", details), 4, 0);
  grid->addWidget(Taisyoku, 4, 1, Qt::AlignLeft);

  auto* form = new QGroupBox(QStringLiteral("扶養控除等申告書"), tab);
  Teisyutu = CheckBox("Teisyutu", "扶養控除等申告書の提出あり（甲欄）", form);
  HonSyo = DisabilityList("HonSyo", kSelfDisabilityChoices, form);
  Kafu = CheckBox("Kafu", "寡婦", form);
  Hitori = CheckBox("Hitori", "ひとり親", form);
  Kinro = CheckBox("Kinro", "勤労学生", form);
  auto* form_layout = new QGridLayout(form);
  form_layout->addWidget(Teisyutu, 0, 0, 1, 4);
  form_layout->addWidget(Caption("本人の障害者", form), 1, 0);
  form_layout->addWidget(HonSyo, 1, 1);
  form_layout->addWidget(Kafu, 2, 0);
  form_layout->addWidget(Hitori, 2, 1);
  form_layout->addWidget(Kinro, 2, 2);

  auto* basic = new QGroupBox(QStringLiteral("基礎控除申告書・所得金額調整控除申告書"), tab);
  Syotoku = AmountField("Syotoku", kAmountWidth, basic);
  Tyosei = CheckBox("Tyosei", "所得金額調整控除申告書の提出あり", basic);
  auto* basic_layout = new QGridLayout(basic);
  basic_layout->addWidget(Caption("給与以外の所得の見積額", basic), 0, 0);
  basic_layout->addWidget(Syotoku, 0, 1);
  basic_layout->addWidget(Caption("円", basic), 0, 2);
  basic_layout->addWidget(Tyosei, 1, 0, 1, 3);

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(details);
  layout->addWidget(form);
  layout->addWidget(basic);
  layout->addStretch(1);
  for (QWidget* control :
       std::initializer_list<QWidget*>{Kana, Born, Jyusyo, Sityoson, Taisyoku, Teisyutu, HonSyo,
                                       Kafu, Hitori, Kinro, Syotoku, Tyosei}) {
    order_.push_back(control);
  }
  return tab;
}

QWidget* FNencho::BuildFamilyTab(std::size_t dependants) {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  const char* headings[] = {"氏名",   "フリガナ", "生年月日", "所得の見積額",
                            "障害者", "同居",     "直系尊属"};
  for (int c = 0; c < 7; ++c) grid->addWidget(Caption(headings[c], tab), 0, c + 1);
  grid->addWidget(Caption("配偶者", tab), 1, 0);
  HaiNama = FixedTextField(*session_.op, "HaiNama", kProfileValueLimit, tab);
  HaiKana = FixedTextField(*session_.op, "HaiKana", kProfileValueLimit, tab);
  HaiBorn = DateBox("HaiBorn", tab);
  HaiSyotoku = AmountField("HaiSyotoku", kAmountWidth, tab);
  HaiSyo = DisabilityList("HaiSyo", kPersonDisabilityChoices, tab);
  HaiNama->setMinimumWidth(kNameWidth);
  HaiKana->setMinimumWidth(kNameWidth);
  int column = 1;
  for (QWidget* control :
       std::initializer_list<QWidget*>{HaiNama, HaiKana, HaiBorn, HaiSyotoku, HaiSyo}) {
    grid->addWidget(control, 1, column++);
    order_.push_back(control);
  }
  grid->addWidget(Caption("扶養親族（16歳未満を含む）", tab), 2, 0, 1, 4);
  Fuyo.resize(dependants);
  for (std::size_t i = 0; i < dependants; ++i) {
    DependantRow& row = Fuyo[i];
    row.Nama = FixedTextField(*session_.op, Row("FuyoNama", i), kProfileValueLimit, tab);
    row.Kana = FixedTextField(*session_.op, Row("FuyoKana", i), kProfileValueLimit, tab);
    row.Born = DateBox(Row("FuyoBorn", i), tab);
    row.Syotoku = AmountField(Row("FuyoSyotoku", i), kAmountWidth, tab);
    row.Syo = DisabilityList(Row("FuyoSyo", i), kPersonDisabilityChoices, tab);
    row.Dokyo = CheckBox(Row("FuyoDokyo", i), "", tab);
    row.Rosin = CheckBox(Row("FuyoRosin", i), "", tab);
    const int r = static_cast<int>(i) + 3;
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), tab), r, 0);
    column = 1;
    for (QWidget* control : std::initializer_list<QWidget*>{
             row.Nama, row.Kana, row.Born, row.Syotoku, row.Syo, row.Dokyo, row.Rosin}) {
      grid->addWidget(control, r, column++);
      order_.push_back(control);
    }
  }
  grid->setRowStretch(static_cast<int>(dependants) + 3, 1);
  return tab;
}

QWidget* FNencho::BuildRelativesTab(std::size_t relatives) {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  grid->addWidget(Caption("特定親族特別控除申告書（19歳以上23歳未満）", tab), 0, 0, 1, 5);
  const char* headings[] = {"氏名", "フリガナ", "生年月日", "所得の見積額"};
  for (int c = 0; c < 4; ++c) grid->addWidget(Caption(headings[c], tab), 1, c + 1);
  Toku.resize(relatives);
  for (std::size_t i = 0; i < relatives; ++i) {
    PersonRow& row = Toku[i];
    row.Nama = FixedTextField(*session_.op, Row("TokuNama", i), kProfileValueLimit, tab);
    row.Kana = FixedTextField(*session_.op, Row("TokuKana", i), kProfileValueLimit, tab);
    row.Born = DateBox(Row("TokuBorn", i), tab);
    row.Syotoku = AmountField(Row("TokuSyotoku", i), kAmountWidth, tab);
    row.Nama->setMinimumWidth(kNameWidth);
    const int r = static_cast<int>(i) + 2;
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), tab), r, 0);
    int column = 1;
    for (QWidget* control :
         std::initializer_list<QWidget*>{row.Nama, row.Kana, row.Born, row.Syotoku}) {
      grid->addWidget(control, r, column++);
      order_.push_back(control);
    }
  }
  grid->setRowStretch(static_cast<int>(relatives) + 2, 1);
  return tab;
}

QWidget* FNencho::BuildPremiumsTab() {
  auto* tab = new QWidget;
  auto* life = new QGroupBox(QStringLiteral("保険料控除申告書（支払った保険料）"), tab);
  auto* grid = new QGridLayout(life);
  struct Line {
    AmountBox** box;
    const char* name;
    const char* caption;
  };
  const Line lines[] = {
      {&SeiSin, "SeiSin", "一般の生命保険料（新）"},
      {&SeiKyu, "SeiKyu", "一般の生命保険料（旧）"},
      {&Kaigo, "Kaigo", "介護医療保険料"},
      {&NenSin, "NenSin", "個人年金保険料（新）"},
      {&NenKyu, "NenKyu", "個人年金保険料（旧）"},
      {&Jisin, "Jisin", "地震保険料"},
      {&TyokiKyu, "TyokiKyu", "旧長期損害保険料"},
      {&Syaho, "Syaho", "社会保険料（本人が直接支払ったもの）"},
      {&Kyosai, "Kyosai", "小規模企業共済等掛金"},
  };
  int r = 0;
  for (const Line& line : lines) {
    *line.box = AmountField(line.name, kAmountWidth, life);
    grid->addWidget(Caption(line.caption, life), r, 0);
    grid->addWidget(*line.box, r, 1);
    grid->addWidget(Caption("円", life), r, 2);
    order_.push_back(*line.box);
    ++r;
  }
  auto* housing = new QGroupBox(QStringLiteral("住宅借入金等特別控除申告書"), tab);
  Jyutaku = AmountField("Jyutaku", kAmountWidth, housing);
  auto* housing_layout = new QGridLayout(housing);
  housing_layout->addWidget(Caption("住宅借入金等特別控除額", housing), 0, 0);
  housing_layout->addWidget(Jyutaku, 0, 1);
  housing_layout->addWidget(Caption("円", housing), 0, 2);
  order_.push_back(Jyutaku);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(life);
  layout->addWidget(housing);
  layout->addStretch(1);
  return tab;
}

QWidget* FNencho::BuildOutsideTab(std::size_t lines) {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  grid->addWidget(Caption("カードにない給与（前職の源泉徴収票、プログラム外で支払った賞与）", tab),
                  0, 0, 1, 7);
  const char* headings[] = {"区分",         "支払者",       "支払金額",
                            "社会保険料等", "源泉徴収税額", "退職年月日"};
  for (int c = 0; c < 6; ++c) grid->addWidget(Caption(headings[c], tab), 1, c + 1);
  Zen.resize(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    OutsideRow& row = Zen[i];
    row.Ku = List(RowControl("ZenKu", i).c_str(), {"前職", "賞与"}, tab);
    row.Nama = FixedTextField(*session_.op, Row("ZenNama", i), kProfileValueLimit, tab);
    row.Nama->setMinimumWidth(200);
    row.Siha = AmountField(Row("ZenSiha", i), kAmountWidth, tab);
    row.Syaho = AmountField(Row("ZenSyaho", i), kAmountWidth, tab);
    row.Gen = AmountField(Row("ZenGen", i), kAmountWidth, tab);
    row.Taisyoku = DateBox(Row("ZenTaisyoku", i), tab);
    const int r = static_cast<int>(i) + 2;
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(i + 1), tab), r, 0);
    int column = 1;
    for (QWidget* control : std::initializer_list<QWidget*>{row.Ku, row.Nama, row.Siha, row.Syaho,
                                                            row.Gen, row.Taisyoku}) {
      grid->addWidget(control, r, column++);
      order_.push_back(control);
    }
  }
  grid->setRowStretch(static_cast<int>(lines) + 2, 1);
  return tab;
}

// ---- Values ----

void FNencho::Fill(const DeclarationFormValues& v) {
  auto text = [](QLineEdit* box, const std::string& value) { box->setText(QText(value)); };
  auto choice = [](QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
  };
  text(Kana, v.Kana);
  text(Born, v.Born);
  text(Jyusyo, v.Jyusyo);
  text(Sityoson, v.Sityoson);
  text(Taisyoku, v.Taisyoku);
  Teisyutu->setChecked(v.Teisyutu);
  choice(HonSyo, v.HonSyo);
  Kafu->setChecked(v.Kafu);
  Hitori->setChecked(v.Hitori);
  Kinro->setChecked(v.Kinro);
  text(Syotoku, v.Syotoku);
  Tyosei->setChecked(v.Tyosei);
  text(HaiNama, v.Hai.Nama);
  text(HaiKana, v.Hai.Kana);
  text(HaiBorn, v.Hai.Born);
  text(HaiSyotoku, v.Hai.Syotoku);
  choice(HaiSyo, v.HaiSyo);
  for (std::size_t i = 0; i < Fuyo.size() && i < v.Fuyo.size(); ++i) {
    const DependantBoxes& values = v.Fuyo[i];
    text(Fuyo[i].Nama, values.person.Nama);
    text(Fuyo[i].Kana, values.person.Kana);
    text(Fuyo[i].Born, values.person.Born);
    text(Fuyo[i].Syotoku, values.person.Syotoku);
    Fuyo[i].Dokyo->setChecked(values.Dokyo);
    choice(Fuyo[i].Syo, values.Syo);
    Fuyo[i].Rosin->setChecked(values.Rosin);
  }
  for (std::size_t i = 0; i < Toku.size() && i < v.Toku.size(); ++i) {
    text(Toku[i].Nama, v.Toku[i].Nama);
    text(Toku[i].Kana, v.Toku[i].Kana);
    text(Toku[i].Born, v.Toku[i].Born);
    text(Toku[i].Syotoku, v.Toku[i].Syotoku);
  }
  text(SeiSin, v.SeiSin);
  text(SeiKyu, v.SeiKyu);
  text(Kaigo, v.Kaigo);
  text(NenSin, v.NenSin);
  text(NenKyu, v.NenKyu);
  text(Jisin, v.Jisin);
  text(TyokiKyu, v.TyokiKyu);
  text(Syaho, v.Syaho);
  text(Kyosai, v.Kyosai);
  text(Jyutaku, v.Jyutaku);
  for (std::size_t i = 0; i < Zen.size() && i < v.Zen.size(); ++i) {
    choice(Zen[i].Ku, v.Zen[i].Ku);
    text(Zen[i].Nama, v.Zen[i].Nama);
    text(Zen[i].Siha, v.Zen[i].Siha);
    text(Zen[i].Syaho, v.Zen[i].Syaho);
    text(Zen[i].Gen, v.Zen[i].Gen);
    text(Zen[i].Taisyoku, v.Zen[i].Taisyoku);
  }
}

DeclarationFormValues FNencho::Values() const {
  DeclarationFormValues v;
  v.Kana = TextOf(Kana);
  v.Born = TextOf(Born);
  v.Jyusyo = TextOf(Jyusyo);
  v.Sityoson = TextOf(Sityoson);
  v.Taisyoku = TextOf(Taisyoku);
  v.Teisyutu = Teisyutu->isChecked();
  v.HonSyo = HonSyo->currentIndex();
  v.Kafu = Kafu->isChecked();
  v.Hitori = Hitori->isChecked();
  v.Kinro = Kinro->isChecked();
  v.Syotoku = TextOf(Syotoku);
  v.Tyosei = Tyosei->isChecked();
  v.Hai = {TextOf(HaiNama), TextOf(HaiKana), TextOf(HaiBorn), TextOf(HaiSyotoku)};
  v.HaiSyo = HaiSyo->currentIndex();
  for (const DependantRow& row : Fuyo) {
    v.Fuyo.push_back({{TextOf(row.Nama), TextOf(row.Kana), TextOf(row.Born), TextOf(row.Syotoku)},
                      row.Dokyo->isChecked(),
                      row.Syo->currentIndex(),
                      row.Rosin->isChecked()});
  }
  for (const PersonRow& row : Toku) {
    v.Toku.push_back({TextOf(row.Nama), TextOf(row.Kana), TextOf(row.Born), TextOf(row.Syotoku)});
  }
  v.SeiSin = TextOf(SeiSin);
  v.SeiKyu = TextOf(SeiKyu);
  v.Kaigo = TextOf(Kaigo);
  v.NenSin = TextOf(NenSin);
  v.NenKyu = TextOf(NenKyu);
  v.Jisin = TextOf(Jisin);
  v.TyokiKyu = TextOf(TyokiKyu);
  v.Syaho = TextOf(Syaho);
  v.Kyosai = TextOf(Kyosai);
  v.Jyutaku = TextOf(Jyutaku);
  for (const OutsideRow& row : Zen) {
    v.Zen.push_back({row.Ku->currentIndex(), TextOf(row.Nama), TextOf(row.Siha), TextOf(row.Syaho),
                     TextOf(row.Gen), TextOf(row.Taisyoku)});
  }
  return v;
}

// ---- Registering and leaving ----

bool FNencho::Register() {
  const DeclarationFormResult read = ReadDeclarationForm(Values(), tax_year_);
  if (read.refusal) {
    SayIfRefused(*session_.op, read.refusal->check);
    if (auto* control = findChild<QWidget*>(QText(read.refusal->control))) {
      FocusControl(control);
      if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
    }
    return false;
  }
  const bool written = Guarded(*session_.op, [&] {
    WaitCursor wait(*session_.op);
    const std::string& company = session_.year.CompanyPath();
    // Read again now: whatever the files hold besides this employee's entries stays as it is.
    const std::filesystem::path declarations_path = YearEndDeclarationsPath(company, tax_year_);
    const YearEndDeclarations declarations_read = ReadYearEndDeclarations(declarations_path);
    YearEndDeclarations declarations = declarations_read;
    // An employee who declared nothing gets no section: a section puts them on the list.
    if (declarations.Has(code_) || read.form->declaration != EmployeeDeclaration{}) {
      declarations.Set(code_, read.form->declaration);
    }
    const std::filesystem::path details_path = EmployeeDetailsPath(company);
    const EmployeeDetails details_read = EmployeeDetails::Read(details_path);
    EmployeeDetails details = details_read;
    SetDetail(details, code_, read.form->detail);
    SetMunicipalityOn(details, code_, tax_year_ + 1, read.form->municipality);
    // A file is written only when its bytes change.
    if (declarations != declarations_read) {
      WriteYearEndDeclarations(declarations_path, declarations);
    }
    if (details != details_read) details.Write(details_path);
  });
  if (!written) return false;
  registered_ = true;
  // The boxes show what was written, as a new window would ("1997/1/21" as 1997/01/21).
  Fill(DeclarationFormOf(read.form->declaration, read.form->detail, read.form->municipality));
  opened_ = Values();
  return true;
}

void FNencho::reject() {
  if (leaving_) return;
  if (Values() != opened_) {
    const MessageAnswer answer =
        session_.op->ShowMessage({DeclarationSaveQuestion(name_), "", MessageButtons::kYesNoCancel,
                                  MessageIcon::kQuestion, DefaultButton::kFirst});
    if (answer == MessageAnswer::kCancel) return;
    if (answer == MessageAnswer::kYes && !Register()) return;
  }
  leaving_ = true;
  QDialog::reject();
}

// ---- Focus ----

void FNencho::FocusControl(QWidget* control) {
  for (int tab = 0; tab < SSTab1->count(); ++tab) {
    if (SSTab1->widget(tab)->isAncestorOf(control)) {
      SSTab1->setCurrentIndex(tab);
      break;
    }
  }
  control->setFocus(Qt::TabFocusReason);
}

bool FNencho::focusNextPrevChild(bool next) {
  QWidget* focused = focusWidget();
  // A control on a tab being hidden takes the usual way: only Tab and Enter go through the order.
  if (focused == nullptr || !focused->isVisible()) return QDialog::focusNextPrevChild(next);
  const auto at = std::find(order_.begin(), order_.end(), focused);
  if (at == order_.end()) return QDialog::focusNextPrevChild(next);
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(order_.size());
  std::ptrdiff_t i = at - order_.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    i = (i + (next ? 1 : count - 1)) % count;
    if (order_[static_cast<std::size_t>(i)]->isEnabled()) {
      FocusControl(order_[static_cast<std::size_t>(i)]);
      return true;
    }
  }
  return true;
}

void FNencho::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      focusNextPrevChild(true);
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

bool EditDeclarations(Session& session, int tax_year, std::int16_t code, const std::string& name,
                      QWidget* parent) {
  std::unique_ptr<FNencho> window;
  if (!Guarded(*session.op, [&] {
        window = std::make_unique<FNencho>(session, tax_year, code, name, parent);
      })) {
    return false;
  }
  session.op->ShowModal(*window);
  return window->Registered();
}

}  // namespace rokuvane
