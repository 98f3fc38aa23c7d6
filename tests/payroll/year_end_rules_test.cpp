#include "payroll/year_end_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/year_end_rules_text.h"

namespace rokuvane {
namespace {

using testing::AddedLineNumber;
using testing::Changed;
using testing::ShippedText;

YearEndRules Shipped2026() { return ParseYearEndRules(ShippedText(), "2026.txt"); }

RateBracket Yen(std::optional<std::int64_t> upto, std::int64_t yen) { return {upto, 0, yen}; }
RateBracket Rate(std::optional<std::int64_t> upto, MilliPercent rate, std::int64_t yen) {
  return {upto, rate, yen};
}

void ExpectBrackets(const std::vector<RateBracket>& actual,
                    const std::vector<RateBracket>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].upto, expected[i].upto) << what << " " << i;
    EXPECT_EQ(actual[i].rate, expected[i].rate) << what << " " << i;
    EXPECT_EQ(actual[i].yen, expected[i].yen) << what << " " << i;
  }
}

// Every figure of §1-§5 of the reference for 令和8年分, typed from it, against the shipped file.
TEST(YearEndRulesTest, TheShippedFileHoldsEveryFigureOfTheReference) {
  const YearEndRules r = Shipped2026();
  EXPECT_EQ(r.label, "令和8年分");
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.known_through, (CalendarDate{2026, 12, 31}));

  // §1: upto, unit, percent, yen.
  const IncomeBracket income[] = {
      {740999, 1, 0, 0},
      {2190999, 1, 100000, -740000},
      {2192999, 1, 0, 1451000},
      {2195999, 1, 0, 1453000},
      {2199999, 1, 0, 1456000},
      {3599999, 4000, 70000, -80000},
      {6599999, 4000, 80000, -440000},
      {8499999, 1, 90000, -1100000},
      {20000000, 1, 100000, -1950000},
  };
  ASSERT_EQ(r.income.size(), std::size(income));
  for (std::size_t i = 0; i < std::size(income); ++i) {
    EXPECT_EQ(r.income[i].upto, income[i].upto) << i;
    EXPECT_EQ(r.income[i].unit, income[i].unit) << i;
    EXPECT_EQ(r.income[i].rate, income[i].rate) << i;
    EXPECT_EQ(r.income[i].yen, income[i].yen) << i;
  }
  EXPECT_EQ(r.adjustment_from, 8500000);
  EXPECT_EQ(r.adjustment_cap, 10000000);
  EXPECT_EQ(r.adjustment_rate, 10000);
  EXPECT_EQ(r.adjustment_max, 150000);
  EXPECT_EQ(r.young_age, 23);

  // §2
  ExpectBrackets(
      r.basic,
      {Yen(4890000, 1040000), Yen(6550000, 670000), Yen(23500000, 620000), Yen(24000000, 480000),
       Yen(24500000, 320000), Yen(25000000, 160000), Yen(std::nullopt, 0)},
      "basic");

  // §3
  EXPECT_EQ(r.dependant_income, 620000);
  ASSERT_EQ(r.dependant.size(), 4U);
  const AgeBand bands[] = {{0, 0}, {16, 380000}, {19, 630000}, {23, 380000}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.dependant[i].from_age, bands[i].from_age);
    EXPECT_EQ(r.dependant[i].yen, bands[i].yen);
  }
  EXPECT_EQ(r.elderly_age, 70);
  EXPECT_EQ(r.elderly_yen, 480000);
  EXPECT_EQ(r.cohabiting_parent_yen, 580000);
  EXPECT_EQ(r.spouse_columns, (std::array<std::int64_t, 3>{9000000, 9500000, 10000000}));
  EXPECT_EQ(r.spouse, (std::array<std::int64_t, 3>{380000, 260000, 130000}));
  EXPECT_EQ(r.spouse_elderly, (std::array<std::int64_t, 3>{480000, 320000, 160000}));
  const SpouseSpecialBracket special[] = {
      {950000, {380000, 260000, 130000}},  {1000000, {360000, 240000, 120000}},
      {1050000, {310000, 210000, 110000}}, {1100000, {260000, 180000, 90000}},
      {1150000, {210000, 140000, 70000}},  {1200000, {160000, 110000, 60000}},
      {1250000, {110000, 80000, 40000}},   {1300000, {60000, 40000, 20000}},
      {1330000, {30000, 20000, 10000}},
  };
  ASSERT_EQ(r.spouse_special.size(), std::size(special));
  for (std::size_t i = 0; i < std::size(special); ++i) {
    EXPECT_EQ(r.spouse_special[i].upto, special[i].upto) << i;
    EXPECT_EQ(r.spouse_special[i].yen, special[i].yen) << i;
  }
  EXPECT_EQ(r.specific_relative_from_age, 19);
  EXPECT_EQ(r.specific_relative_to_age, 22);
  ExpectBrackets(r.specific_relative,
                 {Yen(850000, 630000), Yen(900000, 610000), Yen(950000, 510000),
                  Yen(1000000, 410000), Yen(1050000, 310000), Yen(1100000, 210000),
                  Yen(1150000, 110000), Yen(1200000, 60000), Yen(1230000, 30000)},
                 "specific_relative");
  EXPECT_EQ(r.disability, 270000);
  EXPECT_EQ(r.disability_special, 400000);
  EXPECT_EQ(r.disability_special_living_together, 750000);
  EXPECT_EQ(r.widow.yen, 270000);
  EXPECT_EQ(r.widow.income_limit, 5000000);
  EXPECT_EQ(r.single_parent.yen, 350000);
  EXPECT_EQ(r.single_parent.income_limit, 5000000);
  EXPECT_EQ(r.working_student.yen, 270000);
  EXPECT_EQ(r.working_student.income_limit, 890000);

  // §4: Formula Ⅰ, Ⅱ, Ⅲ, the caps, earthquake.
  ExpectBrackets(r.life_new,
                 {Rate(20000, 100000, 0), Rate(40000, 50000, 10000), Rate(80000, 25000, 20000),
                  Rate(std::nullopt, 0, 40000)},
                 "life_new");
  ExpectBrackets(r.life_new_young,
                 {Rate(30000, 100000, 0), Rate(60000, 50000, 15000), Rate(120000, 25000, 30000),
                  Rate(std::nullopt, 0, 60000)},
                 "life_new_young");
  ExpectBrackets(r.life_old,
                 {Rate(25000, 100000, 0), Rate(50000, 50000, 12500), Rate(100000, 25000, 25000),
                  Rate(std::nullopt, 0, 50000)},
                 "life_old");
  EXPECT_EQ(r.life_category_cap, 40000);
  EXPECT_EQ(r.life_young_category_cap, 60000);
  EXPECT_EQ(r.life_total_cap, 120000);
  ExpectBrackets(r.earthquake, {Rate(50000, 100000, 0), Rate(std::nullopt, 0, 50000)},
                 "earthquake");
  ExpectBrackets(r.old_long_term,
                 {Rate(10000, 100000, 0), Rate(20000, 50000, 5000), Rate(std::nullopt, 0, 15000)},
                 "old_long_term");
  EXPECT_EQ(r.earthquake_total_cap, 50000);

  // §5
  EXPECT_EQ(r.taxable_unit, 1000);
  ExpectBrackets(r.tax,
                 {Rate(1950000, 5000, 0), Rate(3300000, 10000, 97500), Rate(6950000, 20000, 427500),
                  Rate(9000000, 23000, 636000), Rate(18000000, 33000, 1536000),
                  Rate(18050000, 40000, 2796000)},
                 "tax");
  EXPECT_EQ(r.surtax_numerator, 1021);
  EXPECT_EQ(r.surtax_denominator, 1000);
  EXPECT_EQ(r.annual_tax_unit, 100);
}

