// The opening of the company master window: the record into the controls, and back.

// The pay period goes ahead of the Qt headers, whose `slots` keyword would rewrite one of its
// members; the other headers follow.
#include "cards/pay_period.h"
//
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "forms/company_form.h"
#include "store/company_file.h"
#include "store/folders.h"
#include "store/rate_files.h"
#include "ui/masters/fkai.h"
#include "ui/masters/fkai_fields.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void Fkai::Load() {
  loaded_ = false;
  const CompanyPathParts parts = SplitCompanyPath(session_.year.CompanyPath());
  CDir->SetItems(ListCompanyFolders(session_.program_dir, std::filesystem::path(parts.parent)));
  CDir->setText(QText(parts.name));

  company_file_.emplace(OpenCompanyFile(CompanyFilePath(session_.year.CompanyPath())));
  CompanyForEdit start = ReadCompanyForEdit(*company_file_);
  company_ = start.record;
  old_company_ = company_;
  stored_ = company_;
  batch_reference_ = company_;
  company_file_was_empty_ = start.file_was_empty;
  name_was_empty_ = start.name_was_empty;
  settings_ = CompanySettings::Read(CompanySettingsPath(session_.year.CompanyPath()));

  ShowRecord();
  ShowSettings();
  card_items_changed_ = false;
  CoJikan->setVisible(company_.Shinya == 1);
  loaded_ = true;
}

void Fkai::ShowRecord() {
  const CompanyRecord& c = company_;
  const CompanyShownValues shown = ShownValues(c);
  identity_->Show(c, shown);
  names_->Show(c);
  ShowTableRows(shown.Dan);
  defaults_->Show(c);
  for (std::size_t i = 0; i < SajiNe.size(); ++i) OnSajiNeChanged(static_cast<int>(i));
  rounding_->Show(c);

  ShowNewestRatePeriod();

  shown_koyo_ = shown.Koyo;
  Koyo->setText(QString::number(static_cast<double>(shown.Koyo)));
  switches_->Show(c);
  // A ticked box is filled as if it were clicked: the allowance name may have to give way.
  if (Koutu->isChecked()) SwitchCommuting();
  ComKoutu->setEnabled(Koutu->isChecked());
  bank_->Show(c);
  ShowSecondTableStart();
}

void Fkai::ShowNewestRatePeriod() {
  const std::filesystem::path path =
      InCompanyFolder(session_.year.CompanyPath(), kRatePeriodsFileName);
  // A company without rate periods yet shows none. A damaged file is reported and shows none
  // either: the window still opens, so that the company can be edited meanwhile.
  std::vector<RatePeriod> periods;
  Guard([&] {
    if (std::filesystem::exists(path)) periods = ReadRatePeriods(path);
  });
  insurance_->ShowNewestPeriod(periods);
}

void Fkai::ShowSettings() {
  // A company not registered yet starts with the legal rule; one registered before the
  // setting existed keeps truncation.
  insurance_->ShowSettings(BusinessTypeOf(settings_), ShareRoundingOf(settings_, name_was_empty_));
  // A damaged insurance entry is reported; the window opens, and leaves the entries alone.
  InsuranceSettings insurance;
  insurance_readable_ = Guarded(op_, [&] { insurance = InsuranceSettingsOf(settings_); });
  union_rates_ = insurance.union_rates;
  social_->Show(insurance);
  social_->setEnabled(insurance_readable_);
}

void Fkai::ShowTableRows(int rows) {
  SetTableRows(rows);
  ShowSecondTableStart();
}

void Fkai::ShowSecondTableStart() {
  Label7[1]->setText(QText(SecondTableStartText(NumberOf(Sime), NumberOf(Dan))));
}

void Fkai::ShowStoredClosingDay() {
  identity_->ShowClosingDay(ShownValues(stored_).Sime);
  ShowSecondTableStart();
}

CompanyRecord Fkai::RecordFromControls() const {
  CompanyRecord r = company_;
  identity_->ReadInto(r);
  names_->ReadInto(r);
  rounding_->ReadInto(r);
  defaults_->ReadInto(r);
  // The legacy rate has no control: it goes back as it was shown.
  r.Koyo = shown_koyo_;
  switches_->ReadInto(r);
  bank_->ReadInto(r);
  return r;
}

}  // namespace rokuvane
