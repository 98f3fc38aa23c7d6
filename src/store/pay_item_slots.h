#pragma once
// The slots of the allowances (names Tea, amounts TeaG) and of the deductions (Kou, KouG) that
// the company, employee and card records share.

#include <array>
#include <cstdint>

namespace rokuvane {

inline constexpr int kPayItemSlots = 5;

// Allowances: the slots before this one are taxable (課税扱い), the others non-taxable
// (非課税扱い).
inline constexpr int kFirstNonTaxableAllowanceSlot = 3;
// The first non-taxable allowance is the commuting allowance: a card that computes commuting
// (Koutu) writes its fares or gasoline there, and the company window names the slot "交 通 費"
// when commuting is switched on.
inline constexpr int kCommutingAllowanceSlot = kFirstNonTaxableAllowanceSlot;

// Deductions: the slots before this one are deducted after tax (課税扱い); this last one before
// tax (非課税扱い), beside the insurance amounts.
inline constexpr int kPreTaxDeductionSlot = 4;

// The exact sum of amounts[first] .. amounts[end - 1].
constexpr std::int64_t SumOfSlots(const std::array<std::int32_t, kPayItemSlots>& amounts, int first,
                                  int end) {
  std::int64_t sum = 0;
  for (int i = first; i < end; ++i) sum += amounts[i];
  return sum;
}

}  // namespace rokuvane
