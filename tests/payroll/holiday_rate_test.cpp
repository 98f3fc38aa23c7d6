/*
 * Checks HolidayRate, which raises a weekday amount by a percentage and returns whole yen. The
 * first test fixes the rounding, with halves going away from zero on both sides of 0; the second
 * fixes what happens when the premium is unusable or the result leaves int32.
 */
#include "payroll/holiday_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace rokuvane {
namespace {

TEST(HolidayRateTest, WeekdayAmountWithThePremium) {
  struct Case {
    std::int32_t weekday;
    float premium;
    std::int32_t holiday;
  };
  const std::vector<Case> cases = {
      {1000, 25, 1250},   {1200, 25, 1500}, {999, 25, 1249},  // 1,248.75
      {1002, 25, 1253},                                       // 1,252.5: half away from zero
      {1006, 25, 1258},                                       // 1,257.5
      {1005, 10, 1106},                                       // 1,105.5, not a hair below it
      {10, 15, 12},                                           // 11.5
      {1000, 0, 1000},    {0, 25, 0},       {1000, 12.5f, 1125},
      {-1002, 25, -1253},  // away from zero below 0 too
      {1000, -100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HolidayRate(c.weekday, c.premium), c.holiday) << c.weekday << " at " << c.premium;
  }
}

// NaN and infinity count as no premium, so 1000 stays 1000. A finite premium is applied and the
// result held at the int32 ends: 2147483647 at 25 % would be about 2.68 billion.
TEST(HolidayRateTest, DamagedPremiumsStayInsideTheAmount) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(HolidayRate(1000, std::nanf("")), 1000);
  EXPECT_EQ(HolidayRate(1000, std::numeric_limits<float>::infinity()), 1000);
  EXPECT_EQ(HolidayRate(kMost, 25), kMost);
  EXPECT_EQ(HolidayRate(1000, 3.0e38f), kMost);
  EXPECT_EQ(HolidayRate(1000, -3.0e38f), kLeast);
}

}  // namespace
}  // namespace rokuvane
