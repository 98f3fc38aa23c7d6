#include "forms/card_entry.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "cards/pay_period.h"
#include "store/commuting_settings.h"

namespace rokuvane {
namespace {

// The classic text of a single-precision number: up to seven significant digits, no trailing
// zeros ("12.5", "15").
std::string SingleText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

}  // namespace

CardDayRows CardDays(const CardRecord& card, int year, int month) {
  const PayPeriod period = BuildPayPeriod(year, month, card.Sime, card.Dan);
  CardDayRows rows;
  rows.labels = BuildDayLabels(period, card.KyuHi);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) rows.dated[h][r] = period.HasDate(h, r);
  }
  rows.closing_text = ClosingPeriodText(card.Sime);
  return rows;
}

std::string CardMonthText(const CalendarDate& pay_date, const CalendarDate& today, int data_year,
                          int month, int start_month) {
  if (today.year == data_year && month == start_month) return "今月分";
  return pay_date < today ? "過去分" : "未来分";
}

std::string StandardTimesText(const CardRecord& card) {
  return "定時　" + card.TeiST.text + "～" + card.TeiEN.text;
}

std::string CommutingText(const CardRecord& card) {
  // An employee without a commuting allowance is paid no fares either.
  if (card.Koutu != 1 || card.koutuKei == kCommutingNone) return "";
  if (card.Op == 1) return "ｶﾞｿﾘﾝ単価:" + SingleText(card.Gaso) + "円";
  return "運賃支給";
}

std::vector<std::string> BreakListEntries(const CardRecord& card) {
  std::vector<std::string> entries{kBreakListHeading};
  for (std::size_t i = 0; i < card.KyuST.size(); ++i) {
    if (card.KyuST[i].text.find_first_not_of(' ') == std::string::npos) continue;
    entries.push_back(card.KyuST[i].text + "～" + card.KyuEN[i].text);
  }
  return entries;
}

std::string RegisterButtonCaption(bool focused, bool card_changed, bool protected_paid_month) {
  std::string caption = protected_paid_month ? "次へ" : card_changed ? "登録 > 次" : "次へスキップ";
  return focused ? "[Enter]で" + caption : caption;
}

std::optional<std::int16_t> CodeBoxValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (digits == 0 || i != text.size() || value < 1) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::optional<int> FindEmployeeRecord(const std::vector<std::int16_t>& code_by_record,
                                      std::int16_t code) {
  for (std::size_t n = 1; n < code_by_record.size(); ++n) {
    if (code_by_record[n] == code) return static_cast<int>(n);
  }
  return std::nullopt;
}

std::optional<int> FindNameEntry(const std::vector<std::int16_t>& record_by_list_index,
                                 int record) {
  for (std::size_t i = 1; i < record_by_list_index.size(); ++i) {
    if (record_by_list_index[i] == record) return static_cast<int>(i);
  }
  return std::nullopt;
}

NextEntry NextNameEntry(int current_entry, int entry_count) {
  const int last = entry_count - 1;
  if (last <= 1) return {true, 1};
  if (current_entry >= 1 && current_entry < last) return {false, current_entry + 1};
  return {false, 1};
}

std::string ProgressText(double fraction) {
  if (!(fraction < 2)) return "";
  const double percent = std::floor(fraction * 100);
  return "処理中" + std::to_string(static_cast<long long>(percent)) + "%";
}

std::string PaidCardDeleteQuestion() {
  return "このデータは、給与支払済みです。過去のデータは、削除するべきではありません。"
         "それでも削除しますか？";
}

std::string ShownCardDeleteQuestion() {
  return "現在表示されているｶｰﾄﾞを削除しますか？\r削除すると元には戻せません。";
}

std::string PaidMonthDeleteQuestion(int month) {
  return std::to_string(month) +
         "月分は、給与支払済みです。過去のデータは、削除するべきではありません。"
         "それでも削除しますか？";
}

std::string MonthDeleteQuestion(int month) {
  return std::to_string(month) + "月分のｶｰﾄﾞをすべて削除しますか？\r削除すると元には戻せません。";
}

}  // namespace rokuvane
