// The start-up of the main window, step by step, and the employee list behind the name box.

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "forms/company_folder_question.h"
#include "forms/folder_messages.h"
#include "forms/lock_messages.h"
#include "payroll/card_month.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/employee_file.h"
#include "store/employee_list.h"
#include "store/folders.h"
#include "store/instance_lock.h"
#include "store/premium_introduction.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "store/upgrade.h"
#include "ui/main/f1input.h"
#include "ui/masters/fjyu.h"
#include "ui/masters/fkai.h"
#include "ui/masters/fkouzahen.h"
#include "ui/masters/fkoyo.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kAlreadyRunningMessage[] = "既に起動されています。";
constexpr char kSetUpCompanyMessage[] = "会社マスターを設定してください。";
constexpr char kCheckInsuranceRateMessage[] = "雇用保険率を確認してください。";
constexpr char kSetPayDayMessage[] = "会社マスターで給与支払日を設定してください。";
constexpr char kPremiumIntroductionQuestion[] =
    "新しく残業・深夜割増の機能が追加されました。\r"
    "これから会社マスターの残業・深夜割増の設定をします｡";
constexpr char kPremiumCopyMessage[] =
    "従業員マスターに残業深夜割増の設定を一括登録します。\r"
    "個別に変更が必要な場合は、適宜変更してください。";
constexpr char kCompanyInUseMessage[] = "この会社のデータは、他のRokuvaneで使用中です。";
constexpr char kRegisterEmployeesFirstMessage[] = "最初に従業員マスターを登録してください。";
constexpr char kActivateAnEmployeeMessage[] =
    "少なくとも1人は、従業員マスターを有効にしてください。";
constexpr char kEndProgramQuestion[] = "終了しますか？";

std::string CompanyInUseMessage(const std::string& company_path, const std::string& holder) {
  std::string text = std::string(kCompanyInUseMessage) + "\r" + company_path;
  if (!holder.empty()) text += "\r" + holder;
  return text;
}

// "1.31" for "131".
std::string ShownVersion() {
  const std::string version = ProgramVersion;
  return version.substr(0, 1) + "." + version.substr(1);
}

}  // namespace

// ---- Start-up ----

bool F1input::Load() {
  ending_ = Ending::kOpen;
  try {
    for (;;) {
      if (RunStartup()) return true;
      if (!startup_folder_changed_) return false;
      // The company master window switched the company folder during start-up.
      startup_folder_changed_ = false;
      session_.TakeCompanyFolderChange();
      WriteCompanyPath(session_.settings_path, session_.program_dir, session_.year.CompanyPath());
      session_.year.CloseCardFiles();
      company_lock_.reset();
      instance_lock_.reset();
    }
  } catch (...) {
    // Start-up stops here; the window opens as far as it was prepared.
    ShowCurrentError(*session_.op);
    return true;
  }
}

bool F1input::RunStartup() {
  instance_lock_ = std::make_unique<InstanceLock>(session_.program_dir);
  if (instance_lock_->AnotherCopyRuns()) {
    Inform(kAlreadyRunningMessage);
    return false;
  }
  CentreOnScreen(*this);
  CoYomi->setEnabled(false);
  CoYStop->setEnabled(false);
  // The default printer is asked for once the first card is painted (paintEvent).

  if (!CheckSettingsAndCompanyFolder()) return false;
  if (!LockCompany()) return false;
  if (!UpgradeOlderEmployeeFile()) return false;

  panel_->ClearCardOpened();
  if (!LoadCompany()) return false;
  // A file that cannot be read is reported, and the start-up goes on: the cards say the rest.
  Guarded(*session_.op, [this] { OfferPublishedRatePeriods(); });
  panel_->ShowProgress(2);

  PrepareCardTemplate();
  panel_->BuildGrids();
  if (!LoadEmployeeList()) {
    session_.year.CloseCardFiles();
    return false;
  }
  panel_->Code->clear();
  ChooseInitialMonth();
  ShowCaption();
  return OpenYear();
}

bool F1input::CheckSettingsAndCompanyFolder() {
  // The conversion of a settings file without "[Main]" runs before the version is stamped:
  // stamping first would add a "[Main]" section at the end, after which the file would count as
  // current and its "path" line, outside any section, would never be read again.
  CheckSettingsFile(session_.settings_path);
  StampSettingsVersion(session_.settings_path);

  auto ask = [this](const std::string& prompt) {
    return session_.op->InputBox(MessageLines(prompt), "", "");
  };
  auto show = [this](const std::string& text) { Inform(text); };
  CompanyFolderAnswer answer =
      AskCompanyFolder(session_.program_dir, session_.settings_path, ask, show);
  if (answer.end_program) {
    session_.year.CloseCardFiles();
    return false;
  }
  // No card of the company before is left changed.
  session_.year.OpenCompany(answer.company_path);
  EnsureCompanyFolder(session_.program_dir, session_.year.CompanyPath(), show);
  return true;
}

