/*
 * Pins the 672-byte layout of the company record by comparing the codec with bytes placed by hand.
 * MakeSample builds a record and its expected bytes side by side, and the encode and decode tests
 * use that pair in opposite directions. The remaining tests cover what a fixed sample cannot:
 * untouched text and odd float patterns must survive a round trip bit for bit, and input of
 * another size is refused.
 */
#include "store/company_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace rokuvane {
namespace {

// Expected bytes are built here by hand, independently of the codec.
void Le(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = (value >> (8 * i)) & 0xFF;
}
// The cast to 16 bits comes first, so that a negative value takes its two's complement form: -2
// becomes FE FF.
void Le16(Bytes& bytes, std::size_t offset, int value) {
  Le(bytes, offset, static_cast<std::uint16_t>(value), 2);
}
void Le32(Bytes& bytes, std::size_t offset, std::int64_t value) {
  Le(bytes, offset, static_cast<std::uint32_t>(value), 4);
}
// Copies the bit pattern instead of converting the value: 4.5f is 0x40900000 and is stored as 00
// 00 90 40.
void LeFloat(Bytes& bytes, std::size_t offset, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  Le(bytes, offset, bits, 4);
}
// Code page 932 bytes, padded with spaces to the width.
void Text(Bytes& bytes, std::size_t offset, std::size_t width, const std::string& sjis) {
  // A text longer than its field would run into the next one and spoil the expected bytes there.
  // The check leaves only this function, so the caller goes on.
  ASSERT_LE(sjis.size(), width);
  for (std::size_t i = 0; i < width; ++i) {
    bytes[offset + i] = i < sjis.size() ? static_cast<std::uint8_t>(sjis[i]) : ' ';
  }
}

// A record with a distinct value in every field, and the bytes it must encode to.
struct Sample {
  CompanyRecord record;
  Bytes bytes = Bytes(kCompanyRecordSize, 0);
};

// Each assignment to the record is followed by the bytes it must produce, at a literal offset. The
// fields follow one another without gaps up to 672, so a field that changes its width moves those
// behind it. A new field needs both halves here, or the two comparisons below fail.
Sample MakeSample() {
  Sample s;
  CompanyRecord& r = s.record;
  Bytes& b = s.bytes;

  r.Sya.text = "山田商店";
  Text(b, 0, 40, "\x8e\x52\x93\x63\x8f\xa4\x93\x58");
  r.Sime = 20;
  Le16(b, 40, 20);
  r.Tan.text = "Tanaka";
  Text(b, 42, 30, "Tanaka");
  for (int i = 0; i < 5; ++i) {
    r.Kou[i].text = "Kou" + std::to_string(i);
    Text(b, 72 + 20 * i, 20, "Kou" + std::to_string(i));
    r.Tea[i].text = "Tea" + std::to_string(i);
    Text(b, 172 + 20 * i, 20, "Tea" + std::to_string(i));
  }
  // Replaces the "Tea3" from the loop. Slot 3 starts at 172 + 3 * 20 = 232, and Text pads all 20
  // bytes again, so nothing of the shorter name remains.
  r.Tea[3].text = "交 通 費";
  Text(b, 172 + 60, 20, "\x8c\xf0\x20\x92\xca\x20\x94\xef");
  r.Dan = 15;
  Le16(b, 272, 15);
  for (int i = 0; i < 3; ++i) {
    r.SajiNe[i] = (i == 1 ? "-Saji" : "+Saji") + std::to_string(i);
    Text(b, 274 + 20 * i, 20, (i == 1 ? "-Saji" : "+Saji") + std::to_string(i));
    r.SajiNeF[i] = static_cast<std::int16_t>(10 + i);
    Le16(b, 334 + 2 * i, 10 + i);
  }
  r.TeyuST = 7;
  Le16(b, 340, 7);
  r.TeyuEN = 8;
  Le16(b, 342, 8);
  for (int i = 0; i < 8; ++i) {
    std::string start = "0" + std::to_string(i + 1) + ":00";
    std::string end = "0" + std::to_string(i + 1) + ":30";
    r.KyuST[i] = start;
    r.KyuEN[i] = end;
    // Breaks 1-2 and 3-8 live in two separate areas.
    std::size_t start_offset = i < 2 ? 344 + 5 * i : 573 + 5 * (i - 2);
    // The third break starts at 573 and ends at 603, while the second still ends at 354 + 5 = 359.
    // One run of 5-byte steps from 344 would overwrite the fields between the two areas.
    std::size_t end_offset = i < 2 ? 354 + 5 * i : 603 + 5 * (i - 2);
    Text(b, start_offset, 5, start);
    Text(b, end_offset, 5, end);
  }
  r.TeiST.text = "08:00";
  Text(b, 364, 5, "08:00");
  r.TeiEN.text = "17:15";
  Text(b, 369, 5, "17:15");
  r.Koyo = 4.5f;
  LeFloat(b, 374, 4.5f);
  r.Gen12 = 1;
  Le16(b, 378, 1);
  r.Shinya = 1;
  Le16(b, 380, 1);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      // The value shows its own place: [5][5] is 155 and lies at 382 + 2 * 35 = 452, directly
      // before CheckSyuku. Swapped rows and columns would therefore fail.
      int value = 100 + 10 * row + column;
      r.Kyujitu[row][column] = static_cast<std::int16_t>(value);
      Le16(b, 382 + 2 * (column + 6 * row), value);
    }
  }
  r.CheckSyuku = 1;
  Le16(b, 454, 1);
  r.KyujituWari = 35.5f;
  LeFloat(b, 456, 35.5f);
  r.KyujituTea = 1500;
  Le32(b, 460, 1500);
  r.Koutu = 1;
  Le16(b, 464, 1);
  r.KijyuF = 15;
  Le16(b, 466, 15);
  r.KuriFS = 2;
  Le16(b, 468, 2);
  r.KuriFE = 3;
  Le16(b, 470, 3);
  r.KoutuDay = 480;
  Le32(b, 472, 480);
  r.koutuTei = 12000;
  Le32(b, 476, 12000);
  r.koutuKei = 2;
  Le16(b, 480, 2);
  r.KoutuNiti = 20;
  Le16(b, 482, 20);
  r.Ret = 1;
  Le16(b, 484, 1);
  r.Spare2 = {0xDE, 0xAD, 0xBE, 0xEF};
  // Spare2 is kept as four raw bytes in file order, so the number is written reversed for Le32 to
  // give DE AD BE EF.
  Le32(b, 486, 0xEFBEADDE);
  r.YokinSya.text = "ﾔﾏﾀﾞ";
  // Half-width katakana take one byte each in code page 932 but three in UTF-8, so a field width
  // must be checked against the encoded text.
  Text(b, 490, 40, "\xd4\xcf\xc0\xde");
  r.GinFuriHi = 25;
  Le16(b, 530, 25);
  r.Kinyu = 1234;
  Le16(b, 532, 1234);
  r.Ginkou.text = "ｷﾞﾝｺｳ";
  Text(b, 534, 15, "\xb7\xde\xdd\xba\xb3");
  r.SitenBan = 567;
  Le16(b, 549, 567);
  r.SitenMei.text = "ｼﾃﾝ";
  Text(b, 551, 15, "\xbc\xc3\xdd");
  r.YokinSyu = 2;
  b[566] = 2;
  r.KouzaBan = 7654321;
  // The one-byte YokinSyu puts this 32-bit number at the odd offset 567. The record has no
  // alignment padding, so it cannot be copied as a plain struct.
  Le32(b, 567, 7654321);
  r.KyuSiha = 1;
  Le16(b, 571, 1);
  r.ZanWariCHK = 1;
  Le16(b, 633, 1);
  r.ZanWari = 2500;
  Le16(b, 635, 2500);
  r.ZanWariOP = 2;
  Le16(b, 637, 2);
  r.ZanJitu = 480;
  Le16(b, 639, 480);
  r.ZanFun = 1020;
  Le16(b, 641, 1020);
  r.SinWariCHK = 1;
  Le16(b, 643, 1);
  r.SinWari = 3000;
  Le16(b, 645, 3000);
  r.SinWariST = 1320;
  Le16(b, 647, 1320);
  r.SinWariEN = 300;
  Le16(b, 649, 300);
  r.Gaso = 12.25f;
  LeFloat(b, 651, 12.25f);
  r.Ver.text = "131";
  Text(b, 655, 3, "131");
  r.Op = 1;
  Le16(b, 658, 1);
  for (int i = 0; i < 8; ++i) {
    r.KyuSi[i] = static_cast<std::uint8_t>(i % 2 + 2 * i);
    b[660 + i] = static_cast<std::uint8_t>(i % 2 + 2 * i);
  }
  r.Com_Hasu = 2;
  Le16(b, 668, 2);
  r.CoGenHyou = -2;  // also checks that a negative value keeps its sign
  Le16(b, 670, -2);
  return s;
}

