#include "ui/toolkit/focus_entry.h"

#include <QApplication>
#include <QWidget>

namespace rokuvane {

FocusEntry::FocusEntry(QWidget& scope, Guard guard)
    : QObject(&scope), scope_(scope), guard_(std::move(guard)) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (guard_) {
      guard_([&] { FocusChanged(now); });
    } else {
      FocusChanged(now);
    }
  });
}

void FocusEntry::On(QWidget* control, Handler enter, Handler leave) {
  for (Control& known : controls_) {
    if (known.widget == control) {
      known.enter = std::move(enter);
      known.leave = std::move(leave);
      return;
    }
  }
  controls_.push_back({control, std::move(enter), std::move(leave)});
}

const FocusEntry::Control* FocusEntry::Find(const QWidget* widget) const {
  for (const Control& known : controls_) {
    if (known.widget == widget) return &known;
  }
  return nullptr;
}

QWidget* FocusEntry::ControlOf(QWidget* widget) const {
  for (QWidget* w = widget; w != nullptr && w != &scope_; w = w->parentWidget()) {
    if (Find(w) != nullptr) return w;
  }
  return widget;
}

void FocusEntry::FocusChanged(QWidget* now) {
  // While a handler runs, the focus moves it makes are followed here already.
  if (handlers_running_ > 0 || paused_) return;
  if (now == nullptr || now->window() != scope_.window()) return;
  QWidget* control = ControlOf(now);
  if (control == focused_) return;
  Transition(control);
  if (focused_ != nullptr && focused_ != control) focused_->setFocus(Qt::OtherFocusReason);
}

void FocusEntry::MoveFocus(QWidget* target) {
  if (target == nullptr || !target->isEnabled()) return;
  Transition(target);
  if (focused_ != nullptr) focused_->setFocus(Qt::OtherFocusReason);
}

void FocusEntry::Transition(QWidget* target) {
  if (target == focused_) return;
  struct Running {
    int& depth;
    explicit Running(int& d) : depth(d) { ++depth; }
    ~Running() { --depth; }
  } running{handlers_running_};
  QWidget* old = focused_;
  // The target has not got the focus while the old control's leave handler runs: a move that
  // handler makes goes from nowhere, and the target never gets (or loses) the focus.
  focused_ = nullptr;
  // Copies: a handler may give controls other handlers.
  if (const Control* left = Find(old); left != nullptr && left->leave) {
    const Handler leave = left->leave;
    leave();
  }
  if (focused_ != nullptr) return;
  focused_ = target;
  if (const Control* entered = Find(target); entered != nullptr && entered->enter) {
    const Handler enter = entered->enter;
    enter();
  }
}

}  // namespace rokuvane
