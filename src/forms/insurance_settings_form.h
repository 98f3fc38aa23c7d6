#pragma once
// The social-insurance settings of the company master as its controls hold them: the lists of
// the prefecture, the insurer and the collection, and a 健康保険組合's rate periods as the texts
// of the union rates dialog, read back with the checks that refuse what the file could not hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/company_settings.h"
#include "store/year_month.h"

namespace rokuvane {

// The list "都道府県": the first entry is "not set", then the 47 prefectures by their JIS code,
// so that an entry's index is its code.
inline constexpr char kPrefectureNotSetText[] = "（未設定）";
std::vector<std::string> PrefectureListTexts();
int PrefectureIndex(const std::optional<int>& prefecture);
std::optional<int> PrefectureAt(int index);

// The list "保険者" in the order of HealthInsurer, and "保険料の徴収" in the order of
// PremiumCollection.
inline constexpr const char* kInsurerTexts[] = {"協会けんぽ", "健康保険組合"};
inline constexpr const char* kCollectionTexts[] = {"翌月徴収", "当月徴収"};
int InsurerIndex(HealthInsurer insurer);
HealthInsurer InsurerAt(int index);
int CollectionIndex(PremiumCollection collection);
PremiumCollection CollectionAt(int index);

// A premium month as a box shows it, "2026/03", and as people type it: "2026/3", "2026/03",
// "2026-03", "202603", full-width digits too. None for anything else.
std::string MonthBoxText(const YearMonth& month);
std::optional<YearMonth> ParseMonthBox(std::string_view text);

// One period of the union rates dialog: 適用開始 (the first premium month), 健康保険料率,
// 介護保険料率, 子ども・子育て支援金率 and 被保険者負担割合, each in percent.
struct UnionRateTexts {
  std::string from;
  std::string health;
  std::string care;
  std::string support;
  std::string share;

  bool operator==(const UnionRateTexts&) const = default;
};
inline constexpr std::size_t kUnionRateColumns = 5;
inline constexpr const char* kUnionRateHeadings[kUnionRateColumns] = {
    "適用開始(月分)", "健康保険料率(%)", "介護保険料率(%)", "子ども・子育て支援金率(%)",
    "被保険者負担割合(%)"};

std::vector<UnionRateTexts> UnionRateTextsOf(const std::vector<UnionRates>& periods);
// A new period's texts: the month after the newest period's (or `today`'s month without one),
// the newest period's rates, a half share.
UnionRateTexts NewUnionRateTexts(const std::vector<UnionRates>& periods, const YearMonth& today);

// The periods the dialog's rows hold, oldest first; or the first row and column to mend with the
// message that says why: a month that is not one, a month twice, a rate that is not a percentage
// with at most three decimals, a share of 0 (an empty box is 0, a share of 50 is half).
struct UnionRatesRead {
  std::vector<UnionRates> periods;
  bool passed = true;
  std::size_t row = 0;
  std::size_t column = 0;
  std::string message;
};
UnionRatesRead ReadUnionRateTexts(const std::vector<UnionRateTexts>& rows);

// Why the company's settings cannot be registered, or nothing: a 健康保険組合 needs its rates.
inline constexpr char kUnionRatesMissingMessage[] =
    "健康保険組合の保険料率を「組合料率」で入力してください。";
std::optional<std::string> InsuranceSettingsProblem(const InsuranceSettings& settings);

}  // namespace rokuvane
