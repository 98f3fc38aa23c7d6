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

  QPushButton* Command1 = nullptr;     // button "登　録"
  QPushButton* Command2 = nullptr;     // button "キャンセル"
  QTabWidget* SSTab1 = nullptr;        // tabs "各種手当", "控除項目", "調整額"
  std::array<QGroupBox*, 4> Frame1{};  // allowance and deduction frames, (2) with insurance
  std::array<QLabel*, kAdjustmentSlots> Tea{};      // allowance names ("=未設定=" when blank)
  std::array<AmountBox*, kAdjustmentSlots> TeaG{};  // allowance amounts
  std::array<QLabel*, kAdjustmentSlots> Kou{};      // deduction names ("=未設定=" when blank)
  std::array<AmountBox*, kAdjustmentSlots> KouG{};  // deduction amounts
  QLabel* Label12 = nullptr;                        // "健康保険額"
  AmountBox* KenG = nullptr;                        // health insurance amount
  QLabel* Label13 = nullptr;                        // "厚生年金額"
  AmountBox* NenG = nullptr;                        // pension amount
  QLabel* Label14 = nullptr;                        // "雇用保険額"
  AmountBox* KoyoG = nullptr;                       // employment insurance, shown only
  QCheckBox* Koyo = nullptr;   // check box "控除する": deduct employment insurance
  QLabel* Label16 = nullptr;   // "課税調整額"
  AmountBox* ChoKa = nullptr;  // taxable adjustment
  QLabel* Label17 = nullptr;   // "非課税調整額"
  AmountBox* ChoHi = nullptr;  // non-taxable adjustment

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
