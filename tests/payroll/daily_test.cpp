/*
 * Checks how a day's stamps become minutes. PrepareDay() turns the card's settings and the
 * company's grace minutes into a DayContext, and ComputeDay() uses that context and the card for
 * one table, row and pass: working time, overtime or one of three late-night windows.
 * ComputeDayTotal() and ComputeDailyWageDay() apply the same stamps to the total shown and to the
 * daily-wage counters. Most tests build a small card, run one pass through Pass() and compare band
 * minutes, reading rounding, grace and breaks from the result. The last tests feed random cards to
 * DayRulesHold(), which states what must hold for any input.
 */
#include "payroll/daily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/card_builder.h"

namespace rokuvane {
namespace {

using testing::CardBuilder;
using Minutes5 = std::array<std::int16_t, kDayBands>;

CompanyRecord Grace(int in, int out) {
  CompanyRecord company;
  company.TeyuST = static_cast<std::int16_t>(in);
  company.TeyuEN = static_cast<std::int16_t>(out);
  return company;
}

// Prepares the context again on each call, so a changed card or company always takes effect. The
// defaults point at the first day line of the first table.
DayResult Pass(const CardRecord& card, int p, const CompanyRecord& company = {}, int h = 0,
               int r = 1) {
  return ComputeDay(PrepareDay(card, company), card, h, r, p);
}

// Adds up in int because the bands are 16-bit values.
int Total(const DayResult& day) {
  int sum = 0;
  for (std::int16_t m : day.BandMinutes) sum += m;
  return sum;
}

// Pass 0 minutes of a one-band day: a way to see where the adjusted stamps ended up.
int WorkedMinutes(const CardRecord& card, const CompanyRecord& company = {}) {
  DayResult day = Pass(card, kPassWorking, company);
  // A bad row also yields 0 minutes. Without this check a rejected row could pass for a day on
  // which no work was counted.
  EXPECT_EQ(day.BadRow, 0);
  return Total(day);
}

// ---------------------------------------------------------------------------------------------
// Preparation

TEST(PrepareRoundingTest, StepsFromIndexesAndBaseReducedBelowTheStep) {
  struct Case {
    int index;
    int kijyu;
    int step;
    int base;
  };
  // The base is reduced to its remainder by the step and never ends up negative: 20 with step 15
  // gives 5, 45 with step 20 gives 5, -5 with step 15 gives 10, and 32767 = 2184 x 15 + 7 gives 7.
  // Without a step the base is 0 as well, so there is nothing to divide by zero.
  const Case cases[] = {
      {0, 20, 0, 0},
      {1, 0, 5, 0},
      {1, 7, 5, 2},
      {2, 25, 10, 5},
      {3, 0, 15, 0},
      {3, 20, 15, 5},
      {3, 15, 15, 0},
      {4, 45, 20, 5},
      {5, 30, 30, 0},
      {5, 29, 30, 29},
      // Damaged cards: an unknown step index means no rounding; any base lands on the grid.
      {6, 10, 0, 0},
      {-1, 10, 0, 0},
      {32767, 10, 0, 0},
      {3, -5, 15, 10},
      {3, 32767, 15, 7},
      {3, -32768, 15, 7},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder().Rounding(c.index, c.index, c.kijyu).Build();
    RoundingSteps steps = PrepareRounding(card);
    EXPECT_EQ(steps.StepIn, c.step) << c.index << " " << c.kijyu;
    EXPECT_EQ(steps.BaseIn, c.base) << c.index << " " << c.kijyu;
    EXPECT_EQ(steps.StepOut, c.step) << c.index << " " << c.kijyu;
    EXPECT_EQ(steps.BaseOut, c.base) << c.index << " " << c.kijyu;
  }
}

// The card holds a single base, reduced separately for each direction: 20 leaves 5 against the
// 15-minute entry step and 0 against the 5-minute exit step.
TEST(PrepareRoundingTest, EntryAndExitStepsAreIndependent) {
  RoundingSteps steps = PrepareRounding(CardBuilder().Rounding(3, 1, 20).Build());
  EXPECT_EQ(steps.StepIn, 15);
  EXPECT_EQ(steps.BaseIn, 5);
  EXPECT_EQ(steps.StepOut, 5);
  EXPECT_EQ(steps.BaseOut, 0);
}

TEST(PrepareDayTest, ReadsTimesBreaksAndDeductions) {
  CardRecord card = CardBuilder()
                        .Standard("09:00", "18:00")
                        .Bands({"12:00", "24:00", "48:00"})
                        .Break(0, "12:00", "13:00")
                        .Break(7, "15:00", "15:15", true)
                        .Rounding(3, 2, 20)
                        .Deduction(0, "+朝礼", 10)
                        .Deduction(1, "-清掃", 5)
                        .Deduction(2, "", 7)
                        .Build();
  card.TeyuST = 99;  // the card's copy is not the one used
  card.TeyuEN = 99;
  DayContext c = PrepareDay(card, Grace(10, 5));
  EXPECT_EQ(c.StdStart, 540);
  EXPECT_EQ(c.StdEnd, 1080);
  // Bands that are not filled in stay at 0, and a 0 ends the list when minutes are split into
  // bands.
  EXPECT_EQ(c.BandEnd, (Minutes5{720, 1440, 2880, 0, 0}));
  EXPECT_EQ(c.BreakStart[0], 720);
  EXPECT_EQ(c.BreakEnd[0], 780);
  EXPECT_FALSE(c.BreakPaid[0]);
  EXPECT_EQ(c.BreakStart[7], 900);
  EXPECT_EQ(c.BreakEnd[7], 915);
  EXPECT_TRUE(c.BreakPaid[7]);
  EXPECT_EQ(c.BreakStart[3], 0);  // a blank break is 0 to 0
  EXPECT_EQ(c.BreakEnd[3], 0);
  EXPECT_EQ(c.StepIn, 15);
  EXPECT_EQ(c.BaseIn, 5);
  EXPECT_EQ(c.StepOut, 10);
  EXPECT_EQ(c.BaseOut, 0);
  // The base is also kept unreduced, because the daily-wage rule starts its rounding candidates
  // from 20 and not from the 5 in BaseIn.
  EXPECT_EQ(c.KijyuF, 20);
  EXPECT_EQ(c.GraceIn, 10);
  EXPECT_EQ(c.GraceOut, 5);
  EXPECT_EQ(c.PlusMinutes, 10);
  // 5 minutes from the name starting with "-" and 7 from the blank name; the 10 of the "+" name go
  // to the arrival instead.
  EXPECT_EQ(c.MinusMinutes, 12);  // a blank name counts at leaving
}

TEST(PrepareDayTest, LateNightWindows) {
  struct Case {
    int start;
    int end;
    std::array<std::int16_t, 3> from;
    std::array<std::int16_t, 3> to;
  };
  // Each window lies 24 hours after the one before and is cut to 0:00-48:00. For 22:00-5:00 the
  // first would start at -2:00 and is cut to 0:00-5:00, the second is 22:00-29:00 (1320-1740), and
  // the third is 46:00-48:00, cut from 53:00. A window cut away completely has equal start and
  // end, like 0 to 0 or 2880 to 2880.
  const Case cases[] = {
      {22 * 60, 5 * 60, {0, 1320, 2760}, {300, 1740, 2880}},
      {0, 5 * 60, {0, 1440, 2880}, {300, 1740, 2880}},
      {20 * 60, 23 * 60, {0, 1200, 2640}, {0, 1380, 2820}},  // window 0 lies before the day
      {6 * 60, 8 * 60, {360, 1800, 2880}, {480, 1920, 2880}},
  };
  for (const Case& c : cases) {
    DayContext ctx = PrepareDay(CardBuilder().LateNight(c.start, c.end).Build(), {});
    EXPECT_EQ(ctx.NightStart, c.from) << c.start << "-" << c.end;
    EXPECT_EQ(ctx.NightEnd, c.to) << c.start << "-" << c.end;
  }
}

TEST(PrepareDayTest, DamagedLateNightTimesStayOnTheClock) {
  // Start and end come straight from the card as 16-bit values, so the far ends of that range are
  // tried in all combinations.
  for (int start : {-32768, -1, 32767}) {
    for (int end : {-32768, 0, 32767}) {
      DayContext ctx = PrepareDay(CardBuilder().LateNight(start, end).Build(), {});
      for (int k = 0; k < kNightWindows; ++k) {
        EXPECT_GE(ctx.NightStart[k], 0) << start << " " << end;
        EXPECT_LE(ctx.NightEnd[k], 3 * 1440) << start << " " << end;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Rounding, deductions and grace (seen through pass 0 of a day on one band up to 48:00)

TEST(ComputeDayTest, EntriesRoundUpAndExitsRoundDown) {
  struct Case {
    int step_index;
    int kijyu;
    const char* stamp;
    int rounded;  // minutes
  };
  // Entries move up to the next point of the grid, base plus a multiple of the step. Base 20 with
  // step 15 puts the points at :05, :20, :35 and :50, so 8:00 becomes 8:05 and 8:52 becomes 9:05.
  // A stamp already on a point stays.
  const Case entries[] = {
      {3, 0, "08:07", 8 * 60 + 15}, {3, 0, "08:15", 8 * 60 + 15}, {3, 0, "08:59", 9 * 60},
      {3, 0, "08:00", 8 * 60},      {3, 20, "08:00", 8 * 60 + 5}, {3, 20, "08:52", 9 * 60 + 5},
      {5, 0, "08:01", 8 * 60 + 30}, {1, 0, "08:01", 8 * 60 + 5},  {0, 0, "08:07", 8 * 60 + 7},
  };
  for (const Case& c : entries) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Rounding(c.step_index, 0, c.kijyu)
                          .Day(0, 1, c.stamp, "20:00")
                          .Build();
    // The leaving is fixed at 20:00 with no exit rounding, so the minutes missing from 20 x 60
    // show exactly where the arrival ended up.
    EXPECT_EQ(WorkedMinutes(card), 20 * 60 - c.rounded) << "entry " << c.stamp;
  }
  // Exits move down on the same grid: 17:03 with base 20 lies below 17:05 and falls back to 16:50,
  // while 17:05 itself stays.
  const Case exits[] = {
      {3, 0, "17:14", 17 * 60},      {3, 0, "17:15", 17 * 60 + 15}, {3, 20, "17:03", 16 * 60 + 50},
      {3, 20, "17:05", 17 * 60 + 5}, {5, 0, "17:59", 17 * 60 + 30}, {0, 0, "17:14", 17 * 60 + 14},
  };
  for (const Case& c : exits) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Rounding(0, c.step_index, c.kijyu)
                          .Day(0, 1, "06:00", c.stamp)
                          .Build();
    EXPECT_EQ(WorkedMinutes(card), c.rounded - 6 * 60) << "exit " << c.stamp;
  }
}

// A going out ends a stretch of work and rounds down like a leaving; a coming back starts one and
// rounds up like an arrival. 12:07 becomes 12:00 and 12:52 becomes 13:00.
TEST(ComputeDayTest, GoingOutAndComingBackRoundLikeExitsAndEntries) {
  CardRecord card = CardBuilder()
                        .Bands({"48:00"})
                        .Rounding(3, 3, 0)
                        .Stamps(0, 1, "08:00", "12:07", "12:52", "17:00")
                        .Build();
  // 8:00-12:00 and 13:00-17:00.
  EXPECT_EQ(WorkedMinutes(card), 480);
}

// Rounding and deduction do not add up: the stamp moves by the larger of the two. With 8 minutes
// lost to rounding a deduction of 10 costs 2 more, and one of 5 or 8 costs nothing more.
TEST(ComputeDayTest, RoundingAlreadyTakenCountsTowardsADeduction) {
  struct Case {
    const char* label;
    int entry_step;
    int exit_step;
    const char* name;
    int minutes;
    const char* arrival;
    const char* leaving;
    int worked;
  };
  const Case cases[] = {
      // 8:07 rounds to 8:15 (8 added): +10 puts the arrival at 8:17, +5 leaves it at 8:15.
      {"+10 after rounding", 3, 0, "+朝礼", 10, "08:07", "17:00", 17 * 60 - (8 * 60 + 17)},
      {"+5 after rounding", 3, 0, "+朝礼", 5, "08:07", "17:00", 17 * 60 - (8 * 60 + 15)},
      {"+8 equal to rounding", 3, 0, "+朝礼", 8, "08:07", "17:00", 17 * 60 - (8 * 60 + 15)},
      {"+10 without rounding", 0, 0, "+朝礼", 10, "08:07", "17:00", 17 * 60 - (8 * 60 + 17)},
      // 17:14 rounds to 17:00 (14 removed): -20 takes 6 more, -10 nothing.
      {"-20 after rounding", 0, 3, "-清掃", 20, "08:00", "17:14", 16 * 60 + 54 - 8 * 60},
      {"-10 after rounding", 0, 3, "-清掃", 10, "08:00", "17:14", 17 * 60 - 8 * 60},
      {"blank name at leaving", 0, 0, "", 10, "08:00", "17:00", 16 * 60 + 50 - 8 * 60},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Rounding(c.entry_step, c.exit_step, 0)
                          .Deduction(0, c.name, c.minutes)
                          .Day(0, 1, c.arrival, c.leaving)
                          .Build();
    EXPECT_EQ(WorkedMinutes(card), c.worked) << c.label;
  }
}

TEST(ComputeDayTest, GraceAtTheStandardTimesUsesTheCompanyMinutes) {
  struct Case {
    const char* arrival;
    const char* leaving;
    int worked;
  };
  // The grace reaches from 10 minutes before the standard start up to it, and from the standard
  // end to 10 minutes after, with both limits included. A stamp one minute further out keeps all
  // its minutes: 8:49-17:00 is 491, not 481.
  const Case cases[] = {
      {"08:52", "17:00", 480},  // moved to 9:00
      {"08:50", "17:00", 480},  // the grace's first minute
      {"08:49", "17:00", 491},  // stays
      {"09:00", "17:05", 480},  // moved to 17:00
      {"09:00", "17:10", 480},  // the grace's last minute
      {"09:00", "17:11", 491},  // stays
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Standard("09:00", "17:00")
                          .Day(0, 1, c.arrival, c.leaving)
                          .Build();
    EXPECT_EQ(WorkedMinutes(card, Grace(10, 10)), c.worked) << c.arrival << "-" << c.leaving;
  }
  // The card's copy of the grace minutes plays no part.
  CardRecord card =
      CardBuilder().Bands({"48:00"}).Standard("09:00", "17:00").Day(0, 1, "08:52", "17:05").Build();
  card.TeyuST = 10;
  card.TeyuEN = 10;
  // With no company grace both stamps stay, 8:52-17:05. Had the card's 10 minutes been used, the
  // result would be 480.
  EXPECT_EQ(WorkedMinutes(card, Grace(0, 0)), 8 * 60 + 13);
}

TEST(ComputeDayTest, StampsNearBreaksMoveToTheBreak) {
  struct Case {
    const char* label;
    bool paid;
    const char* arrival;
    const char* going_out;
    const char* coming_back;
    const char* leaving;
    int worked;
  };
  // A break that is only partly covered is not deducted, so the moved stamp is what removes the
  // minutes: an arrival left at 12:55 would give 245 and a leaving left at 12:08 would give 248.
  // Those are the results for a paid break, where the time counts as work and the stamp stays.
  const Case cases[] = {
      // Going out 12:05 counts from 12:00, back 12:55 from 13:00; the break is not taken twice.
      {"going out around the break", false, "08:00", "12:05", "12:55", "17:00", 480},
      {"arrival just before an unpaid break ends", false, "12:55", "", "", "17:00", 240},
      {"leaving just after an unpaid break starts", false, "08:00", "", "", "12:08", 240},
      {"arrival near a paid break stays", true, "12:55", "", "", "17:00", 245},
      {"leaving near a paid break stays", true, "08:00", "", "", "12:08", 248},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Break(0, "12:00", "13:00", c.paid)
                          .Stamps(0, 1, c.arrival, c.going_out, c.coming_back, c.leaving)
                          .Build();
    EXPECT_EQ(WorkedMinutes(card, Grace(10, 10)), c.worked) << c.label;
  }
}

TEST(ComputeDayTest, RoundingFollowsTheCardEachTimeItIsPrepared) {
  CardBuilder builder;
  builder.Bands({"48:00"}).Rounding(3, 3, 0).Day(0, 1, "08:07", "17:14");
  EXPECT_EQ(WorkedMinutes(builder.Build()), 17 * 60 - (8 * 60 + 15));
  // The same builder with just the rounding switched off: 8:15-17:00 (525 minutes) becomes
  // 8:07-17:14 (547). No step from the first preparation may survive.
  EXPECT_EQ(WorkedMinutes(builder.Rounding(0, 0, 0).Build()), (17 * 60 + 14) - (8 * 60 + 7));
}

// ---------------------------------------------------------------------------------------------
// Bands and breaks

TEST(ComputeDayTest, SplitsWorkingTimeIntoBands) {
  struct Case {
    const char* label;
    std::vector<std::string> bands;
    const char* arrival;
    const char* leaving;
    Minutes5 minutes;
  };
  // A band is given by its end and starts where the one before it ended, the first at 0:00. Time
  // after the last band end is lost: a shift of 22:00-30:00 keeps 120 minutes on a band to 24:00,
  // and 8:30-14:00 over five bands to 13:00 loses its last hour.
  const Case cases[] = {
      {"two bands", {"12:00", "24:00"}, "10:00", "14:00", {120, 120, 0, 0, 0}},
      {"night shift on a 48-hour band", {"48:00"}, "22:00", "06:00", {480, 0, 0, 0, 0}},
      {"night shift cut at 24:00", {"24:00"}, "22:00", "06:00", {120, 0, 0, 0, 0}},
      {"night shift over two bands", {"24:00", "48:00"}, "22:00", "06:00", {120, 360, 0, 0, 0}},
      {"a blank band end stops the bands",
       {"24:00", "", "48:00"},
       "22:00",
       "06:00",
       {120, 0, 0, 0, 0}},
      {"five bands",
       {"09:00", "10:00", "11:00", "12:00", "13:00"},
       "08:30",
       "14:00",
       {30, 60, 60, 60, 60}},
      {"band ends out of order count nothing",
       {"24:00", "12:00"},
       "10:00",
       "14:00",
       {240, 0, 0, 0, 0}},
      {"no band at all", {}, "08:00", "17:00", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder().Bands(c.bands).Day(0, 1, c.arrival, c.leaving).Build();
    DayResult day = Pass(card, kPassWorking);
    EXPECT_EQ(day.BandMinutes, c.minutes) << c.label;
    // NoTime says that a pass has no part of the day to look at, not that no minutes were counted:
    // it is false even for the card without bands.
    EXPECT_FALSE(day.NoTime) << c.label;
    EXPECT_EQ(day.BadRow, 0) << c.label;
  }
}

// The band would allow time up to 48:00, so the 240 minutes come from the blank leaving being
// taken as 24:00.
TEST(ComputeDayTest, ArrivalWithoutLeavingRunsTo24) {
  CardRecord card = CardBuilder().Bands({"48:00"}).Day(0, 1, "20:00", "").Build();
  EXPECT_EQ(WorkedMinutes(card), 240);
}

TEST(ComputeDayTest, GoingOutIsNotWorkingTime) {
  CardRecord card = CardBuilder()
                        .Bands({"12:00", "24:00"})
                        .Stamps(0, 1, "08:00", "11:00", "14:00", "17:00")
                        .Build();
  EXPECT_EQ(Pass(card, kPassWorking).BandMinutes, (Minutes5{180, 180, 0, 0, 0}));
}

TEST(ComputeDayTest, DeductsOnlyUnpaidBreaksInsideTheWorkingTime) {
  struct Case {
    const char* label;
    const char* break_start;
    const char* break_end;
    bool paid;
    const char* arrival;
    const char* going_out;
    const char* coming_back;
    const char* leaving;
    int worked;
  };
  // In this pass a break is deducted whole or not at all. It has to start after the arrival and
  // end before the leaving, and must not overlap a going out. Inside 8:00-17:00 the break leaves
  // 540 - 60 = 480, but leaving at 13:00 keeps all 300 minutes and leaving at 12:30 all 270.
  const Case cases[] = {
      {"inside the day", "12:00", "13:00", false, "08:00", "", "", "17:00", 480},
      {"leaving at the break's end", "12:00", "13:00", false, "08:00", "", "", "13:00", 300},
      {"leaving inside the break", "12:00", "13:00", false, "08:00", "", "", "12:30", 270},
      {"arrival inside the break", "12:00", "13:00", false, "12:30", "", "", "17:00", 270},
      {"arrival at the break's start", "12:00", "13:00", false, "12:00", "", "", "17:00", 300},
      {"paid", "12:00", "13:00", true, "08:00", "", "", "17:00", 540},
      {"starting at 00:00", "00:00", "01:00", false, "00:00", "", "", "08:00", 480},
      {"blank", "", "", false, "08:00", "", "", "17:00", 540},
      {"inside the going out", "12:00", "13:00", false, "08:00", "11:00", "14:00", "17:00", 360},
      {"going out started in it", "12:00", "13:00", false, "08:00", "12:10", "12:40", "17:00", 510},
      {"came back in it", "12:00", "13:00", false, "08:00", "11:00", "12:30", "17:00", 450},
      {"before the going out", "10:00", "10:30", false, "08:00", "12:00", "13:00", "17:00", 450},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"24:00"})
                          .Break(0, c.break_start, c.break_end, c.paid)
                          .Stamps(0, 1, c.arrival, c.going_out, c.coming_back, c.leaving)
                          .Build();
    EXPECT_EQ(WorkedMinutes(card), c.worked) << c.label;
  }
}

TEST(ComputeDayTest, BreakInsideTheRoundedGoingOutIsNotDeductedAgain) {
  // Lunch stamped as a going out around the break 12:00-13:00, 15-minute rounding both ways and
  // 10 minutes of arrival grace: 11:55 rounds down to 11:45 and 12:58 up to 13:00, so the going
  // out covers the break, though the stamps as stamped do not.
  struct Case {
    const char* label;
    const char* going_out;
    const char* coming_back;
    int worked;  // pass 0
  };
  // The last two going outs lie clear of the break, which therefore still costs its 60 minutes.
  // They guard against a check so loose that any going out would cancel the deduction.
  const Case cases[] = {
      {"covered only once rounded", "11:55", "12:58", 165 + 300},
      {"covered as stamped", "11:55", "13:05", 165 + 285},
      {"before the break", "09:55", "11:10", 45 + 405 - 60},
      {"after the break", "14:05", "15:10", 300 + 165 - 60},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"24:00"})
                          .Rounding(3, 3, 0)
                          .Break(0, "12:00", "13:00")
                          .Stamps(0, 1, "09:00", c.going_out, c.coming_back, "18:00")
                          .Build();
    EXPECT_EQ(WorkedMinutes(card, Grace(10, 0)), c.worked) << c.label;
  }

