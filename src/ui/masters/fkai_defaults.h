#pragma once
// The frame "従業員マスター用の規定値" of the company master window: the defaults that new
// employees take (the card's table rows, the standard times, the minutes of the unconditional
// deductions, the breaks) with the buttons of the batch registration and of the default
// dialogs (holidays, commuting, premiums).

#include <QGroupBox>
#include <QWidget>
#include <array>

#include "store/company_record.h"
#include "ui/masters/break_boxes.h"
#include "ui/masters/card_table_boxes.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace rokuvane {

class TextBox;
class TimeBox;

struct DefaultBreakControls : BreakBoxes {
  QScrollArea* BreakPanel = nullptr;  // the scrolled panel of the default breaks
  QScrollBar* VSc2 = nullptr;         // scroll bar of BreakPanel
};

// The default breaks, a few rows at a time; the panel shows the row whose box takes the focus.
class DefaultBreakPanel : public QWidget, public DefaultBreakControls {
 public:
  explicit DefaultBreakPanel(QWidget* parent);

  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;

 private:
  // The whole row, not only the caret that the scroll area would keep in sight.
  void ScrollTo(QWidget* box);
};

struct CompanyDefaultsControls : CardTableBoxes, DefaultBreakControls {
  QPushButton* CoJyuTou = nullptr;    // button "従業員マスターへ一括登録"
  TimeBox* TeiST = nullptr;           // default standard start ("出勤")
  TimeBox* TeiEN = nullptr;           // default standard end ("退社")
  std::array<QLabel*, 3> LabSa{};     // the names of SajiNe beside SajiNeF
  std::array<TextBox*, 3> SajiNeF{};  // default minutes of the deductions ("分")
  QPushButton* ComKyujitu = nullptr;  // button "休日設定": the holiday defaults
  QPushButton* ComKoutu = nullptr;    // button "交通費設定": the commuting defaults
  QPushButton* Command3 = nullptr;    // button "残業・深夜設定": the premium defaults
};

class CompanyDefaultsPanel : public QGroupBox, public CompanyDefaultsControls {
 public:
  explicit CompanyDefaultsPanel(QWidget* parent);

  // Everything but the table rows, which the window shows with the closing day.
  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;

 private:
  DefaultBreakPanel* breaks_ = nullptr;
};

}  // namespace rokuvane
