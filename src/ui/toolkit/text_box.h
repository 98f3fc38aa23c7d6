#pragma once
// The text box every window uses: entering it selects its whole text (by keyboard or mouse), and
// a leave check may guard it (leave_check.h).
//
// Derived boxes shape their text and refuse edits through two hooks that run inside the line
// edit's own change handling (a validator), so the text never passes through a refused or
// unshaped state and the change signals carry the final text only:
// - ShapeText runs on every change, also one made by the program with setText;
// - a box that takes numbers (SetTakesNumbers) first has full-width digits made ASCII;
// - AcceptEdit runs on the operator's edits only (typing, input method, paste, drop); a refused
//   edit leaves the text as it was, and EditRefused then runs outside the change handling, where
//   a message may be shown.

#include <QLineEdit>
#include <functional>

namespace rokuvane {

class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);
  ~TextBox() override;

  // See LeaveCheck::Install.
  void SetLeaveCheck(std::function<bool()> check);

  // A box for numbers or times: full-width digits and signs from an input method become their
  // ASCII forms as they are typed (HalfWidthDigits), before the box shapes or refuses the text.
  void SetTakesNumbers(bool takes) { takes_numbers_ = takes; }
  bool TakesNumbers() const { return takes_numbers_; }

  // Puts what the operator typed into the form the box stands for (a time box: "900" becomes
  // 09:00). The focus leaving the box does it, before any leave check; so does a check before a
  // registration. By default the text stays.
  virtual void Settle() {}

 protected:
  virtual void ShapeText(QString& text, int& cursor);
  virtual bool AcceptEdit(const QString& before, const QString& after);
  virtual void EditRefused(const QString& refused);

  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class EditGuard;

  // Runs an edit by the operator with AcceptEdit watching it.
  void RunOperatorEdit(const std::function<void()>& edit);

  EditGuard* guard_;
  bool takes_numbers_ = false;
  bool select_on_click_ = false;  // the focus came with the mouse press under way
};

}  // namespace rokuvane
