#include "ui/toolkit/simple_combo_box.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/toolkit/text_box.h"

namespace rokuvane {

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent), edit_(new TextBox(this)), list_(new QListWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addWidget(list_);
  setFocusProxy(edit_);
  // Tabbing reaches the text only; tabbing into a list would pick its first entry unasked.
  list_->setFocusPolicy(Qt::ClickFocus);
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr) edit_->setText(item->text());
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    edit_->setText(item->text());
    emit ItemDoubleClicked();
  });
}

QString SimpleComboBox::text() const { return edit_->text(); }

void SimpleComboBox::setText(const QString& text) { edit_->setText(text); }

void SimpleComboBox::SetItems(const std::vector<std::string>& items) {
  QSignalBlocker quiet(list_);
  list_->clear();
  for (const std::string& item : items) list_->addItem(QString::fromStdString(item));
}

}  // namespace rokuvane
