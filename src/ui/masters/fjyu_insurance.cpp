#include "ui/masters/fjyu_insurance.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/insurance_settings_form.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

constexpr int kAmountBoxWidth = 96;
constexpr int kMonthBoxWidth = 80;
constexpr int kHistoryHeight = 52;

}  // namespace

EmployeeInsurancePage::EmployeeInsurancePage(QWidget* parent) : QWidget(parent) {
  setObjectName("PageSyaho");
  auto* mode = new QGroupBox(QText("健康保険・厚生年金の控除額"), this);
  auto* mode_layout = new QVBoxLayout(mode);
  mode_group_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < HokenKei.size(); ++i) {
    HokenKei[i] =
        Named(new QRadioButton(QText(std::string(InsuranceModeText(kInsuranceModes[i]))), mode),
              IndexedName("HokenKei", i));
    mode_group_->addButton(HokenKei[i], static_cast<int>(i));
    mode_layout->addWidget(HokenKei[i]);
  }
  KenKanyu = CheckBox("KenKanyu", "健康保険に加入", mode);
  NenKanyu = CheckBox("NenKanyu", "厚生年金に加入", mode);
  KaiJogai = CheckBox("KaiJogai", "介護保険 適用除外", mode);
  for (QCheckBox* box : {KenKanyu, NenKanyu, KaiJogai}) mode_layout->addWidget(box);
  mode_layout->addStretch();

  auto* grades = new QGroupBox(QText("標準報酬月額"), this);
  auto* grid = new QGridLayout(grades);
  HoTuki = Named(new TextBox(grades), QText("HoTuki"));
  HoTuki->SetTakesNumbers(true);
  HoTuki->setMaximumWidth(kMonthBoxWidth);
  KenHyo = AmountField("KenHyo", kAmountBoxWidth, grades);
  NenHyo = AmountField("NenHyo", kAmountBoxWidth, grades);
  LabKenTou = Named(new QLabel(grades), QText("LabKenTou"));
  LabNenTou = Named(new QLabel(grades), QText("LabNenTou"));
  Hosyu = AmountField("Hosyu", kAmountBoxWidth, grades);
  Bt_Tokyu = Button("Bt_Tokyu", "等級を求める", grades);
  auto* history = new QGroupBox(QText("標準報酬月額の履歴"), this);
  Rireki = Named(new QListWidget(history), QText("Rireki"));
  Rireki->setMaximumHeight(kHistoryHeight);
  Bt_RiDel = Button("Bt_RiDel", "削除", history);
  auto* history_layout = new QHBoxLayout(history);
  history_layout->addWidget(Rireki);
  history_layout->addWidget(Bt_RiDel, 0, Qt::AlignBottom);
  auto* month_row = new QHBoxLayout;
  month_row->addWidget(HoTuki);
  month_row->addWidget(Caption("月分から", grades));
  month_row->addStretch();
  grid->addWidget(Caption("適用開始", grades), 0, 0);
  grid->addLayout(month_row, 0, 1, 1, 2);
  grid->addWidget(Caption("健康保険", grades), 1, 0);
  grid->addWidget(KenHyo, 1, 1);
  grid->addWidget(LabKenTou, 1, 2);
  grid->addWidget(Caption("厚生年金", grades), 2, 0);
  grid->addWidget(NenHyo, 2, 1);
  grid->addWidget(LabNenTou, 2, 2);
  grid->addWidget(Caption("報酬月額", grades), 3, 0);
  grid->addWidget(Hosyu, 3, 1);
  grid->addWidget(Bt_Tokyu, 3, 2);

  auto* layout = new QGridLayout(this);
  layout->addWidget(mode, 0, 0, Qt::AlignTop);
  layout->addWidget(grades, 0, 1);
  layout->addWidget(history, 1, 0, 1, 2);
  connect(mode_group_, &QButtonGroup::idClicked, this, [this] { emit ModeChosen(); });
  connect(KenHyo, &QLineEdit::textChanged, this, [this] { ShowGrades(); });
  connect(NenHyo, &QLineEdit::textChanged, this, [this] { ShowGrades(); });
}

void EmployeeInsurancePage::Show(const EmployeeInsurance& insurance,
                                 const SocialInsuranceRules* rules) {
  rules_ = rules;
  const EmployeeInsuranceTexts texts = InsuranceTextsOf(insurance);
  const auto* mode = std::find(std::begin(kInsuranceModes), std::end(kInsuranceModes), texts.mode);
  HokenKei[static_cast<std::size_t>(mode - std::begin(kInsuranceModes))]->setChecked(true);
  KenKanyu->setChecked(texts.health_insured);
  NenKanyu->setChecked(texts.pension_insured);
  KaiJogai->setChecked(texts.care_exempt);
  HoTuki->setText(QText(texts.month));
  KenHyo->SetValue(texts.health);
  NenHyo->SetValue(texts.pension);
  Hosyu->SetValue(0);
  Rireki->clear();
  for (const std::string& line : StandardHistoryLines(insurance)) Rireki->addItem(QText(line));
  months_ = StandardHistoryMonths(insurance);
  ShowGrades();
}

InsuranceMode EmployeeInsurancePage::ChosenMode() const {
  const int id = mode_group_->checkedId();
  return id < 0 ? InsuranceMode::kTyped : kInsuranceModes[static_cast<std::size_t>(id)];
}

EmployeeInsuranceTexts EmployeeInsurancePage::Texts() const {
  EmployeeInsuranceTexts texts;
  texts.mode = ChosenMode();
  texts.health_insured = KenKanyu->isChecked();
  texts.pension_insured = NenKanyu->isChecked();
  texts.care_exempt = KaiJogai->isChecked();
  texts.month = StdText(HoTuki);
  texts.health = KenHyo->Value();
  texts.pension = NenHyo->Value();
  return texts;
}

const GradeTable* EmployeeInsurancePage::Grades() const {
  if (rules_ == nullptr || rules_->grades.empty()) return nullptr;
  if (const std::optional<YearMonth> month = ParseMonthBox(StdText(HoTuki))) {
    return rules_->GradesFor(*month);
  }
  return &rules_->grades.back();
}

void EmployeeInsurancePage::ShowGrades() {
  const GradeTable* grades = Grades();
  LabKenTou->setText(QText(GradeText(grades, KenHyo->Value(), StandardKind::kHealth)));
  LabNenTou->setText(QText(GradeText(grades, NenHyo->Value(), StandardKind::kPension)));
}

std::string EmployeeInsurancePage::LookUp() {
  const GradeTable* grades = Grades();
  if (grades == nullptr) return "";
  const GradeLookup lookup = LookUpGrade(*grades, Hosyu->Value());
  KenHyo->SetValue(lookup.health);
  NenHyo->SetValue(lookup.pension);
  return lookup.text;
}

bool EmployeeInsurancePage::RemoveChosenMonth(EmployeeInsurance& insurance) {
  const int row = Rireki->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= months_.size()) return false;
  insurance = WithoutStandardMonth(insurance, months_[static_cast<std::size_t>(row)]);
  return true;
}

}  // namespace rokuvane
