#pragma once
// The operator of the tests: it answers from a script and records everything a window asked.
//
// Expectations are answered in the order they were scripted. A message, input box, modal
// window or save-file chooser that nothing expects, or that does not fit the next expectation,
// is a failure: it is recorded, handed to the failure sink (test_operator.h fails the running
// Qt Test), and given the safe answer (Cancel, No or OK; the empty text; Rejected; no file)
// without using the expectation.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/toolkit/operator.h"

namespace rokuvane {

// How an expected text is compared: whole, or as a part of it.
class TextMatch {
 public:
  TextMatch(std::string text) : text_(std::move(text)) {}  // NOLINT: a text matches itself
  TextMatch(const char* text) : text_(text) {}             // NOLINT
  static TextMatch Containing(std::string fragment);

  bool Matches(const std::string& text) const;
  std::string Describe() const;

 private:
  std::string text_;
  bool whole_ = true;
};

class ScriptedOperator : public Operator {
 public:
  using FailureSink = std::function<void(const std::string& failure)>;
  using ModalHandler = std::function<int(QDialog& dialog)>;

  struct InputRequest {
    std::string prompt;
    std::string title;
    std::string default_text;
  };

  struct SaveFileRequest {
    std::string title;
    std::string default_path;
    std::string filter;
  };

  explicit ScriptedOperator(FailureSink sink = {});

  // A message whose text matches, answered with `answer`.
  ScriptedOperator& ExpectMessage(TextMatch text, MessageAnswer answer = MessageAnswer::kOk);
  // A message equal in text, title, buttons, icon and default button.
  ScriptedOperator& ExpectMessage(const Message& message,
                                  MessageAnswer answer = MessageAnswer::kOk);
  ScriptedOperator& ExpectInput(TextMatch prompt, std::string answer);
  // A dialog shown modally whose objectName or class name is `name`. The handler receives the
  // dialog (not shown; it may show and drive it) and returns the dialog's result.
  ScriptedOperator& ExpectModal(std::string name, ModalHandler handler);
  ScriptedOperator& ExpectModal(std::string name, int result);
  // A save-file chooser whose title matches, answered with a path, or cancelled (nullopt).
  ScriptedOperator& ExpectSaveFile(TextMatch title, std::optional<std::string> answer);

  // Records every expectation not used yet as a failure; true when no failure was recorded.
  bool VerifyAllUsed();
  std::size_t PendingCount() const { return script_.size() - next_; }

  const std::vector<std::string>& failures() const { return failures_; }
  // Every failure on a line of its own, for a test's failure text.
  std::string FailureReport() const;

  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<InputRequest>& inputs() const { return inputs_; }
  const std::vector<std::string>& modals() const { return modals_; }  // names of the dialogs
  int beeps() const { return beeps_; }
  bool busy() const { return busy_; }
  const std::vector<bool>& wait_cursor_changes() const { return wait_cursor_changes_; }
  const std::string& clipboard_text() const { return clipboard_text_; }
  const std::vector<std::string>& web_addresses() const { return web_addresses_; }
  const std::vector<std::string>& help_topics() const { return help_topics_; }
  const std::vector<SaveFileRequest>& save_file_requests() const { return save_file_requests_; }
  // Device names of the properties dialogs asked for; they are never shown and change nothing.
  const std::vector<std::string>& printer_properties() const { return printer_properties_; }

  MessageAnswer ShowMessage(const Message& message) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  int ShowModal(QDialog& dialog) override;
  void Beep() override { ++beeps_; }
  void SetWaitCursor(bool busy) override;
  void SetClipboardText(const std::string& text) override { clipboard_text_ = text; }
  void OpenWebAddress(const std::string& address) override { web_addresses_.push_back(address); }
  void OpenHelp(const std::string& topic) override { help_topics_.push_back(topic); }
  std::optional<std::string> ChooseSaveFile(const std::string& title,
                                            const std::string& default_path,
                                            const std::string& filter) override;
  void ShowPrinterProperties(QWidget* owner, const std::string& device_name,
                             QPrinter& printer) override;

 private:
  enum class Kind { kMessage, kInput, kModal, kSaveFile };
  struct Expectation {
    Kind kind = Kind::kMessage;
    std::function<bool(const Message&)> message_matches;
    TextMatch text = "";  // message text, input prompt, dialog name or chooser title
    MessageAnswer answer = MessageAnswer::kOk;
    std::string input_answer;
    std::optional<std::string> file_answer;
    ModalHandler handler;
    std::string description;
  };

  // The next expectation when it is of `kind` and accepts; else records the failure.
  const Expectation* Take(Kind kind, const std::function<bool(const Expectation&)>& accepts,
                          const std::string& asked);
  void Fail(const std::string& failure);

  FailureSink sink_;
  std::vector<Expectation> script_;
  std::size_t next_ = 0;
  std::vector<std::string> failures_;

  std::vector<Message> messages_;
  std::vector<InputRequest> inputs_;
  std::vector<std::string> modals_;
  int beeps_ = 0;
  bool busy_ = false;
  std::vector<bool> wait_cursor_changes_;
  std::string clipboard_text_;
  std::vector<std::string> web_addresses_;
  std::vector<std::string> help_topics_;
  std::vector<SaveFileRequest> save_file_requests_;
  std::vector<std::string> printer_properties_;
};

// Texts for failure reports.
std::string DescribeMessage(const Message& message);
const char* AnswerName(MessageAnswer answer);

}  // namespace rokuvane
