// The focus in the employee master window: the controls of the three tabs are reached as if all
// of them were on the window, each showing its tab when it gets the focus.

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "ui/masters/fjyu.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

void Fjyu::FocusControl(QWidget* control, Qt::FocusReason reason) {
  const int tab = tabs_->TabOf(control);
  if (tab >= 0 && SSTab1->currentIndex() != tab) {
    QWidget* focused = focusWidget();
    if (tabs_->TabOf(focused) >= 0) {
      // Leave the box first, so that its check runs while it can still take the focus back;
      // hiding its tab would move the focus on by itself.
      SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
      if (checks_.RefusedControl() == focused) return;
    }
    SSTab1->setCurrentIndex(tab);
  }
  control->setFocus(reason);
}

bool Fjyu::focusNextPrevChild(bool next) {
  QWidget* focused = focusWidget();
  // Only the Tab keys come here with a shown control in focus; a control being hidden takes the
  // usual way.
  if (focused == nullptr || !focused->isVisible()) return QDialog::focusNextPrevChild(next);
  QWidget* candidate = focused;
  // The chain is a ring through every widget of the window; the guard is for a broken one.
  for (int guard = 0; guard < 100000; ++guard) {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (candidate == nullptr || candidate == focused) break;
    if (!isAncestorOf(candidate) || !candidate->isEnabled()) continue;
    if ((candidate->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
    const int tab = tabs_->TabOf(candidate);
    const bool reachable = candidate->isVisible() || (tab >= 0 && SSTab1->isVisible() &&
                                                      candidate->isVisibleTo(tabs_->widget(tab)));
    if (!reachable) continue;
    FocusControl(candidate, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return QDialog::focusNextPrevChild(next);
}

void Fjyu::OnFocusGained(QWidget* control) {
  const int tab = tabs_->TabOf(control);
  if (tab >= 0 && SSTab1->currentIndex() != tab) SSTab1->setCurrentIndex(tab);
  for (AmountBox* box : Kyu) {
    // The rate a check refused is still being entered: its rate on entry stays.
    if (control == box && checks_.RefusedControl() != box) rate_on_entry_ = box->Value();
  }
  if (control == Kouza) {
    // After the focus change under way: the message, and the focus moved on.
    QTimer::singleShot(0, this, [this] { Guard([this] { OnKouzaEntered(); }); });
  }
}

}  // namespace rokuvane
