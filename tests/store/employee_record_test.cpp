#include "store/employee_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace rokuvane {
namespace {

// Expected bytes are laid out here by hand, independently of the codec.
class ExpectedBytes {
 public:
  Bytes bytes = Bytes(kEmployeeRecordSize, 0);

  void Le(std::size_t offset, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes.at(offset + i) = (value >> (8 * i)) & 0xFF;
  }
  void I16(std::size_t offset, int value) { Le(offset, static_cast<std::uint16_t>(value), 2); }
  void I32(std::size_t offset, std::int64_t value) {
    Le(offset, static_cast<std::uint32_t>(value), 4);
  }
  void F32(std::size_t offset, float value) { Le(offset, std::bit_cast<std::uint32_t>(value), 4); }
  void F64(std::size_t offset, double value) { Le(offset, std::bit_cast<std::uint64_t>(value), 8); }
  // Code page 932 bytes padded with spaces.
  void Text(std::size_t offset, std::size_t width, const std::string& sjis) {
    ASSERT_LE(sjis.size(), width);
    for (std::size_t i = 0; i < width; ++i) {
      bytes.at(offset + i) = i < sjis.size() ? static_cast<std::uint8_t>(sjis[i]) : ' ';
    }
  }
};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A record with a distinct value in every field, and the bytes it must encode to.
struct Sample {
  EmployeeRecord record;
  ExpectedBytes expected;
};

Sample MakeSample() {
  Sample s;
  EmployeeRecord& r = s.record;
  ExpectedBytes& b = s.expected;

  r.Code = 1234;
  b.I16(0, 1234);
  r.Nama.text = "山田 太郎";
  b.Text(2, 30, "\x8e\x52\x93\x63\x20\x91\xbe\x98\x59");
  r.ku = kPayHourly;
  b.I16(32, 2);
  for (int i = 0; i < 6; ++i) {
    std::string end = TwoDigits(10 + 3 * i) + ":" + TwoDigits(5 * i);
    r.Ti[i].text = end;
    b.Text(34 + 5 * i, 5, end);
    r.Kyu[i] = 1000 + 111 * i;
    b.I32(64 + 4 * i, 1000 + 111 * i);
  }
  r.TeiST.text = "08:30";
  b.Text(88, 5, "08:30");
  r.TeiEN.text = "17:45";
  b.Text(93, 5, "17:45");
  r.Sei = 1;
  b.I16(98, 1);
  r.Fu = 3;
  b.I16(100, 3);
  for (int i = 0; i < 5; ++i) {
    r.TeaG[i] = 20000 + i;
    b.I32(102 + 4 * i, 20000 + i);
    r.KouG[i] = 30000 + i;
    b.I32(122 + 4 * i, 30000 + i);
  }
  r.KenG = 12345;
  b.I32(142, 12345);
  r.NenG = 23456;
  b.I32(146, 23456);
  r.Koyo = 1;
  b.I32(150, 1);
  for (int i = 0; i < 3; ++i) {
    r.Saji[i] = static_cast<std::int16_t>(11 + i);
    b.I16(154 + 2 * i, 11 + i);
  }
  r.Dan = 15;
  b.I16(160, 15);
  for (int i = 0; i < 8; ++i) {
    std::string start = TwoDigits(12 + i) + ":00";
    std::string end = TwoDigits(12 + i) + ":30";
    r.KyuST[i].text = start;
    r.KyuEN[i].text = end;
    // Breaks 1-2 and 3-8 live in two separate areas of the record.
    b.Text(i < 2 ? 162 + 5 * i : 509 + 5 * (i - 2), 5, start);
    b.Text(i < 2 ? 177 + 5 * i : 539 + 5 * (i - 2), 5, end);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    r.KyuSTSpare[i] = static_cast<std::uint8_t>(0xA0 + i);
    b.Le(172 + i, 0xA0 + i, 1);
    r.KyuENSpare[i] = static_cast<std::uint8_t>(0xB0 + i);
    b.Le(187 + i, 0xB0 + i, 1);
  }
  r.Siha = 1;
  b.I16(192, 1);
  r.Kouza.text = "OLD ACCOUNT 123";
  b.Text(194, 60, "OLD ACCOUNT 123");
  for (std::size_t i = 0; i < r.Spare1.size(); ++i) {
    r.Spare1[i] = static_cast<std::uint8_t>(i + 1);
    b.Le(254 + i, i + 1, 1);
  }
  r.Need = 1;
  b.I16(314, 1);
  r.Ver.text = "131";
  b.Text(316, 3, "131");
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      int value = 100 + 10 * row + column;
      r.Kyujitu[row][column] = static_cast<std::int16_t>(value);
      b.I16(319 + 2 * (column + 6 * row), value);
    }
  }
  r.CheckSyuku = 1;
  b.I16(391, 1);
  r.KyujituWari = 25.5f;
  b.F32(393, 25.5f);
  r.KyujituTea = 1500;
  b.I32(397, 1500);
  r.KijyuF = 15;
  b.I16(401, 15);
  r.KuriFS = 2;
  b.I16(403, 2);
  r.KuriFE = 3;
  b.I16(405, 3);
  r.KoutuDay = 480;
  b.I32(407, 480);
  r.koutuTei = 12000;
  b.I32(411, 12000);
  r.koutuKei = 2;
  b.I16(415, 2);
  r.KoutuNiti = 20;
  b.I16(417, 20);
  for (int i = 0; i < 5; ++i) {
    r.KKyu[i] = 1250 + 7 * i;
    b.I32(419 + 4 * i, 1250 + 7 * i);
  }
  r.Kinyu = 1234;
  b.I16(439, 1234);
  r.Ginkou.text = "ﾐｽﾞﾎ";
  b.Text(441, 15, "\xd0\xbd\xde\xce");
  r.SitenBan = 567;
  b.I16(456, 567);
  r.SitenMei.text = "ﾎﾝﾃﾝ";
  b.Text(458, 15, "\xce\xdd\xc3\xdd");
  r.YokinSyu = 2;
  b.I16(473, 2);
  r.KouzaBan = 7654321;
  b.I32(475, 7654321);
  r.YokinSya.text = "ﾔﾏﾀﾞ ﾀﾛｳ";
  b.Text(479, 30, "\xd4\xcf\xc0\xde\x20\xc0\xdb\xb3");
  r.Kousin = 37000.5;
  b.F64(569, 37000.5);
  r.ZanWariCHK = 1;
  b.I16(577, 1);
  r.ZanWari = 2500;
  b.I16(579, 2500);
  r.ZanWariOP = 2;
  b.I16(581, 2);
  r.ZanJitu = 480;
  b.I16(583, 480);
  r.ZanFun = 1020;
  b.I16(585, 1020);
  r.SinWariCHK = 1;
  b.I16(587, 1);
  r.SinWari = 3500;
  b.I16(589, 3500);
  r.SinWariST = 1320;
  b.I16(591, 1320);
  r.SinWariEN = 300;
  b.I16(593, 300);
  r.TuKM = 12.25f;
  b.F32(595, 12.25f);
  r.Op = 1;
  b.I16(599, 1);
  for (std::size_t i = 0; i < 8; ++i) {
    r.KyuSi[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 0);
    b.Le(601 + i, i % 2 == 0 ? 1 : 0, 1);
  }
  r.CoGen = 2;
  b.I16(609, 2);
  r.Roudo = 1;
  b.I16(611, 1);
  for (std::size_t i = 0; i < r.Spare2.size(); ++i) {
    r.Spare2[i] = static_cast<std::uint8_t>(0xFF - i);
    b.Le(613 + i, 0xFF - i, 1);
  }
  return s;
}

