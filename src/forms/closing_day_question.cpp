#include "forms/closing_day_question.h"

#include <algorithm>
#include <cstddef>

#include "cards/pay_period.h"
#include "payroll/day_summary.h"
#include "store/datetime.h"

namespace rokuvane {
namespace {

std::string ClosingDayText(int sime) {
  const int day = EffectiveClosingDay(sime);
  return day == kMonthEndClosingDay ? "末日" : std::to_string(day) + "日";
}

std::string RangeText(const DateRange& range) {
  if (range.first == range.last) return FormatDate(range.first);
  return FormatDate(range.first) + "～" + FormatDate(range.last);
}

std::string MonthText(int year, int month) {
  return std::to_string(year) + "年" + std::to_string(month) + "月分";
}

// The employees of a group, kClosingDayQuestionNamesPerLine to a line, at most
// kClosingDayQuestionNames of them, then how many more.
std::string NamesText(const PaidCardGroup& group) {
  std::string text;
  const std::size_t named = std::min<std::size_t>(group.cards.size(), kClosingDayQuestionNames);
  for (std::size_t i = 0; i < named; ++i) {
    if (i % kClosingDayQuestionNamesPerLine == 0) {
      text += "\n　　";
    } else {
      text += "、";
    }
    text += std::to_string(group.cards[i].code);
    if (!group.cards[i].name.empty()) text += " " + group.cards[i].name;
  }
  if (named < group.cards.size()) {
    text += " ほか" + std::to_string(group.cards.size() - named) + "枚";
  }
  return text;
}

}  // namespace

std::string ClosingDayQuestion(const DoublyPaidDays& days, int old_sime, int new_sime) {
  std::string text = "締日を" + ClosingDayText(old_sime) + "から" + ClosingDayText(new_sime) +
                     "に変更すると、\n" + MonthText(days.year, days.month) + "のカードは" +
                     RangeText(days.new_period) + "になり、\n" +
                     "次の日が支払日を過ぎたカードの期間と重なります。\n";
  for (const DateRange& run : days.days) text += "　" + RangeText(run) + "\n";
  text += "その期間のカード：\n";
  for (const PaidCardGroup& group : days.paid) {
    text += "　" + MonthText(group.year, group.month) + " " + RangeText(group.period) +
            "（支払日 " + FormatDate(group.pay_date) + "）" + std::to_string(group.cards.size()) +
            "枚" + NamesText(group) + "\n";
  }
  text += "重なる日は二重に支払われるおそれがあります。\n";
  text += "締日を変更して登録しますか？\n";
  text += "「いいえ」では締日を" + ClosingDayText(old_sime) + "に戻し、何も登録しません。";
  return text;
}

}  // namespace rokuvane
