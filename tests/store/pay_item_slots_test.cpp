#include "store/pay_item_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace rokuvane {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

struct SlotSumCase {
  std::array<std::int32_t, kPayItemSlots> amounts;
  int first, end;
  std::int64_t sum;
};

TEST(PayItemSlots, SumOfSlotsAddsTheRangeExactly) {
  const SlotSumCase cases[] = {
      {{1, 20, 300, 4000, 50000}, 0, kFirstNonTaxableAllowanceSlot, 321},
      {{1, 20, 300, 4000, 50000}, kFirstNonTaxableAllowanceSlot, kPayItemSlots, 54000},
      {{1, 20, 300, 4000, 50000}, 0, kPreTaxDeductionSlot, 4321},
      {{1, 20, 300, 4000, 50000}, 2, 2, 0},  // an empty range
      // Beyond int32 either way, as on a damaged card.
      {{kMost, kMost, kMost, kMost, kMost}, 0, kPayItemSlots, std::int64_t{kMost} * 5},
      {{kLeast, kLeast, kLeast, 0, 0}, 0, kFirstNonTaxableAllowanceSlot, std::int64_t{kLeast} * 3},
      {{kMost, kLeast, -1, 1, 0}, 0, kPayItemSlots, -1},
  };
  for (const SlotSumCase& c : cases) {
    EXPECT_EQ(SumOfSlots(c.amounts, c.first, c.end), c.sum) << c.first << ".." << c.end;
  }
}

}  // namespace
}  // namespace rokuvane
