#include "store/published_periods.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rokuvane {
namespace {

RatePerMille Tenths(int tenths) { return RatePerMille::FromTenths(tenths); }

PublishedPeriod Period(CalendarDate from, RatePerMille general, RatePerMille agriculture,
                       RatePerMille construction) {
  return PublishedPeriod{from, {general, agriculture, construction}, "label"};
}

// The shipped data, as the program directory holds it.
PublishedInsurance Shipped() {
  return ReadPublishedInsurance(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                                kEmploymentInsuranceFolderName);
}

bool NoneAnswered(const CalendarDate&) { return false; }

TEST(NewCompanyRatePeriodsTest, TheTenLatestChangesOfTheType) {
  // Eleven published periods, one of which (2022-04-01) leaves the employee's share as it was.
  const std::vector<RatePeriod> general = {
      {"", "2009/03/31", 6},
      {"2009/04/01", "2010/03/31", 4},
      {"2010/04/01", "2012/03/31", 6},
      {"2012/04/01", "2016/03/31", 5},
      {"2016/04/01", "2017/03/31", 4},
      {"2017/04/01", "2022/09/30", 3},
      {"2022/10/01", "2023/03/31", 5},
      {"2023/04/01", "2025/03/31", 6},
      {"2025/04/01", "2026/03/31", Tenths(55)},
      {"2026/04/01", "", 5},
  };
  EXPECT_EQ(NewCompanyRatePeriods(Shipped(), BusinessType::kGeneral), general);
  const std::vector<RatePeriod> construction =
      NewCompanyRatePeriods(Shipped(), BusinessType::kConstruction);
  ASSERT_EQ(construction.size(), 10U);
  EXPECT_EQ(construction.front(), (RatePeriod{"", "2009/03/31", 7}));
  EXPECT_EQ(construction[8], (RatePeriod{"2025/04/01", "2026/03/31", Tenths(65)}));
  EXPECT_EQ(construction.back(), (RatePeriod{"2026/04/01", "", 6}));
}

TEST(NewCompanyRatePeriodsTest, FewPeriodsAndNone) {
  PublishedInsurance published;
  EXPECT_TRUE(NewCompanyRatePeriods(published, BusinessType::kGeneral).empty());
  published.periods = {Period({2025, 4, 1}, Tenths(55), Tenths(65), Tenths(65))};
  EXPECT_EQ(NewCompanyRatePeriods(published, BusinessType::kAgriculture),
            (std::vector<RatePeriod>{{"", "", Tenths(65)}}));
  // More than ten changes: the oldest are left to the first line, which has no start.
  published.periods.clear();
  for (int i = 0; i < 12; ++i) {
    published.periods.push_back(Period({2000 + i, 4, 1}, 3 + i % 2, 4, 4));
  }
  const std::vector<RatePeriod> periods = NewCompanyRatePeriods(published, BusinessType::kGeneral);
  ASSERT_EQ(periods.size(), 10U);
  EXPECT_EQ(periods.front(), (RatePeriod{"", "2003/03/31", 3}));
  EXPECT_EQ(periods[1].start, "2003/04/01");
  // The agriculture share never changes: one period for everything.
  EXPECT_EQ(NewCompanyRatePeriods(published, BusinessType::kAgriculture),
            (std::vector<RatePeriod>{{"", "", 4}}));
}

TEST(HoldsNewCompanyPeriodsTest, OnlyAFileAsTheProgramWroteIt) {
  const PublishedInsurance published = Shipped();
  for (BusinessType type : kBusinessTypes) {
    EXPECT_TRUE(HoldsNewCompanyPeriods(NewCompanyRatePeriods(published, type), published));
  }
  std::vector<RatePeriod> edited = NewCompanyRatePeriods(published, BusinessType::kGeneral);
  edited.back().rate = 6;
  EXPECT_FALSE(HoldsNewCompanyPeriods(edited, published));
  EXPECT_FALSE(HoldsNewCompanyPeriods(DefaultRatePeriods(), published));
  EXPECT_FALSE(HoldsNewCompanyPeriods({}, published));
  EXPECT_FALSE(HoldsNewCompanyPeriods({}, PublishedInsurance{}));
}

TEST(MissingPublishedPeriodsTest, PeriodsAfterTheFilesLatestStart) {
  const PublishedInsurance published = Shipped();
  // Every change of the share after 2008 (2022-04-01 changed no employee's share).
  const std::vector<CalendarDate> every_change_from_2009 = {
      {2009, 4, 1},  {2010, 4, 1}, {2012, 4, 1}, {2016, 4, 1}, {2017, 4, 1},
      {2022, 10, 1}, {2023, 4, 1}, {2025, 4, 1}, {2026, 4, 1}};
  struct Case {
    const char* why;
    std::vector<RatePeriod> file;
    BusinessType type;
    std::vector<CalendarDate> expected;
  };
  const Case cases[] = {
      {"a file that knows 令和7年度 lacks 令和8年度",
       {{"", "2025/03/31", 6}, {"2025/04/01", "", Tenths(55)}},
       BusinessType::kGeneral,
       {{2026, 4, 1}}},
      {"up to date",
       NewCompanyRatePeriods(published, BusinessType::kGeneral),
       BusinessType::kGeneral,
       {}},
      {"its own later start: nothing older is offered",
       {{"", "2026/04/20", Tenths(55)}, {"2026/04/21", "", 5}},
       BusinessType::kGeneral,
       {}},
      {"the same share as the file's newest is no change",
       {{"", "2017/03/31", 4}, {"2017/04/01", "", 3}},
       BusinessType::kGeneral,
       {{2022, 10, 1}, {2023, 4, 1}, {2025, 4, 1}, {2026, 4, 1}}},
      {"the two default periods of an older release", DefaultRatePeriods(), BusinessType::kGeneral,
       every_change_from_2009},
      {"one period without dates lies before everything",
       {{"", "", 7}},
       BusinessType::kConstruction,
       every_change_from_2009},
      {"a start that is not a date: a file it does not understand is left alone",
       {{"", "2025/03/31", 6}, {"soon", "", Tenths(55)}},
       BusinessType::kGeneral,
       {}},
      {"an empty file lacks nothing", {}, BusinessType::kGeneral, {}},
  };
  for (const Case& c : cases) {
    std::vector<CalendarDate> starts;
    for (const PublishedPeriod& period :
         MissingPublishedPeriods(c.file, published, c.type, NoneAnswered)) {
      starts.push_back(period.from);
    }
    EXPECT_EQ(starts, c.expected) << c.why;
  }
}

TEST(MissingPublishedPeriodsTest, AnsweredPeriodsAreNotOfferedAgain) {
  const PublishedInsurance published = Shipped();
  const std::vector<RatePeriod> file = {{"", "2023/03/31", 5}, {"2023/04/01", "", 6}};
  const auto answered_2025 = [](const CalendarDate& start) {
    return start == CalendarDate{2025, 4, 1};
  };
  const std::vector<PublishedPeriod> missing =
      MissingPublishedPeriods(file, published, BusinessType::kGeneral, answered_2025);
  ASSERT_EQ(missing.size(), 1U);
  EXPECT_EQ(missing[0].from, (CalendarDate{2026, 4, 1}));
  const auto all = [](const CalendarDate&) { return true; };
  EXPECT_TRUE(MissingPublishedPeriods(file, published, BusinessType::kGeneral, all).empty());
}

TEST(AddPublishedPeriodsTest, AppendsAndEndsThePeriodBefore) {
  const std::vector<PublishedPeriod> added = {Period({2026, 4, 1}, 5, 6, 6)};
  const AddedPeriods result = AddPublishedPeriods(
      {{"", "2025/03/31", 6}, {"2025/04/01", "", Tenths(55)}}, added, BusinessType::kAgriculture);
  EXPECT_EQ(result.joined, 0);
  EXPECT_EQ(result.periods, (std::vector<RatePeriod>{{"", "2025/03/31", 6},
                                                     {"2025/04/01", "2026/03/31", Tenths(55)},
                                                     {"2026/04/01", "", 6}}));
}

TEST(AddPublishedPeriodsTest, TenLinesJoinTheirTwoOldestKeepingTheOlderRate) {
  std::vector<RatePeriod> file;
  for (int i = 0; i < 10; ++i) {
    const std::string year = std::to_string(2010 + i);
    file.push_back({i == 0 ? "" : year + "/04/01",
                    i == 9 ? "" : std::to_string(2011 + i) + "/03/31", 3 + i % 3});
  }
  const AddedPeriods one =
      AddPublishedPeriods(file, {Period({2026, 4, 1}, 5, 6, 6)}, BusinessType::kGeneral);
  EXPECT_EQ(one.joined, 1);
  ASSERT_EQ(one.periods.size(), 10U);
  EXPECT_EQ(one.periods[0], (RatePeriod{"", "2012/03/31", 3}));  // 3 until 2011, then 4
  EXPECT_EQ(one.periods[1], file[2]);
  EXPECT_EQ(one.periods[8], (RatePeriod{"2019/04/01", "2026/03/31", 3}));
  EXPECT_EQ(one.periods[9], (RatePeriod{"2026/04/01", "", 5}));

  const AddedPeriods three = AddPublishedPeriods(
      file,
      {Period({2026, 4, 1}, 5, 6, 6), Period({2027, 4, 1}, 4, 6, 6), Period({2028, 4, 1}, 6, 6, 6)},
      BusinessType::kGeneral);
  EXPECT_EQ(three.joined, 3);
  ASSERT_EQ(three.periods.size(), 10U);
  EXPECT_EQ(three.periods[0], (RatePeriod{"", "2014/03/31", 3}));
  EXPECT_EQ(three.periods[7], (RatePeriod{"2026/04/01", "2027/03/31", 5}));
  EXPECT_EQ(three.periods[9], (RatePeriod{"2028/04/01", "", 6}));
  // What it gives can be written as it is: ten lines, the newest without an end.
  EXPECT_EQ(FindRateForDate(three.periods, {2013, 6, 1}), 3);
  EXPECT_EQ(FindRateForDate(three.periods, {2030, 1, 1}), 6);
}

TEST(AddPublishedPeriodsTest, TheDefaultsOfAnOlderReleaseMadeCurrent) {
  const PublishedInsurance published = Shipped();
  const std::vector<PublishedPeriod> missing = MissingPublishedPeriods(
      DefaultRatePeriods(), published, BusinessType::kGeneral, NoneAnswered);
  const AddedPeriods result =
      AddPublishedPeriods(DefaultRatePeriods(), missing, BusinessType::kGeneral);
  EXPECT_EQ(result.joined, 1);
  ASSERT_EQ(result.periods.size(), 10U);
  // 4 until 2001, then 6: joined into 4 until the first period added.
  EXPECT_EQ(result.periods[0], (RatePeriod{"", "2009/03/31", 4}));
  EXPECT_EQ(result.periods[1], (RatePeriod{"2009/04/01", "2010/03/31", 4}));
  EXPECT_EQ(result.periods.back(), (RatePeriod{"2026/04/01", "", 5}));
  EXPECT_EQ(FindRateForDate(result.periods, {2026, 3, 20}), Tenths(55));
  EXPECT_EQ(FindRateForDate(result.periods, {2026, 4, 20}), 5);
}

TEST(PlanTypeChangeTest, TheFileFollowsTheTypeOnlyWhereNobodyChangedIt) {
  const PublishedInsurance published = Shipped();
  const std::vector<RatePeriod> general = NewCompanyRatePeriods(published, BusinessType::kGeneral);
  const std::vector<RatePeriod> construction =
      NewCompanyRatePeriods(published, BusinessType::kConstruction);
  std::vector<RatePeriod> edited = general;
  edited.back().rate = 4;
  struct Case {
    const char* why;
    std::vector<RatePeriod> file;
    bool new_company;
    BusinessType stored;
    BusinessType chosen;
    TypeChangeStep step;
  };
  const Case cases[] = {
      {"a new company's file as written", general, true, BusinessType::kGeneral,
       BusinessType::kConstruction, TypeChangeStep::kRewrite},
      {"a new company of the general type", general, true, BusinessType::kGeneral,
       BusinessType::kGeneral, TypeChangeStep::kKeep},
      {"a new company that set its own rates", edited, true, BusinessType::kGeneral,
       BusinessType::kConstruction, TypeChangeStep::kKeep},
      {"a new company without published data: the old defaults stay", DefaultRatePeriods(), true,
       BusinessType::kGeneral, BusinessType::kConstruction, TypeChangeStep::kKeep},
      {"the type unchanged", edited, false, BusinessType::kGeneral, BusinessType::kGeneral,
       TypeChangeStep::kKeep},
      {"changed, the file as written", general, false, BusinessType::kGeneral,
       BusinessType::kConstruction, TypeChangeStep::kAsk},
      {"changed, the file already the new type's", construction, false, BusinessType::kGeneral,
       BusinessType::kAgriculture, TypeChangeStep::kKeep},
      {"changed, the file edited", edited, false, BusinessType::kGeneral,
       BusinessType::kConstruction, TypeChangeStep::kCheck},
  };
  for (const Case& c : cases) {
    const TypeChangePlan plan =
        PlanTypeChange(c.file, published, c.new_company, c.stored, c.chosen);
    EXPECT_EQ(plan.step, c.step) << c.why;
    if (plan.step == TypeChangeStep::kRewrite || plan.step == TypeChangeStep::kAsk) {
      EXPECT_EQ(plan.periods, NewCompanyRatePeriods(published, c.chosen)) << c.why;
    } else {
      EXPECT_TRUE(plan.periods.empty()) << c.why;
    }
  }
  EXPECT_EQ(PlanTypeChange(general, PublishedInsurance{}, false, BusinessType::kGeneral,
                           BusinessType::kConstruction)
                .step,
            TypeChangeStep::kKeep);
}

}  // namespace
}  // namespace rokuvane
