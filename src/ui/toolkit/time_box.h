#pragma once
// A box for an "HH:MM" time: after the first two characters a ":" follows with the caret behind
// it (typing 0830 gives 08:30), Backspace empties the whole box, and it holds 5 characters at
// most. Whether the time is valid is the window's leave check (CheckTime).
//
// The ":" is part of the same change as the second character: the change signals carry "08:",
// never "08".

#include "ui/toolkit/text_box.h"

namespace rokuvane {

class TimeBox : public TextBox {
  Q_OBJECT

 public:
  explicit TimeBox(QWidget* parent = nullptr);

 protected:
  void ShapeText(QString& text, int& cursor) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rokuvane
