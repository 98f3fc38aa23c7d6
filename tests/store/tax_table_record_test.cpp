#include "store/tax_table_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>

namespace rokuvane {
namespace {

// Writes `value` little-endian into `bytes` without the codec's own helpers.
void PutLittleEndian(Bytes& bytes, std::size_t offset, std::int64_t value, int width) {
  const auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < width; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Every field distinct, negative values included, so a swapped or shifted field shows.
TaxTableRecord DistinctRecord() {
  TaxTableRecord r;
  for (int i = 0; i < 6; ++i) {
    r.Text1[i] = 100000 + i;
    r.Text2[i] = static_cast<std::int16_t>(200 + i);
    r.Text3[i] = -300000 - i;
  }
  for (int i = 0; i < 3; ++i) r.Text4[i] = 400000 + i;
  for (int i = 0; i < 5; ++i) {
    r.Text5[i] = 500000 + i;
    r.Text6[i] = static_cast<std::int16_t>(-600 - i);
    r.Text7[i] = 700000 + i;
  }
  r.NenTuki = 200104;
  return r;
}

TEST(TaxTableRecordTest, FieldsLieAtTheirOffsets) {
  Bytes expected(kTaxTableRecordSize, 0);
  for (int i = 0; i < 6; ++i) {
    PutLittleEndian(expected, 0 + 4 * i, 100000 + i, 4);
    PutLittleEndian(expected, 24 + 2 * i, 200 + i, 2);
    PutLittleEndian(expected, 36 + 4 * i, -300000 - i, 4);
  }
  for (int i = 0; i < 3; ++i) PutLittleEndian(expected, 60 + 4 * i, 400000 + i, 4);
  for (int i = 0; i < 5; ++i) {
    PutLittleEndian(expected, 72 + 4 * i, 500000 + i, 4);
    PutLittleEndian(expected, 92 + 2 * i, -600 - i, 2);
    PutLittleEndian(expected, 102 + 4 * i, 700000 + i, 4);
  }
  PutLittleEndian(expected, 122, 200104, 4);

  const Bytes encoded = EncodeTaxTable(DistinctRecord());
  EXPECT_EQ(encoded, expected);
  EXPECT_EQ(DecodeTaxTable(expected), DistinctRecord());
}

TEST(TaxTableRecordTest, SpotChecksOfTheLayout) {
  const Bytes b = EncodeTaxTable(DistinctRecord());
  ASSERT_EQ(b.size(), 126u);
  // Text1(5) = 100005 = 0x000186A5 at 20.
  EXPECT_EQ(b[20], 0xA5);
  EXPECT_EQ(b[21], 0x86);
  EXPECT_EQ(b[22], 0x01);
  // Text2(0) = 200 = 0x00C8 at 24, Text2(5) at 34.
  EXPECT_EQ(b[24], 0xC8);
  EXPECT_EQ(b[34], 0xCD);
  // NenTuki 200104 = 0x00030DA8 in the last four bytes.
  EXPECT_EQ(b[122], 0xA8);
  EXPECT_EQ(b[123], 0x0D);
  EXPECT_EQ(b[124], 0x03);
  EXPECT_EQ(b[125], 0x00);
}

TEST(TaxTableRecordTest, DecodeRefusesAnyOtherLength) {
  for (std::size_t size : {0u, 1u, 125u, 127u, 252u}) {
    const Bytes bytes(size, 0);
    EXPECT_THROW(DecodeTaxTable(bytes), std::invalid_argument) << size;
  }
}

TEST(TaxTableRecordTest, AnyBytesSurviveDecodeAndEncode) {
  for (unsigned seed : {1u, 7u, 42u, 2001u, 65535u}) {
    std::mt19937 random(seed);
    Bytes bytes(kTaxTableRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(EncodeTaxTable(DecodeTaxTable(bytes)), bytes) << "seed " << seed;
  }
}

TEST(TaxTableRecordTest, DefaultRecordIsAllZeros) {
  EXPECT_EQ(EncodeTaxTable(TaxTableRecord{}), Bytes(kTaxTableRecordSize, 0));
}

}  // namespace
}  // namespace rokuvane
