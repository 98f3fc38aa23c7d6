#pragma once
// The pay frame of the employee master window: the time bands of an hourly employee with their
// weekday and holiday rates, or the monthly or daily amounts of the other pay classes.

#include <QGroupBox>
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "forms/time_bands.h"
#include "store/employee_record.h"

class QLabel;

namespace rokuvane {

class AmountBox;
class TimeBox;

struct EmployeePayControls {
  std::array<QLabel*, kTimeBands> Label1{};   // band starts
  std::array<TimeBox*, kTimeBands> Ti{};      // band ends
  std::array<QLabel*, kTimeBands> Label3{};   // "まで"
  std::array<QLabel*, kTimeBands> Label2{};   // row captions of the fixed and daily classes
  std::array<AmountBox*, kTimeBands> Kyu{};   // weekday amounts
  std::array<AmountBox*, kTimeBands> KKyu{};  // holiday amounts
  QLabel* Label4 = nullptr;                   // "平　日"
  QLabel* Label5 = nullptr;                   // "休　日"
};

class EmployeePayPanel : public QGroupBox, public EmployeePayControls {
 public:
  // `day_end` is where the last band ends; `pay_class` says the class the rows are laid out for.
  EmployeePayPanel(std::string day_end, std::function<int()> pay_class, QWidget* parent);

  void Show(const EmployeeRecord& e);
  void ReadInto(EmployeeRecord& e) const;

  // The bands after the operator changed the end of band `i`; true when that emptied a band
  // the operator had set, which deserves a beep.
  bool UpdateBandsAfterChange(std::size_t i);
  // Which rows, captions and rates the pay class shows.
  void LayoutPayClass();

 private:
  void ShowBands(const TimeBands& bands);
  TimeBands BandsShown() const;

  std::string day_end_;
  std::function<int()> pay_class_;
  bool showing_ = false;  // the bands are being set by the program
};

}  // namespace rokuvane
