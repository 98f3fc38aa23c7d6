#pragma once
// The operator seam: every call that waits on a person goes through an Operator, so that tests
// drive windows offscreen with scripted answers. Windows receive the operator when they are
// built and never call Qt's message or input boxes themselves.

#include <functional>
#include <optional>
#include <string>

class QDialog;
class QPrinter;
class QWidget;

namespace rokuvane {

// kYesNoCancel: Yes, No and Cancel ("はい", "いいえ", "キャンセル"); Cancel takes the action back.
enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageIcon { kNone, kCritical, kQuestion, kExclamation, kInformation };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };
// Which button has the default: the first (OK / Yes) or the second (Cancel / No).
enum class DefaultButton { kFirst, kSecond };

struct Message {
  std::string text;  // lines joined by "\r" (a CR); shown as separate lines
  std::string title;
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
  DefaultButton default_button = DefaultButton::kFirst;

  bool operator==(const Message&) const = default;
};

// A text of the plain layers, whose lines are broken by LF, as a message box takes it (CR).
inline std::string MessageLines(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  return text;
}

// The help topic that opens the keyword index with nothing typed in.
inline constexpr char kHelpKeywordIndex[] = "*";

class Operator {
 public:
  virtual ~Operator() = default;

  virtual MessageAnswer ShowMessage(const Message& message) = 0;
  // Returns the typed text; the empty text for Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& default_text) = 0;
  // Shows a dialog modally and returns its result (QDialog::Accepted / Rejected or the value
  // passed to done()). A test's operator may answer for the dialog instead of running it.
  virtual int ShowModal(QDialog& dialog) = 0;
  virtual void Beep() = 0;
  // Hourglass while `busy`, normal pointer otherwise.
  virtual void SetWaitCursor(bool busy) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void OpenWebAddress(const std::string& address) = 0;
  // Opens the help at a topic: "" for the contents, kHelpKeywordIndex for the keyword index,
  // else a keyword or a topic number as text.
  virtual void OpenHelp(const std::string& topic) = 0;
  // Asks for the name of a file to write, starting at `default_path`; nothing when the operator
  // cancels. `filter` is in Qt's name-filter form, such as "PDFファイル (*.pdf)".
  virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                    const std::string& default_path,
                                                    const std::string& filter) = 0;
  // The page settings of the printer named `device_name`, changed in place in `printer` when the
  // operator accepts them.
  virtual void ShowPrinterProperties(QWidget* owner, const std::string& device_name,
                                     QPrinter& printer) = 0;

  // Shorthand for the common message forms.
  void Inform(const std::string& text, const std::string& title = "",
              MessageIcon icon = MessageIcon::kNone) {
    ShowMessage({text, title, MessageButtons::kOk, icon, DefaultButton::kFirst});
  }
};

// The hourglass for the life of a scope.
class WaitCursor {
 public:
  explicit WaitCursor(Operator& op) : op_(op) { op_.SetWaitCursor(true); }
  ~WaitCursor() { op_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Operator& op_;
};

}  // namespace rokuvane
