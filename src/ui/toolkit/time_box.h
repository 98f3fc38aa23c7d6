#pragma once
// A box for an "HH:MM" time: after the first two digits a ":" follows with the caret behind
// it (typing 0830 gives 08:30), a one-digit hour may be followed by its own colon (9:00), full-
// width digits count as ASCII ones, Backspace empties the whole box, and it holds 5 characters at
// most. When the focus leaves, a time typed another way takes the form HH:MM ("900", "0900" and
// "9:00" give 09:00; TypedTimeText). Whether the time is valid is the window's leave check
// (CheckTime).
//
// The ":" is part of the same change as the second character: the change signals carry "08:",
// never "08".

#include "ui/toolkit/text_box.h"

namespace rokuvane {

class TimeBox : public TextBox {
  Q_OBJECT

 public:
  explicit TimeBox(QWidget* parent = nullptr);

  void Settle() override;

 protected:
  void ShapeText(QString& text, int& cursor) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rokuvane
