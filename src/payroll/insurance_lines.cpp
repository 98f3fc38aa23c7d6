#include "payroll/insurance_lines.h"

#include "store/card_insurance.h"

namespace rokuvane {

InsuranceLines InsuranceLinesOf(const CardRecord& card) {
  InsuranceLines lines;
  lines.health = card.KenG;
  lines.pension = card.NenG;
  if (const std::optional<CardInsurance> insurance = CardInsuranceOf(card)) {
    // Parts a hand-changed KenG no longer holds are not shown.
    const std::int64_t parts = std::int64_t{insurance->care_part} + insurance->support_part;
    if (parts <= card.KenG) {
      lines.care = insurance->care_part;
      lines.support = insurance->support_part;
      lines.health = std::int64_t{card.KenG} - insurance->support_part;
    }
  }
  return lines;
}

}  // namespace rokuvane
