#include "forms/company_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

TEST(CheckDayOfMonthTest, DaysOfTheClosingAndThePayDay) {
  struct Case {
    const char* text;
    DayOfMonthBox box;
    std::int16_t day;     // 0: refused
    std::string message;  // the start of the message when refused
  };
  const std::vector<Case> cases = {
      {"1", DayOfMonthBox::kClosingDay, 1, ""},
      {"28", DayOfMonthBox::kPayDay, 28, ""},
      {"31", DayOfMonthBox::kClosingDay, 31, ""},
      {" 20 ", DayOfMonthBox::kClosingDay, 20, ""},
      {"29", DayOfMonthBox::kClosingDay, 0, kClosingDayRefusedMessage},
      {"30", DayOfMonthBox::kClosingDay, 0, kClosingDayRefusedMessage},
      {"29", DayOfMonthBox::kPayDay, 0, kPayDayRefusedMessage},
      {"30.0", DayOfMonthBox::kPayDay, 0, kPayDayRefusedMessage},
      {"0", DayOfMonthBox::kPayDay, 0, "[ 0 ] は無効な値です。\r1から31までの範囲で"},
      {"", DayOfMonthBox::kClosingDay, 0, "[ 0 ] は無効な値です。\r1から31までの範囲で"},
      {"32", DayOfMonthBox::kClosingDay, 0, "[ 32 ] は無効な値です。\r1から31までの範囲で"},
      {"abc", DayOfMonthBox::kPayDay, 0, "[ abc ] は無効な値です。\r1から31までの範囲で"},
      {"28.6", DayOfMonthBox::kClosingDay, 0, "[ 28.6 ] は無効な値です。\r1から31までの範囲で"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DayOfMonthCheck check = CheckDayOfMonth(c.text, c.box);
    EXPECT_EQ(check.result.passed, c.day != 0);
    EXPECT_EQ(check.day, c.day);
    EXPECT_EQ(check.result.message.substr(0, c.message.size()), c.message);
    if (!c.message.empty()) {
      EXPECT_FALSE(check.result.message.empty());
    }
  }
}

TEST(CheckDayOfMonthTest, RangeRefusalsLookLikeTheRangeCheck) {
  const DayOfMonthCheck fraction = CheckDayOfMonth("28.6", DayOfMonthBox::kClosingDay);
  const RangeCheckResult range = CheckRange("32", kDayOfMonthRange);
  EXPECT_EQ(fraction.result.title, range.title);
  EXPECT_EQ(fraction.result.critical, range.critical);
  EXPECT_EQ(fraction.result.message,
            "[ 28.6 ] は無効な値です。\r1から31までの範囲で入力してください。");
  // The 29/30 refusal is a plain message.
  const DayOfMonthCheck day29 = CheckDayOfMonth("29", DayOfMonthBox::kClosingDay);
  EXPECT_TRUE(day29.result.title.empty());
  EXPECT_FALSE(day29.result.critical);
}

TEST(CheckSmallNumberTest, RangeAndValue) {
  const SmallNumberCheck empty = CheckSmallNumber("", kTeyuRange);
  EXPECT_TRUE(empty.result.passed);
  EXPECT_EQ(empty.result.field_text, "0");
  EXPECT_EQ(empty.value, 0);
  EXPECT_EQ(CheckSmallNumber("60", kTeyuRange).value, 60);
  EXPECT_FALSE(CheckSmallNumber("61", kTeyuRange).result.passed);
  EXPECT_FALSE(CheckSmallNumber("31", kKijyuFRange).result.passed);
  EXPECT_EQ(CheckSmallNumber("2.5", kKijyuFRange).value, 2);  // halves to even
  EXPECT_EQ(CheckSmallNumber("3.5", kKijyuFRange).value, 4);
  EXPECT_FALSE(CheckSmallNumber("x", kSajiRange).result.passed);
}

TEST(SmallNumberValueTest, ProgramTextsAndDamage) {
  EXPECT_EQ(SmallNumberValue("15"), 15);
  EXPECT_EQ(SmallNumberValue(""), 0);
  EXPECT_EQ(SmallNumberValue("x"), 0);
  EXPECT_EQ(SmallNumberValue("99999"), 32767);
  EXPECT_EQ(SmallNumberValue("-99999"), -32768);
}

TEST(PayMonthRuleTest, APayDayBeforeTheClosingDayIsPaidTheMonthAfter) {
  struct Case {
    int closing_day;
    int pay_day;
    bool next_month;
  };
  const std::vector<Case> cases = {
      {20, 10, true}, {20, 25, false}, {5, 25, false},
      {31, 25, true}, {20, 20, false}, {15, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closing_day) + "/" + std::to_string(c.pay_day));
    const PayMonthOptions options = PayMonthRule(c.closing_day, c.pay_day);
    EXPECT_EQ(options.next_month, c.next_month);
    EXPECT_EQ(options.this_month_enabled, !c.next_month);
  }
}

