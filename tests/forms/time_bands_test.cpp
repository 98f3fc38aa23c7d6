#include "forms/time_bands.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rokuvane {
namespace {

using Ends = std::array<std::string, kTimeBands>;
using Flags = std::array<bool, kTimeBands>;

TimeBands Bands(const Ends& ends, const char* day_end = "24:00") { return BandsOf(ends, day_end); }

TEST(TimeBandsTest, NoBandsHasOnlyTheFirstEndOpen) {
  const TimeBands bands = NoBands();
  for (const std::string& start : bands.starts) EXPECT_EQ(start, kFirstBandStart);
  EXPECT_EQ(bands.ends, Ends{});
  EXPECT_EQ(bands.end_enabled, (Flags{true, false, false, false, false}));
  EXPECT_FALSE(bands.RatesEnabled(0));
}

TEST(TimeBandsTest, StoredBandsAreShownWithTheirStarts) {
  const TimeBands bands = Bands({"10:00", "18:00", "24:00", "", ""});
  EXPECT_EQ(bands.ends, (Ends{"10:00", "18:00", "24:00", "", ""}));
  EXPECT_EQ(bands.starts[1], "10:00～");
  EXPECT_EQ(bands.starts[2], "18:00～");
  EXPECT_EQ(bands.end_enabled, (Flags{true, true, true, false, false}));
  EXPECT_TRUE(bands.RatesEnabled(2));
  EXPECT_FALSE(bands.RatesEnabled(3));
}

TEST(TimeBandsTest, SettingTheFirstEndToTheDayEndClosesEveryLaterBand) {
  TimeBands bands = Bands({"10:00", "24:00", "", "", ""});
  bands.ends[0] = "24:00";
  EXPECT_FALSE(UpdateBands(bands, 0, "24:00"));
  EXPECT_EQ(bands.ends, (Ends{"24:00", "", "", "", ""}));
  EXPECT_EQ(bands.end_enabled, (Flags{true, false, false, false, false}));
  for (std::size_t i = 1; i < kTimeBands; ++i) EXPECT_FALSE(bands.RatesEnabled(i)) << i;
}

TEST(TimeBandsTest, EmptyingAnEndClosesTheLaterBands) {
  TimeBands bands = Bands({"10:00", "18:00", "24:00", "", ""});
  bands.ends[1].clear();
  UpdateBands(bands, 1, "24:00");
  EXPECT_EQ(bands.ends, (Ends{"10:00", "", "", "", ""}));
  EXPECT_EQ(bands.end_enabled, (Flags{true, true, false, false, false}));
  EXPECT_FALSE(bands.RatesEnabled(1));
}

TEST(TimeBandsTest, ACompleteEndOpensTheNextBandToTheDayEnd) {
  struct Case {
    const char* day_end;
    Ends before;
    std::size_t band;
    const char* typed;
    Ends ends;
    Flags enabled;
  };
  const Ends four_bands = {"10:00", "18:00", "20:00", "24:00", ""};
  const std::vector<Case> cases = {
      {"24:00",
       four_bands,
       0,
       "10:00",
       {"10:00", "24:00", "", "", ""},
       {true, true, false, false, false}},
      {"48:00",
       {"48:00", "", "", "", ""},
       0,
       "22:00",
       {"22:00", "48:00", "", "", ""},
       {true, true, false, false, false}},
      // The next end is set anew even where a band was set before.
      {"24:00",
       four_bands,
       1,
       "19:00",
       {"10:00", "19:00", "24:00", "", ""},
       {true, true, true, false, false}},
      // The last band ends at the day end and cannot be typed into.
      {"24:00",
       four_bands,
       3,
       "22:00",
       {"10:00", "18:00", "20:00", "22:00", "24:00"},
       {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in band " + std::to_string(c.band));
    TimeBands bands = Bands(c.before, c.day_end);
    bands.ends[c.band] = c.typed;
    EXPECT_FALSE(UpdateBands(bands, c.band, c.day_end));
    EXPECT_EQ(bands.ends, c.ends);
    EXPECT_EQ(bands.end_enabled, c.enabled);
    EXPECT_EQ(bands.starts[c.band + 1], std::string(c.typed) + "～");
  }
}

TEST(TimeBandsTest, AnIncompleteEndLeavesTheLaterBands) {
  TimeBands bands = Bands({"10:00", "18:00", "24:00", "", ""});
  for (const char* typing : {"1", "12:", "12:3"}) {
    bands.ends[0] = typing;
    EXPECT_FALSE(UpdateBands(bands, 0, "24:00"));
    EXPECT_EQ(bands.ends[1], "18:00") << typing;
    EXPECT_EQ(bands.ends[2], "24:00") << typing;
  }
}

TEST(TimeBandsTest, EndsOutsideTheBandAreEmptiedOrCut) {
  struct Case {
    const char* day_end;
    const char* typed;
    const char* result;
    bool beep;
  };
  const std::vector<Case> cases = {
      {"24:00", "09:59", "", true},  // band 1 starts at 10:00
      {"24:00", "10:00", "10:00", false}, {"24:00", "24:30", "24:00", false},
      {"24:00", "30:00", "24:00", false}, {"48:00", "30:00", "30:00", false},
      {"48:00", "48:30", "48:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " to " + c.day_end);
    TimeBands bands = Bands({"10:00", c.day_end, "", "", ""}, c.day_end);
    bands.ends[1] = c.typed;
    EXPECT_EQ(UpdateBands(bands, 1, c.day_end), c.beep);
    EXPECT_EQ(bands.ends[1], c.result);
    if (std::string(c.result) == c.day_end || *c.result == '\0') {
      EXPECT_EQ(bands.ends[2], "");
      EXPECT_FALSE(bands.end_enabled[2]);
    }
  }
}

TEST(TimeBandsTest, ABandOutsideTheRangeChangesNothing) {
  TimeBands bands = Bands({"10:00", "24:00", "", "", ""});
  const TimeBands before = bands;
  EXPECT_FALSE(UpdateBands(bands, kTimeBands, "24:00"));
  EXPECT_EQ(bands, before);
}

TEST(TimeBandsTest, ARecordOfTheOtherDayEndKeepsItsBands) {
  // Stored while shifts ended at 24:00, shown with shifts to 48:00: a band 24:00-48:00 follows.
  const TimeBands bands = Bands({"10:00", "24:00", "", "", ""}, "48:00");
  EXPECT_EQ(bands.ends, (Ends{"10:00", "24:00", "", "", ""}));
  EXPECT_EQ(bands.starts[2], "24:00～");
  EXPECT_TRUE(bands.end_enabled[2]);
}

TEST(TimeBandsTest, BandsAfterTheDayEndOfADamagedRecordAreNotTaken) {
  const TimeBands bands = Bands({"24:00", "10:00", "12:00", "xx", "24:00"});
  EXPECT_EQ(bands.ends, (Ends{"24:00", "", "", "", ""}));
  EXPECT_EQ(bands.end_enabled, (Flags{true, false, false, false, false}));
}

TEST(TimeBandsTest, AFullWidthEndCountsItsCharacters) {
  TimeBands bands = Bands({"24:00", "", "", "", ""});
  bands.ends[0] = "１０：００";  // five characters, fifteen bytes: complete, not a time
  EXPECT_FALSE(UpdateBands(bands, 0, "24:00"));
  EXPECT_EQ(bands.ends[1], "24:00");
  EXPECT_EQ(bands.starts[1], "１０：００～");
}

}  // namespace
}  // namespace rokuvane
