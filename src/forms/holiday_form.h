#pragma once
// The holiday settings as the holiday dialog's controls hold them: per rule the chosen weekday
// item and the five week boxes, the hidden national-holiday box and the texts of the premium and
// allowance boxes.

#include <array>
#include <string>
#include <string_view>

#include "forms/checks.h"
#include "store/holiday_settings.h"

namespace rokuvane {

// Items of each weekday list; the index of the chosen item is the rule's weekday.
inline constexpr std::array<const char*, 8> kHolidayWeekdayItems = {"",   "日", "月", "火",
                                                                    "水", "木", "金", "土"};

struct HolidayFormValues {
  std::array<int, kHolidayRules> ComYou{};  // chosen weekday item of each rule
  // Week boxes Check1(r)..Check5(r): weeks[r][n - 1] for week n.
  std::array<std::array<bool, kHolidayWeeks>, kHolidayRules> weeks{};
  bool CheckSyuku = false;
  std::string TextKuWa;  // premium, percent
  std::string TextKuTe;  // allowance, yen

  bool operator==(const HolidayFormValues&) const = default;
};

// The controls filled from the settings: a week box is ticked where its flag is 1; a weekday
// outside the list (a damaged record) shows the empty item, which names no day, just as such a
// rule marks none. The premium and allowance show as whole numbers with "#,##0", the premium
// rounded with exact halves to the even percent; a premium that is no such number (not finite,
// beyond the int32 range) shows as a plain number for the check to refuse.
HolidayFormValues HolidayFormOf(const HolidaySettings& settings);

// The premium and the allowance: not negative, and no more than an int32 holds, so that what
// passes is what is stored.
inline constexpr Range kHolidayAmountRange{0, 2147483647};

// The check "登録" runs on the premium and the allowance boxes, with the range message of
// kHolidayAmountRange; an empty box counts as 0.
RangeCheckResult CheckHolidayAmount(std::string_view text);

// The settings the controls hold (a weekday item outside the list as none), with both boxes read as
// whole numbers (grouping commas ignored; an empty box or one that is not a number counts as 0).
HolidaySettings ReadHolidayForm(const HolidayFormValues& values);

}  // namespace rokuvane
