#include "ui/toolkit/qt_operator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QUrl>
#include <algorithm>

#include "store/file_error.h"
#include "ui/toolkit/help_pages.h"
#include "ui/toolkit/input_box_dialog.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kNone:
      return QMessageBox::NoIcon;
    case MessageIcon::kCritical:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kExclamation:
      return QMessageBox::Warning;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

struct ButtonPair {
  QMessageBox::StandardButton first;
  QMessageBox::StandardButton second;                         // NoButton for a box with one button
  QMessageBox::StandardButton third = QMessageBox::NoButton;  // Cancel after Yes and No
};

ButtonPair Buttons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return {QMessageBox::Ok, QMessageBox::NoButton};
    case MessageButtons::kOkCancel:
      return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::kYesNo:
      return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::kYesNoCancel:
      return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  }
  return {QMessageBox::Ok, QMessageBox::NoButton};
}

// The title of a message box that names none of its own. Not Qt's application name, which is
// the executable's file name ("rokuvane").
QString ProgramName() { return QStringLiteral("Rokuvane"); }

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const Message& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setTextFormat(Qt::PlainText);
  box->setText(DisplayLines(message.text));
  // The program's texts carry their own line breaks; Qt's word wrap would break a short
  // Japanese line anywhere ("ありませ/ん。"), so the box grows to its longest line instead.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    label->setWordWrap(false);
  }
  box->setWindowTitle(message.title.empty() ? ProgramName()
                                            : QString::fromStdString(message.title));
  box->setIcon(BoxIcon(message.icon));
  ButtonPair pair = Buttons(message.buttons);
  box->setStandardButtons(pair.second == QMessageBox::NoButton ? pair.first
                          : pair.third == QMessageBox::NoButton
                              ? pair.first | pair.second
                              : pair.first | pair.second | pair.third);
  bool second =
      message.default_button == DefaultButton::kSecond && pair.second != QMessageBox::NoButton;
  box->setDefaultButton(second ? pair.second : pair.first);
  // Escape answers Cancel or No; a box with only OK closes with OK.
  box->setEscapeButton(pair.third != QMessageBox::NoButton    ? pair.third
                       : pair.second == QMessageBox::NoButton ? pair.first
                                                              : pair.second);
  return box;
}

MessageAnswer AnswerFor(const Message& message, QMessageBox::StandardButton clicked) {
  switch (clicked) {
    case QMessageBox::Ok:
      return MessageAnswer::kOk;
    case QMessageBox::Cancel:
      return MessageAnswer::kCancel;
    case QMessageBox::Yes:
      return MessageAnswer::kYes;
    case QMessageBox::No:
      return MessageAnswer::kNo;
    default:
      break;
  }
  switch (message.buttons) {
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

bool IsWebAddress(const std::string& address) {
  QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QtOperator::QtOperator(std::filesystem::path program_dir) : program_dir_(std::move(program_dir)) {}

QtOperator::~QtOperator() { SetWaitCursor(false); }

MessageAnswer QtOperator::ShowMessage(const Message& message) {
  std::unique_ptr<QMessageBox> box = BuildMessageBox(message, QApplication::activeWindow());
  box->exec();
  return AnswerFor(message, box->standardButton(box->clickedButton()));
}

std::string QtOperator::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& default_text) {
  InputBoxDialog dialog(prompt, title.empty() ? ProgramName().toStdString() : title, default_text,
                        QApplication::activeWindow());
  ShowModal(dialog);
  return dialog.Answer();
}

int QtOperator::ShowModal(QDialog& dialog) {
  CentreOnScreen(dialog);
  return dialog.exec();
}

void QtOperator::Beep() { QApplication::beep(); }

void QtOperator::SetWaitCursor(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtOperator::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtOperator::OpenWebAddress(const std::string& address) {
  if (!IsWebAddress(address)) return;
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

void QtOperator::OpenHelp(const std::string& topic) {
  HelpPages* help = nullptr;
  try {
    help = &ProgramHelpPages();
  } catch (const FileError& error) {
    // Without its module the help is as unreadable as a broken collection; the program goes on.
    ShowMessage(HelpUnreadableMessage(error.source(), error.description()));
    return;
  }
  help->Open(*this, program_dir_, topic);
}

std::optional<std::string> QtOperator::ChooseSaveFile(const std::string& title,
                                                      const std::string& default_path,
                                                      const std::string& filter) {
  QString chosen = QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString::fromStdString(title),
      QString::fromStdString(default_path), QString::fromStdString(filter));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

void QtOperator::ShowPrinterProperties(QWidget* owner, const std::string& device_name,
                                       QPrinter& printer) {
  // The printer comes from the print module, which is loaded already.
  ProgramPrintWindows().ShowPageSetup(*this, owner, device_name, printer);
}

}  // namespace rokuvane
