#include "store/card_year_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/bytes.h"
#include "store/card_record.h"

namespace rokuvane {
namespace {

// The card record offset of the part: Spare2 starts at 1908.
constexpr std::size_t kPartAt = 1908 + kCardYearEndSpareOffset;

CardYearEndSettlement ExampleB() {
  CardYearEndSettlement s;
  s.tax_year = 2026;
  s.card = SettlementCard::kLastPaidInYear;
  s.set_against = 6963;
  s.refund = 18782;
  s.card_tax = 6963;
  s.withheld = 51845;
  s.annual_tax = 26100;
  return s;
}

// The bytes built by hand, apart from the codec.
Bytes ExampleBBytes() {
  Bytes b(kCardYearEndSize, 0);
  const std::string tag = "NENC";
  std::copy(tag.begin(), tag.end(), b.begin());
  b[4] = 1;  // version
  b[5] = 1;  // the last card paid in the year
  b[6] = 2026 & 0xFF;
  b[7] = 2026 >> 8;
  auto le32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  le32(8, 6963);
  le32(12, 18782);
  le32(16, 0);
  le32(20, 6963);
  le32(24, 51845);
  le32(28, 26100);
  return b;
}

TEST(CardYearEnd, EncodesEveryFigureAtItsOffset) {
  EXPECT_EQ(EncodeCardYearEnd(ExampleB()), ExampleBBytes());
  const CardYearEndPart read = DecodeCardYearEnd(ExampleBBytes());
  EXPECT_EQ(read.state, CardYearEndState::kSettled);
  EXPECT_EQ(read.settlement, ExampleB());

  CardYearEndSettlement january;
  january.tax_year = 2026;
  january.card = SettlementCard::kFirstPaidInJanuary;
  january.collect = 123'456;
  january.card_tax = 5000;
  january.withheld = 100'000;
  january.annual_tax = 223'456;
  const Bytes bytes = EncodeCardYearEnd(january);
  EXPECT_EQ(bytes[5], 2);
  EXPECT_EQ(GetInt32(bytes, 16), 123'456);
  EXPECT_EQ(DecodeCardYearEnd(bytes).settlement, january);
}

TEST(CardYearEnd, TheCardHoldsItInItsOwnBytesAlone) {
  CardRecord card;
  card.GenG = 6963;
  card.Spare2.fill(0x5A);  // the other parts hold what they hold
  const Bytes before = EncodeCardRecord(card);
  PutCardYearEnd(card, ExampleB());
  const Bytes settled = EncodeCardRecord(card);
  for (std::size_t i = 0; i < kCardRecordSize; ++i) {
    if (i >= kPartAt && i < kPartAt + kCardYearEndSize) continue;
    ASSERT_EQ(settled[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(Bytes(settled.begin() + kPartAt, settled.begin() + kPartAt + kCardYearEndSize),
            ExampleBBytes());
  EXPECT_EQ(CardYearEndOf(DecodeCardRecord(settled)), ExampleB());

  ClearCardYearEnd(card);
  EXPECT_EQ(CardYearEndOf(card), std::nullopt);
  const Bytes cleared = EncodeCardRecord(card);
  for (std::size_t i = 0; i < kCardRecordSize; ++i) {
    const bool in_part = i >= kPartAt && i < kPartAt + kCardYearEndSize;
    ASSERT_EQ(cleared[i], in_part ? 0 : before[i]) << "byte " << i;
  }
}

// An older release reads the spare bytes as bytes and writes them back as read: its decode and
// encode of a settled card give the same record, so the settlement survives it.
TEST(CardYearEnd, AnOlderReleaseWritesTheBytesBackAsRead) {
  CardRecord card;
  card.Code = 3;
  card.Tuki = 12;
  card.GenG = 6963;
  PutCardYearEnd(card, ExampleB());
  const Bytes written = EncodeCardRecord(card);
  CardRecord older = DecodeCardRecord(written);
  older.KihonG = 250'000;  // the older release recomputes and registers the card
  Bytes rewritten = EncodeCardRecord(older);
  EXPECT_EQ(Bytes(rewritten.begin() + kPartAt, rewritten.begin() + kPartAt + kCardYearEndSize),
            ExampleBBytes());
  EXPECT_EQ(CardYearEndOf(DecodeCardRecord(rewritten)), ExampleB());
}

TEST(CardYearEnd, UntaggedBytesAreNone) {
  struct Case {
    const char* what;
    std::uint8_t fill;
  };
  for (const Case& c : {Case{"a new card's zeros", 0}, Case{"an upgraded card's spaces", ' '},
                        Case{"anything else", 0xFF}}) {
    CardRecord card;
    card.Spare2.fill(c.fill);
    EXPECT_EQ(CardYearEndPartOf(card).state, CardYearEndState::kNone) << c.what;
    EXPECT_EQ(CardYearEndOf(card), std::nullopt) << c.what;
  }
  Bytes almost = ExampleBBytes();
  almost[3] = 'X';
  EXPECT_EQ(DecodeCardYearEnd(almost).state, CardYearEndState::kNone);
}

TEST(CardYearEnd, DamagedPartsAreReportedAndReadAsNone) {
  struct Case {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"a later version", 4, {2}, "version 2"},
      {"an unknown card", 5, {7}, "card: 7"},
      {"a year out of range", 6, {0xFF, 0xFF}, "tax year: -1"},
      {"a negative refund", 12, {0xFF, 0xFF, 0xFF, 0xFF}, "refund: -1"},
      {"a refund above the limit", 12, {0x00, 0xCA, 0x9A, 0x3B}, "refund: 1000000000"},
      {"a collection beside a refund", 16, {1, 0, 0, 0}, "collect: an excess and a shortfall"},
      {"set against more than the tax", 20, {1, 0, 0, 0}, "set against: more than"},
  };
  for (const Case& c : cases) {
    Bytes b = ExampleBBytes();
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + c.at);
    const CardYearEndPart read = DecodeCardYearEnd(b);
    EXPECT_EQ(read.state, CardYearEndState::kDamaged) << c.what;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.what << ": " << read.problem;
    CardRecord card;
    std::copy(b.begin(), b.end(), card.Spare2.begin() + kCardYearEndSpareOffset);
    EXPECT_EQ(CardYearEndOf(card), std::nullopt) << c.what;
  }
  EXPECT_THROW(DecodeCardYearEnd(Bytes(kCardYearEndSize - 1, 0)), std::invalid_argument);
}

TEST(CardYearEnd, RefusesToWriteWhatItCouldNotRead) {
  struct Case {
    const char* what;
    void (*change)(CardYearEndSettlement&);
  };
  const Case cases[] = {
      {"year", [](CardYearEndSettlement& s) { s.tax_year = 1999; }},
      {"refund", [](CardYearEndSettlement& s) { s.refund = kSettlementAmountLimit + 1; }},
      {"negative", [](CardYearEndSettlement& s) { s.collect = -1; }},
      {"both", [](CardYearEndSettlement& s) { s.collect = 1; }},
      {"set against", [](CardYearEndSettlement& s) { s.card_tax = 6962; }},
  };
  for (const Case& c : cases) {
    CardYearEndSettlement s = ExampleB();
    c.change(s);
    EXPECT_FALSE(SettlementProblem(s).empty()) << c.what;
    CardRecord card;
    EXPECT_THROW(PutCardYearEnd(card, s), std::invalid_argument) << c.what;
    EXPECT_EQ(card.Spare2, CardRecord{}.Spare2) << c.what;
  }
  CardYearEndSettlement limit = ExampleB();
  limit.refund = kSettlementAmountLimit;
  limit.withheld = kSettlementAmountLimit;
  EXPECT_EQ(DecodeCardYearEnd(EncodeCardYearEnd(limit)).settlement, limit);
}

}  // namespace
}  // namespace rokuvane