std::string Refusal(const std::string& text) {
  try {
    ParseYearEndRules(text, "2026.txt");
  } catch (const std::invalid_argument& refused) {
    return refused.what();
  }
  return "";
}

TEST(YearEndRulesTest, RefusesAFileThatDoesNotHoldTogether) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string added_line = "line " + std::to_string(AddedLineNumber());
  const Case cases[] = {
      {ShippedText() + "bonus 100\n", added_line + ": unknown entry \"bonus\""},
      {ShippedText() + "young_age 22\n", added_line + ": \"young_age\" given twice"},
      {Changed("label 令和8年分\n", ""), "2026.txt: no label"},
      {Changed("surtax 1021 1000 100", ""), "2026.txt: no surtax"},
      {Changed("life_old 25000 100 0\nlife_old 50000 50 12500\nlife_old 100000 25 25000\n"
               "life_old - 0 50000\n",
               ""),
       "2026.txt: no life_old"},
      {Changed("young_age 23", "young_age 23 24"), "\"young_age\" takes 1 value, not 2"},
      {Changed("young_age 23", "young_age 151"), "an age above 150"},
      {Changed("year 2026", "year 26"), "the year must lie in 1900..9999"},
      {Changed("known_through 2026-12-31", "known_through 2026-12-30"),
       "known_through before the end of the year"},
      {Changed("income 2192999 1 0 1451000", "income 2190000 1 0 1451000"),
       "the income lines must rise"},
      {Changed("income 3599999 4000 70 -80000", "income 3599999 0 70 -80000"),
       "an income line needs a unit from 1"},
      {Changed("income 8499999 1 90 -1100000", "income 8499999 1 190 -1100000"), "above 100 %"},
      {Changed("basic - 0", "basic 30000000 0"),
       "the basic lines must end with one without a bound (-)"},
      {Changed("basic 6550000 670000", "basic 4000000 670000"), "the basic lines must rise"},
      {Changed("dependant 0 0\n", ""), "the first dependant line must be from age 0"},
      {Changed("elderly 70 480000 580000", "elderly 23 480000 580000"),
       "the elderly age must lie above the dependant ages"},
      {Changed("spouse_columns 9000000 9500000 10000000", "spouse_columns 9000000 9000000 1"),
       "spouse_columns must rise"},
      {Changed("spouse_special 950000 380000 260000 130000",
               "spouse_special 620000 380000 260000 130000"),
       "the spouse_special lines must rise from dependant_income"},
      {Changed("specific_relative_ages 19 22", "specific_relative_ages 22 19"),
       "specific_relative_ages: from after to"},
      {Changed("specific_relative 850000 630000", "specific_relative 600000 630000"),
       "the specific_relative lines must lie above dependant_income"},
      {Changed("specific_relative 1230000 30000", "specific_relative - 30000"),
       "the specific_relative lines need a bound on all but the last"},
      {Changed("life_new - 0 40000", "life_new 100000 0 40000"),
       "the life_new lines must end with one without a bound (-)"},
      {Changed("tax 18050000 40 2796000", "tax 18049000 40 2796000"),
       "the tax lines must reach the income of every pay adjusted"},
      {Changed("tax 1950000 5 0", "tax 1950000 5.105 0"),
       "a tax rate must give whole yen on multiples of taxable_unit"},
      {Changed("surtax 1021 1000 100", "surtax 1021 0 100"),
       "the surtax must be a fraction of numbers 1..100000"},
      {Changed("surtax 1021 1000 100", "surtax 1021 1000 0"),
       "the unit of the annual tax must be from 1"},
      {Changed("taxable_unit 1000", "taxable_unit 0"), "taxable_unit must be from 1"},
      {Changed("disability 270000 400000 750000", "disability 270000 -400000 750000"),
       "is below 0"},
  };
  for (const Case& c : cases) {
    const std::string message = Refusal(c.text);
    EXPECT_TRUE(message.starts_with("2026.txt")) << c.message << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.message << ": " << message;
  }
  EXPECT_EQ(Refusal(ShippedText()), "");
}

TEST(YearEndRulesTest, TheRulesOfAYearAreTheLatestStartedAndALaterYearIsTold) {
  const std::vector<YearEndRules> all = {Shipped2026()};
  EXPECT_EQ(YearEndRulesFor(all, 2025), nullptr);
  EXPECT_EQ(YearEndRulesFor(all, 2026), &all[0]);
  EXPECT_EQ(YearEndRulesFor(all, 2027), &all[0]);
  EXPECT_EQ(YearEndRulesWarning(all, 2025), std::nullopt);
  EXPECT_EQ(YearEndRulesWarning(all, 2026), std::nullopt);
  EXPECT_EQ(YearEndRulesWarning(all, 2027),
            "令和9年分の年末調整の規則が組み込まれていません。令和8年分で計算しました。"
            "新しい規則が出ていることがあります。");

  // Rules known to hold for a later year answer it without a word.
  YearEndRules longer = Shipped2026();
  longer.known_through = CalendarDate{2027, 12, 31};
  EXPECT_EQ(YearEndRulesWarning({longer}, 2027), std::nullopt);
  EXPECT_NE(YearEndRulesWarning({longer}, 2028), std::nullopt);
}

}  // namespace
}  // namespace rokuvane
