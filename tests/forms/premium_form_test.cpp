#include "forms/premium_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace rokuvane {
namespace {

TEST(PremiumFormTest, DefaultFormReadsBackAsTheDefaultSettings) {
  // The dialog's own initial boxes and the default-made settings mean the same nine values.
  EXPECT_EQ(ReadPremiumForm(PremiumFormTexts{}), PremiumSettings{});
}

TEST(PremiumFormTest, FillsTheBoxesFromStoredValues) {
  PremiumSettings settings;
  settings.ZanWariCHK = 1;
  settings.ZanWari = 3750;
  settings.ZanWariOP = kOvertimeAfterClockTime;
  settings.ZanJitu = 450;
  settings.ZanFun = 1095;
  settings.SinWariCHK = 1;
  settings.SinWari = 2512;
  settings.SinWariST = 1350;
  settings.SinWariEN = 330;

  PremiumFormTexts texts = PremiumFormOf(settings);
  EXPECT_TRUE(texts.ZanWariCHK);
  EXPECT_EQ(texts.ZanWari, "37.5");
  EXPECT_EQ(texts.ZanWariOP, kOvertimeAfterClockTime);
  EXPECT_EQ(texts.ZanJituH, "7");
  EXPECT_EQ(texts.ZanJituM, "30");
  EXPECT_EQ(texts.ZanFunH, "18");
  EXPECT_EQ(texts.ZanFunM, "15");
  EXPECT_TRUE(texts.SinWariCHK);
  EXPECT_EQ(texts.SinWari, "25.12");
  EXPECT_EQ(texts.SinWariSTH, "22");
  EXPECT_EQ(texts.SinWariSTM, "30");
  EXPECT_EQ(texts.SinWariENH, "5");
  EXPECT_EQ(texts.SinWariENM, "30");

  EXPECT_EQ(ReadPremiumForm(texts), settings);
}

TEST(PremiumFormTest, WholeHoursShowAZeroMinuteBox) {
  PremiumSettings settings;
  settings.ZanJitu = 480;
  PremiumFormTexts texts = PremiumFormOf(settings);
  EXPECT_EQ(texts.ZanJituH, "8");
  EXPECT_EQ(texts.ZanJituM, "0");
  // Filled from 22:00 the minute box shows "0", not the designed "00".
  EXPECT_EQ(texts.SinWariSTM, "0");
}

TEST(PremiumFormTest, AnOptionWithoutAButtonShowsAsWorkedTime) {
  for (std::int16_t op : {-1, 3, 300}) {
    PremiumSettings settings;
    settings.ZanWariOP = op;
    EXPECT_EQ(PremiumFormOf(settings).ZanWariOP, kOvertimeAfterWorkedTime) << op;
  }
  PremiumSettings settings;
  settings.ZanWariOP = kOvertimeAfterStandardEnd;
  EXPECT_EQ(PremiumFormOf(settings).ZanWariOP, kOvertimeAfterStandardEnd);
}

TEST(PremiumFormTest, DamagedValuesSurviveAFillAndReadBack) {
  // A record from a damaged file is stored back as it was when nothing was typed.
  for (std::int16_t value : {std::int16_t{-90}, std::int16_t{-1}, std::int16_t{32767},
                             std::int16_t{-32768}, std::int16_t{0}}) {
    PremiumSettings settings;
    settings.ZanWari = value;
    settings.ZanJitu = value;
    settings.SinWariEN = value;
    PremiumSettings back = ReadPremiumForm(PremiumFormOf(settings));
    EXPECT_EQ(back.ZanWari, value);
    EXPECT_EQ(back.ZanJitu, value);
    EXPECT_EQ(back.SinWariEN, value);
  }
}

TEST(PremiumFormTest, ReadsFlagsAsZeroOrOne) {
  PremiumFormTexts texts;
  texts.ZanWariCHK = true;
  texts.SinWariCHK = true;
  PremiumSettings settings = ReadPremiumForm(texts);
  EXPECT_EQ(settings.ZanWariCHK, 1);
  EXPECT_EQ(settings.SinWariCHK, 1);
  EXPECT_EQ(PremiumFormOf(PremiumSettings{.ZanWariCHK = 5}).ZanWariCHK, true);
}

TEST(PercentTextTest, WritesHundredthsAsAPlainNumber) {
  struct Case {
    std::int64_t hundredths;
    const char* text;
  };
  const Case cases[] = {{2500, "25"},  {3750, "37.5"},   {2512, "25.12"}, {5, "0.05"},
                        {50, "0.5"},   {0, "0"},         {20000, "200"},  {-250, "-2.5"},
                        {-5, "-0.05"}, {32767, "327.67"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.hundredths), c.text) << c.hundredths;
}

TEST(PercentHundredthsTest, RoundsOnTheDecimalDigits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> hundredths;
  };
  const Case cases[] = {
      {"25", 2500},
      {"37.5", 3750},
      {"25.125", 2512},  // half to the even hundredth
      {"25.135", 2514},
      {"25.1251", 2513},  // beyond the half
      {"25.1249999", 2512},
      {"1.015", 102},  // 1.015 × 100 is below 101.5 in binary; the typed digits are exact
      {"0.285", 28},
      {"200", 20000},
      {"200.004", 20000},
      {".5", 50},
      {"5.", 500},
      {"", 0},
      {" 12 ", 1200},
      {"1,000", 100000},
      {"-2.5", -250},
      {"-0.005", 0},
      {"0.015", 2},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1234567890123456", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentHundredths(c.text), c.hundredths) << c.text;
}

TEST(RoundedPercentTextTest, WritesTheRoundedRate) {
  struct Case {
    const char* text;
    const char* rounded;
  };
  const Case cases[] = {{"25.125", "25.12"}, {"37.50", "37.5"}, {"", "0"},     {"007", "7"},
                        {"200.00", "200"},   {"0.001", "0"},    {"1,5", "15"}, {"x", "x"}};
  for (const Case& c : cases) EXPECT_EQ(RoundedPercentText(c.text), c.rounded) << c.text;
}

TEST(MinutesOfBoxesTest, HoursTimesSixtyPlusMinutes) {
  struct Case {
    const char* hours;
    const char* minutes;
    std::int16_t value;
  };
  const Case cases[] = {
      {"7", "30", 450},     {"18", "15", 1095},     {"22", "30", 1350}, {"5", "30", 330},
      {"48", "59", 2939},   {"0", "0", 0},          {"", "", 0},        {"8", "00", 480},
      {"7.5", "0", 450},    {"0", "30.5", 30},      {"0", "31.5", 32},  {"abc", "15", 15},
      {"9999", "0", 32767}, {"-9999", "0", -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinutesOfBoxes(c.hours, c.minutes), c.value) << c.hours << ":" << c.minutes;
  }
}

TEST(PremiumFormTest, UncheckedRateTextReadsAsZeroOrHeld) {
  PremiumFormTexts texts;
  texts.ZanWari = "abc";
  texts.SinWari = "99999";
  PremiumSettings settings = ReadPremiumForm(texts);
  EXPECT_EQ(settings.ZanWari, 0);
  EXPECT_EQ(settings.SinWari, 32767);
}

}  // namespace
}  // namespace rokuvane
