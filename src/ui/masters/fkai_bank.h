#pragma once
// The frame "給与決済口座情報" of the company master window: the company's own bank account,
// which new employees' bank data starts from.

#include <QGroupBox>

#include "store/company_record.h"
#include "ui/masters/bank_account_boxes.h"

namespace rokuvane {

class Operator;

class CompanyBankPanel : public QGroupBox, public BankAccountBoxes {
 public:
  CompanyBankPanel(Operator& op, QWidget* parent);

  void Show(const CompanyRecord& c);
  void ReadInto(CompanyRecord& r) const;
};

}  // namespace rokuvane
