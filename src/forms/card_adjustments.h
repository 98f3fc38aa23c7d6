#pragma once
// The month's amounts of one card that do not come from the time stamps: allowances, social
// insurance, the other deductions and the two adjustments. The adjustments dialog shows them
// and hands them back; storing them into the card needs no window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/card_record.h"
#include "store/pay_item_slots.h"

namespace rokuvane {

inline constexpr int kAdjustmentSlots = kPayItemSlots;
// Shown for an allowance or deduction that has no name; its amount box cannot be entered.
inline constexpr char kUnsetSlotName[] = "=未設定=";
// Shown when the employment insurance amount is entered; the focus goes to the check box.
inline constexpr char kKoyoGFixedMessage[] =
    "雇用保険額は、変更できません。\r有効・無効は、右のチェックボックスを使ってください。";

struct CardAdjustments {
  // Names with trailing spaces and NULs removed; empty when the slot is not set up.
  std::array<std::string, kAdjustmentSlots> Tea;
  std::array<std::string, kAdjustmentSlots> Kou;
  Int32x5 TeaG{};
  Int32x5 KouG{};
  std::int32_t KenG = 0;
  std::int32_t NenG = 0;
  // KenG and NenG are computed from the 標準報酬月額 (the card's snapshot): shown only, as the
  // monthly computation would write them over.
  bool insurance_computed = false;
  std::int32_t KoyoG = 0;  // shown only: the monthly computation works it out from `Koyo`
  bool Koyo = false;       // deduct employment insurance
  std::int32_t ChoKa = 0;
  std::int32_t ChoHi = 0;

  bool operator==(const CardAdjustments&) const = default;
};

// What the dialog shows of `card`. Only a stored 1 deducts employment insurance (the monthly
// computation reads it so), so only a 1 ticks the box.
CardAdjustments AdjustmentsOf(const CardRecord& card);

// Stores what the operator can change: the allowance and deduction amounts, health insurance,
// pension, `Koyo` as 1 or 0, and both adjustments. Names and `KoyoG` stay as the card has them.
void StoreAdjustments(CardRecord& card, const CardAdjustments& adjustments);

// A slot whose name is blank once trailing spaces and NULs are removed is not set up.
bool SlotIsSet(std::string_view name);
// The name label of a slot: the name, or kUnsetSlotName.
std::string ShownSlotName(std::string_view name);

// An amount box read back: its number with the separators ignored, rounded to whole yen with
// exact halves to the even yen; text that is not a number, or yen beyond the int32 range,
// gives 0.
std::int32_t AdjustmentAmount(std::string_view box_text);

}  // namespace rokuvane
