#include "ui/toolkit/time_box.h"

#include <QKeyEvent>

namespace rokuvane {

namespace {
constexpr int kTimeLength = 5;  // "HH:MM"
}

TimeBox::TimeBox(QWidget* parent) : TextBox(parent) { setMaxLength(kTimeLength); }

void TimeBox::ShapeText(QString& text, int& cursor) {
  if (text.size() != 2) return;
  text += QLatin1Char(':');
  cursor = static_cast<int>(text.size());
}

void TimeBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace && !isReadOnly()) {
    clear();
    event->accept();
    return;
  }
  TextBox::keyPressEvent(event);
}

}  // namespace rokuvane
