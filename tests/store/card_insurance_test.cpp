#include "store/card_insurance.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "store/bytes.h"

namespace rokuvane {
namespace {

// Offsets in the 2048 bytes of the card as every release lays them out.
constexpr std::size_t kKenGOffset = 63;
constexpr std::size_t kNenGOffset = 67;
constexpr std::size_t kSpare2Offset = 1908;

CardRecord BlankCard() { return DecodeCardRecord(Bytes(kCardRecordSize, 0)); }

CardInsurance Snapshot() {
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.pension_standard = 88000;
  insurance.care = true;
  insurance.care_part = 2430;
  insurance.support_part = 345;
  return insurance;
}

TEST(CardInsuranceTest, WritesItsBytesAtTheStartOfTheSpare) {
  CardRecord card = BlankCard();
  card.Spare2.fill(0x20);  // an upgraded card: spaces
  SetCardInsurance(card, Snapshot());
  const Bytes bytes = EncodeCardRecord(card);
  const Bytes expected = {
      'R',  'S',  'I',  '1',  1, 1, 0, 0,  //
      0x6C, 0x17, 0x03, 0x00,              // 202604
      0xE0, 0x93, 0x04, 0x00,              // 300000
      0xC0, 0x57, 0x01, 0x00,              // 88000
      0x7E, 0x09, 0x00, 0x00,              // 2430
      0x59, 0x01, 0x00, 0x00,              // 345
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bytes[kSpare2Offset + i], expected[i]) << "byte " << i;
  }
  for (std::size_t i = expected.size(); i < kCardInsuranceSpareSize; ++i) {
    EXPECT_EQ(bytes[kSpare2Offset + i], 0) << "byte " << i;
  }
  // The year-end part and the rest keep their bytes.
  for (std::size_t i = kCardInsuranceSpareSize; i < card.Spare2.size(); ++i) {
    EXPECT_EQ(bytes[kSpare2Offset + i], 0x20) << "byte " << i;
  }
  EXPECT_EQ(CardInsuranceOf(DecodeCardRecord(bytes)), Snapshot());
}

TEST(CardInsuranceTest, AnUntaggedOrDamagedPartIsNoSnapshot) {
  CardRecord zeros = BlankCard();
  EXPECT_EQ(CardInsuranceOf(zeros), std::nullopt);
  CardRecord spaces = BlankCard();
  spaces.Spare2.fill(0x20);
  EXPECT_EQ(CardInsuranceOf(spaces), std::nullopt);

  const struct {
    std::size_t at;
    std::uint8_t value;
  } kDamage[] = {
      {0, 'r'},    // the tag
      {4, 0},      // the mode
      {4, 2},      //
      {5, 2},      // an unknown flag
      {8, 13},     // month 202613... (202604 + 9)
      {15, 0x80},  // a negative standard
      {23, 0x80},  // a negative part
  };
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.at);
    CardRecord card = BlankCard();
    SetCardInsurance(card, Snapshot());
    if (damage.at == 8) {
      card.Spare2[8] = static_cast<std::uint8_t>(card.Spare2[8] + 9);
    } else {
      card.Spare2[damage.at] = damage.value;
    }
    EXPECT_EQ(CardInsuranceOf(card), std::nullopt);
  }
}

TEST(CardInsuranceTest, NoneClearsOnlyASnapshot) {
  CardRecord card = BlankCard();
  SetCardInsurance(card, Snapshot());
  SetCardInsurance(card, std::nullopt);
  EXPECT_EQ(card.Spare2, BlankCard().Spare2);
  // A part that holds something else (spaces of an upgraded card) stays as it is.
  CardRecord upgraded = BlankCard();
  upgraded.Spare2.fill(0x20);
  SetCardInsurance(upgraded, std::nullopt);
  EXPECT_EQ(upgraded.Spare2[0], 0x20);
  EXPECT_EQ(upgraded.Spare2[63], 0x20);
}

// An older release decodes the card, keeps Spare2 as read, and writes it back: the bytes come
// back unchanged, and its deduction is the KenG and NenG at their offsets.
TEST(CardInsuranceTest, AnOlderReleaseWritesTheCardBackByteForByteAndDeductsTheSame) {
  CardRecord card = BlankCard();
  card.Code = 7;
  card.Tuki = 5;
  card.KenG = 17550;
  card.NenG = 27450;
  card.Spare2.fill(0x20);
  SetCardInsurance(card, Snapshot());
  const Bytes written = EncodeCardRecord(card);

  // The older layout reads KenG and NenG at their offsets and knows Spare2 only as 140 bytes it
  // writes back; the card codec is that layout's.
  const ByteView view(written);
  EXPECT_EQ(GetInt32(view, kKenGOffset), 17550);
  EXPECT_EQ(GetInt32(view, kNenGOffset), 27450);
  const CardRecord older = DecodeCardRecord(written);
  EXPECT_EQ(older.KenG, 17550);
  EXPECT_EQ(older.NenG, 27450);
  const Bytes rewritten = EncodeCardRecord(older);
  EXPECT_EQ(rewritten, written);
  EXPECT_EQ(CardInsuranceOf(DecodeCardRecord(rewritten)), Snapshot());
}

}  // namespace
}  // namespace rokuvane
