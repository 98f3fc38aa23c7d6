#include "ui/toolkit/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

DigitsBox::DigitsBox(Operator& op, int max_digits, QWidget* parent) : TextBox(parent), op_(op) {
  setMaxLength(max_digits);
  SetTakesNumbers(true);
}

bool DigitsBox::AcceptEdit(const QString&, const QString& after) {
  for (QChar c : after) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

void DigitsBox::EditRefused(const QString&) { op_.Beep(); }

PatternBox::PatternBox(const QString& pattern, QWidget* parent)
    : TextBox(parent), pattern_(QRegularExpression::anchoredPattern(pattern)) {
  SetTakesNumbers(true);
}

bool PatternBox::AcceptEdit(const QString&, const QString& after) {
  return pattern_.match(after).hasMatch();
}

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QText(text), parent); }

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  return Named(new QPushButton(QText(caption), parent), QText(name));
}

QComboBox* List(const char* name, std::initializer_list<const char*> items, QWidget* parent) {
  auto* list = Named(new QComboBox(parent), QText(name));
  for (const char* item : items) list->addItem(QText(item));
  return list;
}

TextBox* NumberBox(const QString& name, int max_width, QWidget* parent) {
  auto* box = Named(new TextBox(parent), name);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setMaximumWidth(max_width);
  box->SetTakesNumbers(true);
  return box;
}

AmountBox* AmountField(const QString& name, int max_width, QWidget* parent) {
  auto* box = Named(new AmountBox(parent), name);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setMaximumWidth(max_width);
  return box;
}

TimeBox* TimeField(const QString& name, int max_width, QWidget* parent) {
  auto* box = Named(new TimeBox(parent), name);
  box->setMaximumWidth(max_width);
  return box;
}

FixedTextBox* FixedTextField(Operator& op, const QString& name, std::size_t max_bytes,
                             QWidget* parent) {
  return Named(new FixedTextBox(op, max_bytes, parent), name);
}

DigitsBox* DigitsField(Operator& op, const QString& name, int max_digits, QWidget* parent) {
  return Named(new DigitsBox(op, max_digits, parent), name);
}

QCheckBox* CheckBox(const QString& name, const char* caption, QWidget* parent) {
  return Named(new QCheckBox(QText(caption), parent), name);
}

}  // namespace rokuvane
