#pragma once
// The commuting allowance dialog: the daily and monthly amounts, how they are paid, the day
// count of the monthly-from-days mode and the gasoline figures, for one employee or for the
// company's defaults. It owns no record: the opener hands it the settings and takes them back
// only when it ends with "登録".

#include <QDialog>
#include <array>
#include <optional>

#include "forms/commuting_form.h"
#include "store/commuting_settings.h"
#include "ui/toolkit/check_list.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace rokuvane {

class AmountBox;
class Operator;
class TextBox;

// Who opens the dialog: each keeps one of the gasoline boxes out of reach.
enum class CommutingDialogOpener {
  kEmployeeMaster,  // the company's price `Gaso` is shown disabled
  kCompanyMaster,   // the distance `TuKM` is shown as 0, disabled
};

class FKoutu : public QDialog {
  Q_OBJECT

 public:
  FKoutu(Operator& op, CommutingDialogOpener opener, const CommutingSettings& settings,
         QWidget* parent = nullptr);

  bool Registered() const { return registered_.has_value(); }
  // The settings the controls held when "登録" closed the dialog; none otherwise. The opener
  // takes back only what it keeps (TakeCommutingSettings).
  const std::optional<CommutingSettings>& RegisteredSettings() const { return registered_; }
  // What the controls hold now.
  CommutingFormValues Values() const;

  AmountBox* KoutuDay = nullptr;  // "日額交通費", yen per day
  AmountBox* koutuTei = nullptr;  // "月額交通費(定期代)", yen per month
  std::array<QRadioButton*, kCommutingModes> koutuKei{};  // frame "計算方法": the four methods
  TextBox* KoutuNiti = nullptr;                           // the days of method 2, in its caption
  QScrollBar* VSc1 = nullptr;                             // spin bar of KoutuNiti, 1..31
  std::array<QRadioButton*, 2> Op{};  // "運賃で支給", "ガソリン代で支給"
  TextBox* TuKM = nullptr;            // "通勤距離" km (employees only)
  TextBox* Gaso = nullptr;            // "ガソリン単価" yen per km (company only)
  QPushButton* ComTou = nullptr;      // "登録"
  QPushButton* ComCan = nullptr;      // "キャンセル"

 private:
  void BuildControls();
  void Fill(const CommutingFormValues& values);
  // The day count held to 1..31 once its box is left; the spin bar follows.
  void BoundDayCount();
  // The spin bar shows `days` without writing it back into the box.
  void SyncSpinBar(int days);
  void OnRegister();

  Operator& op_;
  QButtonGroup* modes_ = nullptr;
  QButtonGroup* pay_options_ = nullptr;
  bool syncing_spin_bar_ = false;
  CheckList checks_{CheckList::RefusedOrder::kInOrder};
  std::optional<CommutingSettings> registered_;
};

// Shows the dialog modally; the settings after "登録", none when it was cancelled.
std::optional<CommutingSettings> EditCommuting(Operator& op, CommutingDialogOpener opener,
                                               const CommutingSettings& settings,
                                               QWidget* parent = nullptr);

}  // namespace rokuvane
