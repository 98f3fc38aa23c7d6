// The main window: its controls, the card state with its save questions, the window's events
// and the ways it ends.

#include "ui/main/f1input.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "payroll/card_month.h"
#include "store/company_lock.h"
#include "store/instance_lock.h"
#include "store/text_values.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

constexpr char kSaveCardQuestion[] = "さんのデータが変更されています。登録しますか？";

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
