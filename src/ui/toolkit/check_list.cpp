#include "ui/toolkit/check_list.h"

#include <QWidget>

#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

bool Usable(const QWidget& control) { return control.isEnabled() && !control.isHidden(); }

}  // namespace

CheckList::CheckList(RefusedOrder order, Focus focus, FocusedControl focused)
    : order_(order), focus_(std::move(focus)), focused_(focused) {}

void CheckList::Add(QWidget& control, Check leave, Check holds) {
  auto checked_leave = [this, &control, leave = std::move(leave)] {
    // A box checked before a registration without being left holds what was typed.
    if (auto* box = qobject_cast<TextBox*>(&control)) box->Settle();
    const bool passed = leave();
    if (passed && refused_ == &control) refused_ = nullptr;
    if (!passed) refused_ = &control;
    return passed;
  };
  LeaveCheck::Install(control, checked_leave);
  checked_.push_back({&control, checked_leave, std::move(holds)});
}

void CheckList::AddBeforeRegistration(QWidget& control, Check check) {
  checked_.push_back({&control, std::move(check), {}});
}

void CheckList::TakeBack(QWidget& control) const {
  if (focus_) {
    focus_(control);
  } else {
    control.setFocus(Qt::OtherFocusReason);
  }
}

bool CheckList::RefusedStillRefused() {
  for (const Checked& checked : checked_) {
    if (checked.control != refused_) continue;
    if (Usable(*checked.control) && !checked.holds()) {
      TakeBack(*checked.control);
      return true;
    }
    refused_ = nullptr;
    break;
  }
  return false;
}

bool CheckList::AllHold(QWidget* focused) {
  if (focused_ == FocusedControl::kInTurn) focused = nullptr;
  for (const Checked& checked : checked_) {
    if (checked.control != focused || !checked.holds || !Usable(*checked.control)) continue;
    if (checked.leave()) break;
    TakeBack(*checked.control);
    return false;
  }
  // A check that refused just now has said so already, and the focus is on its way back.
  if (order_ == RefusedOrder::kFirst && refused_ != nullptr && RefusedStillRefused()) {
    return false;
  }
  for (const Checked& checked : checked_) {
    if (!Usable(*checked.control)) continue;
    if (!checked.holds) {
      if (checked.leave()) continue;
      TakeBack(*checked.control);
      return false;
    }
    if (checked.control == focused || checked.holds()) continue;
    if (order_ == RefusedOrder::kFirst) {
      if (checked.leave()) continue;
    } else if (checked.control != refused_) {
      checked.leave();
    }
    TakeBack(*checked.control);
    return false;
  }
  return true;
}

}  // namespace rokuvane
