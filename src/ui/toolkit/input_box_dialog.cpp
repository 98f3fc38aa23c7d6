#include "ui/toolkit/input_box_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rokuvane {

QString DisplayLines(const std::string& text) {
  QString lines = QString::fromStdString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

InputBoxDialog::InputBoxDialog(const std::string& prompt, const std::string& title,
                               const std::string& default_text, QWidget* parent)
    : QDialog(parent), prompt_(new QLabel(this)), text_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("InputBox"));
  setWindowTitle(QString::fromStdString(title));
  prompt_->setObjectName(QStringLiteral("Prompt"));
  prompt_->setTextFormat(Qt::PlainText);  // a prompt may hold "<" and must show it
  prompt_->setText(DisplayLines(prompt));
  text_->setObjectName(QStringLiteral("Text"));
  text_->setText(QString::fromStdString(default_text));
  text_->selectAll();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  text_->setFocus();
}

std::string InputBoxDialog::Answer() const {
  return result() == QDialog::Accepted ? text_->text().toStdString() : std::string();
}

}  // namespace rokuvane
