#pragma once
// The review of the 標準報酬月額 (集計表示 > 標準報酬月額の見直し): for each employee whose
// insurance is computed from it, the pay of April, May and June of the open year with the
// payment base days, their average and the grade it gives from September beside the grade in
// force, and the changes of fixed pay that make a revision candidate (forms/grade_review.h). The
// operator marks the employees whose proposal he accepts (and may say how each works) and
// registers: the employee settings of Jyugyo.ini take the grades from the September premium
// month. Nothing else is written; the cards already made keep what they hold.

#include <QDialog>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/grade_review.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace rokuvane {

class Session;

class GradeReviewWindow : public QDialog {
  Q_OBJECT

 public:
  // Columns of the table.
  enum Column {
    kAcceptColumn,  // "採用": a check where there is a proposal
    kCodeColumn,    // "ｺｰﾄﾞ"
    kNameColumn,    // "氏　名"
    kKindColumn,    // "区分": a list of InsuredWorkText
    kAprilColumn,   // "4月" … "6月": PaidMonthText
    kMayColumn,
    kJuneColumn,
    kAverageColumn,          // "平均"
    kHealthNowColumn,        // "健保 現在"
    kHealthProposedColumn,   // "健保 提案"
    kDifferenceColumn,       // "差": in grades
    kPensionNowColumn,       // "厚年 現在"
    kPensionProposedColumn,  // "厚年 提案"
    kCandidateColumn,        // "随時改定の候補": CandidateText
    kColumnCount,
  };

  GradeReviewWindow(Session& session, QWidget* parent = nullptr);

  // Reads the files again and fills the table.
  void Review();
  // Writes the marked employees' proposals; asks first.
  void RegisterAccepted();

  const GradeReview& review() const { return review_; }

  QLabel* Lab = nullptr;            // what the window proposes, or why it cannot
  QTableWidget* Grid = nullptr;     // one row per employee
  QPushButton* CoToroku = nullptr;  // button "登録"
  QPushButton* CoClose = nullptr;   // button "閉じる"

 private:
  void Fill();
  void OnKindChosen(std::int16_t code, int index);

  Session& session_;
  GradeReview review_;
  std::map<std::int16_t, InsuredWorkKind> kinds_;  // chosen in the window, not yet kept
};

// Shows the window modally on the open company and year.
void ShowGradeReview(Session& session, QWidget* parent = nullptr);

}  // namespace rokuvane