TEST(CompanyRecordTest, EncodesEveryFieldAtItsOffset) {
  Sample sample = MakeSample();
  EXPECT_EQ(EncodeCompany(sample.record), sample.bytes);
}

TEST(CompanyRecordTest, DecodesEveryFieldFromItsOffset) {
  Sample sample = MakeSample();
  CompanyRecord decoded = DecodeCompany(sample.bytes);
  EXPECT_EQ(decoded, sample.record);
  // Spot checks that name the places most easily mixed up.
  EXPECT_EQ(decoded.Kyujitu[1][2], 112);      // row-major: offset 382 + 2 * (2 + 6)
  EXPECT_EQ(decoded.KyuST[2].text, "03:00");  // third break lives at 573, not after 354
  EXPECT_EQ(decoded.KyuEN[1].text, "02:30");
  EXPECT_EQ(decoded.Tea[3].text, "交 通 費");
  EXPECT_EQ(decoded.Ginkou.text, "ｷﾞﾝｺｳ");
  EXPECT_EQ(decoded.CoGenHyou, -2);
}

// A decoded text remembers its stored bytes, so an empty name read from zeros goes back as zeros.
// The next test shows the other case: a text made in memory has no such bytes and is padded with
// spaces.
TEST(CompanyRecordTest, NeverWrittenRecordReadsBlankAndWritesBackAsZeroBytes) {
  Bytes zeros(kCompanyRecordSize, 0);
  CompanyRecord company = DecodeCompany(zeros);
  EXPECT_EQ(company.Sya.text, "");
  EXPECT_EQ(company.TeiST.text, "");
  EXPECT_EQ(company.Sime, 0);
  EXPECT_EQ(company.Koyo, 0.0f);
  EXPECT_EQ(EncodeCompany(company), zeros);
}

