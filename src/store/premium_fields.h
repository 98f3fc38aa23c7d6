#pragma once
// The nine premium settings ZanWariCHK..SinWariEN as one value, from and into either master:
// the company's defaults and the employee's own settings have the same fields.

#include "store/company_file.h"

namespace rokuvane {

template <typename Record>
PremiumSettings PremiumFieldsOf(const Record& record) {
  return {record.ZanWariCHK, record.ZanWari, record.ZanWariOP, record.ZanJitu,  record.ZanFun,
          record.SinWariCHK, record.SinWari, record.SinWariST, record.SinWariEN};
}

template <typename Record>
void SetPremiumFields(Record& record, const PremiumSettings& premiums) {
  record.ZanWariCHK = premiums.ZanWariCHK;
  record.ZanWari = premiums.ZanWari;
  record.ZanWariOP = premiums.ZanWariOP;
  record.ZanJitu = premiums.ZanJitu;
  record.ZanFun = premiums.ZanFun;
  record.SinWariCHK = premiums.SinWariCHK;
  record.SinWari = premiums.SinWari;
  record.SinWariST = premiums.SinWariST;
  record.SinWariEN = premiums.SinWariEN;
}

}  // namespace rokuvane