TEST(EmployeeRecordTest, EncodesEveryFieldAtItsOffset) {
  Sample s = MakeSample();
  Bytes bytes = EncodeEmployee(s.record);
  ASSERT_EQ(bytes.size(), kEmployeeRecordSize);
  for (std::size_t i = 0; i < kEmployeeRecordSize; ++i) {
    ASSERT_EQ(bytes[i], s.expected.bytes[i]) << "byte " << i;
  }
}

TEST(EmployeeRecordTest, DecodesTheSampleBackEqual) {
  Sample s = MakeSample();
  EmployeeRecord decoded = DecodeEmployee(s.expected.bytes);
  EXPECT_EQ(decoded, s.record);
  // Spot checks of the places that are easy to get wrong.
  EXPECT_EQ(decoded.Nama.text, "山田 太郎");
  EXPECT_EQ(decoded.KyuST[1].text, "13:00");
  EXPECT_EQ(decoded.KyuST[2].text, "14:00");
  EXPECT_EQ(decoded.KyuEN[7].text, "19:30");
  EXPECT_EQ(decoded.Kyujitu[1][0], 110);
  EXPECT_EQ(decoded.Kyujitu[0][1], 101);
  EXPECT_EQ(decoded.Kyujitu[5][5], 155);
  EXPECT_EQ(decoded.Ti[5].text, "25:25");
  EXPECT_EQ(decoded.Kyu[5], 1555);
}

