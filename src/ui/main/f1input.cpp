#include "ui/main/f1input.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "payroll/card_month.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/employee_list.h"
#include "store/folders.h"
#include "store/instance_lock.h"
#include "store/premium_introduction.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "ui/main/fnendo.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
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
constexpr char kRegisterEmployeesFirstMessage[] = "最初に従業員マスターを登録してください。";
constexpr char kActivateAnEmployeeMessage[] =
    "少なくとも1人は、従業員マスターを有効にしてください。";
constexpr char kSaveCardQuestion[] = "さんのデータが変更されています。登録しますか？";
// Said while the master windows are not part of the program yet.
constexpr char kMasterWindowsMissingMessage[] = "マスター登録画面は、まだありません。";

// "1.31" for "131".
std::string ShownVersion() {
  const std::string version = ProgramVersion;
  return version.substr(0, 1) + "." + version.substr(1);
}

// Leading and trailing half-width blanks removed.
std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QAction* NamedAction(QObject* parent, const char* name, const char* caption) {
  auto* action = new QAction(QString::fromUtf8(caption), parent);
  action->setObjectName(QString::fromUtf8(name));
  return action;
}

QAction* Separator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QString::fromUtf8(name));
  return action;
}

}  // namespace

F1input::F1input(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName("F1input");
  panel_ = new CardPanel(session_, *this, this);
  panel_->setObjectName("CardPanel");
  BuildButtons();
  BuildMenus();
  ApplyMenuLock();
  // Wide enough for the whole results panel beside the day grids; as tall as the grids need.
  resize(std::max(sizeHint().width(), 900), sizeHint().height());
}

F1input::~F1input() = default;

void F1input::OnTriggered(QAction* action, std::function<void()> handler) {
  connect(action, &QAction::triggered, this,
          [this, handler = std::move(handler)] { Guarded(*session_.op, handler); });
}

void F1input::BuildMenus() {
  QMenuBar* bar = menuBar();

  Mfile = bar->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
  Mfile->setObjectName("Mfile");
  Mkai = NamedAction(this, "Mkai", "会社ﾏｽﾀｰ");
  MNendo = NamedAction(this, "MNendo", "年度変更");
  MZei = NamedAction(this, "MZei", "源泉税額表");
  MCheck = NamedAction(this, "MCheck", "データチェック");
  Mend = NamedAction(this, "Mend", "終了");
  Mfile->addAction(Mkai);
  Mfile->addAction(MNendo);
  Mfile->addAction(MZei);
  Mfile->addAction(MCheck);
  MFber = Separator(Mfile, "MFber");
  Mfile->addAction(Mend);

  MCard = bar->addMenu(QString::fromUtf8("ｶｰﾄﾞ(&C)"));
  MCard->setObjectName("MCard");
  MCDel = NamedAction(this, "MCDel", "このｶｰﾄﾞを削除");
  MCDelAll = NamedAction(this, "MCDelAll", "編集中の月分すべて削除");
  MCard->addAction(MCDel);
  MCard->addAction(MCDelAll);

  Mjyu = NamedAction(this, "Mjyu", "従業員ﾏｽﾀｰ(&M)");
  bar->addAction(Mjyu);
  Mprn = NamedAction(this, "Mprn", "印刷(&P)");
  bar->addAction(Mprn);

  MSyu = bar->addMenu(QString::fromUtf8("集計表示(&S)"));
  MSyu->setObjectName("MSyu");
  MMei = NamedAction(this, "MMei", "給与明細表示(&K)");
  MNitiBetu = NamedAction(this, "MNitiBetu", "日別給与集計(&N)");
  MSyu->addAction(MMei);
  MSyu->addAction(MNitiBetu);

  Mopt = bar->addMenu(QString::fromUtf8("ｵﾌﾟｼｮﾝ(&O)"));
  Mopt->setObjectName("Mopt");
  MGenkei = NamedAction(this, "MGenkei", "源泉計算ﾌｫｰﾑ");
  MYomi = NamedAction(this, "MYomi", "読み上げ");
  Mkey = NamedAction(this, "Mkey", "ｷｰｺｰﾄﾞ");
  Mopt->addAction(MGenkei);
  Mopt->addAction(MYomi);
  Mopt->addAction(Mkey);
  MYomi->setVisible(false);
  Mkey->setVisible(false);

  MHelp = bar->addMenu(QString::fromUtf8("ヘルプ(&H)"));
  MHelp->setObjectName("MHelp");
  MHelpIndex = NamedAction(this, "MHelpIndex", "目次");
  MHelpKey = NamedAction(this, "MHelpKey", "ｷｰﾜｰﾄﾞで検索");
  MHomeURL = NamedAction(this, "MHomeURL", "Rokuvaneﾎｰﾑﾍﾟｰｼﾞ");
  MKeijiURL = NamedAction(this, "MKeijiURL", "Rokuvane掲示板");
  MVer = NamedAction(this, "MVer", "ﾊﾞｰｼﾞｮﾝ情報");
  MHelp->addAction(MHelpIndex);
  MHelp->addAction(MHelpKey);
  MHber = Separator(MHelp, "MHber");
  MHelp->addAction(MHomeURL);
  MHber2 = Separator(MHelp, "MHber2");
  MHelp->addAction(MKeijiURL);
  MHber3 = Separator(MHelp, "MHber3");
  MHelp->addAction(MVer);

  OnTriggered(Mend, [this] { EndProgram(); });
  OnTriggered(MCDel, [this] { panel_->DeleteShownCard(); });
  OnTriggered(MCDelAll, [this] { panel_->DeleteMonthCards(); });
  OnTriggered(MNendo, [this] { OnYearChange(); });
  OnTriggered(Mkai, [this] { OnCompanyMaster(); });

  // Windows that come with later work.
  unbuilt_ = {Mkai,    MZei,       MCheck,   Mjyu,     Mprn,      MMei, MNitiBetu,
              MGenkei, MHelpIndex, MHelpKey, MHomeURL, MKeijiURL, MVer};
}

