#pragma once
// A combo box whose list is always open under its text (the year and company-folder choices).

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QListWidget;

namespace rokuvane {

class TextBox;

// A combo box whose list is always open under its text: picking an entry puts it into the
// text, and a double click in the list is a choice of its own.
class SimpleComboBox : public QWidget {
  Q_OBJECT

 public:
  explicit SimpleComboBox(QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void SetItems(const std::vector<std::string>& items);

  TextBox* Edit() const { return edit_; }
  QListWidget* List() const { return list_; }

 signals:
  // An entry of the list was double-clicked; its text is in the text box by then.
  void ItemDoubleClicked();

 private:
  TextBox* edit_;
  QListWidget* list_;
};

}  // namespace rokuvane
