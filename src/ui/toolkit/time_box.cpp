#include "ui/toolkit/time_box.h"

#include <QKeyEvent>
#include <optional>
#include <string>

#include "forms/typed_text.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

namespace {
constexpr int kTimeLength = 5;  // "HH:MM"
}

TimeBox::TimeBox(QWidget* parent) : TextBox(parent) {
  setMaxLength(kTimeLength);
  SetTakesNumbers(true);
}

void TimeBox::ShapeText(QString& text, int& cursor) {
  const QString shaped = QText(ShapeTimeBoxText(StdText(text)));
  if (shaped == text) return;
  text = shaped;
  cursor = static_cast<int>(text.size());
}

void TimeBox::Settle() {
  const std::optional<std::string> time = TypedTimeText(StdText(text()));
  if (time && QText(*time) != text()) setText(QText(*time));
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
