// The main window: its controls and menus, the card state, the year change and the ending.

#include "ui/main/f1input.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "payroll/card_month.h"
#include "store/company_lock.h"
#include "store/folders.h"
#include "store/instance_lock.h"
#include "store/settings.h"
#include "store/text_values.h"
#include "ui/main/fnendo.h"
#include "ui/masters/fjyu.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/views/fmei.h"

namespace rokuvane {
namespace {

constexpr char kSaveCardQuestion[] = "さんのデータが変更されています。登録しますか？";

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
  // Wide enough for the whole results panel beside the day grids, and as tall as a long
  // statement needs where the screen has room (the window frame and its title bar left over).
  constexpr int kTitleBarAllowance = 64;
  int height = sizeHint().height() + panel_->WantedExtraHeight();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    height = std::min(height, screen->availableGeometry().height() - kTitleBarAllowance);
  }
  resize(std::max(sizeHint().width(), 900), std::max(height, sizeHint().height()));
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
  OnTriggered(Mjyu, [this] { OnEmployeeMaster(); });
  OnTriggered(Mprn, [this] { OnPrint(); });
  OnTriggered(MMei, [this] {
    ShowMonthlyDetails(
        session_, panel_->Month(),
        [this](const std::string& title, const std::string& path, const std::string& filter) {
          return session_.op->ChooseSaveFile(title, path, filter);
        },
        this);
  });
  OnTriggered(MNitiBetu, [this] { OnDaySummary(); });

  BuildTaxAndLinkItems();
  OnTriggered(MHelpIndex, [this] { session_.op->OpenHelp(""); });
  OnTriggered(MHelpKey, [this] { session_.op->OpenHelp(kHelpKeywordIndex); });
  OnTriggered(MCheck, [this] { OnDataCheck(); });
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
  const bool unlocked = !session_.year.CardChanged();
  for (QAction* action : {Mjyu, Mprn, Mkai, MNendo, MCheck}) action->setEnabled(unlocked);
  MSyu->menuAction()->setEnabled(unlocked);
  Mopt->menuAction()->setEnabled(unlocked);
  for (QAction* action : {MZei, Mend, MCDel, MCDelAll, MMei, MNitiBetu, MGenkei, MHelpIndex,
                          MHelpKey, MHomeURL, MKeijiURL, MVer}) {
    action->setEnabled(true);
  }
  MYomi->setEnabled(false);
  Mkey->setEnabled(false);
}

// ---- Card state ----

void F1input::SetCardChanged(bool changed, bool force) {
  if (!session_.year.SetCardChanged(changed) && !force) return;
  ApplyMenuLock();
  panel_->ShowCardChangedState();
}

CalendarDate F1input::PayDate(int month) const {
  return rokuvane::PayDate(session_.year.DataYear(), month, session_.year.company());
}

bool F1input::AskSaveCard() {
  if (!session_.year.CardChanged()) return true;
  const MessageAnswer answer = session_.op->ShowMessage(
      {std::string(TrimBlanks(session_.year.card().Nama.text)) + kSaveCardQuestion, "",
       MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer == MessageAnswer::kYes) return panel_->RegisterCard();
  SetCardChanged(false, false);
  return true;
}

F1input::CloseAnswer F1input::AskSaveCardOnClosing() {
  if (!session_.year.CardChanged()) return CloseAnswer::kClose;
  const MessageAnswer answer = session_.op->ShowMessage(
      {std::string(TrimBlanks(session_.year.card().Nama.text)) + kSaveCardQuestion, "",
       MessageButtons::kYesNoCancel, MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer == MessageAnswer::kCancel) return CloseAnswer::kStay;
  if (answer == MessageAnswer::kYes) {
    return panel_->RegisterCard() ? CloseAnswer::kClose : CloseAnswer::kBadDay;
  }
  SetCardChanged(false, false);
  return CloseAnswer::kClose;
}

// ---- Menus ----

void F1input::OnYearChange() {
  // The shown card belongs to the open year folder: it is registered or dropped before another
  // year's files are opened.
  const bool had_changes = session_.year.CardChanged();
  if (!AskSaveCard()) return;
  SetCardChanged(false, true);
  const std::string chosen =
      ChooseDataYear(*session_.op, session_.year.CompanyPath(), session_.year.DataYearText(), this);
  if (chosen == kYearCancelled) {
    // Dropped changes must not stay on the screen as if they were stored.
    if (had_changes) panel_->ReenterCard();
    return;
  }
  session_.year.ChangeYear(static_cast<int>(NumericValue(chosen, kLeadingWholeNumber)));
  panel_->ClearCardOpened();
  // The caption of the start-up: the version stays in it.
  ShowCaption();
  if (!OpenYear()) {
    EndProgram();
    return;
  }
  panel_->ReenterCard();
}

void F1input::OnCompanyMaster() {
  if (!AskSaveCard()) return;
  const Fkai::Ending ending = RunCompanyMaster(session_, this);
  if (ending == Fkai::Ending::kRegistered) {
    // The stored record takes effect through a fresh start-up.
    Restart();
    return;
  }
  if (!session_.TakeCompanyFolderChange()) return;
  WriteCompanyPath(session_.settings_path, session_.program_dir, session_.year.CompanyPath());
  Restart();
}

void F1input::OnEmployeeMaster() {
  EditEmployeeMaster(session_, panel_->SelectedEmployeeRecord(), this);
  // The list is built again on the next activation; a window that is active already, because
  // the master window never took the activation away, gets no such event.
  if (isActiveWindow()) RebuildStaleEmployeeList();
}

// ---- Ending ----

void F1input::OnEndButton() {
  if (AskSaveCardOnClosing() != CloseAnswer::kClose) return;
  EndProgram();
}

void F1input::EndProgram() { Finish(Ending::kQuit); }

void F1input::Restart() { Finish(Ending::kRestart); }

void F1input::Finish(Ending ending) {
  ending_ = ending;
  session_.year.CloseCardFiles();
  company_lock_.reset();
  close();
}

void F1input::closeEvent(QCloseEvent* event) {
  if (ending_ == Ending::kOpen) {
    // The close box: the save question, where only キャンセル keeps the window open; neither
    // a bad day after Yes nor a failing write does.
    CloseAnswer answer = CloseAnswer::kClose;
    Guarded(*session_.op, [&] { answer = AskSaveCardOnClosing(); });
    if (answer == CloseAnswer::kStay) {
      event->ignore();
      return;
    }
    ending_ = Ending::kQuit;
    session_.year.CloseCardFiles();
    company_lock_.reset();
  }
  event->accept();
  if (ended_emitted_) return;
  ended_emitted_ = true;
  emit ended();
}

void F1input::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  RebuildStaleEmployeeList();
}

void F1input::RebuildStaleEmployeeList() {
  if (!session_.EmployeeListStale()) return;
  session_.ClearEmployeeListStale();
  Guarded(*session_.op, [this] {
    if (!LoadEmployeeList()) {
      EndProgram();
      return;
    }
    panel_->ReenterCard();
  });
}

void F1input::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (printer_query_posted_ || !panel_->CardOpened()) return;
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