TEST(EmployeeRecordTest, ZeroBytesDecodeAsAnEmptyRecord) {
  Bytes zeros(kEmployeeRecordSize, 0);
  EmployeeRecord decoded = DecodeEmployee(zeros);
  EXPECT_EQ(decoded.Code, 0);
  EXPECT_EQ(decoded.Nama.text, "");
  EXPECT_EQ(decoded.Ti[0].text, "");
  EXPECT_EQ(decoded.Kousin, 0.0);
  // NUL-filled texts are written back as NULs, not as spaces.
  EXPECT_EQ(EncodeEmployee(decoded), zeros);
}

TEST(EmployeeRecordTest, RejectsAWrongSize) {
  for (std::size_t size : {std::size_t{0}, kEmployeeRecordSize - 1, kEmployeeRecordSize + 1}) {
    Bytes bytes(size, 0);
    EXPECT_THROW(DecodeEmployee(bytes), std::invalid_argument) << size;
  }
}

TEST(EmployeeRecordTest, RandomBytesSurviveDecodeAndEncode) {
  for (std::uint32_t seed : {1u, 7u, 42u, 2024u, 99991u}) {
    std::mt19937 random(seed);
    Bytes bytes(kEmployeeRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(EncodeEmployee(DecodeEmployee(bytes)), bytes) << "seed " << seed;
  }
}

TEST(EmployeeRecordTest, NaNPatternsAndInvalidTextsSurvive) {
  ExpectedBytes b;
  // A signalling NaN with a payload in the float64 and in both float32 fields.
  b.Le(569, 0x7FF4000000000123ull, 8);
  b.Le(393, 0x7F800001u, 4);
  b.Le(595, 0xFFC00042u, 4);
  // A lone lead byte and a byte pair that is not code page 932 inside texts.
  b.bytes[2] = 0x81;
  b.bytes[3] = 0x20;
  b.bytes[441] = 0xFF;
  b.bytes[442] = 0xFD;
  b.bytes[316] = 0x85;
  EXPECT_EQ(EncodeEmployee(DecodeEmployee(b.bytes)), b.bytes);
}

TEST(EmployeeRecordTest, AChangedTextIsWrittenAfresh) {
  Sample s = MakeSample();
  EmployeeRecord decoded = DecodeEmployee(s.expected.bytes);
  decoded.Ti[1].text = "48:00";
  decoded.Nama.text = "";
  Bytes bytes = EncodeEmployee(decoded);
  EXPECT_EQ(std::string(bytes.begin() + 39, bytes.begin() + 44), "48:00");
  EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 32), std::string(30, ' '));
  // Neighbours untouched.
  EXPECT_EQ(std::string(bytes.begin() + 34, bytes.begin() + 39), "10:00");
  EXPECT_EQ(std::string(bytes.begin() + 44, bytes.begin() + 49), "16:10");
}

}  // namespace
}  // namespace rokuvane
