#pragma once
// The breaks of a working day as the company and the employee masters both show them: whether
// each is paid, its start and its end.

#include <QString>
#include <array>
#include <cstddef>

#include "forms/master_times.h"

class QCheckBox;
class QWidget;

namespace rokuvane {

class TimeBox;

struct BreakBoxes {
  std::array<QCheckBox*, kBreakCount> KyuSi{};  // "賃金支給": the break is paid
  std::array<TimeBox*, kBreakCount> KyuST{};    // break starts ("開始")
  std::array<TimeBox*, kBreakCount> KyuEN{};    // break ends ("終了")

  // Creates the boxes of break `i`, the time boxes at most `time_width` pixels wide.
  void CreateBreak(std::size_t i, int time_width, QWidget* parent);
  // The start and end texts, as the break checks take them.
  BreakTexts Breaks() const;
};

}  // namespace rokuvane
