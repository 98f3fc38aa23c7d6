#include "support/toolkit/scripted_operator.h"

#include <QDialog>
#include <QMetaObject>

namespace rokuvane {
namespace {

MessageAnswer SafeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return MessageAnswer::kOk;
    case MessageButtons::kOkCancel:
      return MessageAnswer::kCancel;
    case MessageButtons::kYesNo:
      return MessageAnswer::kNo;
    case MessageButtons::kYesNoCancel:
      return MessageAnswer::kCancel;
  }
  return MessageAnswer::kOk;
}

bool Offers(MessageButtons buttons, MessageAnswer answer) {
  switch (buttons) {
    case MessageButtons::kOk:
      return answer == MessageAnswer::kOk;
    case MessageButtons::kOkCancel:
      return answer == MessageAnswer::kOk || answer == MessageAnswer::kCancel;
    case MessageButtons::kYesNo:
      return answer == MessageAnswer::kYes || answer == MessageAnswer::kNo;
    case MessageButtons::kYesNoCancel:
      return answer == MessageAnswer::kYes || answer == MessageAnswer::kNo ||
             answer == MessageAnswer::kCancel;
  }
  return false;
}

const char* ButtonsName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return "OK";
    case MessageButtons::kOkCancel:
      return "OK/Cancel";
    case MessageButtons::kYesNo:
      return "Yes/No";
    case MessageButtons::kYesNoCancel:
      return "Yes/No/Cancel";
  }
  return "?";
}

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kNone:
      return "no icon";
    case MessageIcon::kCritical:
      return "critical";
    case MessageIcon::kQuestion:
      return "question";
    case MessageIcon::kExclamation:
      return "exclamation";
    case MessageIcon::kInformation:
      return "information";
  }
  return "?";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

TextMatch TextMatch::Containing(std::string fragment) {
  TextMatch match(std::move(fragment));
  match.whole_ = false;
  return match;
}

bool TextMatch::Matches(const std::string& text) const {
  return whole_ ? text == text_ : text.find(text_) != std::string::npos;
}

std::string TextMatch::Describe() const {
  return whole_ ? Quoted(text_) : "text containing " + Quoted(text_);
}

std::string DescribeMessage(const Message& message) {
  return Quoted(message.text) + " titled " + Quoted(message.title) + ", " +
         ButtonsName(message.buttons) + ", " + IconName(message.icon) + ", default " +
         (message.default_button == DefaultButton::kFirst ? "first" : "second") + " button";
}

const char* AnswerName(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::kOk:
      return "OK";
    case MessageAnswer::kCancel:
      return "Cancel";
    case MessageAnswer::kYes:
      return "Yes";
    case MessageAnswer::kNo:
      return "No";
  }
  return "?";
}

ScriptedOperator::ScriptedOperator(FailureSink sink) : sink_(std::move(sink)) {}

ScriptedOperator& ScriptedOperator::ExpectMessage(TextMatch text, MessageAnswer answer) {
  Expectation expectation;
  expectation.kind = Kind::kMessage;
  expectation.description = "message " + text.Describe();
  expectation.message_matches = [text](const Message& message) {
    return text.Matches(message.text);
  };
  expectation.answer = answer;
  script_.push_back(std::move(expectation));
  return *this;
}

ScriptedOperator& ScriptedOperator::ExpectMessage(const Message& message, MessageAnswer answer) {
  Expectation expectation;
  expectation.kind = Kind::kMessage;
  expectation.description = "message " + DescribeMessage(message);
  expectation.message_matches = [message](const Message& shown) { return shown == message; };
  expectation.answer = answer;
  script_.push_back(std::move(expectation));
  return *this;
}

ScriptedOperator& ScriptedOperator::ExpectInput(TextMatch prompt, std::string answer) {
  Expectation expectation;
  expectation.kind = Kind::kInput;
  expectation.description = "input box with prompt " + prompt.Describe();
  expectation.text = std::move(prompt);
  expectation.input_answer = std::move(answer);
  script_.push_back(std::move(expectation));
  return *this;
}

ScriptedOperator& ScriptedOperator::ExpectModal(std::string name, ModalHandler handler) {
  Expectation expectation;
  expectation.kind = Kind::kModal;
  expectation.description = "modal dialog " + Quoted(name);
  expectation.text = std::move(name);
  expectation.handler = std::move(handler);
  script_.push_back(std::move(expectation));
  return *this;
}

