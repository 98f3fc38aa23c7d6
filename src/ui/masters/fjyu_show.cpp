// The employee master window between record and controls: showing a record, the defaults of a
// new employee, the time bands, the pay class layout and the record the controls hold.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <utility>

#include "forms/employee_boxes.h"
#include "forms/second_half.h"
#include "store/employee_file.h"
#include "ui/masters/fjyu.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr std::int32_t kHighestBankCode = 9999;
constexpr std::int32_t kHighestBranchNumber = 999;
constexpr std::int32_t kHighestAccountNumber = 9999999;

// A list shows a stored value as its entry; a value no entry stands for (a damaged record)
// shows no entry and is written back as it was.
void ShowListIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}
template <typename Field>
void ReadListIndex(const QComboBox* list, Field& field, int offset = 0) {
  if (list->currentIndex() >= 0) field = static_cast<Field>(list->currentIndex() + offset);
}

void ShowOption(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  // No option stands for the value: none is selected.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

// `Roudo` of older files may hold 2, the grey state of a check box.
void ShowFlag(QCheckBox* box, int value) {
  box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
}
std::int16_t FlagOf(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Unchecked:
      return 0;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Checked:
      break;
  }
  return 1;
}

}  // namespace

void Fjyu::ShowEmployee() {
  const EmployeeRecord& e = employee_;
  showing_ = true;
  Code->setText(QString::number(e.Code));
  Nama->setText(QText(e.Nama.text));
  ShowListIndex(Sei, e.Sei);
  {
    // The layout follows once the bands are shown.
    const QSignalBlocker blocker(ku);
    ShowListIndex(ku, e.ku);
  }
  TeiST->setText(QText(e.TeiST.text));
  TeiEN->setText(QText(e.TeiEN.text));
  Fu->setText(QString::number(e.Fu));
  ShowTableRows(e.Dan == 15 ? 15 : 16);
  ShowListIndex(CoGen, e.CoGen);
  ShowFlag(Roudo, e.Roudo);
  Need->setChecked(e.Need != 0);

  std::array<std::string, kTimeBands> ends;
  for (std::size_t i = 0; i < kTimeBands; ++i) ends[i] = e.Ti[i].text;
  ShowBands(BandsOf(ends, day_end_));
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    Kyu[i]->SetValue(e.Kyu[i]);
    KKyu[i]->SetValue(e.KKyu[i]);
  }
  for (std::size_t i = 0; i < Saji.size(); ++i) Saji[i]->setText(QString::number(e.Saji[i]));
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    KyuSi[i]->setChecked(e.KyuSi[i] != 0);
    KyuST[i]->setText(QText(e.KyuST[i].text));
    KyuEN[i]->setText(QText(e.KyuEN[i].text));
  }
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    TeaG[i]->SetValue(e.TeaG[i]);
    KouG[i]->SetValue(e.KouG[i]);
  }
  KenG->SetValue(e.KenG);
  NenG->SetValue(e.NenG);
  Koyo->setChecked(e.Koyo != 0);
  ShowOption(siha_group_, e.Siha);
  Kinyu->setText(QString::number(e.Kinyu));
  SitenBan->setText(QString::number(e.SitenBan));
  ShowListIndex(YokinSyu, e.YokinSyu - 1);
  KouzaBan->setText(QString::number(e.KouzaBan));
  Ginkou->setText(QText(e.Ginkou.text));
  SitenMei->setText(QText(e.SitenMei.text));
  YokinSya->setText(QText(e.YokinSya.text));
  Kouza->setText(QText(e.Kouza.text));
  Code->setEnabled(false);
  showing_ = false;
  OnPayClassChanged();
}

void Fjyu::NewEmployeeDefaults() {
  // Op and CheckSyuku are taken over from the record shown before.
  employee_ = NewEmployeeRecord(session_.company, employee_);
  ShowEmployee();
  Code->clear();
  Nama->clear();
  new_record_ = false;
  LayoutPayClass();
}

