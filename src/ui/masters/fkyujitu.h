#pragma once
// The holiday designation dialog: six weekday rules by week of the month, the holiday premium
// and the holiday allowance of one employee or of the company's defaults. It owns no record:
// the opener hands it the settings and takes them back after it closes, changed only by "登録".

#include <QDialog>
#include <array>

#include "forms/holiday_form.h"
#include "store/holiday_settings.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace rokuvane {

class AmountBox;
class Operator;

class FKyujitu : public QDialog {
  Q_OBJECT

 public:
  // The employee master and the company master open it alike.
  FKyujitu(Operator& op, const HolidaySettings& settings, QWidget* parent = nullptr);

  bool Registered() const { return registered_; }
  // After "登録" the settings the controls held; otherwise the settings handed in.
  const HolidaySettings& Settings() const { return settings_; }
  // What the controls hold now.
  HolidayFormValues Values() const;

  // Week box n (1..5) of rule r: Check1(r)..Check5(r).
  QCheckBox* WeekBox(int r, int n) const { return weeks_[r][n - 1]; }

  std::array<QPushButton*, kHolidayRules> CheckALL{};  // buttons "毎週": every week of rule r
  std::array<QCheckBox*, kHolidayRules> Check1{};      // rule r holds in week 1 ("１")
  std::array<QCheckBox*, kHolidayRules> Check2{};      // week 2
  std::array<QCheckBox*, kHolidayRules> Check3{};      // week 3
  std::array<QCheckBox*, kHolidayRules> Check4{};      // week 4
  std::array<QCheckBox*, kHolidayRules> Check5{};      // week 5
  std::array<QComboBox*, kHolidayRules> ComYou{};      // weekday of rule r, "" and "日".."土"
  AmountBox* TextKuWa = nullptr;                       // "休日割増" n "％"
  AmountBox* TextKuTe = nullptr;                       // "休日手当" n "円/1日"
  QCheckBox* CheckSyuku = nullptr;                     // never shown; carried through
  QPushButton* Command1 = nullptr;                     // "登録"
  QPushButton* Command2 = nullptr;                     // "キャンセル"

 private:
  void BuildControls();
  void Fill(const HolidayFormValues& values);
  // Every box must hold an amount; the first that does not is reported and gets the focus.
  bool AmountsHold();
  void OnRegister();

  Operator& op_;
  std::array<std::array<QCheckBox*, kHolidayWeeks>, kHolidayRules> weeks_{};
  HolidaySettings settings_;
  bool registered_ = false;
};

// Shows the dialog modally; the settings after "登録", the ones handed in when it was cancelled.
HolidaySettings EditHolidays(Operator& op, const HolidaySettings& settings,
                             QWidget* parent = nullptr);

}  // namespace rokuvane
