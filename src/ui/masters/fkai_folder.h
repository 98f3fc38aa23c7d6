#pragma once
// The frame "会社別フォルダー" of the company master window: the company folders beside the
// current one, and the button that switches to the one named.

#include <QGroupBox>

class QPushButton;

namespace rokuvane {

class SimpleComboBox;

struct CompanyFolderControls {
  SimpleComboBox* CDir = nullptr;  // the company folders ("会社別フォルダー")
  QPushButton* CoHen = nullptr;    // button "会社ﾌｫﾙﾀﾞｰ変更"
};

class CompanyFolderPanel : public QGroupBox, public CompanyFolderControls {
  Q_OBJECT

 public:
  explicit CompanyFolderPanel(QWidget* parent);

 signals:
  // "会社ﾌｫﾙﾀﾞｰ変更", or a double click in the list: the folder in CDir's text is to be the
  // company's.
  void ChangeAsked();
};

}  // namespace rokuvane