void F1input::BuildButtons() {
  CoEnd = new QPushButton(QString::fromUtf8("終了"));
  CoEnd->setObjectName("CoEnd");
  CoYomi = new QPushButton(QString::fromUtf8("読み上げ"));
  CoYomi->setObjectName("CoYomi");
  CoYStop = new QPushButton(QString::fromUtf8("■"));
  CoYStop->setObjectName("CoYStop");
  // Kept for the form's shape; they are never shown and have no function.
  CoYomi->setVisible(false);
  CoYStop->setVisible(false);
  connect(CoEnd, &QPushButton::clicked, this,
          [this] { Guarded(*session_.op, [this] { OnEndButton(); }); });

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(panel_, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(CoYomi);
  row->addWidget(CoYStop);
  row->addWidget(CoEnd);
  column->addLayout(row);
  setCentralWidget(central);
}

void F1input::ApplyMenuLock() {
  const bool unlocked = !session_.CardChanged;
  auto set = [this](QAction* action, bool enabled) {
    const bool built = std::find(unbuilt_.begin(), unbuilt_.end(), action) == unbuilt_.end();
    action->setEnabled(enabled && built);
  };
  for (QAction* action : {Mjyu, Mprn, Mkai, MNendo, MCheck}) set(action, unlocked);
  MSyu->menuAction()->setEnabled(unlocked);
  Mopt->menuAction()->setEnabled(unlocked);
  for (QAction* action : {MZei, Mend, MCDel, MCDelAll, MMei, MNitiBetu, MGenkei, MHelpIndex,
                          MHelpKey, MHomeURL, MKeijiURL, MVer}) {
    set(action, true);
  }
  MYomi->setEnabled(false);
  Mkey->setEnabled(false);
}

// ---- Start-up ----

bool F1input::Load() {
  ending_ = Ending::kOpen;
  try {
    return RunStartup();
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
  // The default printer is asked for once the first card is painted (see paintEvent).

  session_.CardChanged = false;
  if (!CheckSettingsAndCompanyFolder()) return false;
  if (!UpgradeOlderEmployeeFile()) return false;

  panel_->ClearCardOpened();
  if (!LoadCompany()) return false;
  panel_->ShowProgress(2);

  PrepareCardTemplate();
  panel_->BuildGrids();
  if (!LoadEmployeeList()) return false;
  panel_->Code->clear();
  ChooseInitialMonth();
  ShowCaption();
  OpenYear();
  return true;
}

bool F1input::CheckSettingsAndCompanyFolder() {
  // The conversion of a settings file without "[Main]" runs before the version is stamped:
  // stamping first would add a "[Main]" section at the end, after which the file would count as
  // current and its "path" line, outside any section, would never be read again.
  CheckSettingsFile(session_.settings_path);
  StampSettingsVersion(session_.settings_path);

  auto ask = [this](const std::string& prompt) {
    std::string shown = prompt;
    std::replace(shown.begin(), shown.end(), '\n', '\r');
    return session_.op->InputBox(shown, "", "");
  };
  auto show = [this](const std::string& text) { Inform(text); };
  CompanyFolderAnswer answer =
      AskCompanyFolder(session_.program_dir, session_.settings_path, ask, show);
  if (answer.end_program) {
    session_.card_files.Close();
    return false;
  }
  session_.CompanyPath = answer.company_path;
  EnsureCompanyFolder(session_.CompanyPath, show);
  return true;
}

bool F1input::UpgradeOlderEmployeeFile() {
  // The upgrade of an employee master of an older release goes here; it must run before any
  // later step writes employee records. Returns false when the file cannot be opened by this
  // release and the program ends.
  return true;
}

bool F1input::LoadCompany() {
  const std::filesystem::path company_path = CompanyFilePath(session_.CompanyPath);
  const std::filesystem::path rates_path =
      std::filesystem::path(session_.CompanyPath) / kRatePeriodsFileName;
  RecordFile company_file = OpenCompanyFile(company_path);
  session_.company = ReadCompany(company_file);

  if (CompanyIsNew(session_.company)) {
    WriteRatePeriods(rates_path, DefaultRatePeriods());
    Inform(kSetUpCompanyMessage);
    if (!OpenCompanyMaster()) return false;
    session_.company = ReadCompany(company_file);
  } else if (PrepareRatePeriodsFile(rates_path, session_.company.Koyo) ==
             RatePeriodsSetup::kWroteDefaultsCheck) {
    Inform(kCheckInsuranceRateMessage);
    OpenRatePeriodsWindow();
  }

  if (session_.company.GinFuriHi == 0) {
    Inform(kSetPayDayMessage);
    if (!OpenCompanyMaster()) return false;
    session_.company = ReadCompany(company_file);
  }

  if (CompanyPredatesPremiums(session_.company)) {
    const MessageAnswer answer =
        session_.op->ShowMessage({kPremiumIntroductionQuestion, "", MessageButtons::kOkCancel,
                                  MessageIcon::kExclamation, DefaultButton::kFirst});
    if (answer != MessageAnswer::kOk) {
      session_.card_files.Close();
      return false;
    }
    session_.company = ReadCompany(company_file);
    if (!IntroducePremiumSettings()) return false;
    WriteCompany(company_file, session_.company);
    session_.op->ShowMessage({kPremiumCopyMessage, "", MessageButtons::kOk,
                              MessageIcon::kInformation, DefaultButton::kFirst});
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    CopyPremiumsToEmployees(employees, session_.company);
  }
  return true;
}

bool F1input::IntroducePremiumSettings() {
  PremiumDialogInput input;
  input.opener = PremiumDialogOpener::kStartup;
  const std::optional<PremiumSettings> chosen = EditPremiums(*session_.op, input, this);
  // Start-up gives the dialog no way to cancel; should it close unconfirmed all the same,
  // nothing is stored and the program ends, so the next start asks again.
  if (!chosen) {
    session_.card_files.Close();
    return false;
  }
  IntroducePremiums(session_.company, *chosen);
  return true;
}

void F1input::PrepareCardTemplate() {
  const CompanyRecord& company = session_.company;
  CardRecord& card = session_.card;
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
  for (;;) {
    RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.CompanyPath));
    if (CountEmployees(file) == 0) {
      Inform(kRegisterEmployeesFirstMessage);
      file.Close();
      if (!OpenEmployeeMaster()) return false;
      continue;
    }
    EmployeeList list = BuildEmployeeList(file);
    file.Close();
    if (list.names.empty()) {
      Inform(kActivateAnEmployeeMessage);
      if (!OpenEmployeeMaster()) return false;
      continue;
    }
    employee_count_ = list.EmployeeCount();
    code_by_record_ = std::move(list.code_by_record);
    record_by_list_index_ = std::move(list.record_by_list_index);
    panel_->SetEmployeeNames(list.names);
    return true;
  }
}

