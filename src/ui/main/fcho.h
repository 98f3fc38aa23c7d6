#pragma once
// The card adjustments dialog: allowances, social insurance, the other deductions and the two
// adjustments of the card being edited. It is filled with the card's values before it is shown
// and read back after "登　録"; the card itself is changed by its opener.

#include <QDialog>
#include <array>

#include "forms/card_adjustments.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTabWidget;

namespace rokuvane {

class AmountBox;
class Operator;
struct CardRecord;

class FCho : public QDialog {
  Q_OBJECT

 public:
  FCho(Operator& op, const CardAdjustments& shown, QWidget* parent = nullptr);

  // What the boxes hold now; the names and `KoyoG` are those the dialog was given.
  CardAdjustments Adjustments() const;

  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  std::array<QGroupBox*, 4> Frame1{};
  std::array<QLabel*, kAdjustmentSlots> Tea{};
  std::array<AmountBox*, kAdjustmentSlots> TeaG{};
  std::array<QLabel*, kAdjustmentSlots> Kou{};
  std::array<AmountBox*, kAdjustmentSlots> KouG{};
  QLabel* Label12 = nullptr;
  AmountBox* KenG = nullptr;
  QLabel* Label13 = nullptr;
  AmountBox* NenG = nullptr;
  QLabel* Label14 = nullptr;
  AmountBox* KoyoG = nullptr;
  QCheckBox* Koyo = nullptr;
  QLabel* Label16 = nullptr;
  AmountBox* ChoKa = nullptr;
  QLabel* Label17 = nullptr;
  AmountBox* ChoHi = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildAllowancesTab();
  QWidget* BuildDeductionsTab();
  QWidget* BuildAdjustmentsTab();
  void Fill(const CardAdjustments& shown);

  Operator& op_;
  CardAdjustments shown_;
  bool centred_ = false;
};

// Shows the dialog for `card` modally; after "登　録" the card takes the amounts and true is
// returned (the opener then marks the card changed). Cancelling leaves the card as it was.
bool EditCardAdjustments(Operator& op, CardRecord& card, QWidget* parent = nullptr);

}  // namespace rokuvane
