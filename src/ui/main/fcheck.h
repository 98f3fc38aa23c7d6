#pragma once
// The data check: every card of the open year beside its index entry, the operator's choice
// among cards of one employee's month, and, when the operator agrees, the repair of the card
// files (RepairCards), after which the program ends so that it starts again on the rewritten
// files.

#include <QDialog>
#include <vector>

#include "forms/card_check_text.h"
#include "store/card_check.h"

class QPushButton;
class QShowEvent;
class QTableWidget;

namespace rokuvane {

class Session;

class FCheck : public QDialog {
  Q_OBJECT

 public:
  // The dialog's result after a repair.
  static constexpr int kRepaired = 2;

  // `hook` stops the repair at its steps (tests).
  explicit FCheck(Session& session, RemovalHook hook = {}, QWidget* parent = nullptr);

  // The form's load: the list, then the message, or the questions: which card of an employee's
  // month to keep (for each such pair), then whether to repair. It runs once the window is
  // shown, so that the list is on the screen behind the questions.
  void RunCheck();
  // Every cell text of the grid, the headings first.
  std::vector<CheckTableRow> GridRows() const;
  // The grid's text onto the clipboard, then the message.
  void CopyGridToClipboard();

  QPushButton* Bt_Copy = nullptr;  // button "コピー(ｸﾘｯﾌﾟﾎﾞｰﾄﾞ)": the table onto the clipboard
  QPushButton* Bt_Close = nullptr;  // button "OK!　閉じる"
  QTableWidget* Grid1 = nullptr;    // every card beside its index entry

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetUpGrid();
  void ShowTable(const std::vector<CheckTableRow>& table);
  // The operator's choice among the cards of each duplicate month.
  RepairChoice ChooseAmongDuplicates(const CardCheck& check);

  Session& session_;
  RemovalHook hook_;
  bool checked_ = false;
  bool centred_ = false;
};

// Shows the data check modally on the session's open year; true when it repaired the cards, and
// the program is to end.
bool RunDataCheck(Session& session, QWidget* parent = nullptr, RemovalHook hook = {});

}  // namespace rokuvane