EmployeeRecord Fjyu::RecordFromControls() const {
  EmployeeRecord e = employee_;
  // A code the box cannot change stays as stored, even a damaged one.
  if (Code->isEnabled()) e.Code = CodeOfBox(StdText(Code)).value_or(e.Code);
  e.Nama = StdText(Nama);
  ReadListIndex(Sei, e.Sei);
  ReadListIndex(ku, e.ku);
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    e.Ti[i] = StdText(Ti[i]);
    e.Kyu[i] = Kyu[i]->Value();
    e.KKyu[i] = KKyu[i]->Value();
  }
  e.TeiST = StdText(TeiST);
  e.TeiEN = StdText(TeiEN);
  e.Fu = Int16OfBox(StdText(Fu));
  for (std::size_t i = 0; i < TeaG.size(); ++i) {
    e.TeaG[i] = TeaG[i]->Value();
    e.KouG[i] = KouG[i]->Value();
  }
  e.KenG = KenG->Value();
  e.NenG = NenG->Value();
  e.Koyo = Koyo->isChecked() ? 1 : 0;
  for (std::size_t i = 0; i < Saji.size(); ++i) e.Saji[i] = Int16OfBox(StdText(Saji[i]));
  e.Dan = Int16OfBox(StdText(Dan));
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    e.KyuSi[i] = KyuSi[i]->isChecked() ? 1 : 0;
    e.KyuST[i] = StdText(KyuST[i]);
    e.KyuEN[i] = StdText(KyuEN[i]);
  }
  if (siha_group_->checkedId() >= 0) e.Siha = static_cast<std::int16_t>(siha_group_->checkedId());
  e.Need = Need->isChecked() ? 1 : 0;
  e.Kinyu = static_cast<std::int16_t>(DigitsOfBox(StdText(Kinyu), kHighestBankCode));
  e.SitenBan = static_cast<std::int16_t>(DigitsOfBox(StdText(SitenBan), kHighestBranchNumber));
  ReadListIndex(YokinSyu, e.YokinSyu, 1);
  e.KouzaBan = DigitsOfBox(StdText(KouzaBan), kHighestAccountNumber);
  e.Ginkou = StdText(Ginkou);
  e.SitenMei = StdText(SitenMei);
  e.YokinSya = StdText(YokinSya);
  ReadListIndex(CoGen, e.CoGen);
  e.Roudo = FlagOf(Roudo);
  return e;
}

// ---- Time bands ----

void Fjyu::ShowBands(const TimeBands& bands) {
  const bool was_showing = std::exchange(showing_, true);
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    Label1[i]->setText(QText(bands.starts[i]));
    // The box being typed in keeps its caret unless its text has to change.
    if (StdText(Ti[i]) != bands.ends[i]) Ti[i]->setText(QText(bands.ends[i]));
    Ti[i]->setEnabled(bands.end_enabled[i]);
  }
  showing_ = was_showing;
  LayoutPayClass();
}

TimeBands Fjyu::BandsShown() const {
  TimeBands bands;
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    bands.starts[i] = Label1[i]->text().toStdString();
    bands.ends[i] = StdText(Ti[i]);
    bands.end_enabled[i] = Ti[i]->isEnabled();
  }
  return bands;
}

void Fjyu::UpdateBandsAfterChange(std::size_t i) {
  if (showing_) return;
  TimeBands bands = BandsShown();
  const bool emptied = UpdateBands(bands, i, day_end_);
  ShowBands(bands);
  if (emptied) op_.Beep();
}

// ---- Pay class ----

void Fjyu::LayoutPayClass() {
  const int pay_class = ku->currentIndex();
  const bool fixed = pay_class == kPayFixed;
  const bool daily = pay_class == kPayDaily;
  // A class no entry stands for is laid out as hourly, with every band.
  const bool hourly = !fixed && !daily;
  if (fixed) Label2[0]->setText(QText("固定月給"));
  if (daily) {
    Label2[0]->setText(QText("基本日給"));
    Label2[1]->setText(QText("早出残業時給"));
    Label2[2]->setText(QText("遅刻早退差引時給"));
  }
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    const bool row_shown = hourly || (daily && i < 3) || (fixed && i == 0);
    Label1[i]->setVisible(hourly);
    Ti[i]->setVisible(hourly);
    Label3[i]->setVisible(hourly);
    Label2[i]->setVisible(!hourly && row_shown);
    Kyu[i]->setVisible(row_shown);
    KKyu[i]->setVisible(row_shown && !fixed);
    const bool rates_enabled = !hourly || !Ti[i]->text().isEmpty();
    Kyu[i]->setEnabled(rates_enabled);
    KKyu[i]->setEnabled(rates_enabled);
  }
  Label5->setVisible(!fixed);
}

void Fjyu::OnPayClassChanged() {
  LayoutPayClass();
  CoZanSin->setEnabled(ku->currentText() == QText("時給"));
}

// ---- Card table rows ----

void Fjyu::ShowTableRows(int dan) {
  const QSignalBlocker blocker(dan_group_);
  Option1[dan == 15 ? 0 : 1]->setChecked(true);
  Dan->setText(QString::number(dan));
  ShowSecondHalfStart();
}

void Fjyu::ShowSecondHalfStart() {
  Label7[1]->setText(
      QText(SecondHalfLabel(session_.company.Sime, Int16OfBox(Dan->text().toStdString()))));
}

}  // namespace rokuvane
