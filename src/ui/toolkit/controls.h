#pragma once
// The factories of the controls that windows build many of: each control comes with its object
// name, so that the window's member and a test's findChild name the same control.

#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <initializer_list>

#include "ui/toolkit/text_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace rokuvane {

class AmountBox;
class FixedTextBox;
class Operator;
class TimeBox;

// Digits only, up to `max_digits` of them (a bank code, a branch or account number); full-width
// digits count as ASCII ones, and a refused key beeps.
class DigitsBox : public TextBox {
 public:
  DigitsBox(Operator& op, int max_digits, QWidget* parent);

 protected:
  bool AcceptEdit(const QString& before, const QString& after) override;
  void EditRefused(const QString& before) override;

 private:
  Operator& op_;
};

// A number box whose text must match `pattern` as it is typed (a month box: 1 to 12 or
// nothing); full-width digits count as ASCII ones, and an edit that does not match is refused.
class PatternBox : public TextBox {
 public:
  PatternBox(const QString& pattern, QWidget* parent);

 protected:
  bool AcceptEdit(const QString& before, const QString& after) override;

 private:
  QRegularExpression pattern_;
};

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A label without a name of its own.
QLabel* Caption(const char* text, QWidget* parent);
QPushButton* Button(const char* name, const char* caption, QWidget* parent);
QComboBox* List(const char* name, std::initializer_list<const char*> items, QWidget* parent);
// Right-aligned, at most `max_width` pixels wide; takes numbers (full-width digits become ASCII).
TextBox* NumberBox(const QString& name, int max_width, QWidget* parent);
AmountBox* AmountField(const QString& name, int max_width, QWidget* parent);
TimeBox* TimeField(const QString& name, int max_width, QWidget* parent);
// Holds at most `max_bytes` bytes of the record's text.
FixedTextBox* FixedTextField(Operator& op, const QString& name, std::size_t max_bytes,
                             QWidget* parent);
DigitsBox* DigitsField(Operator& op, const QString& name, int max_digits, QWidget* parent);
QCheckBox* CheckBox(const QString& name, const char* caption, QWidget* parent);

}  // namespace rokuvane
