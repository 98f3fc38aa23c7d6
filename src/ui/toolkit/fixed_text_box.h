#pragma once
// A box bound to a fixed record text of a number of Shift_JIS bytes. An edit that would not fit,
// or that brings in a character code page 932 cannot write (an emoji), is refused whole, typed
// or pasted, and the operator is told why; the text is never cut to fit.

#include <cstddef>

#include "forms/fixed_text_edit.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

class Operator;

class FixedTextBox : public TextBox {
  Q_OBJECT

 public:
  FixedTextBox(Operator& op, std::size_t byte_width, QWidget* parent = nullptr);

  std::size_t ByteWidth() const { return byte_width_; }

 protected:
  bool AcceptEdit(const QString& before, const QString& after) override;
  void EditRefused(const QString& refused) override;

 private:
  Operator& op_;
  std::size_t byte_width_;
  FixedTextEditCheck last_refusal_;
};

}  // namespace rokuvane
