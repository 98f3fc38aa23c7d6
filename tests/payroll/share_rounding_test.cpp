#include "payroll/share_rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace rokuvane {
namespace {

TEST(RoundEmployeeShareTest, LegalRuleAndTruncation) {
  struct Case {
    std::int64_t numerator;
    std::int64_t denominator;
    std::int64_t legal;
    std::int64_t truncated;
  };
  const Case cases[] = {
      // 5 per 1000 of 100,100 and 100,101 yen (pay × tenths ÷ 10000).
      {100100 * 50, 10000, 500, 500},  // 500.5: 50 sen is dropped
      {100101 * 50, 10000, 501, 500},  // 500.505: more than 50 sen goes up
      {100000 * 50, 10000, 500, 500},  // no fraction
      {1, 2, 0, 0},                    // exactly half
      {2, 3, 1, 0},                    // two thirds
      {1, 3, 0, 0},
      {5001, 10000, 1, 0},
      {4999, 10000, 0, 0},
      {0, 7, 0, 0},
      // An odd divisor, where half a yen is not a whole number of parts.
      {7, 7, 1, 1},
      {10, 7, 1, 1},  // 1.43
      {11, 7, 2, 1},  // 1.57
      // Negative amounts (damaged data) are rounded as their magnitude.
      {-100101 * 50, 10000, -501, -500},
      {-100100 * 50, 10000, -500, -500},
      {std::numeric_limits<std::int64_t>::min(), 1, std::numeric_limits<std::int64_t>::min() + 1,
       std::numeric_limits<std::int64_t>::min() + 1},
      // Exactly half at the far end, and the lowest value held one inside the range.
      {std::numeric_limits<std::int64_t>::max(), 2, (std::int64_t{1} << 62) - 1,
       (std::int64_t{1} << 62) - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundEmployeeShare(c.numerator, c.denominator, ShareRounding::kLegal), c.legal)
        << c.numerator << " / " << c.denominator;
    EXPECT_EQ(RoundEmployeeShare(c.numerator, c.denominator, ShareRounding::kTruncate), c.truncated)
        << c.numerator << " / " << c.denominator;
  }
}

TEST(RoundEmployeeShareTest, ADivisorBelowOneIsRefused) {
  EXPECT_THROW(RoundEmployeeShare(1, 0, ShareRounding::kLegal), std::invalid_argument);
  EXPECT_THROW(RoundEmployeeShare(1, -2, ShareRounding::kTruncate), std::invalid_argument);
}

}  // namespace
}  // namespace rokuvane
