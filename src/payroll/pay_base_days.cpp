#include "payroll/pay_base_days.h"

#include "cards/pay_period.h"
#include "store/pay_class.h"

namespace rokuvane {

std::int64_t PaymentBaseDays(const CardRecord& card, int data_year) {
  const PayClass pay_class = PayClassOf(card.ku);
  if (pay_class == PayClass::kHourly || pay_class == PayClass::kDaily) return card.Nissu;
  const PayPeriod period = BuildPayPeriod(data_year, card.Tuki, card.Sime, card.Dan);
  std::int64_t days = 0;
  for (const PaySlot& slot : period.days) {
    if (slot.date) ++days;
  }
  return days;
}

}  // namespace rokuvane
