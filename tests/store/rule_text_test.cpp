#include "store/rule_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/iso_date.h"

namespace rokuvane {
namespace {

RuleLine OneLine(const std::string& text) {
  std::vector<RuleLine> lines = SplitRuleText(text, "rules.txt");
  EXPECT_EQ(lines.size(), 1U) << text;
  return lines.front();
}

// The message of the refusal `read` throws, or "" when it throws none.
template <typename Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const std::invalid_argument& refused) {
    return refused.what();
  }
  return "";
}

TEST(RuleTextTest, SplitsLinesIntoWordsWithoutCommentsOrBlankLines) {
  const std::string text =
      "# a comment\n"
      "\n"
      "label 令和8年分\r\n"
      "  income\t740999 1 0 0   # the first bracket\n"
      "#\n"
      "basic - 0";
  const std::vector<RuleLine> lines = SplitRuleText(text, "rules.txt");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].key(), "label");
  EXPECT_EQ(lines[0].number(), 3);
  EXPECT_EQ(lines[0].Text(1), "令和8年分");
  EXPECT_EQ(lines[1].key(), "income");
  EXPECT_EQ(lines[1].values(), 4U);
  EXPECT_EQ(lines[1].number(), 4);
  EXPECT_EQ(lines[1].Whole(1), 740999);
  EXPECT_EQ(lines[2].number(), 6);
  EXPECT_EQ(lines[2].Bound(1), std::nullopt);
  EXPECT_TRUE(SplitRuleText("", "rules.txt").empty());
}

TEST(RuleTextTest, ReadsEachKindOfValue) {
  const RuleLine line = OneLine("entry -740000 1000 - 102.1 5.105 0 2026-12-31 100");
  EXPECT_EQ(line.Whole(1), -740000);
  EXPECT_EQ(line.NonNegative(2), 1000);
  EXPECT_EQ(line.Bound(3), std::nullopt);
  EXPECT_EQ(line.Bound(2), 1000);
  EXPECT_EQ(line.Percent(5), 5105);
  EXPECT_EQ(line.Percent(6), 0);
  EXPECT_EQ(line.Percent(8), 100000);
  EXPECT_EQ(line.Date(7), (CalendarDate{2026, 12, 31}));
}

TEST(RuleTextTest, RefusesValuesItDoesNotUnderstandNamingTheLine) {
  struct Case {
    const char* value;
    int kind;  // 0 whole, 1 non-negative, 2 bound, 3 percent, 4 date
    const char* message;
  };
  const Case cases[] = {
      {"12a", 0, "\"12a\" is not a whole number of yen"},
      {"+5", 0, "\"+5\" is not a whole number of yen"},
      {"1000000000001", 0, "is not a whole number of yen"},
      {"99999999999999999999", 0, "is not a whole number of yen"},
      {"-1", 1, "\"-1\" is below 0"},
      {"-1", 2, "\"-1\" is below 0"},
      {"--", 2, "is not a whole number of yen"},
      {"100.001", 3, "is above 100 %"},
      {"5.", 3, "is not a percentage with up to 3 decimals"},
      {".5", 3, "is not a percentage with up to 3 decimals"},
      {"5.1055", 3, "is not a percentage with up to 3 decimals"},
      {"1000", 3, "is not a percentage with up to 3 decimals"},
      {"-5", 3, "is not a percentage with up to 3 decimals"},
      {"2026-02-30", 4, "\"2026-02-30\" is not a date YYYY-MM-DD"},
      {"2026-1-31", 4, "is not a date YYYY-MM-DD"},
      {"2026/12/31", 4, "is not a date YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("# first\nentry ") + c.value;
    const RuleLine line = OneLine(text);
    const std::string message = Refusal([&] {
      switch (c.kind) {
        case 0:
          line.Whole(1);
          break;
        case 1:
          line.NonNegative(1);
          break;
        case 2:
          line.Bound(1);
          break;
        case 3:
          line.Percent(1);
          break;
        default:
          line.Date(1);
      }
    });
    EXPECT_TRUE(message.starts_with("rules.txt line 2: ")) << c.value << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.value << ": " << message;
  }
}

TEST(RuleTextTest, RequiresTheNumberOfValues) {
  const RuleLine line = OneLine("spouse 380000 260000");
  EXPECT_EQ(Refusal([&] { line.RequireValues(2); }), "");
  EXPECT_EQ(Refusal([&] { line.RequireValues(3); }),
            "rules.txt line 1: \"spouse\" takes 3 values, not 2");
  EXPECT_EQ(Refusal([&] { line.RequireValues(1); }),
            "rules.txt line 1: \"spouse\" takes 1 value, not 2");
}

TEST(IsoDateTest, ReadsOnlyRealDaysInTheOneForm) {
  EXPECT_EQ(ReadIsoDate("2026-12-31"), (CalendarDate{2026, 12, 31}));
  EXPECT_EQ(ReadIsoDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
  for (const char* text :
       {"2025-02-29", "2026-13-01", "2026-00-10", "2026-12-32", "2026-12-3", "26-12-31",
        "2026-12-31 ", "２０２６-12-31", "2026_12_31", "", "+026-12-31", "2026-1a-01"}) {
    EXPECT_EQ(ReadIsoDate(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace rokuvane