bool F1input::LockCompany() {
  company_lock_.reset();
  company_lock_ =
      std::make_unique<CompanyLock>(session_.year.CompanyPath(), DescribeThisProcess("Rokuvane"));
  if (company_lock_->Held()) return true;
  // Nothing of the company is written without its lock: another writer could not be kept out.
  Inform(company_lock_->TakenByAnother()
             ? CompanyInUseMessage(session_.year.CompanyPath(), company_lock_->other_holder())
             : CompanyLockFailureMessage(session_.year.CompanyPath(), *company_lock_));
  company_lock_.reset();
  session_.year.CloseCardFiles();
  return false;
}

bool F1input::UpgradeOlderEmployeeFile() {
  UpgradeContext context = UpgradeContextOfWindow();
  context.choose_bank = [this] {
    // The company record is not loaded yet: the dialog proposes the bank stored in the file.
    const RecordFile company_file = OpenCompanyFile(CompanyFilePath(session_.year.CompanyPath()));
    return ChooseUpgradeBank(*session_.op, ReadCompany(company_file), this);
  };
  try {
    UpgradeEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()), context);
  } catch (const UnknownFileVersion& refused) {
    RefuseUnknownFile(refused);
    return false;
  }
  return true;
}

UpgradeContext F1input::UpgradeContextOfWindow() {
  UpgradeContext context;
  context.announce = [this](const std::string& text) { Inform(text); };
  context.clock = session_.clock;
  return context;
}

void F1input::RefuseUnknownFile(const UnknownFileVersion& refused) {
  Inform(refused.what());
  session_.year.CloseCardFiles();
}

bool F1input::LoadCompany() {
  const std::filesystem::path company_path = CompanyFilePath(session_.year.CompanyPath());
  const std::filesystem::path rates_path = RatePeriodsPath();
  RecordFile company_file = OpenCompanyFile(company_path);
  session_.year.SetCompany(ReadCompany(company_file));

  if (CompanyIsNew(session_.year.company())) {
    WriteRatePeriods(rates_path, NewCompanyRatePeriodsOfShippedData());
    Inform(kSetUpCompanyMessage);
    if (!OpenCompanyMaster()) return false;
    session_.year.SetCompany(ReadCompany(company_file));
  } else if (PrepareRatePeriodsFile(rates_path, session_.year.company().Koyo) ==
             RatePeriodsSetup::kWroteDefaultsCheck) {
    Inform(kCheckInsuranceRateMessage);
    OpenRatePeriodsWindow();
  }

  if (session_.year.company().GinFuriHi == 0) {
    Inform(kSetPayDayMessage);
    if (!OpenCompanyMaster()) return false;
    session_.year.SetCompany(ReadCompany(company_file));
  }

  if (CompanyPredatesPremiums(session_.year.company()) && CompanyIsNew(session_.year.company())) {
    // No company name yet: a new company, not one of an older release. It starts from the
    // premium settings' defaults and hears nothing of their introduction.
    CompanyRecord company = session_.year.company();
    IntroducePremiums(company, PremiumSettings{});
    session_.year.SetCompany(company);
    WriteCompany(company_file, company);
  } else if (CompanyPredatesPremiums(session_.year.company())) {
    const MessageAnswer answer =
        session_.op->ShowMessage({kPremiumIntroductionQuestion, "", MessageButtons::kOkCancel,
                                  MessageIcon::kExclamation, DefaultButton::kFirst});
    if (answer != MessageAnswer::kOk) {
      session_.year.CloseCardFiles();
      return false;
    }
    session_.year.SetCompany(ReadCompany(company_file));
    if (!IntroducePremiumSettings()) return false;
    WriteCompany(company_file, session_.year.company());
    session_.op->ShowMessage({kPremiumCopyMessage, "", MessageButtons::kOk,
                              MessageIcon::kInformation, DefaultButton::kFirst});
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    CopyPremiumsToEmployees(employees, session_.year.company());
  }
  return true;
}

std::filesystem::path F1input::RatePeriodsPath() const {
  return InCompanyFolder(session_.year.CompanyPath(), kRatePeriodsFileName);
}

