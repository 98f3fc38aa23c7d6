// Storing the company record, the registration with the card question, the batch registration
// into every employee, and the default dialogs.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cards/company_push.h"
#include "forms/closing_day_question.h"
#include "forms/company_form.h"
#include "forms/company_save.h"
#include "forms/insurance_settings_form.h"
#include "forms/rate_offer.h"
#include "payroll/card_month.h"
#include "store/company_file.h"
#include "store/employee_batch.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/holiday_settings.h"
#include "store/profile.h"
#include "store/published_insurance.h"
#include "store/published_periods.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "ui/masters/fjyuikkatu.h"
#include "ui/masters/fkai.h"
#include "ui/masters/fkoutu.h"
#include "ui/masters/fkoyo.h"
#include "ui/masters/fkumiai.h"
#include "ui/masters/fkyujitu.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

constexpr int kFirstMonth = 1;
constexpr int kLastMonth = 12;

}  // namespace

bool Fkai::StoreCompany() {
  store_refused_ = true;
  if (!company_file_ || !checks_.AllHold(focusWidget())) return false;
  if (insurance_readable_) {
    if (const std::optional<std::string> problem =
            InsuranceSettingsProblem(social_->Chosen(union_rates_))) {
      Say(*problem);
      Bt_Kumiai->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  CompanyRecord edited = RecordFromControls();

  CompanySaveDialogue dialogue;
  dialogue.show_message = [this](const std::string& text) { Say(text); };
  dialogue.ask_enter_bank_data = [this](const std::string& text) {
    return op_.ShowMessage({MessageLines(text), "", MessageButtons::kYesNo, MessageIcon::kQuestion,
                            DefaultButton::kFirst}) == MessageAnswer::kYes;
  };
  dialogue.confirm_closing_day = [this](const std::string& text) {
    // "いいえ" is the default: a slip of the Enter key keeps the days from being paid twice.
    return op_.ShowMessage({MessageLines(text), kClosingDayQuestionTitle, MessageButtons::kYesNo,
                            MessageIcon::kExclamation, DefaultButton::kSecond}) ==
           MessageAnswer::kYes;
  };
  dialogue.confirm_midnight_off = [this](const std::string& text) {
    return op_.ShowMessage({MessageLines(text), "", MessageButtons::kOkCancel, MessageIcon::kNone,
                            DefaultButton::kFirst}) == MessageAnswer::kOk;
  };
  switch (SaveCompany(edited, stored_, *company_file_, session_.year.CompanyPath(), *session_.clock,
                      dialogue)) {
    case CompanySaveResult::kNameMissing:
      Sya->setFocus(Qt::OtherFocusReason);
      return false;
    case CompanySaveResult::kBankDataToEnter:
      Kinyu->setFocus(Qt::OtherFocusReason);
      return false;
    case CompanySaveResult::kClosingDayKept:
      ShowStoredClosingDay();
      Sime->setFocus(Qt::OtherFocusReason);
      return false;
    case CompanySaveResult::kMidnightKept:
      Shinya->setChecked(true);
      CoJikan->setVisible(true);
      Shinya->setFocus(Qt::OtherFocusReason);
      return false;
    case CompanySaveResult::kStored:
      break;
  }
  company_ = edited;
  stored_ = edited;
  session_.year.SetCompany(edited);
  store_refused_ = false;
  // The record is stored: a failure of the settings is shown, and the registration goes on.
  Guard([this] { StoreSettings(); });
  return true;
}

void Fkai::StoreSettings() {
  const std::filesystem::path path = CompanySettingsPath(session_.year.CompanyPath());
  // As the file is now, with what others wrote into it since the opening.
  const CompanySettings on_disk = CompanySettings::Read(path);
  CompanySettings edited = on_disk;
  const BusinessType stored_type = BusinessTypeOf(on_disk);
  const BusinessType chosen_type = insurance_->ChosenBusinessType();
  SetBusinessType(edited, chosen_type);
  SetShareRounding(edited, insurance_->ChosenShareRounding());
  if (insurance_readable_) SetInsuranceSettings(edited, social_->Chosen(union_rates_));
  if (!(edited == on_disk)) edited.Write(path);
  settings_ = edited;
  FollowBusinessType(stored_type, chosen_type);
}

void Fkai::FollowBusinessType(BusinessType stored_type, BusinessType chosen_type) {
  const std::filesystem::path path =
      InCompanyFolder(session_.year.CompanyPath(), kRatePeriodsFileName);
  std::vector<RatePeriod> periods;
  if (std::filesystem::exists(path)) periods = ReadRatePeriods(path);
  const TypeChangePlan plan =
      PlanTypeChange(periods, ReadPublishedInsuranceOf(session_.program_dir), name_was_empty_,
                     stored_type, chosen_type);
  switch (plan.step) {
    case TypeChangeStep::kKeep:
      return;
    case TypeChangeStep::kRewrite:
      WriteRatePeriods(path, plan.periods);
      break;
    case TypeChangeStep::kAsk:
      if (op_.ShowMessage({MessageLines(ReplaceRatesQuestion(chosen_type)), "",
                           MessageButtons::kYesNo, MessageIcon::kQuestion,
                           DefaultButton::kFirst}) == MessageAnswer::kYes) {
        WriteRatePeriods(path, plan.periods);
      }
      break;
    case TypeChangeStep::kCheck:
      op_.Inform(MessageLines(kCheckRatesMessage), "", MessageIcon::kInformation);
      break;
  }
  ShowNewestRatePeriod();
}

void Fkai::OnRegister() {
  if (!StoreCompany()) return;
  // Cards are there to update only once a year's card files are open (not yet at start-up)
  // and the month chosen at start-up is known.
  const bool cards_open = session_.year.card_files().is_open() &&
                          session_.year.StartMonth() >= kFirstMonth &&
                          session_.year.StartMonth() <= kLastMonth;
  if (cards_open && CardUpdateQuestionNeeded(card_items_changed_, old_company_, company_,
                                             company_file_was_empty_)) {
    const MessageAnswer answer =
        op_.ShowMessage({MessageLines(kCardUpdateQuestion), kCardUpdateTitle,
                         MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst});
    if (answer == MessageAnswer::kYes) {
      // The company is stored by now: a failing card update is shown, and the window still
      // closes so that the main window starts over on the stored record.
      std::int64_t period_kept = 0;
      Guarded(op_, [&] {
        WaitCursor wait(op_);
        const int year = session_.year.DataYear();
        // Paid cards stay as they are: in another year than the one chosen at start-up,
        // `StartMonth` says nothing about which of them are paid.
        const int first_month =
            FirstMonthToUpdate(year, session_.year.StartYear(), session_.year.StartMonth(),
                               session_.clock->Today(), company_);
        const RecordFile employees =
            OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
        period_kept =
            ApplyCompanyToCards(company_, session_.year.card_files(), employees, year, first_month)
                .period_kept;
      });
      if (period_kept > 0) {
        op_.Inform(PeriodKeptMessage(period_kept), "", MessageIcon::kInformation);
      }
    }
  }
  CloseCompanyFile();
  ending_ = Ending::kRegistered;
  loaded_ = false;
  accept();
}

void Fkai::OnBatchRegister() {
  const std::optional<BatchScope> scope = ChooseBatchScope(op_, this);
  if (!scope || !StoreCompany()) return;
  WaitCursor wait(op_);
  RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
  BatchRegisterEmployees(employees, company_, batch_reference_, *scope);
  // The employees now hold these defaults: a later batch registration compares with them.
  batch_reference_ = company_;
}

void Fkai::OnPremiums() {
  PremiumDialogInput input;
  input.opener = PremiumDialogOpener::kCompanyMaster;
  const std::string version =
      ReadIniString(session_.settings_path, kMainSection, kVersionKey, ProgramVersion);
  input.settings = CompanyPremiumsForDialog(company_, name_was_empty_, version);
  input.standard_end_set = !TeiEN->text().isEmpty();
  if (std::optional<PremiumSettings> settings = EditPremiums(op_, input, this)) {
    SetPremiums(company_, *settings);
  }
}

void Fkai::OnHolidays() {
  SetHolidaySettings(company_, EditHolidays(op_, HolidaySettingsOf(company_), this));
}

void Fkai::OnCommuting() {
  std::optional<CommutingSettings> settings = EditCommuting(
      op_, CommutingDialogOpener::kCompanyMaster, CommutingSettingsOf(company_), this);
  if (!settings) return;
  TakeCommutingSettings(company_, *settings);
  card_items_changed_ = true;
}

void Fkai::OnRatePeriods() {
  // The published rates of the business type chosen in the window, as far as they can be read.
  std::optional<PublishedRatesOfType> published;
  Guard([&] {
    published = PublishedRatesOfType{ReadPublishedInsuranceOf(session_.program_dir),
                                     insurance_->ChosenBusinessType()};
  });
  EditRatePeriods(op_, *session_.clock,
                  InCompanyFolder(session_.year.CompanyPath(), kRatePeriodsFileName), this,
                  std::move(published));
  ShowNewestRatePeriod();
}

void Fkai::OnUnionRates() {
  if (std::optional<std::vector<UnionRates>> taken =
          EditUnionRates(op_, union_rates_, MonthOf(session_.clock->Today()), this)) {
    union_rates_ = std::move(*taken);
  }
  Bt_Kumiai->setFocus(Qt::OtherFocusReason);
}

}  // namespace rokuvane
