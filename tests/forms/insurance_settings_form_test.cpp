#include "forms/insurance_settings_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

TEST(InsuranceSettingsFormTest, ListsStandForTheirValues) {
  const std::vector<std::string> prefectures = PrefectureListTexts();
  ASSERT_EQ(prefectures.size(), 48u);
  EXPECT_EQ(prefectures[0], kPrefectureNotSetText);
  EXPECT_EQ(prefectures[1], "北海道");
  EXPECT_EQ(prefectures[13], "東京都");
  EXPECT_EQ(prefectures[23], "愛知県");
  EXPECT_EQ(prefectures[47], "沖縄県");
  EXPECT_EQ(PrefectureIndex(std::nullopt), 0);
  EXPECT_EQ(PrefectureIndex(13), 13);
  EXPECT_EQ(PrefectureIndex(48), 0);
  EXPECT_EQ(PrefectureAt(0), std::nullopt);
  EXPECT_EQ(PrefectureAt(47), 47);
  EXPECT_EQ(PrefectureAt(-1), std::nullopt);

  EXPECT_EQ(InsurerIndex(HealthInsurer::kUnion), 1);
  EXPECT_EQ(InsurerAt(1), HealthInsurer::kUnion);
  EXPECT_EQ(InsurerAt(7), HealthInsurer::kKyokai);  // a damaged index: the first entry
  EXPECT_EQ(CollectionIndex(PremiumCollection::kSameMonth), 1);
  EXPECT_EQ(CollectionAt(0), PremiumCollection::kNextMonth);
  EXPECT_EQ(CollectionAt(-1), PremiumCollection::kNextMonth);
}

TEST(InsuranceSettingsFormTest, MonthsAsPeopleTypeThem) {
  struct Case {
    const char* text;
    std::optional<YearMonth> month;
  };
  const Case cases[] = {
      {"2026/03", YearMonth{2026, 3}},
      {"2026/3", YearMonth{2026, 3}},
      {"2026-12", YearMonth{2026, 12}},
      {"202609", YearMonth{2026, 9}},
      {"２０２６／０４", YearMonth{2026, 4}},
      {" 2026/04 ", YearMonth{2026, 4}},
      {"2026/13", std::nullopt},
      {"2026/0", std::nullopt},
      {"2026/", std::nullopt},
      {"26/04", std::nullopt},
      {"2026/004", std::nullopt},
      {"", std::nullopt},
      {"abcd/01", std::nullopt},
      {"20261", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMonthBox(c.text), c.month);
  }
  EXPECT_EQ(MonthBoxText({2026, 3}), "2026/03");
  EXPECT_EQ(MonthBoxText({2026, 11}), "2026/11");
}

TEST(InsuranceSettingsFormTest, UnionRatesRoundTripThroughTheirTexts) {
  const std::vector<UnionRates> periods = {
      {{2026, 3}, 9500, 1600, 0, 50000},
      {{2026, 4}, 9500, 1600, 230, 45000},
  };
  const std::vector<UnionRateTexts> rows = UnionRateTextsOf(periods);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (UnionRateTexts{"2026/04", "9.5", "1.6", "0.23", "45"}));
  const UnionRatesRead read = ReadUnionRateTexts(rows);
  EXPECT_TRUE(read.passed);
  EXPECT_EQ(read.periods, periods);
  // Typed out of order, they come back oldest first; an empty rate is 0.
  const UnionRatesRead unordered = ReadUnionRateTexts(
      {{"2027/3", "10", "", "0.23", "50"}, {"2026/03", "9.5", "1.6", "0", "50"}});
  ASSERT_TRUE(unordered.passed) << unordered.message;
  EXPECT_EQ(unordered.periods.front().from, (YearMonth{2026, 3}));
  EXPECT_EQ(unordered.periods.back().care, 0);
}

TEST(InsuranceSettingsFormTest, UnionRatesRefuseWhatTheFileCannotHold) {
  struct Case {
    UnionRateTexts row;
    std::size_t column;
    std::string message;
  };
  const Case cases[] = {
      {{"2026/13", "9.5", "1.6", "0.23", "50"},
       0,
       "[ 2026/13 ] は無効な値です。\r適用開始は「2026/03」のように年/月で入力してください。"},
      {{"2026/04", "9.5x", "1.6", "0.23", "50"},
       1,
       "[ 9.5x ] は無効な値です。\r0から100までの範囲で、小数点以下3桁まで入力してください。"},
      {{"2026/04", "9.5", "1.6001", "0.23", "50"},
       2,
       "[ 1.6001 ] は無効な値です。\r0から100までの範囲で、小数点以下3桁まで入力してください。"},
      {{"2026/04", "9.5", "1.6", "-1", "50"},
       3,
       "[ -1 ] は無効な値です。\r0から100までの範囲で、小数点以下3桁まで入力してください。"},
      {{"2026/04", "9.5", "1.6", "0.23", ""},
       4,
       "[ 0 ] は無効な値です。\r0より大きく100までの範囲で、小数点以下3桁まで入力してください。"},
      {{"2026/04", "9.5", "1.6", "0.23", "101"},
       4,
       "[ 101 ] は無効な値です。\r0より大きく100までの範囲で、小数点以下3桁まで入力してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const UnionRatesRead read = ReadUnionRateTexts({{"2025/03", "9", "1.5", "0", "50"}, c.row});
    EXPECT_FALSE(read.passed);
    EXPECT_EQ(read.row, 1u);
    EXPECT_EQ(read.column, c.column);
    EXPECT_EQ(read.message, c.message);
    EXPECT_TRUE(read.periods.empty());
  }
  const UnionRatesRead twice =
      ReadUnionRateTexts({{"2026/03", "9", "1", "0", "50"}, {"2026/3", "9", "1", "0", "50"}});
  EXPECT_FALSE(twice.passed);
  EXPECT_EQ(twice.row, 1u);
  EXPECT_EQ(twice.message, "適用開始 2026/03 が重複しています。");
}

TEST(InsuranceSettingsFormTest, ANewUnionPeriodFollowsTheNewest) {
  EXPECT_EQ(NewUnionRateTexts({}, {2027, 1}), (UnionRateTexts{"2027/01", "", "", "", "50"}));
  EXPECT_EQ(NewUnionRateTexts({{{2026, 12}, 9500, 1600, 230, 45000}}, {2027, 1}),
            (UnionRateTexts{"2027/01", "9.5", "1.6", "0.23", "45"}));
}

TEST(InsuranceSettingsFormTest, AUnionNeedsItsRates) {
  InsuranceSettings settings;
  EXPECT_EQ(InsuranceSettingsProblem(settings), std::nullopt);
  settings.insurer = HealthInsurer::kUnion;
  EXPECT_EQ(InsuranceSettingsProblem(settings), std::string(kUnionRatesMissingMessage));
  settings.union_rates.push_back({{2026, 3}, 9500, 1600, 0, 50000});
  EXPECT_EQ(InsuranceSettingsProblem(settings), std::nullopt);
}

}  // namespace
}  // namespace rokuvane
