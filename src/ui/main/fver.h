#pragma once
// The version window: the logo and the program's version, closed with "Ok".

#include <QDialog>

class QLabel;
class QPushButton;

namespace rokuvane {

class Operator;

class FVer : public QDialog {
  Q_OBJECT

 public:
  explicit FVer(QWidget* parent = nullptr);

  QWidget* Picture2 = nullptr;  // the logo's picture box
  QLabel* Image1 = nullptr;     // Image1(1), the logo
  QLabel* Lab = nullptr;        // the version text
  QPushButton* CoOk = nullptr;  // button "Ok"

 protected:
  // Across the middle, a third of the way down: placed again when shown, after any centring.
  void showEvent(QShowEvent* event) override;
};

// Shows the version window modally.
void ShowVersionWindow(Operator& op, QWidget* parent = nullptr);

}  // namespace rokuvane
