#pragma once
// A box for an amount of whole yen: a number is shown with "#,##0" as it is typed, with the
// caret at the end; it reads back with the separators ignored, an empty box as 0. Text that is
// not a number stays as typed for the window's leave check to report (CheckRange). A minus sign
// can be typed only where negative amounts are asked for, and no number beyond the int32 range
// at all. Text put in by the program is formatted the same way.

#include <cstdint>

#include "ui/toolkit/text_box.h"

namespace rokuvane {

class AmountBox : public TextBox {
  Q_OBJECT

 public:
  explicit AmountBox(QWidget* parent = nullptr);

  void SetNegativeAllowed(bool allowed) { negative_allowed_ = allowed; }
  bool NegativeAllowed() const { return negative_allowed_; }

  // Whether the text is a number of yen (or empty).
  bool HoldsAmount() const;
  // The whole yen shown (halves to the even yen); 0 for an empty box or text that is not a
  // number.
  std::int32_t Value() const;
  void SetValue(std::int32_t yen);

 protected:
  void ShapeText(QString& text, int& cursor) override;
  bool AcceptEdit(const QString& before, const QString& after) override;

 private:
  bool negative_allowed_ = false;
};

}  // namespace rokuvane
