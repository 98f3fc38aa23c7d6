#pragma once
// The frames of the employee master window for the minutes of a working day that are not paid:
// the minutes deducted from the hourly pay, and the breaks.

#include <QGroupBox>
#include <array>

#include "store/employee_record.h"
#include "ui/masters/break_boxes.h"

class QLabel;

namespace rokuvane {

class TextBox;

struct EmployeeMinutesControls {
  std::array<TextBox*, 3> Saji{};   // minutes of deduction i each day ("分差し引く")
  std::array<QLabel*, 3> SajiNe{};  // the company's names of the deductions
};

// "時給より": the minutes each unconditional deduction of the company takes.
class EmployeeMinutesPanel : public QGroupBox, public EmployeeMinutesControls {
 public:
  explicit EmployeeMinutesPanel(QWidget* parent);

  void Show(const EmployeeRecord& e);
  void ReadInto(EmployeeRecord& e) const;
};

// "休憩時間": the breaks, each paid or not.
class EmployeeBreakPanel : public QGroupBox, public BreakBoxes {
 public:
  explicit EmployeeBreakPanel(QWidget* parent);

  void Show(const EmployeeRecord& e);
  void ReadInto(EmployeeRecord& e) const;
};

}  // namespace rokuvane
