#pragma once
// The operator of the running program: real message boxes, the input box, modal windows, the
// pointer, the clipboard, the web browser and the help pages.

#include <QMessageBox>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/toolkit/operator.h"

namespace rokuvane {

class QtOperator : public Operator {
 public:
  // The help collection is looked up in `program_dir`.
  explicit QtOperator(std::filesystem::path program_dir);
  ~QtOperator() override;
  QtOperator(const QtOperator&) = delete;
  QtOperator& operator=(const QtOperator&) = delete;

  MessageAnswer ShowMessage(const Message& message) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  // Centres the dialog on the screen, then runs it.
  int ShowModal(QDialog& dialog) override;
  void Beep() override;
  // A state, not a count: the last call wins, so an hourglass is never left behind.
  void SetWaitCursor(bool busy) override;
  void SetClipboardText(const std::string& text) override;
  // Only http and https addresses are handed to the browser; anything else is ignored.
  void OpenWebAddress(const std::string& address) override;
  // Opens the help window at the topic; a missing help collection is reported.
  void OpenHelp(const std::string& topic) override;
  // The file dialog, which asks before replacing a file.
  std::optional<std::string> ChooseSaveFile(const std::string& title,
                                            const std::string& default_path,
                                            const std::string& filter) override;
  // Qt's page setup dialog for the printer, centred on the screen.
  void ShowPrinterProperties(QWidget* owner, const std::string& device_name,
                             QPrinter& printer) override;

 private:
  std::filesystem::path program_dir_;
  bool busy_ = false;
};

// The message box for a message, not yet shown, over `parent` (the active window). An empty
// title shows the program's name.
std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent);
// The answer for the button the box closed with; a box closed otherwise (Escape on a box
// without a cancelling button, the window system) gives the safe answer: Cancel, No or OK.
MessageAnswer AnswerFor(const Message& message, QMessageBox::StandardButton clicked);

bool IsWebAddress(const std::string& address);

}  // namespace rokuvane
