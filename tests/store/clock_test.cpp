/*
 * Checks the system clock by bracketing one reading between two time() calls, and the fixed clock
 * by the moments it is given.
 */
#include "store/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace rokuvane {
namespace {

TEST(ClockTest, SystemClockGivesTheLocalDateAndTime) {
  const std::time_t before = std::time(nullptr);
  const DateTime now = SystemClock().Now();
  const std::time_t after = std::time(nullptr);
  std::tm first{};
  std::tm last{};
  localtime_r(&before, &first);
  localtime_r(&after, &last);
  // tm counts years from 1900 and months from 0; a leap second becomes 59.
  const auto as_value = [](const std::tm& t) {
    return DateTime{{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday},
                    t.tm_hour,
                    t.tm_min,
                    t.tm_sec > 59 ? 59 : t.tm_sec};
  };
  // Equality is allowed because the readings can share one second.
  EXPECT_LE(as_value(first), now);
  EXPECT_LE(now, as_value(last));
  EXPECT_TRUE(IsValidDate(now.date));
}

TEST(ClockTest, FixedClockGivesItsMoment) {
  FixedClock clock(CalendarDate{2001, 4, 25});
  // A date alone means midnight.
  EXPECT_EQ(clock.Now(), (DateTime{{2001, 4, 25}, 0, 0, 0}));
  clock.Set({{2001, 4, 26}, 9, 15, 30});
  EXPECT_EQ(clock.Today(), (CalendarDate{2001, 4, 26}));
  EXPECT_EQ(clock.Now().minute, 15);
}

}  // namespace
}  // namespace rokuvane