void F1input::ChooseInitialMonth() {
  const CardMonth month = InitialCardMonth(session_.clock->Today(), session_.company);
  panel_->SetMonth(month.month);
  session_.DataYear = std::to_string(month.year);
  session_.StartMonth = static_cast<std::int16_t>(month.month);
}

void F1input::ShowCaption() {
  setWindowTitle(QString::fromStdString("Rokuvane Ver " + ShownVersion() + " " +
                                        session_.company.Sya.text + "　" + session_.DataYear +
                                        "年度"));
}

void F1input::OpenYear() {
  OpenYearFolder(session_.card_files, session_.CompanyPath, session_.DataYear,
                 [this](const std::string& text) { Inform(text); });
}

void F1input::StoreDefaultPrinter() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  session_.DefaultPrinterName = printer.printerName().toStdString();
  // The print system names no port beside the printer.
  session_.DefaultPrinterPort.clear();
}

CalendarDate F1input::PayDate(int month) const {
  int year = 0;
  for (char c : session_.DataYear) {
    if (c < '0' || c > '9') break;
    year = year * 10 + (c - '0');
  }
  return rokuvane::PayDate(year, month, session_.company);
}

// ---- Master windows needed by start-up ----

bool F1input::OpenCompanyMaster() {
  Inform(kMasterWindowsMissingMessage);
  session_.card_files.Close();
  return false;
}

