#include "ui/toolkit/leave_check.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// Per window: the control the focus is being returned to. It lives as a child of the window,
// so each window has its own and it goes with the window.
class FocusReturn : public QObject {
 public:
  static FocusReturn& Of(QWidget& window) {
    for (QObject* child : window.children()) {
      if (auto* found = dynamic_cast<FocusReturn*>(child)) return *found;
    }
    return *new FocusReturn(window);
  }

  QPointer<QWidget> target;

 private:
  explicit FocusReturn(QWidget& window) : QObject(&window) {}
};

}  // namespace

void LeaveCheck::Install(QWidget& control, Check check) {
  for (QObject* child : control.children()) {
    if (auto* existing = dynamic_cast<LeaveCheck*>(child)) {
      // Later, not now: a check may replace itself while it runs.
      control.removeEventFilter(existing);
      existing->setParent(nullptr);
      existing->deleteLater();
      break;
    }
  }
  if (check) new LeaveCheck(control, std::move(check));
}

LeaveCheck::LeaveCheck(QWidget& control, Check check)
    : QObject(&control), control_(control), check_(std::move(check)) {
  control_.installEventFilter(this);
}

bool LeaveCheck::ShouldRun(const QEvent& event) const {
  Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
      reason == Qt::MenuBarFocusReason) {
    return false;
  }
  if (running_ || !control_.isEnabled() || !control_.isVisible()) return false;
  // By the time the control hears of it, the focus already sits on its next holder.
  QWidget* next = QApplication::focusWidget();
  if (next == nullptr || next == &control_ || control_.isAncestorOf(next)) return false;
  if (next->window() != control_.window()) return false;
  QWidget* returning_to = FocusReturn::Of(*control_.window()).target;
  return returning_to == nullptr || returning_to == &control_;
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control_ && event->type() == QEvent::FocusOut && ShouldRun(*event)) {
    struct Running {
      bool& flag;
      explicit Running(bool& f) : flag(f) { flag = true; }
      ~Running() { flag = false; }
    } running(running_);
    if (auto* box = qobject_cast<TextBox*>(&control_)) box->Settle();
    if (!check_()) ReturnFocusTo(control_);
  }
  return QObject::eventFilter(watched, event);
}

void ReturnFocusTo(QWidget& control) {
  FocusReturn::Of(*control.window()).target = &control;
  QPointer<QWidget> target(&control);
  // Queued: the focus change that is being delivered must finish before the next one starts.
  QTimer::singleShot(0, &control, [target] {
    if (target == nullptr) return;
    FocusReturn& state = FocusReturn::Of(*target->window());
    if (state.target != target) return;  // a later failure took over
    if (target->isEnabled() && target->isVisible()) {
      target->setFocus(Qt::OtherFocusReason);
      // The window may get its activation back only after this (from the window manager); a
      // box must still come back with its text selected for typing over.
      if (auto* line = qobject_cast<QLineEdit*>(target.data())) line->selectAll();
    }
    state.target = nullptr;
  });
}

}  // namespace rokuvane
