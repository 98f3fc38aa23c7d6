#pragma once
// A window's controls with a check on leaving (leave_check.h), and the same checks again before
// the window registers what they hold: the control with the focus was not left, so its check
// runs now, and every other control must hold what its check accepts.

#include <functional>
#include <vector>

class QWidget;

namespace rokuvane {

class CheckList {
 public:
  using Check = std::function<bool()>;
  using Focus = std::function<void(QWidget&)>;

  // What becomes of the control whose check refused it last, when the registration comes
  // while the focus is on its way back to it.
  enum class RefusedOrder {
    // It is taken back first, without its message again; any other control that does not hold
    // gets its leave check, which may still mend it.
    kFirst,
    // The controls are gone through in their order: the first that does not hold is taken
    // back, and its leave check says why unless it is the one that has just said so.
    kInOrder,
  };

  // Whether the control with the focus has its leave check run before the others, as a
  // control not yet left.
  enum class FocusedControl {
    kFirst,
    // It is gone through in its turn like any other: its `holds` says whether what it holds
    // still waits for its check (a dialog whose boxes tell a typed text from a taken one).
    kInTurn,
  };

  // `focus` takes the focus back to a control (by default setFocus); a window with tabs shows
  // the control's tab first.
  explicit CheckList(RefusedOrder order, Focus focus = {},
                     FocusedControl focused = FocusedControl::kFirst);

  // Watches `control` on leaving with `leave` (messages, the control's own follow-up; true =
  // passed); `holds` says without side effects whether it would pass.
  void Add(QWidget& control, Check leave, Check holds);
  // Checks `control` only before a registration, in its turn, focused or not: it has no leave
  // check, and `check` says why each time it refuses (true = passed).
  void AddBeforeRegistration(QWidget& control, Check check);

  // The checks before a registration; false, with the focus taken to the control to mend, when
  // one refused. `focused` is the window's focus widget.
  bool AllHold(QWidget* focused);

  // The control whose check refused it last, until it passes.
  QWidget* RefusedControl() const { return refused_; }
  // The controls show other values now: what was refused is gone.
  void ForgetRefused() { refused_ = nullptr; }

 private:
  struct Checked {
    QWidget* control;
    Check leave;
    Check holds;  // empty for a control checked only before a registration
  };

  void TakeBack(QWidget& control) const;
  bool RefusedStillRefused();

  RefusedOrder order_;
  Focus focus_;
  FocusedControl focused_;
  std::vector<Checked> checked_;
  QWidget* refused_ = nullptr;
};

}  // namespace rokuvane
