#include "print/denomination.h"

#include <gtest/gtest.h>

#include <vector>

namespace rokuvane {
namespace {

std::vector<std::int64_t> Counts(std::int64_t amount) {
  std::vector<std::int64_t> counts;
  for (int unit : kDenominations) counts.push_back(CountDenomination(amount, unit));
  return counts;
}

struct SplitCase {
  std::int64_t amount;
  std::vector<std::int64_t> counts;  // 10000, 5000, 1000, 500, 100, 50, 10, 5, 1
};

TEST(CountDenomination, SplitsGreedilyFromTheLargestUnit) {
  const SplitCase cases[] = {
      {38766, {3, 1, 3, 1, 2, 1, 1, 1, 1}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {9999, {0, 1, 4, 1, 4, 1, 4, 1, 4}},
      {10000, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {123456789, {12345, 1, 1, 1, 2, 1, 3, 1, 4}},
      // Deductions above the pay: every count is negative and they still add up.
      {-38766, {-3, -1, -3, -1, -2, -1, -1, -1, -1}},
      {-4, {0, 0, 0, 0, 0, 0, 0, 0, -4}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Counts(c.amount), c.counts) << c.amount;
    std::int64_t sum = 0;
    for (std::size_t u = 0; u < kDenominations.size(); ++u) sum += c.counts[u] * kDenominations[u];
    EXPECT_EQ(sum, c.amount) << c.amount;
  }
}

TEST(CountDenomination, CountsAnUnlistedUnitInWhatTheLargerUnitsLeave) {
  // 38766: the 10000 and 5000 notes take 35000, leaving 3766 for 2000-yen notes.
  EXPECT_EQ(CountDenomination(38766, 2000), 1);
  EXPECT_EQ(CountDenomination(38766, 0), 0);
  EXPECT_EQ(CountDenomination(38766, -5), 0);
}

}  // namespace
}  // namespace rokuvane
