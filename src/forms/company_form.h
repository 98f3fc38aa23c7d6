#pragma once
// The rules of the company master window that need no widget: the closing day and the pay day
// with the pay month they imply, the small number boxes, the switch to the commuting allowance,
// what the premium dialog starts from, and the explanation of the 48-hour clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "forms/checks.h"
#include "store/company_file.h"
#include "store/company_settings.h"

namespace rokuvane {

inline constexpr char kClosingDayRefusedMessage[] = "締日に29日と30日は、入力できません。";
inline constexpr char kPayDayRefusedMessage[] = "支払日に29日と30日は、入力できません。";

enum class DayOfMonthBox { kClosingDay, kPayDay };

struct DayOfMonthCheck {
  CheckResult result;
  std::int16_t day = 0;  // when passed: 1..28 or 31
};

// `Sime` and `GinFuriHi` on leaving: 29 and 30 have a message of their own; anything else
// outside 1..31, or a number that is not whole (the record holds whole days), gets the range
// check's message. On a failure the window empties the box.
DayOfMonthCheck CheckDayOfMonth(std::string_view text, DayOfMonthBox box);

struct SmallNumberCheck {
  RangeCheckResult result;  // field_text is what the box shows afterwards ("0" when empty)
  std::int16_t value = 0;   // when passed: the number, halves to the even whole number
};

// The minute boxes `TeyuST`, `TeyuEN`, `SajiNeF(i)` (0..60) and `KijyuF` (0..30).
SmallNumberCheck CheckSmallNumber(std::string_view text, const Range& range);

// The value of a number box that has passed its check, or a text put there by the program;
// 0 for anything that is not a number.
std::int16_t SmallNumberValue(std::string_view text);

struct PayMonthOptions {
  bool next_month = false;         // "翌月" is selected, else "当月"
  bool this_month_enabled = true;  // "当月" can be chosen
};

// A pay day earlier than the closing day falls in the month after the closing, so "翌月" is
// the only choice; otherwise "当月" is selected and the operator may still pick "翌月".
PayMonthOptions PayMonthRule(int closing_day, int pay_day);

// The name the first non-taxable allowance takes when the commuting allowance is computed.
inline constexpr char kCommutingAllowanceName[] = "交 通 費";

// Ticking `Koutu` while `Tea(3)` holds another name asks whether it may be replaced.
struct CommutingSwitch {
  bool ask = false;
  std::string question;         // Yes/No; lines separated by CR
  bool keeps_old_name = false;  // on Yes the old name moves to the empty `Tea(4)`
};
CommutingSwitch PlanCommutingSwitch(std::string_view tea3, std::string_view tea4);

// What the premium dialog of the company window shows: the company's settings once the company
// has a name and the settings file's "Ver" has a numeric value above 99; none before that,
// and the dialog keeps its own initial values.
std::optional<PremiumSettings> CompanyPremiumsForDialog(const CompanyRecord& company,
                                                        bool name_was_empty,
                                                        std::string_view settings_version);

// The list "事業の種類" in the order of kBusinessTypes.
inline constexpr const char* kBusinessTypeTexts[] = {"一般の事業", "農林水産・清酒製造の事業",
                                                     "建設の事業"};
std::string BusinessTypeText(BusinessType type);
// The list "被保険者負担分の端数": the legal rule first.
inline constexpr ShareRounding kShareRoundings[] = {ShareRounding::kLegal,
                                                    ShareRounding::kTruncate};
inline constexpr const char* kShareRoundingTexts[] = {"50銭以下切り捨て（法定）", "切り捨て"};
// The list index of a value, and the value of an index (a damaged index gives the first).
int BusinessTypeIndex(BusinessType type);
BusinessType BusinessTypeAt(int index);
int ShareRoundingIndex(ShareRounding rounding);
ShareRounding ShareRoundingAt(int index);

// The explanation of the 48-hour clock, shown with the information icon.
inline constexpr char kMidnightClockTitle[] = "従業員ﾏｽﾀｰの時間設定をご注意ください。";
std::string MidnightClockExplanation();

}  // namespace rokuvane
