#include "ui/toolkit/enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace rokuvane {
namespace {

class EnterKeyFilter : public QObject {
 public:
  EnterKeyFilter(QWidget* box, std::function<void()> action)
      : QObject(box), action_(std::move(action)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void OnEnterKey(QWidget* box, std::function<void()> action) {
  box->installEventFilter(new EnterKeyFilter(box, std::move(action)));
}

}  // namespace rokuvane
