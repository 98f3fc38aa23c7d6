// The question before a closing day that would pay days twice: its text, line by line.

#include "forms/closing_day_question.h"

#include <gtest/gtest.h>

#include <string>

namespace rokuvane {
namespace {

DoublyPaidDays December(int cards) {
  DoublyPaidDays days;
  days.year = 2027;
  days.month = 1;
  days.new_period = {{2026, 12, 16}, {2027, 1, 15}};
  days.days = {{{2026, 12, 16}, {2026, 12, 20}}};
  PaidCardGroup group{2026, 12, {{2026, 11, 21}, {2026, 12, 20}}, {2026, 12, 25}, {}};
  for (int i = 1; i <= cards; ++i) {
    group.cards.push_back(
        {2026, 12, static_cast<std::int16_t>(i), i == 2 ? "" : "社員" + std::to_string(i), 20, 16});
  }
  days.paid = {group};
  return days;
}

TEST(ClosingDayQuestionTest, NamesTheDaysTheCardsAndWhatNoKeeps) {
  EXPECT_EQ(ClosingDayQuestion(December(3), 20, 15),
            "締日を20日から15日に変更すると、\n"
            "2027年1月分のカードは2026/12/16～2027/01/15になり、\n"
            "次の日が支払日を過ぎたカードの期間と重なります。\n"
            "　2026/12/16～2026/12/20\n"
            "その期間のカード：\n"
            "　2026年12月分 2026/11/21～2026/12/20（支払日 2026/12/25）3枚\n"
            "　　1 社員1、2、3 社員3\n"
            "重なる日は二重に支払われるおそれがあります。\n"
            "締日を変更して登録しますか？\n"
            "「いいえ」では締日を20日に戻し、何も登録しません。");
}

TEST(ClosingDayQuestionTest, TheMonthEndSingleDaysAndManyCards) {
  DoublyPaidDays days = December(kClosingDayQuestionNames + 2);
  days.days = {{{2026, 12, 16}, {2026, 12, 16}}, {{2026, 12, 18}, {2026, 12, 20}}};
  const std::string text = ClosingDayQuestion(days, 0, 15);
  EXPECT_TRUE(text.starts_with("締日を末日から15日に変更すると、")) << text;
  EXPECT_NE(text.find("\n　2026/12/16\n　2026/12/18～2026/12/20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("12枚\n　　1 社員1、2、3 社員3\n　　4 社員4、5 社員5、6 社員6\n"
                      "　　7 社員7、8 社員8、9 社員9\n　　10 社員10 ほか2枚\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("社員11"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\n「いいえ」では締日を末日に戻し、何も登録しません。")) << text;
}

}  // namespace
}  // namespace rokuvane
