#include "payroll/times.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

struct MinutesCase {
  std::string text;
  int minutes;
};

TEST(TimeToMinutesTest, ReadsHoursAndMinutesByPosition) {
  const MinutesCase cases[] = {
      {"08:30", 510}, {"00:00", 0},    {"24:00", 1440}, {"48:00", 2880}, {"23:59", 1439},
      {"", 0},        {"     ", 0},    {"  :  ", 0},    {" 8:30", 510},  {"8:30", 480},
      {"7:5", 420},   {"08:3", 483},   {"08", 480},     {"0", 0},        {"08:", 480},
      {"12:3x", 723}, {"1x:30", 90},   {"ab:cd", 0},    {"99:99", 6039}, {"10:05:30", 605},
      {"-1:30", 30},  {"12 :34", 720},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeToMinutes(c.text), c.minutes) << '"' << c.text << '"';
  }
}

TEST(TimeToMinutesTest, DamagedFieldsStayInsideTheText) {
  // A record field may hold anything: NULs, stray bytes, or be cut short.
  EXPECT_EQ(TimeToMinutes(std::string("\0\0\0\0\0", 5)), 0);
  EXPECT_EQ(TimeToMinutes(std::string("12\0"
                                      "30",
                                      5)),
            750);
  EXPECT_EQ(TimeToMinutes("\xff\xfe:\x81\x40"), 0);
  std::string buffer = "09:15XXXX";
  EXPECT_EQ(TimeToMinutes(std::string_view(buffer).substr(0, 4)), 541);  // "09:1" only
}

// The rule as its comment states it, spelled out slowly: each piece of two characters is worth
// its leading digits after its leading spaces.
int ReferenceMinutes(const std::string& text) {
  const auto piece = [&text](std::size_t pos) {
    std::string part = pos < text.size() ? text.substr(pos, 2) : "";
    std::size_t i = part.find_first_not_of(' ');
    int value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
      value = value * 10 + (part[i] - '0');
    }
    return value;
  };
  return piece(0) * 60 + piece(3);
}

TEST(TimeToMinutesTest, EveryShortTextOfTheCharactersThatMatterReadsByTheRule) {
  const std::string alphabet = std::string(" 059:a\0\xFF", 8);
  std::vector<std::string> texts = {""};
  for (std::size_t length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      if (text.size() + 1 != length) continue;
      for (const char c : alphabet) longer.push_back(text + c);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
  ASSERT_EQ(texts.size(), 1u + 8 + 64 + 512 + 4096 + 32768);
  for (const std::string& text : texts) {
    ASSERT_EQ(TimeToMinutes(text), ReferenceMinutes(text)) << '"' << text << '"';
  }
}

struct ClockCase {
  int minutes;
  std::string text;
};

TEST(MinutesToClockTest, RightAlignsHoursAndPadsMinutes) {
  const ClockCase cases[] = {
      {0, " 0:00"},    {480, " 8:00"},  {605, "10:05"},   {59, " 0:59"},  {60, " 1:00"},
      {1439, "23:59"}, {2880, "48:00"}, {6000, "100:00"}, {-30, "-0:30"}, {-605, "-10:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesToClock(c.minutes), c.text) << c.minutes;
  }
}

TEST(FormatDurationTest, RightAlignsHoursAndMinutes) {
  const ClockCase cases[] = {
      {0, "  0時間 0分"},    {59, "  0時間59分"},     {60, "  1時間 0分"},   {125, "  2時間 5分"},
      {6039, "100時間39分"}, {60000, "1000時間 0分"}, {-125, " -2時間 5分"}, {-59, " -0時間59分"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDuration(c.minutes), c.text) << c.minutes;
  }
}

TEST(FormatDurationTest, ExtremeTotalsDoNotOverflow) {
  EXPECT_EQ(FormatDuration(INT32_MIN), "-35791394時間 8分");
  EXPECT_EQ(MinutesToClock(INT32_MAX), "35791394:07");
}

struct CheckTextCase {
  std::string text;
  TimeBoxKind kind;
  bool midnight_allowed;
  std::string checked;
};

TEST(TimeTextToCheckTest, BringsTheFortyEightHourClockIntoOneDay) {
  using K = TimeBoxKind;
  const CheckTextCase cases[] = {
      // Band ends: hours 24..48 become 23, whatever the company allows.
      {"30:15", K::kBandEnd, false, "23:15"},
      {"30:15", K::kBandEnd, true, "23:15"},
      {"24:00", K::kBandEnd, false, "23:00"},
      {"48:00", K::kBandEnd, false, "23:00"},
      {"48:75", K::kBandEnd, false, "23:75"},
      {"49:00", K::kBandEnd, false, "49:00"},
      {"23:30", K::kBandEnd, false, "23:30"},
      {"08:00", K::kBandEnd, true, "08:00"},
      // Standard ends and breaks: 24 hours less only when shifts may cross midnight.
      {"25:30", K::kStandardEnd, true, "1:30"},
      {"25:30", K::kStandardEnd, false, "25:30"},
      {"48:00", K::kStandardEnd, true, "24:00"},
      {"48:01", K::kStandardEnd, true, "24:01"},
      {"24:00", K::kStandardEnd, true, "0:00"},
      {"36:00", K::kBreak, true, "12:00"},
      {"25:00", K::kBreak, false, "25:00"},
      {"49:00", K::kBreak, true, "49:00"},
      {"17:00", K::kBreak, true, "17:00"},
      // Standard starts are never converted.
      {"25:30", K::kStandardStart, true, "25:30"},
      {"24:00", K::kStandardStart, true, "24:00"},
      // Short or empty texts.
      {"", K::kBandEnd, true, ""},
      {"30", K::kBandEnd, true, "23"},
      {"30", K::kBreak, true, "6"},
      {"3", K::kBreak, true, "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeTextToCheck(c.text, c.kind, c.midnight_allowed), c.checked)
        << '"' << c.text << "\" kind " << static_cast<int>(c.kind) << " midnight "
        << c.midnight_allowed;
  }
}

}  // namespace
}  // namespace rokuvane
