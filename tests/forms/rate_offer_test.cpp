#include "forms/rate_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rokuvane {
namespace {

RatePerMille Tenths(int tenths) { return RatePerMille::FromTenths(tenths); }

// Agriculture and construction have the same shares in every published period.
PublishedPeriod Period(CalendarDate from, RatePerMille general, RatePerMille construction) {
  return PublishedPeriod{from, {general, construction, construction}, ""};
}

TEST(RateOfferQuestionTest, NamesThePeriodsAndTheirRates) {
  const PublishedPeriod r7 = Period({2025, 4, 1}, Tenths(55), Tenths(65));
  const PublishedPeriod r8 = Period({2026, 4, 1}, 5, 6);
  EXPECT_EQ(RateOfferQuestion({r8}, BusinessType::kGeneral, 0),
            "雇用保険料率（令和8年4月1日から 5/1000）を追加しますか？");
  EXPECT_EQ(RateOfferQuestion({r7}, BusinessType::kConstruction, 0),
            "雇用保険料率（令和7年4月1日から 6.5/1000）を追加しますか？");
  EXPECT_EQ(RateOfferQuestion({r7, r8}, BusinessType::kGeneral, 0),
            "次の雇用保険料率を追加しますか？\n　令和7年4月1日から 5.5/1000\n"
            "　令和8年4月1日から 5/1000");
  EXPECT_EQ(RateOfferQuestion({r8}, BusinessType::kGeneral, 1),
            "雇用保険料率（令和8年4月1日から 5/1000）を追加しますか？\n"
            "（期間は10までのため、最も古い2つの期間を1つにまとめ、古い方の料率とします。）");
  EXPECT_EQ(RateOfferQuestion({r7, r8}, BusinessType::kGeneral, 2),
            "次の雇用保険料率を追加しますか？\n　令和7年4月1日から 5.5/1000\n"
            "　令和8年4月1日から 5/1000\n"
            "（期間は10までのため、最も古い3つの期間を1つにまとめ、最も古い料率とします。）");
}

TEST(PublishedRateTextTest, TheShareOnThePeriodsFirstDay) {
  PublishedInsurance published;
  published.periods = {Period({2025, 4, 1}, Tenths(55), Tenths(65)), Period({2026, 4, 1}, 5, 6)};
  struct Case {
    RatePeriod period;
    BusinessType type;
    const char* expected;
  };
  const Case cases[] = {
      {{"2026/04/01", "", 5}, BusinessType::kGeneral, "公表料率 1000分の5（一般の事業）"},
      {{"2026/04/21", "", 5}, BusinessType::kGeneral, "公表料率 1000分の5（一般の事業）"},
      {{"2025/04/01", "2026/03/31", 6},
       BusinessType::kConstruction,
       "公表料率 1000分の6.5（建設の事業）"},
      // A first period without a start: its last day.
      {{"", "2026/03/31", 4}, BusinessType::kGeneral, "公表料率 1000分の5.5（一般の事業）"},
      // Neither: the latest.
      {{"", "", 4}, BusinessType::kConstruction, "公表料率 1000分の6（建設の事業）"},
      // Before the first published period.
      {{"2001/04/01", "2025/03/31", 6}, BusinessType::kGeneral, ""},
      {{"", "2001/03/31", 4}, BusinessType::kGeneral, ""},
      // A period just added, before its start and rate are typed.
      {{"", "", 0}, BusinessType::kGeneral, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PublishedRateText(c.period, published, c.type), c.expected) << c.period.start;
  }
  EXPECT_EQ(PublishedRateText({"", "", 4}, PublishedInsurance{}, BusinessType::kGeneral), "");
}

TEST(ReplaceRatesQuestionTest, NamesTheNewType) {
  EXPECT_EQ(ReplaceRatesQuestion(BusinessType::kConstruction),
            "事業の種類が「建設の事業」に変わりました。\n"
            "雇用保険料率を「建設の事業」の公表料率に置き換えますか？");
}

}  // namespace
}  // namespace rokuvane
