#include "forms/card_adjustments.h"

#include <gtest/gtest.h>

#include <string>

#include "store/card_insurance.h"
#include "store/card_record.h"

namespace rokuvane {
namespace {

CardRecord CardWithAmounts() {
  CardRecord card;
  card.Tea = {"皆勤手当", "役職手当", "", "通勤手当", "  "};
  card.Kou = {"親睦会費", std::string("旅行\0\0 ", 9), "", "", "財形"};
  card.TeaG = {1000, 2000, 3000, 4000, 5000};
  card.KouG = {100, 200, 300, 400, 500};
  card.KenG = 12000;
  card.NenG = 23000;
  card.KoyoG = 900;
  card.Koyo = 1;
  card.ChoKa = -1500;
  card.ChoHi = 700;
  return card;
}

TEST(CardAdjustmentsTest, ShowsTheCardsNamesAndAmounts) {
  CardAdjustments shown = AdjustmentsOf(CardWithAmounts());
  EXPECT_EQ(shown.Tea[0], "皆勤手当");
  EXPECT_EQ(shown.Tea[2], "");
  EXPECT_EQ(shown.Tea[4], "");
  EXPECT_EQ(shown.Kou[1], "旅行");  // trailing NULs and spaces go
  EXPECT_EQ(shown.TeaG, (Int32x5{1000, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(shown.KouG, (Int32x5{100, 200, 300, 400, 500}));
  EXPECT_EQ(shown.KenG, 12000);
  EXPECT_EQ(shown.NenG, 23000);
  EXPECT_EQ(shown.KoyoG, 900);
  EXPECT_TRUE(shown.Koyo);
  EXPECT_EQ(shown.ChoKa, -1500);
  EXPECT_EQ(shown.ChoHi, 700);
}

TEST(CardAdjustmentsTest, AComputedCardShowsItsInsuranceOnly) {
  CardRecord card;
  card.KenG = 15120;
  EXPECT_FALSE(AdjustmentsOf(card).insurance_computed);
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  SetCardInsurance(card, insurance);
  EXPECT_TRUE(AdjustmentsOf(card).insurance_computed);
  EXPECT_EQ(AdjustmentsOf(card).KenG, 15120);
}

TEST(CardAdjustmentsTest, OnlyAStoredOneDeductsEmploymentInsurance) {
  for (std::int16_t stored : {0, 2, -1}) {
    CardRecord card;
    card.Koyo = stored;
    EXPECT_FALSE(AdjustmentsOf(card).Koyo) << stored;
  }
}

TEST(CardAdjustmentsTest, StoresWhatTheOperatorCanChangeAndNothingElse) {
  CardRecord card = CardWithAmounts();
  CardAdjustments edited = AdjustmentsOf(card);
  edited.Tea[0] = "changed name";
  edited.Kou[0] = "changed name";
  edited.TeaG = {1, 2, 3, 4, 5};
  edited.KouG = {6, 7, 8, 9, 10};
  edited.KenG = 11;
  edited.NenG = 12;
  edited.KoyoG = 13;
  edited.Koyo = false;
  edited.ChoKa = 14;
  edited.ChoHi = 15;

  CardRecord expected = card;
  expected.TeaG = {1, 2, 3, 4, 5};
  expected.KouG = {6, 7, 8, 9, 10};
  expected.KenG = 11;
  expected.NenG = 12;
  expected.Koyo = 0;
  expected.ChoKa = 14;
  expected.ChoHi = 15;

  StoreAdjustments(card, edited);
  EXPECT_EQ(card, expected);  // names and KoyoG as before
  EXPECT_EQ(card.KoyoG, 900);
  EXPECT_EQ(card.Tea[0], "皆勤手当");

  edited.Koyo = true;
  StoreAdjustments(card, edited);
  EXPECT_EQ(card.Koyo, 1);
}

TEST(CardAdjustmentsTest, BlankNamesAreUnsetSlots) {
  struct Case {
    std::string name;
    bool set;
    std::string shown;
  };
  const Case cases[] = {
      {"皆勤手当", true, "皆勤手当"},
      {"皆勤手当  ", true, "皆勤手当"},
      {"", false, "=未設定="},
      {"   ", false, "=未設定="},
      {std::string("\0\0\0", 3), false, "=未設定="},
      {std::string(" \0 ", 3), false, "=未設定="},
      {"　", true, "　"},  // a full-width space is a character, not padding
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlotIsSet(c.name), c.set) << c.name;
    EXPECT_EQ(ShownSlotName(c.name), c.shown) << c.name;
  }
}

TEST(CardAdjustmentsTest, ReadsAmountBoxes) {
  struct Case {
    const char* text;
    std::int32_t yen;
  };
  const Case cases[] = {{"1,234", 1234},   {"1234", 1234},       {"", 0},
                        {"abc", 0},        {"12a", 0},           {"2.5", 2},
                        {"3.5", 4},        {"-1,000", -1000},    {"2,147,483,647", 2147483647},
                        {"2147483648", 0}, {"99999999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(AdjustmentAmount(c.text), c.yen) << c.text;
}

}  // namespace
}  // namespace rokuvane
