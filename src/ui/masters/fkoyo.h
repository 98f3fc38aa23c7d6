#pragma once
// The employment-insurance rate periods dialog: the employee's share per 1000 of pay by period
// of validity, kept in the company's Koyo.dat. "OK！" rewrites the file; "キャンセル" leaves it.

#include <QDialog>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "forms/rate_offer.h"
#include "store/rate_files.h"
#include "ui/toolkit/check_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rokuvane {

class Clock;
class Operator;
class TextBox;

class FKoyo : public QDialog {
  Q_OBJECT

 public:
  // Reads the periods of `path` (Koyo.dat) and shows the newest. `clock` gives the year of a
  // date typed without one. Throws FileError when the file cannot be read.
  FKoyo(Operator& op, const Clock& clock, std::filesystem::path path, QWidget* parent = nullptr);

  // Shows beside each period the published rate of the company's business type.
  void ShowPublishedRates(PublishedRatesOfType published);

  const std::vector<RatePeriod>& Periods() const { return periods_; }
  std::size_t PeriodCount() const { return periods_.size(); }
  // Number of the period in the controls, from 1; 0 when there is none left to show.
  std::size_t PeriodShown() const { return shown_; }
  // Whether "OK！" rewrote the file.
  bool Written() const { return written_; }

  TextBox* T_Kai = nullptr;         // start
  QLineEdit* T_Syu = nullptr;       // end, shown only
  TextBox* T_Ryou = nullptr;        // rate
  QLabel* Lab_Kouhyou = nullptr;    // the published rate of the shown period
  QPushButton* Bt_First = nullptr;  // button "最古 |<": the oldest period
  QPushButton* Bt_Down = nullptr;   // button "<": the period before
  QPushButton* Bt_Up = nullptr;     // button ">": the period after
  QPushButton* Bt_New = nullptr;    // button ">| 最新": the newest period
  QPushButton* Bt_Add = nullptr;    // button "新規料率": a new period
  QPushButton* Bt_Del = nullptr;    // button "削除"
  QPushButton* Bt_OK = nullptr;     // button "OK！": writes Koyo.dat
  QPushButton* Bt_Can = nullptr;    // button "キャンセル"

 private:
  void BuildControls();
  // Puts period `number` (from 1; 0 for none) into the controls.
  void ShowPeriod(std::size_t number);
  // The published rate beside the shown period's start.
  void ShowPublishedRate();
  void Navigate(std::size_t number);
  void OnAdd();
  void OnDelete();
  // The leave checks of the start and the rate; true when the box's text was taken.
  bool TakeStart();
  bool TakeRate();
  // A box whose text differs from what the shown period holds was typed in and not left; so is
  // the box whose check refused it last.
  bool Typed(const TextBox* box, const std::string& shown) const;
  void OnOk();

  Operator& op_;
  const Clock& clock_;
  std::filesystem::path path_;
  std::vector<RatePeriod> periods_;
  std::optional<PublishedRatesOfType> published_;
  std::size_t shown_ = 0;
  CheckList checks_{CheckList::RefusedOrder::kFirst, {}, CheckList::FocusedControl::kInTurn};
  bool written_ = false;
};

// Opens the dialog on `path` modally, with the published rates beside when given; true when
// "OK！" rewrote the file. A file that cannot be read is reported with the error box, and the
// dialog does not open.
bool EditRatePeriods(Operator& op, const Clock& clock, const std::filesystem::path& path,
                     QWidget* parent = nullptr,
                     std::optional<PublishedRatesOfType> published = std::nullopt);

}  // namespace rokuvane
