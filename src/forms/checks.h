#pragma once
// The input checks every window runs when a box loses the focus. They decide and word the
// answer; the window shows the message and puts the focus back when a check fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

// Line break inside check messages: message boxes take CR.
inline constexpr std::string_view kMessageLineBreak = "\r";
// Title of the range check's message box, shown with the critical icon.
inline constexpr std::string_view kInputErrorTitle = "入力エラー";

struct CheckResult {
  bool passed = true;
  std::string message;    // empty when passed; lines separated by kMessageLineBreak
  std::string title;      // empty: the window's own caption
  bool critical = false;  // critical icon
};

// 0 (passed) or 1 (failed), as the windows test a check.
inline int CheckCode(const CheckResult& result) { return result.passed ? 0 : 1; }

// A time of day: "24:00", or hours 0-23 in one or two digits, ":", minutes 0-59 in one or two
// digits, and optionally ":" with seconds 0-59 in one or two digits. Nothing else passes, not
// even an empty text: windows that allow an empty time box accept it before calling this, and
// an empty break start is reported through this check.
// Failure: "[ " + text + " ] は無効な値です。" (no title or icon of its own).
CheckResult CheckTime(std::string_view text);

// Bounds of a numeric box; a missing bound is no limit.
struct Range {
  std::optional<std::int64_t> lower;
  std::optional<std::int64_t> upper;
};

struct RangeCheckResult : CheckResult {
  std::string field_text;  // what the box holds afterwards: "0" when it was empty
};

// An empty text becomes "0"; a text that is not a number always fails; a number fails when it
// lies below `lower` or above `upper`. A number is what a box may hold: optional blanks, an
// optional sign, digits (thousands separators allowed after the first digit), an optional
// decimal point with more digits, optional blanks ("1,200", " -3 ", "2.5", ".5", "5.").
// Decimals are compared as they are. Failure (critical icon, title kInputErrorTitle):
// "[ " + text + " ] は無効な値です。", a line break, lower + "から" + upper +
// "までの範囲で入力してください。", with "下限なし" or "上限なし" for a missing bound.
RangeCheckResult CheckRange(std::string_view text, std::optional<std::int64_t> lower,
                            std::optional<std::int64_t> upper);
RangeCheckResult CheckRange(std::string_view text, const Range& range);

// The ranges of the windows' numeric boxes.
inline constexpr Range kCodeRange{1, std::nullopt};    // employee Code
inline constexpr Range kAmountRange{0, std::nullopt};  // Kyu, TeaG, KouG, KenG, NenG
inline constexpr Range kFuRange{0, 100};               // Fu
inline constexpr Range kSajiRange{0, 60};              // Saji, SajiNeF
inline constexpr Range kTeyuRange{0, 60};              // TeyuST, TeyuEN
inline constexpr Range kKijyuFRange{0, 30};            // KijyuF
inline constexpr Range kDayOfMonthRange{1, 31};        // Sime, GinFuriHi
inline constexpr Range kKoyoRange{3, 6};               // company Koyo, per 1000
inline constexpr Range kPremiumRateRange{0, 200};      // ZanWari, SinWari in percent
inline constexpr Range kPremiumHoursRange{0, 48};      // ZanJituH, ZanFunH
inline constexpr Range kNightHourRange{0, 23};         // SinWariSTH, SinWariENH
inline constexpr Range kPremiumMinutesRange{0, 59};    // minute boxes of FZanSin

}  // namespace rokuvane
