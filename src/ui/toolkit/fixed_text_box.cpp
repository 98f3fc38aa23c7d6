#include "ui/toolkit/fixed_text_box.h"

#include "forms/checks.h"
#include "ui/toolkit/operator.h"

namespace rokuvane {

FixedTextBox::FixedTextBox(Operator& op, std::size_t byte_width, QWidget* parent)
    : TextBox(parent), op_(op), byte_width_(byte_width) {}

bool FixedTextBox::AcceptEdit(const QString& before, const QString& after) {
  FixedTextEditCheck check =
      CheckFixedTextEdit(before.toStdString(), after.toStdString(), byte_width_);
  if (check.verdict == FixedTextVerdict::kAccepted) return true;
  last_refusal_ = std::move(check);
  return false;
}

void FixedTextBox::EditRefused(const QString&) {
  op_.ShowMessage({FixedTextRefusalText(last_refusal_, byte_width_), std::string(kInputErrorTitle),
                   MessageButtons::kOk, MessageIcon::kExclamation, DefaultButton::kFirst});
}

}  // namespace rokuvane
