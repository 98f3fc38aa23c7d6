/*
 * Pins the byte layout of the Put and Get accessors for fields at fixed offsets in a Bytes buffer.
 * The table-driven tests put a value in the middle of a buffer filled with 0xAA, compare the whole
 * buffer with one built by Expected, and read the value back, so that a wrong layout, a write
 * beside the field and a wrong read show up apart. Further tests cover raw byte fields, the bits
 * of NaN and negative zero, and fields that reach past the end, where the accessors throw and
 * leave the buffer as it was.
 */
#include "store/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace rokuvane {
namespace {

using namespace std::string_literals;

// The buffer of `size` bytes 0xAA with `field` placed at `offset`.
Bytes Expected(std::size_t size, std::size_t offset, std::initializer_list<std::uint8_t> field) {
  Bytes bytes(size, 0xAA);
  std::size_t i = offset;
  // There is no range check here, so the field must fit behind `offset`.
  for (std::uint8_t b : field) bytes[i++] = b;
  return bytes;
}

TEST(BytesTest, Int16IsLittleEndianTwosComplement) {
  const struct {
    std::int16_t value;
    std::initializer_list<std::uint8_t> bytes;
  } cases[] = {
      {0, {0x00, 0x00}},  {1, {0x01, 0x00}},    {0x1234, {0x34, 0x12}}, {-1, {0xFF, 0xFF}},
      {-2, {0xFE, 0xFF}}, {2880, {0x40, 0x0B}}, {32767, {0xFF, 0x7F}},  {-32768, {0x00, 0x80}},
  };
  for (const auto& c : cases) {
    // With the field at offset 1 of five bytes, 0xAA stands on both sides, and a write that is too
    // wide or misplaced breaks the comparison. 2880 is 0x0B40 and must give AA 40 0B AA AA.
    Bytes bytes(5, 0xAA);
    PutInt16(bytes, 1, c.value);
    EXPECT_EQ(bytes, Expected(5, 1, c.bytes)) << c.value;
    EXPECT_EQ(GetInt16(bytes, 1), c.value);
  }
}

TEST(BytesTest, Int32IsLittleEndianTwosComplement) {
  const struct {
    std::int32_t value;
    std::initializer_list<std::uint8_t> bytes;
  } cases[] = {
      {0, {0x00, 0x00, 0x00, 0x00}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {-123456789, {0xEB, 0x32, 0xA4, 0xF8}},
      {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0x7F}},
      {std::numeric_limits<std::int32_t>::min(), {0x00, 0x00, 0x00, 0x80}},
  };
  for (const auto& c : cases) {
    Bytes bytes(7, 0xAA);
    // -123456789 is 0xF8A432EB in two's complement, so its bytes run EB 32 A4 F8 from the low end.
    PutInt32(bytes, 2, c.value);
    EXPECT_EQ(bytes, Expected(7, 2, c.bytes)) << c.value;
    EXPECT_EQ(GetInt32(bytes, 2), c.value);
  }
}

TEST(BytesTest, Uint8IsOneByte) {
  Bytes bytes(3, 0xAA);
  PutUint8(bytes, 2, 0x00);
  PutUint8(bytes, 0, 0xFF);
  EXPECT_EQ(bytes, (Bytes{0xFF, 0xAA, 0x00}));
  EXPECT_EQ(GetUint8(bytes, 0), 0xFF);
  EXPECT_EQ(GetUint8(bytes, 2), 0x00);
}

TEST(BytesTest, Float32IsIeeeLittleEndian) {
  const struct {
    float value;
    std::initializer_list<std::uint8_t> bytes;
  } cases[] = {
      {0.0f, {0x00, 0x00, 0x00, 0x00}},
      {1.5f, {0x00, 0x00, 0xC0, 0x3F}},
      {-2.0f, {0x00, 0x00, 0x00, 0xC0}},
      {0.1f, {0xCD, 0xCC, 0xCC, 0x3D}},
  };
  for (const auto& c : cases) {
    Bytes bytes(6, 0xAA);
    PutFloat32(bytes, 1, c.value);
    EXPECT_EQ(bytes, Expected(6, 1, c.bytes)) << c.value;
    // Exact equality holds even for 0.1f, because the same 32 bits come back and no arithmetic
    // rounds them.
    EXPECT_EQ(GetFloat32(bytes, 1), c.value);
  }
}

TEST(BytesTest, Float64IsIeeeLittleEndian) {
  const struct {
    double value;
    std::initializer_list<std::uint8_t> bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {-2.5, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
      {36892.5, {0, 0, 0, 0, 0x90, 0x03, 0xE2, 0x40}},
  };
  for (const auto& c : cases) {
    Bytes bytes(11, 0xAA);
    PutFloat64(bytes, 3, c.value);
    EXPECT_EQ(bytes, Expected(11, 3, c.bytes)) << c.value;
    EXPECT_EQ(GetFloat64(bytes, 3), c.value);
  }
}

TEST(BytesTest, FloatBitsSurviveReadAndWrite) {
  // A damaged field may hold a NaN with payload or a negative zero; copying it through the
  // accessors must not change a bit.
  const Bytes stored{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F, 0x00, 0x00, 0x00, 0x80};
  Bytes copy(12, 0);
  PutFloat64(copy, 0, GetFloat64(stored, 0));
  PutFloat32(copy, 8, GetFloat32(stored, 8));
  EXPECT_TRUE(std::isnan(GetFloat64(stored, 0)));
  // The bytes are compared because the values cannot tell: a NaN is unequal even to itself, and
  // -0.0f equals 0.0f.
  EXPECT_EQ(copy, stored);
}

TEST(BytesTest, RawFieldsAreCopiedExactly) {
  Bytes bytes(6, 0xAA);
  // The s suffix keeps the zero byte; a plain literal turned into a string would end after 'A'.
  PutRaw(bytes, 1, 4, "A\0\xFF "s);
  EXPECT_EQ(bytes, (Bytes{0xAA, 'A', 0x00, 0xFF, ' ', 0xAA}));
  EXPECT_EQ(GetRaw(bytes, 1, 4), "A\0\xFF "s);
  // A field of width 0 may start right at the end of the buffer, but not beyond it, as the
  // out-of-range test shows with offset 9 of 8.
  EXPECT_EQ(GetRaw(bytes, 6, 0), "");
}

TEST(BytesTest, RawOfWrongLengthIsRefused) {
  Bytes bytes(6, 0xAA);
  EXPECT_THROW(PutRaw(bytes, 0, 4, "ABC"), std::invalid_argument);
  EXPECT_THROW(PutRaw(bytes, 0, 4, "ABCDE"), std::invalid_argument);
  // Neither the short nor the long text was padded, cut or partly written.
  EXPECT_EQ(bytes, Bytes(6, 0xAA));
}

TEST(BytesTest, FieldsOutsideTheBufferThrowAndWriteNothing) {
  constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
  const Bytes original(8, 0xAA);
  Bytes bytes = original;
  // Most of these fields end at byte 9 of 8, the smallest overrun there is, so a bounds check that
  // is off by one fails here.
  EXPECT_THROW(GetInt16(bytes, 7), std::out_of_range);
  EXPECT_THROW(GetInt32(bytes, 5), std::out_of_range);
  EXPECT_THROW(GetUint8(bytes, 8), std::out_of_range);
  EXPECT_THROW(GetFloat32(bytes, 5), std::out_of_range);
  EXPECT_THROW(GetFloat64(bytes, 1), std::out_of_range);
  EXPECT_THROW(GetRaw(bytes, 4, 5), std::out_of_range);
  EXPECT_THROW(GetRaw(bytes, 9, 0), std::out_of_range);
  EXPECT_THROW(GetInt32(bytes, kHuge), std::out_of_range);
  EXPECT_THROW(GetRaw(bytes, 2, kHuge), std::out_of_range);  // offset + width would wrap
  EXPECT_THROW(GetInt16(Bytes{}, 0), std::out_of_range);

  EXPECT_THROW(PutInt16(bytes, 7, 1), std::out_of_range);
  EXPECT_THROW(PutInt32(bytes, 5, 1), std::out_of_range);
  EXPECT_THROW(PutUint8(bytes, 8, 1), std::out_of_range);
  EXPECT_THROW(PutFloat32(bytes, 5, 1.0f), std::out_of_range);
  EXPECT_THROW(PutFloat64(bytes, 1, 1.0), std::out_of_range);
  EXPECT_THROW(PutRaw(bytes, 6, 3, "ABC"), std::out_of_range);
  // An end computed as offset + width would wrap round to 2 here and look as if it fitted.
  EXPECT_THROW(PutInt32(bytes, kHuge - 1, 1), std::out_of_range);
  EXPECT_EQ(bytes, original);
}

TEST(BytesTest, FieldsAtTheVeryEndFit) {
  Bytes bytes(8, 0);
  PutFloat64(bytes, 0, -1.0);
  EXPECT_EQ(GetFloat64(bytes, 0), -1.0);
  // This field overlaps the end of the double, and the byte put at 7 overlaps this one, so each
  // value is read back before the next is put.
  PutInt16(bytes, 6, -3);
  EXPECT_EQ(GetInt16(bytes, 6), -3);
  PutUint8(bytes, 7, 9);
  EXPECT_EQ(GetUint8(bytes, 7), 9);
}

}  // namespace
}  // namespace rokuvane
