#include "forms/second_half.h"

#include <gtest/gtest.h>

#include <vector>

namespace rokuvane {
namespace {

TEST(SecondHalfTest, FirstDayOfTheSecondTable) {
  struct Case {
    int sime;
    int dan;
    int day;
    const char* label;
  };
  const std::vector<Case> cases = {
      {20, 15, 5, "後半始まり：5日"},   {16, 15, 1, "後半始まり：1日"},
      {31, 16, 17, "後半始まり：17日"}, {31, 15, 16, "後半始まり：16日"},
      {10, 15, 26, "後半始まり：26日"}, {15, 15, 31, "後半始まり：31日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondHalfStartDay(c.sime, c.dan), c.day) << c.sime << " / " << c.dan;
    EXPECT_EQ(SecondHalfLabel(c.sime, c.dan), c.label);
  }
}

}  // namespace
}  // namespace rokuvane
