// The opening of the company master window: the record into the controls, and back.

// The pay period goes ahead of the Qt headers, whose `slots` keyword would rewrite one of its
// members; the other headers follow.
#include "cards/pay_period.h"
//
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "forms/amount_text.h"
#include "forms/company_form.h"
#include "forms/employee_boxes.h"
#include "store/company_file.h"
#include "store/folders.h"
#include "store/rate_files.h"
#include "store/sjis.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

QString Number(int value) { return QString::number(value); }

// A list index from the record; a damaged value shows the first entry.
void SelectIndex(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

std::int16_t Flag(const QAbstractButton* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

void Fkai::Load() {
  loaded_ = false;
  const CompanyPathParts parts = SplitCompanyPath(session_.CompanyPath);
  CDir->SetItems(ListCompanyFolders(session_.program_dir, std::filesystem::path(parts.parent)));
  CDir->setText(QText(parts.name));

  company_file_.emplace(OpenCompanyFile(CompanyFilePath(session_.CompanyPath)));
  CompanyForEdit start = ReadCompanyForEdit(*company_file_);
  company_ = start.record;
  old_company_ = company_;
  stored_ = company_;
  batch_reference_ = company_;
  company_file_was_empty_ = start.file_was_empty;
  name_was_empty_ = start.name_was_empty;
  settings_ = CompanySettings::Read(CompanySettingsPath(session_.CompanyPath));

  ShowRecord();
  ShowSettings();
  card_items_changed_ = false;
  CoJikan->setVisible(company_.Shinya == 1);
  loaded_ = true;
}

void Fkai::ShowRecord() {
  const CompanyRecord& c = company_;
  const CompanyShownValues shown = ShownValues(c);
  Sya->setText(QText(TrimFixed(c.Sya.text)));
  Sime->setText(Number(shown.Sime));
  Tan->setText(QText(c.Tan.text));
  for (std::size_t i = 0; i < Kou.size(); ++i) {
    Kou[i]->setText(QText(c.Kou[i].text));
    Tea[i]->setText(QText(c.Tea[i].text));
  }
  ShowTableRows(shown.Dan);
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    const UnconditionalDeduction deduction = SplitSajiNe(c.SajiNe[i].text);
    OpST1[deduction.at_arrival ? i : i + 3]->setChecked(true);
    SajiNe[i]->setText(QText(deduction.name));
    OnSajiNeChanged(static_cast<int>(i));
    SajiNeF[i]->setText(Number(c.SajiNeF[i]));
  }
  TeyuST->setText(Number(c.TeyuST));
  TeyuEN->setText(Number(c.TeyuEN));
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    KyuST[i]->setText(QText(c.KyuST[i].text));
    KyuEN[i]->setText(QText(c.KyuEN[i].text));
  }
  TeiST->setText(QText(c.TeiST.text));
  TeiEN->setText(QText(c.TeiEN.text));

  ShowNewestRatePeriod();

  shown_koyo_ = shown.Koyo;
  Koyo->setText(QString::number(static_cast<double>(shown.Koyo)));
  Gen12->setChecked(c.Gen12 != 0);
  Shinya->setChecked(c.Shinya != 0);
  Koutu->setChecked(c.Koutu != 0);
  // A ticked box is filled as if it were clicked: the allowance name may have to give way.
  if (Koutu->isChecked()) SwitchCommuting();
  ComKoutu->setEnabled(Koutu->isChecked());
  VSc1->setValue(std::clamp<int>(-c.KijyuF, VSc1->minimum(), VSc1->maximum()));
  KijyuF->setText(Number(c.KijyuF));
  SelectIndex(KuriFS, c.KuriFS);
  SelectIndex(KuriFE, c.KuriFE);
  Ret->setChecked(c.Ret != 0);
  YokinSya->setText(QText(c.YokinSya.text));
  GinFuriHi->setText(Number(shown.GinFuriHi));
  Kinyu->setText(QText(DigitsBoxText(c.Kinyu, kBankCodeDigits)));
  Ginkou->setText(QText(c.Ginkou.text));
  SitenBan->setText(QText(DigitsBoxText(c.SitenBan, kBranchNumberDigits)));
  SitenMei->setText(QText(c.SitenMei.text));
  SelectIndex(YokinSyu, c.YokinSyu - 1);
  KouzaBan->setText(QText(DigitsBoxText(c.KouzaBan, kAccountNumberDigits)));
  KyuSiha[c.KyuSiha == 0 ? 0 : 1]->setChecked(true);
  // A pay day before the closing day is never paid in the month of the closing, whatever an
  // older record says.
  if (PayMonthRule(shown.Sime, shown.GinFuriHi).next_month) ApplyPayMonthRule();
  for (std::size_t i = 0; i < KyuSi.size(); ++i) KyuSi[i]->setChecked(c.KyuSi[i] != 0);
  SelectIndex(Com_Hasu, c.Com_Hasu);
  SelectIndex(CoGenHyou, c.CoGenHyou);
  ShowSecondTableStart();
}

