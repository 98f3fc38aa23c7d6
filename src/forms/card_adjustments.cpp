#include "forms/card_adjustments.h"

#include "forms/amount_text.h"
#include "store/card_insurance.h"
#include "store/sjis.h"

namespace rokuvane {

CardAdjustments AdjustmentsOf(const CardRecord& card) {
  CardAdjustments adjustments;
  for (int i = 0; i < kAdjustmentSlots; ++i) {
    adjustments.Tea[i] = TrimFixed(card.Tea[i].text);
    adjustments.Kou[i] = TrimFixed(card.Kou[i].text);
  }
  adjustments.TeaG = card.TeaG;
  adjustments.KouG = card.KouG;
  adjustments.KenG = card.KenG;
  adjustments.NenG = card.NenG;
  adjustments.insurance_computed = CardInsuranceOf(card).has_value();
  adjustments.KoyoG = card.KoyoG;
  adjustments.Koyo = card.Koyo == 1;
  adjustments.ChoKa = card.ChoKa;
  adjustments.ChoHi = card.ChoHi;
  return adjustments;
}

void StoreAdjustments(CardRecord& card, const CardAdjustments& adjustments) {
  card.TeaG = adjustments.TeaG;
  card.KouG = adjustments.KouG;
  card.KenG = adjustments.KenG;
  card.NenG = adjustments.NenG;
  card.Koyo = adjustments.Koyo ? 1 : 0;
  card.ChoKa = adjustments.ChoKa;
  card.ChoHi = adjustments.ChoHi;
}

bool SlotIsSet(std::string_view name) { return !TrimFixed(name).empty(); }

std::string ShownSlotName(std::string_view name) {
  std::string trimmed = TrimFixed(name);
  return trimmed.empty() ? std::string(kUnsetSlotName) : trimmed;
}

std::int32_t AdjustmentAmount(std::string_view box_text) {
  return ReadAmountText(box_text).value_or(0);
}

}  // namespace rokuvane
