#include "forms/insurance_settings_form.h"

#include <algorithm>
#include <array>

#include "forms/checks.h"
#include "forms/typed_text.h"
#include "store/milli_percent.h"
#include "store/prefectures.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr HealthInsurer kInsurers[] = {HealthInsurer::kKyokai, HealthInsurer::kUnion};
constexpr PremiumCollection kCollections[] = {PremiumCollection::kNextMonth,
                                              PremiumCollection::kSameMonth};
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;

template <typename T, std::size_t N>
int IndexIn(const T (&values)[N], T value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return 0;
}

template <typename T, std::size_t N>
T ValueAt(const T (&values)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? values[index] : values[0];
}

std::string Invalid(std::string_view text) {
  return "[ " + std::string(text) + " ] は無効な値です。" + std::string(kMessageLineBreak);
}

std::optional<int> Digits(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::vector<std::string> PrefectureListTexts() {
  std::vector<std::string> texts = {kPrefectureNotSetText};
  for (int code = 1; code <= kPrefectureCount; ++code) {
    texts.emplace_back(PrefectureName(code));
  }
  return texts;
}

int PrefectureIndex(const std::optional<int>& prefecture) {
  return prefecture && *prefecture >= 1 && *prefecture <= kPrefectureCount ? *prefecture : 0;
}

std::optional<int> PrefectureAt(int index) {
  if (index < 1 || index > kPrefectureCount) return std::nullopt;
  return index;
}

int InsurerIndex(HealthInsurer insurer) { return IndexIn(kInsurers, insurer); }
HealthInsurer InsurerAt(int index) { return ValueAt(kInsurers, index); }
int CollectionIndex(PremiumCollection collection) { return IndexIn(kCollections, collection); }
PremiumCollection CollectionAt(int index) { return ValueAt(kCollections, index); }

std::string MonthBoxText(const YearMonth& month) {
  std::string text = std::to_string(month.year) + "/";
  if (month.month < 10) text += "0";
  return text + std::to_string(month.month);
}

std::optional<YearMonth> ParseMonthBox(std::string_view typed) {
  const std::string half = HalfWidthDigits(typed);
  const std::string_view text = TrimBlanks(half);
  std::optional<int> year;
  std::optional<int> month;
  const std::size_t sign = text.find_first_of("/-");
  if (sign != std::string_view::npos) {
    year = Digits(text.substr(0, sign));
    const std::string_view rest = text.substr(sign + 1);
    if (rest.size() <= 2) month = Digits(rest);
  } else if (text.size() == 6) {
    year = Digits(text.substr(0, 4));
    month = Digits(text.substr(4));
  }
  if (!year || !month || *year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12) {
    return std::nullopt;
  }
  return YearMonth{*year, *month};
}

std::vector<UnionRateTexts> UnionRateTextsOf(const std::vector<UnionRates>& periods) {
  std::vector<UnionRateTexts> rows;
  for (const UnionRates& p : periods) {
    rows.push_back({MonthBoxText(p.from), MilliPercentText(p.health), MilliPercentText(p.care),
                    MilliPercentText(p.support), MilliPercentText(p.employee_share)});
  }
  return rows;
}

UnionRateTexts NewUnionRateTexts(const std::vector<UnionRates>& periods, const YearMonth& today) {
  if (periods.empty()) {
    return {MonthBoxText(today), "", "", "", MilliPercentText(UnionRates{}.employee_share)};
  }
  UnionRateTexts row = UnionRateTextsOf({periods.back()}).front();
  row.from = MonthBoxText(AddMonths(periods.back().from, 1));
  return row;
}

UnionRatesRead ReadUnionRateTexts(const std::vector<UnionRateTexts>& rows) {
  UnionRatesRead read;
  auto refuse = [&read](std::size_t row, std::size_t column, std::string message) {
    read.passed = false;
    read.row = row;
    read.column = column;
    read.message = std::move(message);
    read.periods.clear();
    return read;
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const UnionRateTexts& row = rows[r];
    UnionRates period;
    const std::optional<YearMonth> from = ParseMonthBox(row.from);
    if (!from) {
      return refuse(r, 0,
                    Invalid(row.from) + "適用開始は「2026/03」のように年/月で入力してください。");
    }
    for (const UnionRates& earlier : read.periods) {
      if (earlier.from == *from) {
        return refuse(r, 0, "適用開始 " + MonthBoxText(*from) + " が重複しています。");
      }
    }
    period.from = *from;
    const std::array<const std::string*, 4> rates = {&row.health, &row.care, &row.support,
                                                     &row.share};
    const std::array<MilliPercent*, 4> targets = {&period.health, &period.care, &period.support,
                                                  &period.employee_share};
    for (std::size_t i = 0; i < rates.size(); ++i) {
      const std::string half = HalfWidthDigits(*rates[i]);
      const std::string_view text = TrimBlanks(half);
      const std::optional<MilliPercent> rate =
          text.empty() ? std::optional<MilliPercent>(0) : ParseMilliPercent(text);
      const bool is_share = i + 1 == rates.size();
      if (!rate || (is_share && *rate == 0)) {
        return refuse(
            r, i + 1,
            Invalid(text.empty() ? "0" : text) +
                (is_share ? "0より大きく100までの範囲で、小数点以下3桁まで入力してください。"
                          : "0から100までの範囲で、小数点以下3桁まで入力してください。"));
      }
      *targets[i] = *rate;
    }
    read.periods.push_back(period);
  }
  std::sort(read.periods.begin(), read.periods.end(),
            [](const UnionRates& a, const UnionRates& b) { return a.from < b.from; });
  return read;
}

std::optional<std::string> InsuranceSettingsProblem(const InsuranceSettings& settings) {
  if (settings.insurer == HealthInsurer::kUnion && settings.union_rates.empty()) {
    return std::string(kUnionRatesMissingMessage);
  }
  return std::nullopt;
}

}  // namespace rokuvane