  // The overtime and late-night passes judge the same going out, narrowed to their part of the
  // day: overtime after 60 minutes worked (from 10:00), late night 11:00-20:00 (from 11:00).
  CardRecord card = CardBuilder()
                        .Bands({"24:00"})
                        .Rounding(3, 3, 0)
                        .Break(0, "12:00", "13:00")
                        .Overtime(0, 60, 0)
                        .LateNight(11 * 60, 20 * 60)
                        .Stamps(0, 1, "09:00", "11:55", "12:58", "18:00")
                        .Build();
  // Overtime runs 10:00-11:45 and 13:00-18:00, late night 11:00-11:45 and 13:00-18:00. Judging the
  // break by the unrounded stamps would take another 60 minutes off either pass.
  EXPECT_EQ(Total(Pass(card, kPassOvertime, Grace(10, 0))), 105 + 300);
  EXPECT_EQ(Total(Pass(card, kPassFirstNight, Grace(10, 0))), 45 + 300);
}

// The break lies across the band end at 12:00, so each band gives up the 30 minutes that fall
// inside it: 120 - 30 on both sides.
TEST(ComputeDayTest, BreakIsDeductedBandByBand) {
  CardRecord card = CardBuilder()
                        .Bands({"12:00", "24:00"})
                        .Break(0, "11:30", "12:30")
                        .Day(0, 1, "10:00", "14:00")
                        .Build();
  EXPECT_EQ(Pass(card, kPassWorking).BandMinutes, (Minutes5{90, 90, 0, 0, 0}));
}

// The slots between the breaks are blank, and the breaks after them must still be found. Bands
// behave differently: there a blank ends the list. The paid break in slot 5 costs nothing.
TEST(ComputeDayTest, SeveralBreaksAreAllDeducted) {
  CardRecord card = CardBuilder()
                        .Bands({"24:00"})
                        .Break(0, "10:00", "10:15")
                        .Break(1, "12:00", "13:00")
                        .Break(5, "15:00", "15:15", true)
                        .Break(6, "16:00", "16:10")
                        .Day(0, 1, "08:00", "17:00")
                        .Build();
  EXPECT_EQ(WorkedMinutes(card), 540 - 15 - 60 - 10);
}

TEST(ComputeDayTest, BreakSubtractionNeverMakesABandNegative) {
  // The "+" deduction moves the arrival from 11:55 past the break's start to 12:25, yet the break
  // (judged on the stamped arrival) is still deducted: band 0 (to 12:30) holds 5 minutes of
  // work against 30 of break and stays at 0; band 1 loses its own 30.
  CardRecord card = CardBuilder()
                        .Bands({"12:30", "24:00"})
                        .Break(0, "12:00", "13:00")
                        .Deduction(0, "+準備", 30)
                        .Day(0, 1, "11:55", "13:30")
                        .Build();
  EXPECT_EQ(Pass(card, kPassWorking).BandMinutes, (Minutes5{0, 30, 0, 0, 0}));
}

TEST(ComputeDayTest, ReversedSegmentsCountNothing) {
  // 8:05 rounds up to 8:30 and 8:20 down to 8:00: a day shorter than nothing.
  CardRecord short_day =
      CardBuilder().Bands({"24:00"}).Rounding(5, 5, 0).Day(0, 1, "08:05", "08:20").Build();
  DayResult day = Pass(short_day, kPassWorking);
  EXPECT_EQ(day.BadRow, 0);
  EXPECT_EQ(day.BandMinutes, (Minutes5{0, 0, 0, 0, 0}));

  // Late night from 22:10; the leaving 22:20 rounds down to 22:00, before the window's start.
  CardRecord night = CardBuilder()
                         .Bands({"24:00", "48:00"})
                         .Rounding(0, 5, 0)
                         .LateNight(22 * 60 + 10, 5 * 60)
                         .Day(0, 1, "18:00", "22:20")
                         .Build();
  // None of the three windows may turn the reversed stretch into negative minutes.
  for (int p = kPassFirstNight; p < kPassCount; ++p) {
    EXPECT_EQ(Pass(night, p).BandMinutes, (Minutes5{0, 0, 0, 0, 0})) << p;
  }
  // The stamped leaving, 22:20, is later than the window's start at 22:10, so the pass has a part
  // of the day even though rounding empties it. No minutes and no time are different answers.
  EXPECT_FALSE(Pass(night, kPassFirstNight + 1).NoTime);  // the window does meet the day
}

// ---------------------------------------------------------------------------------------------
// Late night

TEST(ComputeDayTest, NightShiftInTheLateNightWindows) {
  struct Case {
    int night_start;
    int night_end;
    std::array<int, 3> minutes;  // passes 2, 3, 4; -1 = NoTime
  };
  // The shift runs 22:00-30:00 on the clock that continues past midnight. The first window has
  // ended long before it and the third starts after it, so the second holds all the minutes:
  // 22:00-29:00 is 420, 24:00-29:00 is 300 and 23:00-26:00 is 180.
  const Case cases[] = {
      {22 * 60, 5 * 60, {-1, 420, -1}},  // 22:00-29:00
      {0, 5 * 60, {-1, 300, -1}},        // 24:00-29:00
      {23 * 60, 2 * 60, {-1, 180, -1}},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .LateNight(c.night_start, c.night_end)
                          .Day(0, 1, "22:00", "06:00")
                          .Build();
    EXPECT_EQ(Total(Pass(card, kPassWorking)), 480);
    for (int k = 0; k < kNightWindows; ++k) {
      DayResult day = Pass(card, kPassFirstNight + k);
      if (c.minutes[k] < 0) {
        EXPECT_TRUE(day.NoTime) << c.night_start << " window " << k;
        EXPECT_EQ(Total(day), 0);
      } else {
        EXPECT_FALSE(day.NoTime) << c.night_start << " window " << k;
        EXPECT_EQ(day.BandMinutes[0], c.minutes[k]) << c.night_start << " window " << k;
      }
    }
  }
}

TEST(ComputeDayTest, DayShiftsTouchingTheLateNight) {
  struct Case {
    const char* arrival;
    const char* leaving;
    int pass;
    int minutes;
  };
  // Stamps and window must share at least a minute. A shift that merely touches the window at
  // 22:00 or 5:00 has NoTime set.
  const Case cases[] = {
      {"04:00", "09:00", 2, 60},  // early morning window 0-5:00
      {"17:00", "23:00", 3, 60},  // evening window from 22:00
      {"17:00", "22:00", 3, -1},  // ends as the window starts
      {"05:00", "17:00", 2, -1},  // starts as the window ends
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .LateNight(22 * 60, 5 * 60)
                          .Day(0, 1, c.arrival, c.leaving)
                          .Build();
    DayResult day = Pass(card, c.pass);
    EXPECT_EQ(day.NoTime, c.minutes < 0) << c.arrival << "-" << c.leaving;
    EXPECT_EQ(Total(day), std::max(c.minutes, 0)) << c.arrival << "-" << c.leaving;
  }
}

TEST(ComputeDayTest, GoingOutInsideTheLateNightIsNotCounted) {
  // 20:00 to 04:00 (28:00), out 23:00 to 00:00 (24:00); window 22:00-29:00.
  CardRecord card = CardBuilder()
                        .Bands({"48:00"})
                        .LateNight(22 * 60, 5 * 60)
                        .Stamps(0, 1, "20:00", "23:00", "00:00", "04:00")
                        .Build();
  // Coming back at 00:00 is below the arrival and counts as 24:00, and the leaving at 04:00 as
  // 28:00: 20:00-23:00 is 180 minutes and 24:00-28:00 another 240.
  EXPECT_EQ(Total(Pass(card, kPassWorking)), 420);
  EXPECT_EQ(Total(Pass(card, kPassFirstNight + 1)), 60 + 240);
}

TEST(ComputeDayTest, LateNightAroundGoingOutAndBreaks) {
  // Window 22:00-29:00 (1320-1740) over a shift of 20:00 to 30:00.
  struct Case {
    const char* label;
    const char* going_out;
    const char* coming_back;
    const char* break_start;
    const char* break_end;
    const char* leaving;
    int night;
  };
  // A going out or a break lying across an edge of the window pushes that edge to its own far or
  // near side. With the leaving at 26:00, 21:30-22:30 moves the start to 22:30 and leaves 210 of
  // 240 minutes; with the leaving at 30:00, 28:30-29:30 moves the end to 28:30 and leaves 390 of
  // 420.
  const Case cases[] = {
      {"going out across the window's start", "21:30", "22:30", "", "", "02:00", 210},
      {"going out before the window", "20:30", "21:00", "", "", "02:00", 240},
      {"break across the window's start", "", "", "21:30", "22:30", "02:00", 210},
      // Ending in a going out or a break: the window ends where it began, at 28:30; the minutes
      // up to its far side, 29:30, are neither worked nor inside the window.
      {"going out across the window's end", "04:30", "05:30", "", "", "06:00", 390},
      {"break across the window's end", "", "", "28:30", "29:30", "06:00", 390},
      {"break ending with the window", "", "", "28:00", "29:00", "06:00", 360},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .LateNight(22 * 60, 5 * 60)
                          .Break(0, c.break_start, c.break_end)
                          .Stamps(0, 1, "20:00", c.going_out, c.coming_back, c.leaving)
                          .Build();
    // The late-night passes do not report bad rows, so the stamps are confirmed by pass 0 first.
    ASSERT_EQ(Pass(card, kPassWorking).BadRow, 0) << c.label;
    EXPECT_EQ(Total(Pass(card, kPassFirstNight + 1)), c.night) << c.label;
  }
}

// The break is entered as 25:00-26:00, on the same continued clock as the shift 22:00-30:00. It
// lies inside both the shift and the window, so each pass loses 60 minutes by itself.
TEST(ComputeDayTest, BreakInsideTheLateNightIsDeducted) {
  CardRecord card = CardBuilder()
                        .Bands({"48:00"})
                        .LateNight(22 * 60, 5 * 60)
                        .Break(0, "25:00", "26:00")
                        .Day(0, 1, "22:00", "06:00")
                        .Build();
  EXPECT_EQ(Total(Pass(card, kPassWorking)), 420);
  EXPECT_EQ(Total(Pass(card, kPassFirstNight + 1)), 360);
}

// ---------------------------------------------------------------------------------------------
// Overtime

TEST(ComputeDayTest, OvertimeByRule) {
  struct Case {
    const char* label;
    int rule;
    int after_worked;
    int after_clock;
    const char* going_out;
    const char* coming_back;
    const char* arrival;
    const char* leaving;
    int minutes;  // -1 = NoTime
  };
  // Rule 0 looks for the moment when the worked minutes are reached: from 8:00, 240 before the
  // break and 240 after it end at 17:00, and an hour's going out pushes that to 18:00. For rules 1
  // and 2 the start is a clock time. A start inside a break or going out moves to its end, so
  // 12:30 becomes 13:00 and 18:00 becomes 18:30. A later going out is left out as well: from 16:00
  // it is 90 + 90 = 180.
  const Case cases[] = {
      // "実働": the break does not count as work, so 8 hours from 8:00 end at 17:00.
      {"worked 8h over a break", 0, 480, 0, "", "", "08:00", "19:00", 120},
      {"worked 8h over a break and a going out", 0, 480, 0, "14:00", "15:00", "08:00", "19:00", 60},
      {"worked 8h not reached", 0, 480, 0, "", "", "08:00", "16:30", -1},
      // "毎日": after a clock time.
      {"after 18:00", 1, 0, 18 * 60, "", "", "08:00", "20:00", 120},
      {"after a time inside the break", 1, 0, 12 * 60 + 30, "", "", "08:00", "17:00", 240},
      {"after a time inside a going out", 1, 0, 18 * 60, "17:30", "18:30", "08:00", "20:00", 90},
      {"after a time before a going out", 1, 0, 16 * 60, "17:30", "18:30", "08:00", "20:00", 180},
      // After the standard end 17:00.
      {"after the standard end", 2, 0, 0, "", "", "08:00", "19:00", 120},
      {"leaving at the standard end", 2, 0, 0, "", "", "08:00", "17:00", -1},
      {"unknown rule", 7, 0, 0, "", "", "08:00", "19:00", -1},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Standard("09:00", "17:00")
                          .Break(0, "12:00", "13:00")
                          .Overtime(c.rule, c.after_worked, c.after_clock)
                          .Stamps(0, 1, c.arrival, c.going_out, c.coming_back, c.leaving)
                          .Build();
    DayResult day = Pass(card, kPassOvertime);
    // A start of overtime that is not reached before the leaving, and a rule number that is not
    // known, both give NoTime and no error.
    EXPECT_EQ(day.NoTime, c.minutes < 0) << c.label;
    EXPECT_EQ(Total(day), std::max(c.minutes, 0)) << c.label;
  }
}

TEST(ComputeDayTest, OvertimeNeverStartsBeforeTheArrival) {
  struct Case {
    const char* label;
    int rule;
    const char* arrival;
    const char* leaving;
    int minutes;
  };
  const Case cases[] = {
      // Under "after 17:00" an arrival at 22:00 works two hours of overtime, not seven.
      {"after a clock time", 1, "22:00", "24:00", 120},
      {"after the standard end", 2, "18:00", "20:00", 120},
  };
  for (const Case& c : cases) {
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Standard("09:00", "17:00")
                          .Overtime(c.rule, 0, 17 * 60)
                          .Day(0, 1, c.arrival, c.leaving)
                          .Build();
    EXPECT_EQ(Total(Pass(card, kPassOvertime)), c.minutes) << c.label;
    // The whole shift lies after the start of overtime, so both passes must agree; overtime can
    // never exceed the time worked.
    EXPECT_EQ(Total(Pass(card, kPassWorking)), c.minutes) << c.label;
  }
}

// ---------------------------------------------------------------------------------------------
// Bad rows and the day total

TEST(ComputeDayTest, InconsistentStampsMakeABadRow) {
  struct Case {
    const char* label;
    const char* arrival;
    const char* going_out;
    const char* coming_back;
    const char* leaving;
    bool bad;
  };
  // A time below the arrival belongs to the next day, so 22:00-06:00 is valid, but a leaving equal
  // to the arrival is bad and not a 24-hour day. A going out needs its coming back, in order,
  // after the arrival and before the leaving. The exception is a leaving after 24:00: with 01:00
  // the blank coming back is accepted, with 17:00 it is not.
  const Case cases[] = {
      {"leaving at the arrival", "09:00", "", "", "09:00", true},
      {"arrival at 00:00 without leaving", "00:00", "", "", "", true},
      {"leaving below the arrival is the next day", "22:00", "", "", "06:00", false},
      {"going out without coming back", "08:00", "12:00", "", "17:00", true},
      {"going out without coming back, leaving after 24:00", "08:00", "12:00", "", "01:00", false},
      {"coming back without going out", "08:00", "", "13:00", "17:00", true},
      {"coming back after leaving", "08:00", "12:00", "18:00", "17:00", true},
      {"coming back before going out", "08:00", "13:00", "12:00", "17:00", true},
      {"going out at the arrival", "08:00", "08:00", "09:00", "17:00", true},
      {"a proper going out", "08:00", "12:00", "13:00", "17:00", false},
  };
  for (const Case& c : cases) {
    // Uses the second table and row 3, so BadRow has to carry the row number; a plain flag or an
    // index into the other table would not match.
    CardRecord card = CardBuilder()
                          .Bands({"48:00"})
                          .Stamps(1, 3, c.arrival, c.going_out, c.coming_back, c.leaving)
                          .Build();
    DayResult day = Pass(card, kPassWorking, {}, 1, 3);
    EXPECT_EQ(day.BadRow, c.bad ? 3 : 0) << c.label;
    if (c.bad) {
      EXPECT_EQ(Total(day), 0) << c.label;
      // Only pass 0 judges the row.
      EXPECT_EQ(Pass(card, kPassOvertime, {}, 1, 3).BadRow, 0) << c.label;
    }
  }
}

TEST(ComputeDayTest, HolidayMarkIsReported) {
  // Two lines with the same stamps, of which one is marked, so the flag cannot come from the
  // stamps or from a neighbouring row.
  CardRecord card = CardBuilder()
                        .Bands({"24:00"})
                        .Day(1, 5, "08:00", "17:00")
                        .Day(1, 6, "08:00", "17:00")
                        .Holiday(1, 5)
                        .Build();
  EXPECT_TRUE(Pass(card, kPassWorking, {}, 1, 5).IsHoliday);
  EXPECT_FALSE(Pass(card, kPassWorking, {}, 1, 6).IsHoliday);
}

TEST(ComputeDayTest, RowsOutsideTheTablesCountNothing) {
  CardRecord card = CardBuilder().Bands({"24:00"}).Day(0, 1, "08:00", "17:00").Build();
  DayContext ctx = PrepareDay(card, {});
  // Day lines are rows 1 to 16 of tables 0 and 1, and passes run from 0 to 4. Every place listed
  // here is just outside one of these limits, and ComputeDay() has to turn it away before it reads
  // the card.
  const std::array<int, 3> places[] = {{-1, 1, 0}, {2, 1, 0},  {0, 0, 0},
                                       {0, 17, 0}, {0, 1, -1}, {0, 1, 5}};
  for (const auto& [h, r, p] : places) {
    DayResult day = ComputeDay(ctx, card, h, r, p);
    EXPECT_TRUE(day.NoTime) << h << " " << r << " " << p;
    EXPECT_EQ(Total(day), 0);
    EXPECT_EQ(day.BadRow, 0);
  }
  EXPECT_FALSE(HasArrivalStamp(card, 0, 0));
  EXPECT_FALSE(HasArrivalStamp(card, 0, 17));
  EXPECT_FALSE(HasArrivalStamp(card, 2, 1));
  EXPECT_TRUE(HasArrivalStamp(card, 0, 1));
}

// Tables count from 0 and rows from 1, so table 0 is named 前半 and the row number appears in the
// message unchanged.
TEST(BadRowMessageTest, NamesTheTableAndTheRow) {
  EXPECT_EQ(BadRowMessage(0, 3), "前半の 3行目のデータが不正です。");
  EXPECT_EQ(BadRowMessage(1, 16), "後半の 16行目のデータが不正です。");
}

TEST(ComputeDayTotalTest, HiddenBadOrMinutes) {
  CardRecord card = CardBuilder()
                        .Bands({"24:00"})
                        .Standard("09:00", "17:00")
                        .Break(0, "12:00", "13:00")
                        .Day(0, 1, "08:55", "17:00")
                        .Day(0, 2, "", "17:00")
                        .Day(0, 3, "09:00", "09:00")
                        .Day(0, 4, "08 00", "17:00")  // no ":": not an arrival stamp
                        .Day(1, 16, "22:00", "")
                        .Build();
  card.Dan = 15;  // so that the second table's row 16 is 31 May
  struct Case {
    int h;
    int r;
    DayTotal::Kind kind;
    int minutes;
  };
  // A row without a readable arrival stays hidden even if it has a leaving; it counts as bad only
  // when the arrival is there and the stamps contradict each other. Row 1 is 9:00-17:00 less the
  // break, 480 - 60 = 420. Row 16 has no leaving and runs 22:00-24:00.
  const Case cases[] = {
      {0, 1, DayTotal::Kind::kMinutes, 420},  // the company's grace moves 8:55 to 9:00
      {0, 2, DayTotal::Kind::kHidden, 0},     {0, 3, DayTotal::Kind::kBadRow, 0},
      {0, 4, DayTotal::Kind::kHidden, 0},     {0, 5, DayTotal::Kind::kHidden, 0},
      {1, 16, DayTotal::Kind::kMinutes, 120},
  };
  for (const Case& c : cases) {
    DayTotal total = ComputeDayTotal(card, Grace(10, 0), 2024, 5, c.h, c.r);
    EXPECT_EQ(total.kind, c.kind) << c.h << " " << c.r;
    EXPECT_EQ(total.minutes, c.minutes) << c.h << " " << c.r;
  }
}

TEST(ComputeDayTotalTest, RowsWithoutADateShowNoTotal) {
  // Month end closing with 16 rows: the second table's row 15 is the 31st, row 16 no day at all.
  CardRecord card = CardBuilder()
                        .Bands({"24:00"})
                        .Day(1, 13, "10:00", "12:00")
                        .Day(1, 14, "09:00", "17:00")
                        .Day(1, 15, "09:00", "")       // to 24:00 when the 31st exists
                        .Day(1, 16, "09:00", "09:00")  // bad stamps, but no day
                        .Build();
  card.Sime = 31;
  card.Dan = 16;
  struct Case {
    int year;
    int month;
    int r;
    DayTotal::Kind kind;
    int minutes;
  };
  // With 16 rows in the first table, row r of the second is day 16 + r: 13 is the 29th and 15 the
  // 31st. The same stamps therefore show a total in a long month and nothing in a short one. Row
  // 16 has bad stamps and is still hidden, so the missing date has to outweigh the bad row.
  const Case cases[] = {
      {2023, 9, 14, DayTotal::Kind::kMinutes, 480},  // 30 September
      {2023, 9, 15, DayTotal::Kind::kHidden, 0},     // 31 September
      {2023, 9, 16, DayTotal::Kind::kHidden, 0},
      {2023, 10, 15, DayTotal::Kind::kMinutes, 900},  // 31 October
      {2023, 10, 16, DayTotal::Kind::kHidden, 0},
      {2024, 2, 13, DayTotal::Kind::kMinutes, 120},  // 29 February
      {2023, 2, 13, DayTotal::Kind::kHidden, 0},
      {2024, 2, 14, DayTotal::Kind::kHidden, 0},  // 30 February
  };
  for (const Case& c : cases) {
    DayTotal total = ComputeDayTotal(card, {}, c.year, c.month, 1, c.r);
    EXPECT_EQ(total.kind, c.kind) << c.year << "-" << c.month << " row " << c.r;
    EXPECT_EQ(total.minutes, c.minutes) << c.year << "-" << c.month << " row " << c.r;
  }
}

// ---------------------------------------------------------------------------------------------
// Daily-wage rule

// Standard 9:00-18:00 with an unpaid lunch break 12:00-13:00.
CardBuilder DailyWageCard() {
  // Hands back the builder and not a finished card, so that each test can add its stamps,
  // deductions or rounding to the same standard day.
  CardBuilder builder;
  builder.PayClass(1).Standard("09:00", "18:00").Break(0, "12:00", "13:00");
  return builder;
}

DailyWageCounters DailyWage(const CardRecord& card, const CompanyRecord& company = {}) {
  DailyWageDay day = ComputeDailyWageDay(PrepareDay(card, company), card, 0, 1);
  // Bad rows come back with all counters at zero, just like a day that was exactly on time, so
  // they have to be ruled out here.
  EXPECT_EQ(day.BadRow, 0);
  return day.counters;
}

TEST(ComputeDailyWageDayTest, EarlyArrivalOvertimeAndLateness) {
  struct Case {
    const char* label;
    const char* arrival;
    const char* going_out;
    const char* coming_back;
    const char* leaving;
    DailyWageCounters expected;
  };
  // {early, early taken, early days, overtime, overtime taken, overtime days, late}
  const Case cases[] = {
      {"on time", "09:00", "", "", "18:00", {0, 0, 0, 0, 0, 0, 0}},
      {"early arrival", "08:00", "", "", "18:00", {60, 10, 1, 0, 0, 0, 0}},
      {"early by less than the deduction", "08:55", "", "", "18:00", {5, 5, 1, 0, 0, 0, 0}},
      {"overtime", "09:00", "", "", "19:30", {0, 0, 0, 90, 15, 1, 0}},
      {"overtime less than the deduction", "09:00", "", "", "18:10", {0, 0, 0, 10, 10, 1, 0}},
      {"late arrival", "09:20", "", "", "18:00", {0, 0, 0, 0, 0, 0, 20}},
      {"early leave", "09:00", "", "", "17:30", {0, 0, 0, 0, 0, 0, 30}},
      {"late and early leave", "09:20", "", "", "17:30", {0, 0, 0, 0, 0, 0, 50}},
      {"early and overtime", "08:30", "", "", "18:30", {30, 10, 1, 30, 15, 1, 0}},
      // Going out: lost time, except where it falls in the unpaid break.
      {"going out outside the break", "09:00", "15:00", "15:30", "18:00", {0, 0, 0, 0, 0, 0, 30}},
      {"going out over the break", "09:00", "11:30", "13:30", "18:00", {0, 0, 0, 0, 0, 0, 60}},
      {"going out within the break", "09:00", "12:10", "12:50", "18:00", {0, 0, 0, 0, 0, 0, 0}},
      {"going out ending in the break", "09:00", "11:30", "12:30", "18:00", {0, 0, 0, 0, 0, 0, 30}},
      {"going out starting in the break",
       "09:00",
       "12:30",
       "13:30",
       "18:00",
       {0, 0, 0, 0, 0, 0, 30}},
      {"going out exactly the break", "09:00", "12:00", "13:00", "18:00", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The deductions are not subtracted from the minutes but recorded beside them, limited to what
    // is there: 60 early minutes record 10 taken, 5 record 5, and none record 0. The "+" name
    // applies to early minutes and the "-" name to overtime. Lateness, leaving early and lost
    // going-out time share one counter, so 9:20-17:30 gives 20 + 30 = 50, and a going out of
    // 11:30-13:30 gives 120 - 60 = 60.
    CardRecord card = DailyWageCard()
                          .Deduction(0, "+朝礼", 10)
                          .Deduction(1, "-清掃", 15)
                          .Stamps(0, 1, c.arrival, c.going_out, c.coming_back, c.leaving)
                          .Build();
    EXPECT_EQ(DailyWage(card), c.expected) << c.label;
  }
}

TEST(ComputeDailyWageDayTest, UnpaidBreaksOutsideTheStandardDayAreNotEarlyOrOvertime) {
  CardRecord card = DailyWageCard()
                        .Break(1, "07:00", "07:30")
                        .Break(2, "18:30", "19:00")
                        .Break(3, "07:30", "08:00", true)  // paid: counts
                        .Day(0, 1, "06:30", "20:00")
                        .Build();
  DailyWageCounters n = DailyWage(card);
  // 6:30-9:00 is 150 minutes. The unpaid break 7:00-7:30 comes off, while the paid one directly
  // after it stays in, leaving 120.
  EXPECT_EQ(n.EarlyMinutes, 150 - 30);
  EXPECT_EQ(n.OvertimeMinutes, 120 - 30);
  EXPECT_EQ(n.EarlyDays, 1);
  EXPECT_EQ(n.OvertimeDays, 1);
}

TEST(ComputeDailyWageDayTest, RoundsToCandidatesFromTheUnreducedBase) {
  struct Case {
    const char* label;
    int entry_step;
    int exit_step;
    int kijyu;
    const char* arrival;
    const char* leaving;
    int late;
  };
  // Unlike ComputeDay(), this rule does not reduce the base, so within an hour nothing lies before
  // :20. An arrival at 9:01 goes to 9:20, where the reduced base 5 would give 9:05. A leaving at
  // 17:40 drops to 17:35 and loses 25 minutes, but 17:10 has nothing below it in its hour and
  // keeps its 50.
  const Case cases[] = {
      {"entry up to the next quarter", 3, 0, 0, "09:07", "18:00", 15},
      {"exit down to the quarter", 0, 3, 0, "09:00", "17:14", 60},
      // Base 20 with step 15: the hour's candidates are :20, :35, :50, 1:05, 1:20.
      {"entry before the first candidate", 3, 0, 20, "09:01", "18:00", 20},
      {"entry between candidates", 3, 0, 20, "09:21", "18:00", 35},
      // No candidate of 17:xx lies at or before 17:10, so the leaving stays.
      {"exit with no candidate below", 0, 3, 20, "09:00", "17:10", 50},
      {"exit on a later candidate", 0, 3, 20, "09:00", "17:40", 25},
      {"no rounding", 0, 0, 20, "09:07", "17:14", 7 + 46},
  };
  for (const Case& c : cases) {
    CardRecord card = DailyWageCard()
                          .Rounding(c.entry_step, c.exit_step, c.kijyu)
                          .Day(0, 1, c.arrival, c.leaving)
                          .Build();
    EXPECT_EQ(DailyWage(card).LateMinutes, c.late) << c.label;
  }
}

TEST(ComputeDailyWageDayTest, GraceUsesTheCompanyMinutes) {
  struct Case {
    const char* arrival;
    const char* going_out;
    const char* coming_back;
    const char* leaving;
    DailyWageCounters expected;
  };
  // The grace is 10 minutes on arriving and 5 on leaving, limits included: 18:05 counts as 18:00
  // and 18:06 gives the full 6 minutes of overtime. No deduction is set on these cards, so the
  // taken counters stay at 0 even where a day is counted.
  const Case cases[] = {
      {"08:52", "", "", "18:00", {0, 0, 0, 0, 0, 0, 0}},
      {"08:49", "", "", "18:00", {11, 0, 1, 0, 0, 0, 0}},
      {"09:00", "", "", "18:05", {0, 0, 0, 0, 0, 0, 0}},
      {"09:00", "", "", "18:06", {0, 0, 0, 6, 0, 1, 0}},
      // Out at 12:04 and back at 13:00: counts as out from the break's start, nothing lost.
      {"09:00", "12:04", "13:00", "18:00", {0, 0, 0, 0, 0, 0, 0}},
      // Arrival just before the break ends counts from its end: late 13:00 - 9:00 = 240.
      {"12:52", "", "", "18:00", {0, 0, 0, 0, 0, 0, 240}},
  };
  for (const Case& c : cases) {
    CardRecord card =
        DailyWageCard().Stamps(0, 1, c.arrival, c.going_out, c.coming_back, c.leaving).Build();
    EXPECT_EQ(DailyWage(card, Grace(10, 5)), c.expected) << c.arrival << "-" << c.leaving;
  }
}

TEST(ComputeDailyWageDayTest, BadRowAndHoliday) {
  CardRecord card = DailyWageCard()
                        .Day(1, 2, "09:00", "09:00")
                        .Stamps(1, 3, "09:00", "12:00", "", "18:00")
                        .Day(1, 4, "08:00", "18:00")
                        .Holiday(1, 4)
                        .Build();
  DayContext ctx = PrepareDay(card, {});
  // Row 2 leaves at its arrival and row 3 never comes back from going out. A bad row must add
  // nothing, because its counters would otherwise end up in the month's sum.
  for (int r : {2, 3}) {
    DailyWageDay day = ComputeDailyWageDay(ctx, card, 1, r);
    EXPECT_EQ(day.BadRow, r);
    EXPECT_EQ(day.counters, DailyWageCounters{});
  }
  DailyWageDay holiday = ComputeDailyWageDay(ctx, card, 1, 4);
  EXPECT_EQ(holiday.BadRow, 0);
  EXPECT_TRUE(holiday.IsHoliday);
  // The holiday mark is reported beside the counters and does not clear them; what to do with a
  // holiday's minutes is left to the caller.
  EXPECT_EQ(holiday.counters.EarlyMinutes, 60);
  EXPECT_EQ(ComputeDailyWageDay(ctx, card, 1, 17).counters, DailyWageCounters{});
}

TEST(DailyWageCountersTest, AddsEveryCounter) {
  // Every counter has a value of its own, so a field that is missed or added to the wrong place
  // changes the result.
  DailyWageCounters sum{1, 2, 3, 4, 5, 6, 7};
  sum += DailyWageCounters{10, 20, 30, 40, 50, 60, 70};
  EXPECT_EQ(sum, (DailyWageCounters{11, 22, 33, 44, 55, 66, 77}));
}

// ---------------------------------------------------------------------------------------------
// Damaged cards

bool IsDayLineOfTheCard(int h, int r) {
  // Row 0 exists in the arrays but is not a day line, hence the lower limit of 1 for rows and 0
  // for tables.
  return h >= 0 && h < kCardTables && r >= 1 && r < kCardRows;
}

// What the day rules promise whatever a card holds: no band of minutes below zero, a bad row only
// for a day line (and in the working pass), nothing counted outside the day lines, at most one
// early and one overtime day a line, and a day total that is the working pass's minutes. Every
// table and row is asked, and some just outside the tables too.
::testing::AssertionResult DayRulesHold(const CardRecord& card, const CompanyRecord& company) {
  // Returns at the first broken rule with its place. The result goes back to the caller, which can
  // then add the number of the random round.
  auto fail = [](int h, int r, int p, const char* what) {
    return ::testing::AssertionFailure()
           << what << " at table " << h << " row " << r << " pass " << p;
  };
  const DayContext ctx = PrepareDay(card, company);
  // The loops for table, row and pass start at -1 and run to the count itself, so one position
  // beyond either end is asked for as well.
  for (int h = -1; h <= kCardTables; ++h) {
    for (int r = -1; r <= kCardRows; ++r) {
      const bool line = IsDayLineOfTheCard(h, r);
      for (int p = -1; p <= kPassCount; ++p) {
        const DayResult day = ComputeDay(ctx, card, h, r, p);
        // Marks the combinations that may count time. Everywhere else NoTime must be set, with no
        // minutes and no bad row.
        const bool counted = line && p >= kPassWorking && p < kPassCount;
        for (std::int16_t m : day.BandMinutes) {
          if (m < 0) return fail(h, r, p, "negative band minutes");
          // Ties the flag to the minutes in one direction only: minutes need a time, but a time
          // may well have no minutes, for example when rounding empties it.
          if (m != 0 && (day.NoTime || !counted)) return fail(h, r, p, "minutes without time");
        }
        if (day.BadRow != 0 && (day.BadRow != r || !counted || p != kPassWorking)) {
          return fail(h, r, p, "bad row out of place");
        }
        if (!counted && !day.NoTime) return fail(h, r, p, "time outside the day lines");
      }
      const DailyWageDay wage = ComputeDailyWageDay(ctx, card, h, r);
      if (wage.BadRow != 0 && (wage.BadRow != r || !line)) {
        return fail(h, r, 0, "daily-wage bad row out of place");
      }
      if ((wage.BadRow != 0 || !line) && wage.counters != DailyWageCounters{}) {
        return fail(h, r, 0, "daily-wage counters on a line not computed");
      }
      if (wage.counters.EarlyDays < 0 || wage.counters.EarlyDays > 1 ||
          wage.counters.OvertimeDays < 0 || wage.counters.OvertimeDays > 1) {
        return fail(h, r, 0, "daily-wage day count out of range");
      }
      // February 2024 has 29 days, so lines whose date does not exist can be among those asked
      // for. Their total must be hidden and 0.
      const DayTotal total = ComputeDayTotal(card, company, 2024, 2, h, r);
      if (total.minutes < 0) return fail(h, r, 0, "negative day total");
      if (total.kind != DayTotal::Kind::kHidden && !line)
        return fail(h, r, 0, "total off the card");
      if (total.kind != DayTotal::Kind::kMinutes && total.minutes != 0) {
        return fail(h, r, 0, "minutes on a hidden or bad total");
      }
      if (total.kind == DayTotal::Kind::kMinutes) {
        int sum = 0;
        // Runs the working pass again from the context made above, while ComputeDayTotal()
        // prepares its own from the same card and company. The two must agree to the minute.
        for (std::int16_t m : ComputeDay(ctx, card, h, r, kPassWorking).BandMinutes) sum += m;
        if (total.minutes != sum) return fail(h, r, 0, "day total differs from the working pass");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DamagedCardTest, RandomBytesComputeWithoutFault) {
  // A fixed seed repeats the same sequence on each run with the same library, so the round number
  // in a failure message is enough to find the card again.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    Bytes bytes(kCardRecordSize);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    CardRecord card = DecodeCardRecord(bytes);
    CompanyRecord company;
    // Two bytes cover the whole 16-bit range, including negative grace: 200 and 10 make 51210,
    // which becomes -14326 when narrowed.
    company.TeyuST = static_cast<std::int16_t>(byte(random) * 256 + byte(random));
    company.TeyuEN = static_cast<std::int16_t>(byte(random) * 256 + byte(random));
    ASSERT_TRUE(DayRulesHold(card, company)) << "round " << round;
  }
}

TEST(DamagedCardTest, RandomTimesAndExtremeSettingsComputeWithoutFault) {
  // Random bytes seldom spell a time with digits and a colon, so this test writes well-formed
  // times and puts the damage into their values and into the settings. That takes the cards deeper
  // into the day rules than raw bytes do.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digits(0, 99);
  std::uniform_int_distribution<int> pick(0, 6);
  auto time_text = [&] {
    // About one time in seven is left blank, so that missing stamps, breaks and band ends turn up
    // among the filled ones.
    if (pick(random) == 0) return std::string();
    // Five characters and the closing zero. Hours and minutes both run from 00 to 99, so texts
    // such as 99:99, which no clock shows, are included.
    char text[6];
    std::snprintf(text, sizeof text, "%02d:%02d", digits(random), digits(random));
    return std::string(text);
  };
  const std::int16_t extremes[] = {-32768, -1441, -1, 0, 1, 5, 29, 1440, 2880, 32767};
  // The first pick gives 0 to 6 and the second adds 3 when it is odd. The index therefore reaches
  // 9 at most, the last of the ten values; a shorter list would be read past its end.
  auto extreme = [&] { return extremes[pick(random) + 3 * (pick(random) % 2)]; };
  for (int round = 0; round < 300; ++round) {
    CardBuilder builder;
    builder.Standard(time_text(), time_text());
    builder.Bands({time_text(), time_text(), time_text(), time_text(), time_text()});
    for (int b = 0; b < kDayBreaks; ++b)
      builder.Break(b, time_text(), time_text(), pick(random) == 0);
    for (int h = 0; h < kCardTables; ++h) {
      for (int r = 1; r < kCardRows; ++r) {
        builder.Stamps(h, r, time_text(), time_text(), time_text(), time_text());
      }
    }
    // One round in seven uses step indexes from the extreme values. The others stay between 0 and
    // 6, where 1 to 5 are real steps and 0 and 6 mean no rounding, so that most cards do get
    // rounded. The base is extreme either way.
    if (pick(random) == 0) {
      builder.Rounding(extreme(), extreme(), extreme());
    } else {
      builder.Rounding(pick(random), pick(random), extreme());
    }
    // The three names cover both directions: "+" counts at the arrival, "-" and the blank name at
    // the leaving, where their minutes are added together.
    builder.Deduction(0, "+", extreme()).Deduction(1, "-", extreme()).Deduction(2, "", extreme());
    builder.Overtime(extreme(), extreme(), extreme()).LateNight(extreme(), extreme());
    // ASSERT stops at the first failing round, because later rounds would only bury its message.
    ASSERT_TRUE(DayRulesHold(builder.Build(), Grace(extreme(), extreme()))) << "round " << round;
  }
}

}  // namespace
}  // namespace rokuvane
