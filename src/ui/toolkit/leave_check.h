#pragma once
// The classic focus rule for any control: a check runs when the focus leaves the control for
// another control of the same window, and when it fails the focus is put back.
//
// A check runs once per leave. It does not run when the window merely loses the activation (a
// message box, another window, a popup menu), when the focus goes nowhere, or when the program
// has disabled or hidden the control. While the focus is on its way back to a control whose
// check failed, the checks of the window's other controls stay quiet: the focus passes through
// them on the way, which is not the operator leaving them, and two failing boxes would
// otherwise send the focus back and forth for ever.

#include <QObject>
#include <functional>

class QWidget;

namespace rokuvane {

class LeaveCheck : public QObject {
 public:
  using Check = std::function<bool()>;

  // Watches `control` with `check` (true = passed), replacing an earlier check; an empty check
  // removes it. The watcher belongs to the control.
  static void Install(QWidget& control, Check check);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LeaveCheck(QWidget& control, Check check);
  bool ShouldRun(const QEvent& event) const;

  QWidget& control_;
  Check check_;
  bool running_ = false;
};

// Puts the focus back on `control` as soon as the focus change under way has finished; until
// then the other controls' leave checks of its window do not run. A text box comes back with its
// whole text selected.
void ReturnFocusTo(QWidget& control);

}  // namespace rokuvane