TEST(PlanCommutingSwitchTest, QuestionsForTheFirstNonTaxableAllowance) {
  const CommutingSwitch none = PlanCommutingSwitch("", "");
  EXPECT_FALSE(none.ask);
  EXPECT_FALSE(PlanCommutingSwitch("交 通 費", "住宅").ask);
  EXPECT_FALSE(PlanCommutingSwitch("   ", "住宅").ask);

  const CommutingSwitch filled = PlanCommutingSwitch("通勤", "住宅");
  EXPECT_TRUE(filled.ask);
  EXPECT_FALSE(filled.keeps_old_name);
  EXPECT_EQ(filled.question,
            "非課税手当名１に設定されている「通勤」を「交 通 費」に入れ替えてもよいですか？");

  const CommutingSwitch moved = PlanCommutingSwitch("通勤 ", "");
  EXPECT_TRUE(moved.ask);
  EXPECT_TRUE(moved.keeps_old_name);
  EXPECT_EQ(moved.question,
            "非課税手当名１に設定されている「通勤」を「交 通 費」に入れ替えてもよいですか？\r"
            "その手当名「通勤」は、非課税手当名２に設定されます。");
}

TEST(CompanyPremiumsForDialogTest, TheCompanyValuesOnlyOnceTheyExist) {
  CompanyRecord company;
  company.ZanWari = 3000;
  company.SinWariEN = 360;
  struct Case {
    bool name_was_empty;
    const char* version;
    bool from_company;
  };
  const std::vector<Case> cases = {
      {false, "131", true}, {false, "100", true},  {false, "99.5", true}, {false, "99", false},
      {false, "", false},   {false, "abc", false}, {true, "131", false},  {false, " 120x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.name_was_empty ? " unnamed" : ""));
    const auto shown = CompanyPremiumsForDialog(company, c.name_was_empty, c.version);
    ASSERT_EQ(shown.has_value(), c.from_company);
    if (shown) {
      EXPECT_EQ(*shown, PremiumsOf(company));
    }
  }
}

TEST(MidnightClockExplanationTest, EveryLineEndsWithABreak) {
  const std::string text = MidnightClockExplanation();
  EXPECT_EQ(text.substr(0, text.find('\r')), "　　☆　従業員ﾏｽﾀｰの時間指定について　☆");
  EXPECT_EQ(text.back(), '\r');
  EXPECT_NE(text.find("\r\r勤務時間・休憩時間の設定は、48時間制となります。\r"), std::string::npos);
  EXPECT_NE(text.find("\r時間設定をしてください。\r"), std::string::npos);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\r' ? 1 : 0;
  EXPECT_EQ(lines, 11u);
}

TEST(CompanySettingListsTest, TextsAndIndexesOfTheLists) {
  EXPECT_EQ(BusinessTypeText(BusinessType::kGeneral), "一般の事業");
  EXPECT_EQ(BusinessTypeText(BusinessType::kAgriculture), "農林水産・清酒製造の事業");
  EXPECT_EQ(BusinessTypeText(BusinessType::kConstruction), "建設の事業");
  for (BusinessType type : kBusinessTypes) {
    EXPECT_EQ(BusinessTypeAt(BusinessTypeIndex(type)), type);
  }
  EXPECT_EQ(ShareRoundingIndex(ShareRounding::kLegal), 0);
  EXPECT_EQ(std::string(kShareRoundingTexts[0]), "50銭以下切り捨て（法定）");
  EXPECT_EQ(ShareRoundingAt(1), ShareRounding::kTruncate);
  // A list with nothing chosen (-1) or a damaged index gives the first entry.
  EXPECT_EQ(BusinessTypeAt(-1), BusinessType::kGeneral);
  EXPECT_EQ(BusinessTypeAt(3), BusinessType::kGeneral);
  EXPECT_EQ(ShareRoundingAt(-1), ShareRounding::kLegal);
}

}  // namespace
}  // namespace rokuvane
