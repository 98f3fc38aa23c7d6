#pragma once
// The texts and choices of the card window that need no widget: the month's state, the labels
// of the card, the register button's caption, the employee looked up from the code box, the
// entry that follows a registration and the progress text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/card_record.h"
#include "store/datetime.h"

namespace rokuvane {

// Entry 0 of the name box.
inline constexpr char kNameSearchEntry[] = "ｸﾘｯｸで検索";
// Entry 0 of the break list.
inline constexpr char kBreakListHeading[] = "休 憩 時 間";

// The day labels of a card's grids for its pay period (column 0: the day of the month, "休" in
// front of a marked holiday, empty beyond the period) and which rows have a date. The month is
// the card month of the window, the year the year folder's.
struct CardDayRows {
  std::array<std::array<std::string, kCardRows>, kCardTables>
      labels;  // no {}: clang 14 crashes on it
  std::array<std::array<bool, kCardRows>, kCardTables> dated{};
  std::string closing_text;  // "月" + closing day + "日〆分" beside the month
};
CardDayRows CardDays(const CardRecord& card, int year, int month);

// "過去分" when the pay date is before today, else "未来分"; "今月分" instead when today's
// year is the data year and the month is the month chosen at start-up.
std::string CardMonthText(const CalendarDate& pay_date, const CalendarDate& today, int data_year,
                          int month, int start_month);

// "定時　" + TeiST + "～" + TeiEN.
std::string StandardTimesText(const CardRecord& card);
// The commuting label: empty unless the card computes commuting (Koutu 1) for an employee with
// a commuting allowance (koutuKei not kCommutingNone); then "ｶﾞｿﾘﾝ単価:" + the price per km +
// "円" for gasoline (Op 1), else "運賃支給".
std::string CommutingText(const CardRecord& card);
// The break list: kBreakListHeading, then KyuST(i) + "～" + KyuEN(i) for every break whose start
// is not blank.
std::vector<std::string> BreakListEntries(const CardRecord& card);

// The register button: "登録 > 次" for a changed card, "次へスキップ" for an unchanged one and
// "次へ" for a paid month that is protected; with "[Enter]で" in front while it has the focus.
std::string RegisterButtonCaption(bool focused, bool card_changed, bool protected_paid_month);

// The employee code typed into the code box: leading blanks, then digits. Nothing that is not a
// whole number from 1 to 32767, so that no text finds an inactive employee (held as code 0).
std::optional<std::int16_t> CodeBoxValue(std::string_view text);
// The first master record (1..) whose code in `code_by_record` is `code`; element 0 is unused.
std::optional<int> FindEmployeeRecord(const std::vector<std::int16_t>& code_by_record,
                                      std::int16_t code);
// The name-box entry that lists master record `record`; element 0 (entry 0) is never matched.
std::optional<int> FindNameEntry(const std::vector<std::int16_t>& record_by_list_index, int record);

// The entry selected after a registration, in a name box of `entry_count` entries (entry 0
// included): the next one, and entry 1 after the last. With a single employee the box goes
// through entry 0 first, so that selecting entry 1 again loads it again.
struct NextEntry {
  bool through_entry_zero = false;
  int entry = 1;
  bool operator==(const NextEntry&) const = default;
};
NextEntry NextNameEntry(int current_entry, int entry_count);

// "処理中" + the whole percent + "%"; the fraction 2 (or more) gives the empty text.
std::string ProgressText(double fraction);

// The questions of the card deletions.
std::string PaidCardDeleteQuestion();
std::string ShownCardDeleteQuestion();
std::string PaidMonthDeleteQuestion(int month);
std::string MonthDeleteQuestion(int month);

}  // namespace rokuvane
