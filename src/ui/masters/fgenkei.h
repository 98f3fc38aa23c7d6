#pragma once
// The tax calculator: the withholding tax of an amount after social insurance and a number of
// dependents, computed as the monthly computation computes it, with the rules that withhold on
// today's date and the company's method; it names the rules that answered. It opens beside the
// main window without blocking it, and reads the rules anew for each computation.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace rokuvane {

class AmountBox;
class TextBox;
class Session;

class FGenKei : public QDialog {
  Q_OBJECT

 public:
  explicit FGenKei(Session& session, QWidget* parent = nullptr);

  AmountBox* Text1 = nullptr;       // the amount
  TextBox* Text2 = nullptr;         // the dependents
  QLabel* Label2 = nullptr;         // the tax
  QLabel* Rules = nullptr;          // which rules answered
  QLabel* RulesWarning = nullptr;   // rules past their known date, or none found
  QRadioButton* OpRan0 = nullptr;   // OpRan(0) "甲欄"
  QRadioButton* OpRan1 = nullptr;   // OpRan(1) "乙欄"
  QPushButton* Command1 = nullptr;  // "計算"
  QPushButton* Command3 = nullptr;  // "クリア"
  QPushButton* Command2 = nullptr;  // "閉じる"

 private:
  void BuildControls();
  void OnCompute();
  void OnClear();

  Session& session_;
};

// Opens the calculator beside `parent`; it deletes itself when closed.
FGenKei* OpenTaxCalculator(Session& session, QWidget* parent);

}  // namespace rokuvane
