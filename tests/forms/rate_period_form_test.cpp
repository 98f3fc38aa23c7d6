#include "forms/rate_period_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace rokuvane {
namespace {

const std::vector<RatePeriod> kThree = {
    {"", "2001/03/31", 4}, {"2001/04/01", "2002/03/31", 6}, {"2002/04/01", "", 8}};

TEST(ViewRatePeriodTest, FirstPeriodWithoutStartShowsInitialDayDisabled) {
  RatePeriodView expected;
  expected.T_Kai = "初期日";
  expected.T_Syu = "2001/03/31";
  expected.T_Ryou = "4";
  expected.start_enabled = false;
  expected.rate_enabled = true;
  expected.up_enabled = true;
  expected.newest_enabled = true;
  EXPECT_EQ(ViewRatePeriod(kThree, 1), expected);
}

TEST(ViewRatePeriodTest, MiddlePeriodCanGoBothWaysButNotBeDeleted) {
  RatePeriodView expected;
  expected.T_Kai = "2001/04/01";
  expected.T_Syu = "2002/03/31";
  expected.T_Ryou = "6";
  expected.start_enabled = true;
  expected.rate_enabled = true;
  expected.first_enabled = true;
  expected.down_enabled = true;
  expected.up_enabled = true;
  expected.newest_enabled = true;
  EXPECT_EQ(ViewRatePeriod(kThree, 2), expected);
}

TEST(ViewRatePeriodTest, NewestPeriodIsCurrentAndCanBeDeleted) {
  RatePeriodView expected;
  expected.T_Kai = "2002/04/01";
  expected.T_Syu = "現　在";
  expected.T_Ryou = "8";
  expected.start_enabled = true;
  expected.rate_enabled = true;
  expected.first_enabled = true;
  expected.down_enabled = true;
  expected.delete_enabled = true;
  EXPECT_EQ(ViewRatePeriod(kThree, 3), expected);
}

TEST(ViewRatePeriodTest, StartAndEndTexts) {
  const struct {
    RatePeriod period;
    const char* start;
    bool start_enabled;
    const char* end;
  } cases[] = {
      // An empty start is the first period's beginning only while the period has a rate.
      {{"", "", 6}, "初期日", false, "現　在"},
      {{"", "", 0}, "", true, "現　在"},
      {{"2003/04/01", "", 0}, "2003/04/01", true, "現　在"},
      // Ten spaces are an empty end, as the file may hold it.
      {{"2001/04/01", "          ", 6}, "2001/04/01", true, "現　在"},
      // A text that does not begin with a number counts as empty, as the classic Val reads it.
      {{"abc", "xyz", 5}, "初期日", false, "現　在"},
  };
  for (const auto& c : cases) {
    const RatePeriodView view = ViewRatePeriod({c.period}, 1);
    EXPECT_EQ(view.T_Kai, c.start) << c.period.start;
    EXPECT_EQ(view.start_enabled, c.start_enabled) << c.period.start;
    EXPECT_EQ(view.T_Syu, c.end) << c.period.end;
  }
}

TEST(ViewRatePeriodTest, RateTexts) {
  const std::pair<RatePerMille, const char*> cases[] = {
      {6, "6"}, {RatePerMille::FromTenths(55), "5.5"}, {RatePerMille::FromTenths(5), "0.5"}};
  for (const auto& [rate, text] : cases) {
    EXPECT_EQ(ViewRatePeriod({{"2025/04/01", "", rate}}, 1).T_Ryou, text) << text;
  }
}

TEST(ViewRatePeriodTest, OnlyPeriodCanBeDeletedButNotLeft) {
  const RatePeriodView view = ViewRatePeriod({{"", "", 6}}, 1);
  EXPECT_TRUE(view.delete_enabled);
  EXPECT_FALSE(view.first_enabled || view.down_enabled || view.up_enabled || view.newest_enabled);
}

TEST(ViewRatePeriodTest, NoPeriodShowsAnEmptySlotThatCannotBeUsed) {
  for (std::size_t shown : {0, 4, 99}) {
    const std::vector<RatePeriod> periods = shown == 0 ? std::vector<RatePeriod>{} : kThree;
    EXPECT_EQ(ViewRatePeriod(periods, shown), RatePeriodView{}) << shown;
  }
  EXPECT_EQ(ViewRatePeriod(kThree, 0), RatePeriodView{});
}

TEST(PeriodsToWriteTest, AllPeriodsWithRatesAreWrittenAsTheyAre) {
  EXPECT_EQ(PeriodsToWrite(kThree), kThree);
  EXPECT_TRUE(PeriodsToWrite({}).empty());
}

TEST(PeriodsToWriteTest, PeriodWithoutRateEndsTheListAndTheNewestWrittenIsCurrent) {
  std::vector<RatePeriod> periods = kThree;
  periods.push_back({"2003/04/01", "2004/03/31", 0});
  periods.push_back({"2004/04/01", "", 9});
  periods[2].end = "2003/03/31";  // set by the start of the period without a rate
  EXPECT_EQ(PeriodsToWrite(periods), kThree);
}

TEST(PeriodsToWriteTest, FirstPeriodWithoutRateLeavesNothing) {
  EXPECT_TRUE(PeriodsToWrite({{"", "", 0}, {"2001/04/01", "", 6}}).empty());
}

}  // namespace
}  // namespace rokuvane