TEST(CompanyRecordTest, RecordMadeInMemoryPadsTextsWithSpaces) {
  Bytes bytes = EncodeCompany(CompanyRecord{});
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 40), std::string(40, ' '));
  EXPECT_EQ(std::string(bytes.begin() + 655, bytes.begin() + 658), "   ");
  EXPECT_EQ(bytes[40], 0);  // Sime
}

// The kept bytes belong to each text separately. Giving Sya a new value must not cause Tan to be
// encoded again, because its 0xFF has no valid text form to return from.
TEST(CompanyRecordTest, ChangedTextIsWrittenAnewWhileOthersKeepTheirBytes) {
  Bytes bytes(kCompanyRecordSize, 0);
  bytes[42] = 0xFF;  // Tan: not code page 932
  CompanyRecord company = DecodeCompany(bytes);
  company.Sya.text = "ABC";
  Bytes written = EncodeCompany(company);
  Bytes expected = bytes;
  Text(expected, 0, 40, "ABC");
  EXPECT_EQ(written, expected);
}

// The seeds are fixed and std::mt19937 gives the same sequence on every platform, so a failing
// seed can be repeated anywhere.
TEST(CompanyRecordTest, AnyBytesSurviveDecodeAndEncode) {
  for (unsigned seed : {1u, 2u, 3u, 42u, 20240101u}) {
    std::mt19937 random(seed);
    Bytes bytes(kCompanyRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(EncodeCompany(DecodeCompany(bytes)), bytes) << "seed " << seed;
  }
}

TEST(CompanyRecordTest, FloatBitPatternsSurviveDecodeAndEncode) {
  // Signalling and quiet NaNs with payloads, negative zero, infinity, a denormal.
  for (std::uint32_t bits :
       {0x7F800001u, 0x7FC12345u, 0xFFBADBADu, 0x80000000u, 0x7F800000u, 0x00000001u}) {
    Bytes bytes(kCompanyRecordSize, 0);
    // The offsets are those of Koyo, KyujituWari and Gaso. Floating-point operations may quiet a
    // signalling NaN, so only a codec that moves the bits unchanged passes.
    for (std::size_t offset : {374u, 456u, 651u}) Le(bytes, offset, bits, 4);
    EXPECT_EQ(EncodeCompany(DecodeCompany(bytes)), bytes) << std::hex << bits;
  }
}

// The sizes include one byte less and one more than 672, and two whole records. DecodeCompany does
// not pad or cut its input, so a caller with a short file has to fill it up first.
TEST(CompanyRecordTest, DecodeRefusesAnyOtherSize) {
  for (std::size_t size : {0u, 1u, 671u, 673u, 1344u}) {
    Bytes bytes(size, 0);
    EXPECT_THROW(DecodeCompany(bytes), std::invalid_argument) << size;
  }
}

}  // namespace
}  // namespace rokuvane
