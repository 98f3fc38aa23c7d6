#pragma once
// The bank-account batch setting, shown once while an employee master of an older release is
// upgraded: the bank data that every converted employee with an account number is given. It
// owns no record: it opens on the company's own bank data and the upgrade reads the choice.

#include <QDialog>
#include <optional>

#include "store/company_record.h"
#include "store/upgrade_records.h"
#include "ui/toolkit/check_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace rokuvane {

class DigitsBox;
class FixedTextBox;
class Operator;

class FKouzaHen : public QDialog {
  Q_OBJECT

 public:
  FKouzaHen(Operator& op, const CompanyRecord& company, QWidget* parent = nullptr);

  // The values after "一括セットする。"; none after "一括セットしない" or the close box.
  const std::optional<BankData>& Chosen() const { return chosen_; }

  QLabel* Label1 = nullptr;          // the notice
  QGroupBox* Frame1 = nullptr;       // "銀行情報"
  DigitsBox* Kinyu = nullptr;        // "金融機関ｺｰﾄﾞ"
  FixedTextBox* Ginkou = nullptr;    // "銀行名"
  DigitsBox* SitenBan = nullptr;     // "支店番号"
  FixedTextBox* SitenMei = nullptr;  // "支店名"
  QComboBox* YokinSyu = nullptr;     // account type "普通", "当座"
  QPushButton* Command1 = nullptr;   // "一括セットする。"
  QPushButton* Command2 = nullptr;   // "一括セットしない"

 private:
  void OnSet();

  Operator& op_;
  CheckList checks_{CheckList::RefusedOrder::kFirst};
  std::optional<BankData> chosen_;
};

// Shows the dialog modally. What it chose, or the empty bank data set (code 0, empty names,
// "普通") when the operator declined: an account type of 0 would name no kind of account.
BankData ChooseUpgradeBank(Operator& op, const CompanyRecord& company, QWidget* parent = nullptr);

}  // namespace rokuvane