ScriptedOperator& ScriptedOperator::ExpectModal(std::string name, int result) {
  return ExpectModal(std::move(name), [result](QDialog&) { return result; });
}

ScriptedOperator& ScriptedOperator::ExpectSaveFile(TextMatch title,
                                                   std::optional<std::string> answer) {
  Expectation expectation;
  expectation.kind = Kind::kSaveFile;
  expectation.description = "save-file chooser titled " + title.Describe();
  expectation.text = std::move(title);
  expectation.file_answer = std::move(answer);
  script_.push_back(std::move(expectation));
  return *this;
}

bool ScriptedOperator::VerifyAllUsed() {
  for (; next_ < script_.size(); ++next_) {
    Fail("expected " + script_[next_].description + ", which never came");
  }
  return failures_.empty();
}

std::string ScriptedOperator::FailureReport() const {
  std::string report;
  for (const std::string& failure : failures_) report += failure + "\n";
  return report;
}

void ScriptedOperator::Fail(const std::string& failure) {
  failures_.push_back(failure);
  if (sink_) sink_(failure);
}

const ScriptedOperator::Expectation* ScriptedOperator::Take(
    Kind kind, const std::function<bool(const Expectation&)>& accepts, const std::string& asked) {
  if (next_ >= script_.size()) {
    Fail("unexpected " + asked + " (nothing more was expected)");
    return nullptr;
  }
  const Expectation& expectation = script_[next_];
  if (expectation.kind != kind || !accepts(expectation)) {
    Fail("unexpected " + asked + "; expected " + expectation.description);
    return nullptr;
  }
  ++next_;
  return &expectation;
}

MessageAnswer ScriptedOperator::ShowMessage(const Message& message) {
  messages_.push_back(message);
  const Expectation* expectation = Take(
      Kind::kMessage, [&](const Expectation& e) { return e.message_matches(message); },
      "message " + DescribeMessage(message));
  if (expectation == nullptr) return SafeAnswer(message.buttons);
  if (!Offers(message.buttons, expectation->answer)) {
    Fail(std::string("the answer ") + AnswerName(expectation->answer) +
         " is not a button of message " + DescribeMessage(message));
    return SafeAnswer(message.buttons);
  }
  return expectation->answer;
}

std::string ScriptedOperator::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) {
  inputs_.push_back({prompt, title, default_text});
  const Expectation* expectation = Take(
      Kind::kInput, [&](const Expectation& e) { return e.text.Matches(prompt); },
      "input box with prompt " + Quoted(prompt));
  return expectation != nullptr ? expectation->input_answer : std::string();
}

int ScriptedOperator::ShowModal(QDialog& dialog) {
  std::string object_name = dialog.objectName().toStdString();
  std::string class_name = dialog.metaObject()->className();
  std::string shown = object_name.empty() ? class_name : object_name;
  modals_.push_back(shown);
  const Expectation* expectation = Take(
      Kind::kModal,
      [&](const Expectation& e) {
        return e.text.Matches(object_name) || e.text.Matches(class_name);
      },
      "modal dialog " + Quoted(shown) + " (" + class_name + ")");
  if (expectation == nullptr) return QDialog::Rejected;
  // Copied: the handler may show messages, which add to the script's bookkeeping.
  ModalHandler handler = expectation->handler;
  return handler ? handler(dialog) : QDialog::Rejected;
}

std::optional<std::string> ScriptedOperator::ChooseSaveFile(const std::string& title,
                                                            const std::string& default_path,
                                                            const std::string& filter) {
  save_file_requests_.push_back({title, default_path, filter});
  const Expectation* expectation = Take(
      Kind::kSaveFile, [&](const Expectation& e) { return e.text.Matches(title); },
      "save-file chooser titled " + Quoted(title));
  // Unexpected, it is cancelled: nothing gets written.
  return expectation != nullptr ? expectation->file_answer : std::nullopt;
}

void ScriptedOperator::ShowPrinterProperties(QWidget*, const std::string& device_name, QPrinter&) {
  printer_properties_.push_back(device_name);
}

void ScriptedOperator::SetWaitCursor(bool busy) {
  busy_ = busy;
  wait_cursor_changes_.push_back(busy);
}

}  // namespace rokuvane