bool F1input::IntroducePremiumSettings() {
  PremiumDialogInput input;
  input.opener = PremiumDialogOpener::kStartup;
  const std::optional<PremiumSettings> chosen = EditPremiums(*session_.op, input, this);
  // Start-up gives the dialog no way to cancel; should it close unconfirmed all the same,
  // nothing is stored and the program ends, so the next start asks again.
  if (!chosen) {
    session_.year.CloseCardFiles();
    return false;
  }
  CompanyRecord company = session_.year.company();
  IntroducePremiums(company, *chosen);
  session_.year.SetCompany(company);
  return true;
}

void F1input::PrepareCardTemplate() {
  const CompanyRecord& company = session_.year.company();
  CardRecord& card = session_.year.card();
  card.Sime = company.Sime;
  card.Dan = company.Dan;
  card.TeyuST = company.TeyuST;
  card.TeyuEN = company.TeyuEN;
  // Record texts are read with their trailing blanks removed already.
  for (std::size_t i = 0; i < card.Kou.size(); ++i) card.Kou[i] = company.Kou[i].text;
  for (std::size_t i = 0; i < card.Tea.size(); ++i) card.Tea[i] = company.Tea[i].text;
  for (std::size_t i = 0; i < card.SajiNe.size(); ++i) card.SajiNe[i] = company.SajiNe[i].text;
}

bool F1input::LoadEmployeeList() {
  for (bool again = false;; again = true) {
    RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    const bool empty = CountEmployees(file) == 0;
    EmployeeList list = empty ? EmployeeList{} : BuildEmployeeList(file);
    file.Close();
    if (empty || list.names.empty()) {
      Inform(empty ? kRegisterEmployeesFirstMessage : kActivateAnEmployeeMessage);
      // Back from the master without an active employee: the operator may rather stop here.
      if (again && session_.op->ShowMessage({kEndProgramQuestion, "", MessageButtons::kYesNo,
                                             MessageIcon::kQuestion, DefaultButton::kSecond}) ==
                       MessageAnswer::kYes) {
        return false;
      }
      OpenEmployeeMaster();
      continue;
    }
    employee_count_ = list.EmployeeCount();
    code_by_record_ = std::move(list.code_by_record);
    record_by_list_index_ = std::move(list.record_by_list_index);
    panel_->SetEmployeeNames(list.names);
    // The list is as the master holds it now.
    session_.ClearEmployeeListStale();
    return true;
  }
}

void F1input::ChooseInitialMonth() {
  const CardMonth month = InitialCardMonth(session_.clock->Today(), session_.year.company());
  panel_->SetMonth(month.month);
  session_.year.ChangeYear(month.year);
  session_.year.SetStart(month.year, month.month);
}

void F1input::ShowCaption() {
  setWindowTitle(QString::fromStdString("Rokuvane Ver " + ShownVersion() + " " +
                                        session_.year.company().Sya.text + "　" +
                                        session_.year.DataYearText() + "年度"));
}

bool F1input::OpenYear() {
  try {
    session_.year.OpenCardFiles([this](const std::string& text) { Inform(text); },
                                [this](CardFiles& files) { UpgradeOlderCardFiles(files); });
  } catch (const UnknownFileVersion& refused) {
    RefuseUnknownFile(refused);
    return false;
  }
  return true;
}

void F1input::UpgradeOlderCardFiles(CardFiles& files) {
  UpgradeCardFile(files, UpgradeContextOfWindow());
}

void F1input::StoreDefaultPrinter() {
  // The print system names no port beside the printer.
  session_.SetDefaultPrinter(ProgramPrintWindows().DefaultPrinterName(), "");
}

// ---- Master windows needed by start-up ----

// Both windows are opened here rather than through their menu helpers, which show an opening
// error and carry on: at start-up an error stops the start-up, and the employee list would
// otherwise send the operator back to a window that cannot open, for ever.

bool F1input::OpenCompanyMaster() {
  Fkai window(session_, this);
  window.Load();
  session_.op->ShowModal(window);
  if (window.ending() != Fkai::Ending::kFolderChanged) return true;
  // A new company folder: start-up begins again there (Load).
  startup_folder_changed_ = true;
  return false;
}

void F1input::OpenEmployeeMaster() {
  Fjyu window(session_, this);
  window.Load();
  session_.op->ShowModal(window);
}

void F1input::OpenRatePeriodsWindow() {
  EditRatePeriods(*session_.op, *session_.clock, RatePeriodsPath(), this, ShippedRatesOfCompany());
}

}  // namespace rokuvane
