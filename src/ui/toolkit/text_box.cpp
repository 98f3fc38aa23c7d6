#include "ui/toolkit/text_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>
#include <optional>
#include <utility>

#include "forms/typed_text.h"
#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/qt_text.h"

namespace rokuvane {

class TextBox::EditGuard : public QValidator {
 public:
  explicit EditGuard(TextBox& box) : QValidator(&box), box_(box) {}

  bool armed() const { return armed_; }
  void Arm(const QString& before) {
    armed_ = true;
    before_ = before;
    refused_.reset();
  }
  std::optional<QString> Disarm() {
    armed_ = false;
    return std::exchange(refused_, std::nullopt);
  }

  State validate(QString& input, int& cursor) const override {
    // Each full-width character is one UTF-16 unit, as its ASCII form is: the cursor stays.
    if (box_.TakesNumbers()) input = QText(HalfWidthDigits(StdText(input)));
    if (armed_ && input != before_ && !box_.AcceptEdit(before_, input)) {
      refused_ = input;
      return Invalid;
    }
    box_.ShapeText(input, cursor);
    return Acceptable;
  }

 private:
  TextBox& box_;
  bool armed_ = false;
  QString before_;
  mutable std::optional<QString> refused_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), guard_(new EditGuard(*this)) {
  setValidator(guard_);
}

TextBox::~TextBox() = default;

void TextBox::SetLeaveCheck(std::function<bool()> check) {
  LeaveCheck::Install(*this, std::move(check));
}

void TextBox::ShapeText(QString&, int&) {}

bool TextBox::AcceptEdit(const QString&, const QString&) { return true; }

void TextBox::EditRefused(const QString&) {}

void TextBox::RunOperatorEdit(const std::function<void()>& edit) {
  if (guard_->armed()) {  // an edit inside an edit: the outer one watches
    edit();
    return;
  }
  const QString before = text();
  guard_->Arm(before);
  edit();
  std::optional<QString> refused = guard_->Disarm();
  if (!refused) return;
  // The line edit undoes a refused edit itself, except when it does not validate the step
  // (undo, redo); then it is put back here.
  if (text() == *refused) setText(before);
  EditRefused(*refused);
}

bool TextBox::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:            // typing, paste and cut keys
    case QEvent::InputMethod:         // text from the input method
    case QEvent::Drop:                // dragged text
    case QEvent::MouseButtonRelease:  // middle-button paste
    {
      bool handled = false;
      RunOperatorEdit([&] { handled = QLineEdit::event(event); });
      return handled;
    }
    default:
      return QLineEdit::event(event);
  }
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from another window or a popup keeps the selection the operator left.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    return;
  }
  selectAll();
  // A click that brings the focus would put the caret where it lands; it selects instead.
  select_on_click_ = event->reason() == Qt::MouseFocusReason;
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  select_on_click_ = false;
  // Another window or a menu taking the activation is no leaving of the box.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
      reason != Qt::MenuBarFocusReason) {
    Settle();
  }
  QLineEdit::focusOutEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (select_on_click_) selectAll();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (select_on_click_) selectAll();
  select_on_click_ = false;
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The menu's paste runs later, outside any event of the box: it is watched like typing. The
  // standard menu names its actions only by their (translated) captions.
  const QString paste_caption = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) != paste_caption) continue;
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this,
            [this] { RunOperatorEdit([this] { QLineEdit::paste(); }); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace rokuvane