bool F1input::OpenEmployeeMaster() {
  Inform(kMasterWindowsMissingMessage);
  session_.card_files.Close();
  return false;
}

void F1input::OpenRatePeriodsWindow() {
  // The rate periods window comes with the company master work; the defaults just written
  // stand until then.
}

// ---- Card state ----

void F1input::SetCardChanged(bool changed, bool force) {
  if (!force && changed == session_.CardChanged) return;
  session_.CardChanged = changed;
  ApplyMenuLock();
  panel_->ShowCardChangedState();
}

bool F1input::AskSaveCard() {
  if (!session_.CardChanged) return true;
  const MessageAnswer answer = session_.op->ShowMessage(
      {TrimBlanks(session_.card.Nama.text) + kSaveCardQuestion, "", MessageButtons::kYesNo,
       MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer == MessageAnswer::kYes) return panel_->RegisterCard();
  SetCardChanged(false, false);
  return true;
}

// ---- Menus ----

void F1input::OnYearChange() {
  const std::string previous = session_.DataYear;
  const std::string chosen = ChooseDataYear(*session_.op, session_.CompanyPath, previous, this);
  if (chosen == kYearCancelled) {
    session_.DataYear = previous;
    return;
  }
  session_.DataYear = chosen;
  panel_->ClearCardOpened();
  setWindowTitle(QString::fromStdString("Rokuvane　" + session_.company.Sya.text + "　" +
                                        session_.DataYear + "年度"));
  OpenYear();
  panel_->ReenterCard();
}

void F1input::OnCompanyMaster() {
  if (!AskSaveCard()) return;
  // The company master window opens here; after "登録" it restarts this window itself.
  if (!session_.CompanyFolderChanged) return;
  session_.CompanyFolderChanged = false;
  WriteIniString(session_.settings_path, kMainSection, kPathKey, session_.CompanyPath);
  Restart();
}

// ---- Ending ----

void F1input::OnEndButton() {
  if (!AskSaveCard()) return;
  EndProgram();
}

void F1input::EndProgram() { Finish(Ending::kQuit); }

void F1input::Restart() { Finish(Ending::kRestart); }

void F1input::Finish(Ending ending) {
  ending_ = ending;
  session_.card_files.Close();
  close();
}

void F1input::closeEvent(QCloseEvent* event) {
  if (ending_ == Ending::kOpen) {
    // The close box: the save question, but a bad day after Yes does not keep the program open.
    AskSaveCard();
    ending_ = Ending::kQuit;
    session_.card_files.Close();
  }
  event->accept();
  emit ended();
}

void F1input::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (!session_.EmployeeListStale) return;
  session_.EmployeeListStale = false;
  if (!LoadEmployeeList()) {
    EndProgram();
    return;
  }
  panel_->ReenterCard();
}

void F1input::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (printer_query_posted_) return;
  printer_query_posted_ = true;
  // Asking the print system takes as long as building half the window, and nothing reads the
  // answer before the print menu asks again; so it waits until the first card is on the screen.
  QMetaObject::invokeMethod(
      this, [this] { Guarded(*session_.op, [this] { StoreDefaultPrinter(); }); },
      Qt::QueuedConnection);
}

void F1input::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  panel_->FocusCodeBox();
}

// ---- Messages ----

void F1input::Inform(const std::string& text) { session_.op->Inform(text); }

}  // namespace rokuvane
