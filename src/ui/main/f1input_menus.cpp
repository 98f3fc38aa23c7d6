// The main window's menus: their items, their locking while a card is changed, and the items
// that open the other windows (the year, the masters, the data check).

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "store/folders.h"
#include "store/settings.h"
#include "store/text_values.h"
#include "ui/main/f1input.h"
#include "ui/main/fcheck.h"
#include "ui/main/fnendo.h"
#include "ui/masters/fjyu.h"
#include "ui/masters/fkai.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/views/fmei.h"
#include "ui/views/grade_review_window.h"

namespace rokuvane {
namespace {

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
  MNencho = NamedAction(this, "MNencho", "年末調整(&Y)...");
  MSyu->addAction(MNencho);
  MGrades = NamedAction(this, "MGrades", "標準報酬月額の見直し(&G)...");
  MSyu->addAction(MGrades);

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
  OnTriggered(MNencho, [this] { OnYearEnd(); });
  OnTriggered(MGrades, [this] { ShowGradeReview(session_, this); });

  BuildTaxAndLinkItems();
  OnTriggered(MHelpIndex, [this] { session_.op->OpenHelp(""); });
  OnTriggered(MHelpKey, [this] { session_.op->OpenHelp(kHelpKeywordIndex); });
  OnTriggered(MCheck, [this] { OnDataCheck(); });
}

void F1input::ApplyMenuLock() {
  const bool unlocked = !session_.year.CardChanged();
  for (QAction* action : {Mjyu, Mprn, Mkai, MNendo, MCheck}) action->setEnabled(unlocked);
  MSyu->menuAction()->setEnabled(unlocked);
  Mopt->menuAction()->setEnabled(unlocked);
  for (QAction* action : {MZei, Mend, MCDel, MCDelAll, MMei, MNitiBetu, MNencho, MGrades, MGenkei,
                          MHelpIndex, MHelpKey, MHomeURL, MKeijiURL, MVer}) {
    action->setEnabled(true);
  }
  MYomi->setEnabled(false);
  Mkey->setEnabled(false);
}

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

// After a repair the program ends, so that it starts again on the rewritten card files.
void F1input::OnDataCheck() {
  if (RunDataCheck(session_, this)) EndProgram();
}

}  // namespace rokuvane
