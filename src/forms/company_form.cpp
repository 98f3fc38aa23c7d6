#include "forms/company_form.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "forms/amount_text.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::int16_t kMonthEnd = 31;
constexpr double kPremiumSettingsVersion = 99;

std::int16_t HeldInt16(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (!(rounded >= std::numeric_limits<std::int16_t>::min())) {
    return std::numeric_limits<std::int16_t>::min();
  }
  if (rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(rounded);
}

// The range check's message for a text it would let through: its first line names the text,
// its second line is the range.
RangeCheckResult FractionRefused(std::string_view text) {
  RangeCheckResult refused = CheckRange("", kDayOfMonthRange);  // an empty box is 0: refused
  const std::string range_line =
      refused.message.substr(refused.message.find(kMessageLineBreak) + kMessageLineBreak.size());
  refused.field_text = std::string(text);
  refused.message = "[ " + std::string(text) + " ] は無効な値です。" +
                    std::string(kMessageLineBreak) + range_line;
  return refused;
}

}  // namespace

DayOfMonthCheck CheckDayOfMonth(std::string_view text, DayOfMonthBox box) {
  DayOfMonthCheck check;
  const std::optional<double> number = ParseAmountText(text);
  if (number && (*number == 29 || *number == 30)) {
    check.result.passed = false;
    check.result.message =
        box == DayOfMonthBox::kClosingDay ? kClosingDayRefusedMessage : kPayDayRefusedMessage;
    return check;
  }
  RangeCheckResult range = CheckRange(text, kDayOfMonthRange);
  if (range.passed && number && *number != std::floor(*number)) {
    // A fraction would be rounded into a day the record must not hold (28.6 into 29): it is
    // refused in the range check's own words.
    range = FractionRefused(text);
  }
  if (!range.passed) {
    check.result = range;
    return check;
  }
  check.day = HeldInt16(number.value_or(0));
  return check;
}

SmallNumberCheck CheckSmallNumber(std::string_view text, const Range& range) {
  SmallNumberCheck check;
  check.result = CheckRange(text, range);
  if (check.result.passed) check.value = SmallNumberValue(check.result.field_text);
  return check;
}

std::int16_t SmallNumberValue(std::string_view text) {
  return HeldInt16(ParseAmountText(text).value_or(0));
}

PayMonthOptions PayMonthRule(int closing_day, int pay_day) {
  PayMonthOptions options;
  if (pay_day < closing_day) {
    options.next_month = true;
    options.this_month_enabled = false;
  }
  return options;
}

CommutingSwitch PlanCommutingSwitch(std::string_view tea3, std::string_view tea4) {
  CommutingSwitch plan;
  const std::string first(TrimBlanks(TrimFixed(tea3)));
  if (first.empty() || first == kCommutingAllowanceName) return plan;
  plan.ask = true;
  plan.question = "非課税手当名１に設定されている「" + first + "」を「" + kCommutingAllowanceName +
                  "」に入れ替えてもよいですか？";
  if (TrimBlanks(TrimFixed(tea4)).empty()) {
    plan.keeps_old_name = true;
    plan.question += "\rその手当名「" + first + "」は、非課税手当名２に設定されます。";
  }
  return plan;
}

std::optional<PremiumSettings> CompanyPremiumsForDialog(const CompanyRecord& company,
                                                        bool name_was_empty,
                                                        std::string_view settings_version) {
  if (name_was_empty || NumericValue(settings_version) <= kPremiumSettingsVersion) {
    return std::nullopt;
  }
  return PremiumsOf(company);
}

std::string MidnightClockExplanation() {
  static constexpr const char* kLines[] = {
      "　　☆　従業員ﾏｽﾀｰの時間指定について　☆",
      "",
      "勤務時間・休憩時間の設定は、48時間制となります。",
      "1日目の深夜11時は、[23:00]その1時間後の深夜12時は[24:00]",
      "そのまた12時間後、つまり2日目の昼12時は[36:00]となります。",
      "",
      "つまり毎日12:00～13:00まで休憩がある場合は、",
      "休憩時間に[12:00～13:00]と[36:00～37:00]と",
      "２回の設定をしてください。",
      "勤務時間についても同様に48時間を１サイクルと考えて",
      "時間設定をしてください。",
  };
  std::string text;
  for (const char* line : kLines) text += std::string(line) + "\r";
  return text;
}

namespace {

template <typename Value, std::size_t N>
int IndexIn(const Value (&values)[N], Value value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return 0;
}

template <typename Value, std::size_t N>
Value ValueAt(const Value (&values)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? values[index] : values[0];
}

}  // namespace

std::string BusinessTypeText(BusinessType type) {
  return kBusinessTypeTexts[BusinessTypeIndex(type)];
}

int BusinessTypeIndex(BusinessType type) { return IndexIn(kBusinessTypes, type); }
BusinessType BusinessTypeAt(int index) { return ValueAt(kBusinessTypes, index); }
int ShareRoundingIndex(ShareRounding rounding) { return IndexIn(kShareRoundings, rounding); }
ShareRounding ShareRoundingAt(int index) { return ValueAt(kShareRoundings, index); }

}  // namespace rokuvane
