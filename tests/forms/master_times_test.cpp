#include "forms/master_times.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

TEST(HhmmValueTest, HoursAndMinutesAroundTheColon) {
  struct Case {
    const char* text;
    int value;
  };
  const std::vector<Case> cases = {
      {"36:30", 3630}, {"08:05", 805}, {"8:05", 805}, {"24:00", 2400}, {"00:00", 0},
      {"", 0},         {"12", 1200},   {"ab:cd", 0},  {" 9:15", 915},  {"99999999:1", 99999901},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HhmmValue(c.text), c.value) << c.text;
  }
}

TEST(StandardTimeChecksTest, StartIsADayTimeOrEmpty) {
  EXPECT_TRUE(CheckStandardStart("").passed);
  EXPECT_TRUE(CheckStandardStart("24:00").passed);
  const CheckResult late = CheckStandardStart("25:00");
  EXPECT_FALSE(late.passed);
  EXPECT_EQ(late.message, "[ 25:00 ] は無効な値です。");
}

TEST(StandardTimeChecksTest, EndAgainstStartAndTheMidnightSwitch) {
  struct Case {
    const char* start;
    const char* end;
    bool midnight;
    bool passed;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"08:00", "", false, true, ""},
      {"08:00", "17:00", false, true, ""},
      {"08:00", "08:00", false, true, ""},
      {"08:00", "07:59", false, false, kEndBeforeStartMessage},
      {"", "00:00", false, true, ""},  // an empty start counts as 00:00
      {"22:00", "24:00", false, true, ""},
      {"22:00", "25:30", false, false, "[ 25:30 ] は無効な値です。"},
      {"22:00", "25:30", true, true, ""},
      {"22:00", "48:00", true, true, ""},
      {"22:00", "48:01", true, false, "[ 48:01 ] は無効な値です。"},
      {"22:00", "21:00", true, false, kEndBeforeStartMessage},
      {"08:00", "17:6", false, true, ""},
      {"08:00", "1700", false, false, "[ 1700 ] は無効な値です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " - " + c.end + (c.midnight ? " midnight" : ""));
    const CheckResult result = CheckStandardEnd(c.start, c.end, c.midnight);
    EXPECT_EQ(result.passed, c.passed);
    EXPECT_EQ(result.message, c.message);
  }
}

BreakTexts Breaks(std::vector<std::pair<std::string, std::string>> rows) {
  BreakTexts breaks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    breaks.starts[i] = rows[i].first;
    breaks.ends[i] = rows[i].second;
  }
  return breaks;
}

TEST(BreakChecksTest, StartOfABreak) {
  struct Case {
    const char* name;
    BreakTexts breaks;
    std::size_t row;
    bool midnight;
    std::string message;  // empty: passed
  };
  const std::vector<Case> cases = {
      {"empty start", Breaks({{"12:00", "13:00"}, {"", "13:30"}}), 1, false, ""},
      {"inside another break", Breaks({{"12:00", "13:00"}, {"12:30", ""}}), 1, false,
       kOverlappingBreakMessage},
      {"at another break's start", Breaks({{"12:00", "13:00"}, {"12:00", ""}}), 1, false,
       kOverlappingBreakMessage},
      {"at another break's end", Breaks({{"12:00", "13:00"}, {"13:00", ""}}), 1, false, ""},
      {"a break without an end takes no room", Breaks({{"12:00", ""}, {"12:30", ""}}), 1, false,
       ""},
      {"past 24:00 without the switch", Breaks({{"25:00", ""}}), 0, false,
       "[ 25:00 ] は無効な値です。"},
      {"past 24:00 with the switch", Breaks({{"25:00", ""}}), 0, true, ""},
      {"past 48:00 names the text typed", Breaks({{"48:30", ""}}), 0, true,
       "[ 48:30 ] は無効な値です。"},
      {"the next day's noon break", Breaks({{"12:00", "13:00"}, {"36:00", ""}}), 1, true, ""},
      {"inside the next day's break", Breaks({{"36:00", "37:00"}, {"36:30", ""}}), 1, true,
       kOverlappingBreakMessage},
      {"no such row", Breaks({}), 8, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckResult result = CheckBreakStart(c.breaks, c.row, c.midnight);
    EXPECT_EQ(result.passed, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(BreakChecksTest, EndOfABreak) {
  struct Case {
    const char* name;
    BreakTexts breaks;
    std::size_t row;
    bool midnight;
    std::string message;  // empty: passed
  };
  const std::vector<Case> cases = {
      {"empty end, even without a start", Breaks({{"", ""}}), 0, false, ""},
      {"end without a start names the start", Breaks({{"", "13:00"}}), 0, false,
       "[  ] は無効な値です。"},
      {"invalid start", Breaks({{"12:7x", "13:00"}}), 0, false, "[ 12:7x ] は無効な値です。"},
      {"invalid end", Breaks({{"12:00", "13:60"}}), 0, false, "[ 13:60 ] は無効な値です。"},
      {"end before start", Breaks({{"12:00", "11:59"}}), 0, false, kEndBeforeStartMessage},
      {"end equal to start", Breaks({{"12:00", "12:00"}}), 0, false, ""},
      {"end inside another break", Breaks({{"12:00", "13:00"}, {"11:30", "12:30"}}), 1, false,
       kOverlappingBreakMessage},
      {"end at another break's end", Breaks({{"12:00", "13:00"}, {"11:30", "13:00"}}), 1, false,
       kOverlappingBreakMessage},
      {"end at another break's start", Breaks({{"12:00", "13:00"}, {"11:30", "12:00"}}), 1, false,
       ""},
      {"the night break of the next day", Breaks({{"24:30", "25:00"}}), 0, true, ""},
      {"the night break without the switch", Breaks({{"23:30", "24:30"}}), 0, false,
       "[ 24:30 ] は無効な値です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckResult result = CheckBreakEnd(c.breaks, c.row, c.midnight);
    EXPECT_EQ(result.passed, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

}  // namespace
}  // namespace rokuvane
