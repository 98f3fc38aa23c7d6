#pragma once
// The one-line input box: a prompt of one or more lines (joined by CR), a text box with the
// default text selected, OK and Cancel.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace rokuvane {

class InputBoxDialog : public QDialog {
  Q_OBJECT

 public:
  InputBoxDialog(const std::string& prompt, const std::string& title,
                 const std::string& default_text, QWidget* parent = nullptr);

  // The typed text after OK; the empty text after Cancel or the close box.
  std::string Answer() const;

  QLabel* prompt_label() const { return prompt_; }
  QLineEdit* text_box() const { return text_; }

 private:
  QLabel* prompt_;
  QLineEdit* text_;
};

// Message text for a Qt label: CR LF and lone CR become line feeds.
QString DisplayLines(const std::string& text);

}  // namespace rokuvane
