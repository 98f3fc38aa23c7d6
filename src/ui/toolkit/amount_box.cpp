#include "ui/toolkit/amount_box.h"

#include "forms/amount_text.h"
#include "payroll/amounts.h"

namespace rokuvane {

AmountBox::AmountBox(QWidget* parent) : TextBox(parent) { SetTakesNumbers(true); }

bool AmountBox::HoldsAmount() const { return ReadAmountText(text().toStdString()).has_value(); }

std::int32_t AmountBox::Value() const { return ReadAmountText(text().toStdString()).value_or(0); }

void AmountBox::SetValue(std::int32_t yen) { setText(QString::fromStdString(FormatAmount(yen))); }

void AmountBox::ShapeText(QString& text, int& cursor) {
  text = QString::fromStdString(ReformatAmountText(text.toStdString()));
  cursor = static_cast<int>(text.size());
}

bool AmountBox::AcceptEdit(const QString&, const QString& after) {
  return AmountTextAllowed(after.toStdString(), negative_allowed_);
}

}  // namespace rokuvane