void Fkai::ShowNewestRatePeriod() {
  const std::filesystem::path path = InCompanyFolder(session_.CompanyPath, kRatePeriodsFileName);
  // A company without rate periods yet shows none. A damaged file is reported and shows none
  // either: the window still opens, so that the company can be edited meanwhile.
  std::vector<RatePeriod> periods;
  Guard([&] {
    if (std::filesystem::exists(path)) periods = ReadRatePeriods(path);
  });
  if (periods.empty()) {
    Label6[3]->clear();
    Label6[4]->clear();
    return;
  }
  const RatePeriod& newest = periods.back();
  Label6[3]->setText(QText(TrimFixed(newest.start)) + QStringLiteral("から"));
  Label6[4]->setText(QText(RateText(newest.rate)));
}

void Fkai::ShowSettings() {
  Jigyo->setCurrentIndex(BusinessTypeIndex(BusinessTypeOf(settings_)));
  // A company not registered yet starts with the legal rule; one registered before the
  // setting existed keeps truncation.
  KoyoHasu->setCurrentIndex(ShareRoundingIndex(ShareRoundingOf(settings_, name_was_empty_)));
}

void Fkai::ShowTableRows(int rows) {
  SetTableRows(rows);
  ShowSecondTableStart();
}

void Fkai::ShowSecondTableStart() {
  Label7[1]->setText(
      QText(SecondTableStartText(SmallNumberValue(StdText(Sime)), SmallNumberValue(StdText(Dan)))));
}

void Fkai::ApplyPayMonthRule() {
  const PayMonthOptions options =
      PayMonthRule(SmallNumberValue(StdText(Sime)), SmallNumberValue(StdText(GinFuriHi)));
  KyuSiha[options.next_month ? 1 : 0]->setChecked(true);
  KyuSiha[0]->setEnabled(options.this_month_enabled);
}

void Fkai::ShowStoredClosingDay() {
  Sime->setText(Number(ShownValues(stored_).Sime));
  ShowSecondTableStart();
  // As at opening: the rule decides the pay month only where it must be the next month.
  if (PayMonthRule(SmallNumberValue(StdText(Sime)), SmallNumberValue(StdText(GinFuriHi)))
          .next_month) {
    ApplyPayMonthRule();
  } else {
    KyuSiha[0]->setEnabled(true);
  }
}

CompanyRecord Fkai::RecordFromControls() const {
  CompanyRecord r = company_;
  auto number = [](const QLineEdit* box) { return SmallNumberValue(StdText(box)); };
  r.Sya = StdText(Sya);
  r.Sime = number(Sime);
  r.Tan = StdText(Tan);
  for (std::size_t i = 0; i < Kou.size(); ++i) {
    r.Kou[i] = StdText(Kou[i]);
    r.Tea[i] = StdText(Tea[i]);
  }
  r.Dan = Option1[0]->isChecked() ? 15 : 16;
  for (std::size_t i = 0; i < SajiNe.size(); ++i) {
    r.SajiNe[i] = ComposeSajiNe({OpST1[i]->isChecked(), StdText(SajiNe[i])});
    r.SajiNeF[i] = number(SajiNeF[i]);
  }
  r.TeyuST = number(TeyuST);
  r.TeyuEN = number(TeyuEN);
  for (std::size_t i = 0; i < KyuST.size(); ++i) {
    r.KyuST[i] = StdText(KyuST[i]);
    r.KyuEN[i] = StdText(KyuEN[i]);
  }
  r.TeiST = StdText(TeiST);
  r.TeiEN = StdText(TeiEN);
  // The legacy rate has no control: it goes back as it was shown.
  r.Koyo = shown_koyo_;
  r.Gen12 = Flag(Gen12);
  r.Shinya = Flag(Shinya);
  r.Koutu = Flag(Koutu);
  r.KijyuF = number(KijyuF);
  r.KuriFS = static_cast<std::int16_t>(std::max(0, KuriFS->currentIndex()));
  r.KuriFE = static_cast<std::int16_t>(std::max(0, KuriFE->currentIndex()));
  r.Ret = Flag(Ret);
  r.YokinSya = StdText(YokinSya);
  r.GinFuriHi = number(GinFuriHi);
  r.Kinyu = number(Kinyu);
  r.Ginkou = StdText(Ginkou);
  r.SitenBan = number(SitenBan);
  r.SitenMei = StdText(SitenMei);
  r.YokinSyu = static_cast<std::uint8_t>(std::max(0, YokinSyu->currentIndex()) + 1);
  r.KouzaBan = ReadAmountText(StdText(KouzaBan)).value_or(0);
  r.KyuSiha = KyuSiha[0]->isChecked() ? 0 : 1;
  for (std::size_t i = 0; i < KyuSi.size(); ++i) r.KyuSi[i] = Flag(KyuSi[i]) ? 1 : 0;
  r.Com_Hasu = static_cast<std::int16_t>(std::max(0, Com_Hasu->currentIndex()));
  r.CoGenHyou = static_cast<std::int16_t>(std::max(0, CoGenHyou->currentIndex()));
  return r;
}

}  // namespace rokuvane
