#include "store/card_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/sjis.h"

namespace rokuvane {
namespace {

// The expected bytes are built here by hand, independently of the codec: each piece is the
// bytes one field must occupy at its offset.
struct Piece {
  std::size_t offset;
  Bytes bytes;
};

Bytes Le(std::uint64_t value, std::size_t width) {
  Bytes out(width);
  for (std::size_t i = 0; i < width; ++i) out[i] = (value >> (8 * i)) & 0xFF;
  return out;
}
Bytes Le16(int value) { return Le(static_cast<std::uint16_t>(value), 2); }
Bytes Le32(std::int64_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
Bytes LeFloat(float value) { return Le(std::bit_cast<std::uint32_t>(value), 4); }
Bytes LeDouble(double value) { return Le(std::bit_cast<std::uint64_t>(value), 8); }
// Code page 932 bytes padded with spaces.
Bytes Padded(const std::string& utf8, std::size_t width) {
  std::string sjis = EncodeSjis(utf8);
  sjis.resize(width, ' ');
  return Bytes(sjis.begin(), sjis.end());
}

std::string Time(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

struct Sample {
  CardRecord card;
  std::vector<Piece> pieces;
};

// A card with a distinct value in every field, with the pieces it must encode to.
Sample MakeSample() {
  Sample s;
  CardRecord& c = s.card;
  auto add = [&s](std::size_t offset, Bytes bytes) { s.pieces.push_back({offset, bytes}); };
  auto int32s = [&add](Int32x5& field, std::size_t offset, std::int32_t first) {
    for (int i = 0; i < 5; ++i) {
      field[i] = first + i;
      add(offset + 4 * i, Le32(first + i));
    }
  };

  c.Code = 101;
  add(0, Le16(101));
  c.Tuki = 7;
  add(2, Le16(7));
  int32s(c.Kyu, 4, 1001);
  for (int i = 0; i < 5; ++i) {
    c.Ti[i] = Time(20 + i, 5);
    add(24 + 5 * i, Padded(Time(20 + i, 5), 5));
  }
  c.ku = 2;
  add(49, Le16(2));
  c.TeiST = "08:30";
  add(51, Padded("08:30", 5));
  c.TeiEN = "17:15";
  add(56, Padded("17:15", 5));
  c.Fu = 3;
  add(61, Le16(3));
  c.KenG = 12345;
  add(63, Le32(12345));
  c.NenG = -23456;
  add(67, Le32(-23456));
  c.KoyoG = 345;
  add(71, Le32(345));
  c.Koyo = 1;
  add(75, Le16(1));
  for (int i = 0; i < 3; ++i) {
    c.Saji[i] = static_cast<std::int16_t>(11 + i);
    add(77 + 2 * i, Le16(11 + i));
  }
  const std::string saji_names[] = {"+朝礼", "-清掃", "+点呼"};
  for (int i = 0; i < 3; ++i) {
    c.SajiNe[i] = saji_names[i];
    add(83 + 20 * i, Padded(saji_names[i], 20));
  }
  // Element (h, r, c) of the stamps at 143 + 5 * (c + 5 * r + 85 * h).
  for (int h = 0; h < 2; ++h) {
    for (int r = 0; r < 17; ++r) {
      for (int col = 0; col < 5; ++col) {
        const std::string stamp = Time(r + 17 * h, col);
        c.Dakoku[h][r][col] = stamp;
        add(143 + 5 * (col + 5 * r + 85 * h), Padded(stamp, 5));
      }
    }
  }
  c.ChoHi = 993;
  add(993, Le32(993));
  c.ChoKa = -997;
  add(997, Le32(-997));
  c.KihonG = 250000;
  add(1001, Le32(250000));
  c.ZanG = 1005;
  add(1005, Le32(1005));
  c.ChisouG = 1009;
  add(1009, Le32(1009));
  c.GenG = 1013;
  add(1013, Le32(1013));
  for (int i = 0; i < 5; ++i) {
    c.Kou[i] = "控除" + std::to_string(i);
    add(1017 + 20 * i, Padded("控除" + std::to_string(i), 20));
  }
  int32s(c.KouG, 1117, 1117);
  for (int i = 0; i < 5; ++i) {
    c.Tea[i] = "手当" + std::to_string(i);
    add(1137 + 20 * i, Padded("手当" + std::to_string(i), 20));
  }
  int32s(c.TeaG, 1237, 1237);
  // Breaks 0-1 in the first area, 2-7 in the second.
  const std::size_t start_offsets[] = {1257, 1262, 1642, 1647, 1652, 1657, 1662, 1667};
  const std::size_t end_offsets[] = {1267, 1272, 1672, 1677, 1682, 1687, 1692, 1697};
  for (int i = 0; i < 8; ++i) {
    c.KyuST[i] = Time(10 + i, 0);
    add(start_offsets[i], Padded(Time(10 + i, 0), 5));
    c.KyuEN[i] = Time(10 + i, 30);
    add(end_offsets[i], Padded(Time(10 + i, 30), 5));
  }
  c.Nissu = 21;
  add(1277, Le16(21));
  c.TeyuST = 5;
  add(1279, Le16(5));
  c.TeyuEN = 6;
  add(1281, Le16(6));
  c.Dan = 15;
  add(1283, Le16(15));
  c.Sime = 20;
  add(1285, Le16(20));
  c.Siha = 1;
  add(1287, Le16(1));
  c.Kouza = "口座 1234567";
  add(1289, Padded("口座 1234567", 60));
  c.Nama = "山田　太郎";
  add(1349, Padded("山田　太郎", 30));
  c.HayadeFun = 1379;
  add(1379, Le32(1379));
  c.ZangyoFun = 1383;
  add(1383, Le32(1383));
  c.HayadeKai = 1387;
  add(1387, Le16(1387));
  c.ZangyoKai = 1389;
  add(1389, Le16(1389));
  c.HayadeSaji = 1391;
  add(1391, Le32(1391));
  c.ZangyoSaji = 1395;
  add(1395, Le32(1395));
  c.ChisouFun = 1399;
  add(1399, Le32(1399));
  int32s(c.TujoFun, 1403, 1403);
  int32s(c.TujoG, 1423, 1423);
  c.Ver = "131";
  add(1443, Padded("131", 3));
  // Element (h, r) of the holiday marks at 1446 + 2 * (r + 17 * h).
  for (int h = 0; h < 2; ++h) {
    for (int r = 0; r < 17; ++r) {
      c.KyuHi[h][r] = static_cast<std::int16_t>(100 * h + r + 1);
      add(1446 + 2 * (r + 17 * h), Le16(100 * h + r + 1));
    }
  }
  c.KyujituWari = 12.5f;
  add(1514, LeFloat(12.5f));
  c.KyujituTea = 1518;
  add(1518, Le32(1518));
  c.KyuNissu = 4;
  add(1522, Le16(4));
  c.Koutu = 1;
  add(1524, Le16(1));
  c.KijyuF = 15;
  add(1526, Le16(15));
  c.KuriFS = 2;
  add(1528, Le16(2));
  c.KuriFE = 3;
  add(1530, Le16(3));
  c.KoutuDay = 1532;
  add(1532, Le32(1532));
  c.koutuTei = 1536;
  add(1536, Le32(1536));
  c.koutuKei = 2;
  add(1540, Le16(2));
  c.KoutuNiti = 20;
  add(1542, Le16(20));
  int32s(c.KyuTujoFun, 1544, 1544);
  int32s(c.KyuTujoG, 1564, 1564);
  c.KyuKihonG = 1584;
  add(1584, Le32(1584));
  c.KyuZanG = 1588;
  add(1588, Le32(1588));
  c.KyuChisouG = 1592;
  add(1592, Le32(1592));
  c.KyuHayadeFun = 1596;
  add(1596, Le32(1596));
  c.KyuZangyoFun = 1600;
  add(1600, Le32(1600));
  c.KyuHayadeKai = 1604;
  add(1604, Le16(1604));
  c.KyuZangyoKai = 1606;
  add(1606, Le16(1606));
  c.KyuHayadeSaji = 1608;
  add(1608, Le32(1608));
  c.KyuZangyoSaji = 1612;
  add(1612, Le32(1612));
  c.KyuChisouFun = 1616;
  add(1616, Le32(1616));
  int32s(c.KKyu, 1620, 1620);
  c.JyuRec = 9;
  add(1640, Le16(9));
  c.Kousin = 45000.75;
  add(1702, LeDouble(45000.75));
  int32s(c.ZanWariFun, 1710, 1710);
  int32s(c.ZanWariG, 1730, 1730);
  int32s(c.KyuZanWariFun, 1750, 1750);
  int32s(c.KyuZanWariG, 1770, 1770);
  const std::int16_t premiums[] = {1, 2500, 2, 480, 1020, 1, 3500, 1320, 300};
  std::int16_t* premium_fields[] = {&c.ZanWariCHK, &c.ZanWari, &c.ZanWariOP, &c.ZanJitu,  &c.ZanFun,
                                    &c.SinWariCHK, &c.SinWari, &c.SinWariST, &c.SinWariEN};
  for (int i = 0; i < 9; ++i) {
    *premium_fields[i] = premiums[i];
    add(1790 + 2 * i, Le16(premiums[i]));
  }
  c.TuKM = 7.25f;
  add(1808, LeFloat(7.25f));
  c.Gaso = 15.5f;
  add(1812, LeFloat(15.5f));
  int32s(c.SinWariFun, 1816, 1816);
  int32s(c.SinWariG, 1836, 1836);
  int32s(c.KyuSinWariFun, 1856, 1856);
  int32s(c.KyuSinWariG, 1876, 1876);
  c.Op = 1;
  add(1896, Le16(1));
  for (int i = 0; i < 8; ++i) {
    c.KyuSi[i] = static_cast<std::uint8_t>(i % 2 + 2 * i);
    add(1898 + i, Bytes{static_cast<std::uint8_t>(i % 2 + 2 * i)});
  }
  c.CoGen = 1;
  add(1906, Le16(1));
  for (int i = 0; i < 140; ++i) {
    c.Spare2[i] = static_cast<std::uint8_t>(0xA0 + i % 50);
    add(1908 + i, Bytes{static_cast<std::uint8_t>(0xA0 + i % 50)});
  }
  return s;
}

TEST(CardRecordLayout, PiecesCoverTheRecordExactlyOnce) {
  // Guards the sample itself: a field left out of it would go unchecked.
  std::vector<int> owners(kCardRecordSize, 0);
  for (const Piece& piece : MakeSample().pieces) {
    for (std::size_t i = 0; i < piece.bytes.size(); ++i) ++owners.at(piece.offset + i);
  }
  for (std::size_t i = 0; i < kCardRecordSize; ++i) EXPECT_EQ(owners[i], 1) << "byte " << i;
}

TEST(CardRecordLayout, EveryFieldEncodesAtItsOffset) {
  const Sample sample = MakeSample();
  const Bytes bytes = EncodeCardRecord(sample.card);
  ASSERT_EQ(bytes.size(), kCardRecordSize);
  for (const Piece& piece : sample.pieces) {
    const Bytes actual(bytes.begin() + piece.offset,
                       bytes.begin() + piece.offset + piece.bytes.size());
    EXPECT_EQ(actual, piece.bytes) << "field at offset " << piece.offset;
  }
}

TEST(CardRecordLayout, DecodesTheSampleBytesBackEqual) {
  const Sample sample = MakeSample();
  Bytes bytes(kCardRecordSize, 0);
  for (const Piece& piece : sample.pieces) {
    std::copy(piece.bytes.begin(), piece.bytes.end(), bytes.begin() + piece.offset);
  }
  const CardRecord decoded = DecodeCardRecord(bytes);
  EXPECT_EQ(decoded, sample.card);
  EXPECT_EQ(decoded.Dakoku[1][16][4].text, "33:04");
  EXPECT_EQ(decoded.KyuHi[1][0], 101);
  EXPECT_EQ(decoded.KyuST[2].text, "12:00");
  EXPECT_EQ(EncodeCardRecord(decoded), bytes);
}

TEST(CardRecordLayout, ZeroBytesAreAnEmptyCardAndStayZero) {
  const Bytes zeros(kCardRecordSize, 0);
  const CardRecord card = DecodeCardRecord(zeros);
  EXPECT_EQ(card.Code, 0);
  EXPECT_EQ(card.Nama.text, "");
  EXPECT_EQ(card.Dakoku[0][1][1].text, "");
  EXPECT_EQ(card.Kousin, 0.0);
  // A field never written holds NULs and keeps them.
  EXPECT_EQ(EncodeCardRecord(card), zeros);
}

TEST(CardRecordLayout, RandomBytesSurviveDecodeAndEncode) {
  for (unsigned seed : {1u, 2u, 3u, 42u, 2024u, 65535u}) {
    std::mt19937 random(seed);
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(EncodeCardRecord(DecodeCardRecord(bytes)), bytes) << "seed " << seed;
  }
}

TEST(CardRecordLayout, OddBytesSurviveDecodeAndEncode) {
  Bytes bytes(kCardRecordSize, 0);
  // Not code page 932: a lead byte without its trail, a lone 0xFF, a trail cut by the field end.
  const Bytes odd_name = {0x81, 0x20, 0xFF, 'A', 0x00, 'B'};
  std::copy(odd_name.begin(), odd_name.end(), bytes.begin() + 1349);
  bytes[1349 + 29] = 0x82;
  bytes[143 + 5 * 6] = 0xE0;  // a stamp cell holding half a character
  // A signalling NaN with a payload in each float and in the date.
  const Bytes nan32 = Le(0x7FA01234u, 4);
  const Bytes nan64 = Le(0x7FF4000000ABCDEFull, 8);
  for (std::size_t offset : {1514u, 1808u, 1812u}) {
    std::copy(nan32.begin(), nan32.end(), bytes.begin() + offset);
  }
  std::copy(nan64.begin(), nan64.end(), bytes.begin() + 1702);
  EXPECT_EQ(EncodeCardRecord(DecodeCardRecord(bytes)), bytes);
}

TEST(CardRecordLayout, AChangedTextIsWrittenOnlyIntoItsField) {
  std::mt19937 random(7);
  Bytes bytes(kCardRecordSize);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  CardRecord card = DecodeCardRecord(bytes);
  card.Nama = "山田";
  card.Dakoku[1][2][3] = "09:30";

  Bytes expected = bytes;
  const Bytes name = Padded("山田", 30);
  std::copy(name.begin(), name.end(), expected.begin() + 1349);
  const Bytes stamp = Padded("09:30", 5);
  std::copy(stamp.begin(), stamp.end(), expected.begin() + 143 + 5 * (3 + 5 * 2 + 85));
  EXPECT_EQ(EncodeCardRecord(card), expected);
}

TEST(CardRecordLayout, RefusesAnyOtherSize) {
  for (std::size_t size : {0u, 4u, 1443u, 2047u, 2049u, 4096u}) {
    EXPECT_THROW(DecodeCardRecord(Bytes(size, 0)), std::invalid_argument) << size;
  }
  for (std::size_t size : {0u, 3u, 5u, 2048u}) {
    EXPECT_THROW(DecodeCardIndexEntry(Bytes(size, 0)), std::invalid_argument) << size;
  }
}

TEST(CardIndexEntryLayout, CodeThenMonth) {
  const CardIndexEntry entry{0x1234, 12};
  EXPECT_EQ(EncodeCardIndexEntry(entry), (Bytes{0x34, 0x12, 0x0C, 0x00}));
  EXPECT_EQ(DecodeCardIndexEntry(Bytes{0x34, 0x12, 0x0C, 0x00}), entry);
  EXPECT_EQ(DecodeCardIndexEntry(Bytes{0xFF, 0xFF, 0x00, 0x80}), (CardIndexEntry{-1, -32768}));
}

}  // namespace
}  // namespace rokuvane

namespace rokuvane {
namespace {

// ---- decoding and writing only some texts ----

struct TextGroupCase {
  CardTexts texts;
  const char* name;
};

const TextGroupCase kTextGroups[] = {
    {CardTexts::kNone, "none"},
    {CardTexts::kDayLines, "day lines"},
    {CardTexts::kWorkTimes, "work times"},
    {CardTexts::kDeductionNames | CardTexts::kPayItemNames, "names"},
    {CardTexts::kPersonTexts | CardTexts::kVersion, "person and version"},
    {CardTexts::kAll, "all"},
};

// The texts of each group as a full decode gives them, to compare group by group.
std::vector<std::string> GroupTexts(const CardRecord& c, CardTexts group) {
  std::vector<std::string> texts;
  auto add = [&texts](const FixedText& field) { texts.push_back(field.text); };
  if (group == CardTexts::kDayLines) {
    for (const auto& table : c.Dakoku)
      for (const auto& row : table)
        for (const auto& cell : row) add(cell);
  } else if (group == CardTexts::kWorkTimes) {
    for (const auto& t : c.Ti) add(t);
    add(c.TeiST);
    add(c.TeiEN);
    for (const auto& t : c.KyuST) add(t);
    for (const auto& t : c.KyuEN) add(t);
  } else if (group == CardTexts::kDeductionNames) {
    for (const auto& t : c.SajiNe) add(t);
  } else if (group == CardTexts::kPayItemNames) {
    for (const auto& t : c.Kou) add(t);
    for (const auto& t : c.Tea) add(t);
  } else if (group == CardTexts::kPersonTexts) {
    add(c.Kouza);
    add(c.Nama);
  } else {
    add(c.Ver);
  }
  return texts;
}

// Every text of `from` into `to`, which keeps its numbers.
void CopyTexts(const CardRecord& from, CardRecord& to) {
  to.Dakoku = from.Dakoku;
  to.Ti = from.Ti;
  to.TeiST = from.TeiST;
  to.TeiEN = from.TeiEN;
  to.KyuST = from.KyuST;
  to.KyuEN = from.KyuEN;
  to.SajiNe = from.SajiNe;
  to.Kou = from.Kou;
  to.Tea = from.Tea;
  to.Kouza = from.Kouza;
  to.Nama = from.Nama;
  to.Ver = from.Ver;
}

constexpr CardTexts kEachGroup[] = {CardTexts::kDayLines,       CardTexts::kWorkTimes,
                                    CardTexts::kDeductionNames, CardTexts::kPayItemNames,
                                    CardTexts::kPersonTexts,    CardTexts::kVersion};

// Printable bytes, so that every text decodes to something that is not blank.
Bytes PrintableCard(unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(kCardRecordSize);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>('A' + random() % 26);
  return bytes;
}

TEST(CardFieldsTest, DecodesEveryNumberAndOnlyTheChosenTexts) {
  const Bytes bytes = PrintableCard(9);
  const CardRecord full = DecodeCardRecord(bytes);
  for (const TextGroupCase& c : kTextGroups) {
    SCOPED_TRACE(c.name);
    CardRecord partial = DecodeCardFields(bytes, c.texts);
    for (CardTexts group : kEachGroup) {
      const std::vector<std::string> texts = GroupTexts(partial, group);
      if (Includes(c.texts, group)) {
        EXPECT_EQ(texts, GroupTexts(full, group));
      } else {
        for (const std::string& text : texts) EXPECT_EQ(text, "");
      }
    }
    // With every text copied over from the full decode, nothing else differs: the numbers.
    CopyTexts(full, partial);
    EXPECT_EQ(partial, full);
  }
}

TEST(CardFieldsTest, PuttingBackAPartialDecodeGivesWhatAFullEncodeGives) {
  for (unsigned seed : {1u, 5u, 77u}) {
    std::mt19937 random(seed);
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    for (const TextGroupCase& c : kTextGroups) {
      SCOPED_TRACE(c.name);
      CardRecord partial = DecodeCardFields(bytes, c.texts);
      CardRecord full = DecodeCardRecord(bytes);
      // The same change to both: numbers, and a text of the decoded groups.
      for (CardRecord* card : {&partial, &full}) {
        card->KihonG = 123456;
        card->ZanWariG[2] = -7;
        card->Kousin = 45000.5;
        if (Includes(c.texts, CardTexts::kVersion)) card->Ver = "131";
      }
      Bytes patched = bytes;
      PutCardFields(patched, partial, c.texts);
      EXPECT_EQ(patched, EncodeCardRecord(full)) << "seed " << seed;
    }
  }
}

TEST(CardFieldsTest, DecodingIntoACardSetsItsNumbersAndTheChosenTextsAndKeepsTheOthers) {
  const Bytes first = PrintableCard(3);
  const Bytes second = PrintableCard(4);
  const CardRecord full_first = DecodeCardRecord(first);
  const CardRecord full_second = DecodeCardRecord(second);
  for (const TextGroupCase& c : kTextGroups) {
    SCOPED_TRACE(c.name);
    CardRecord card = full_first;
    DecodeCardFields(second, c.texts, card);
    for (CardTexts group : kEachGroup) {
      EXPECT_EQ(GroupTexts(card, group),
                GroupTexts(Includes(c.texts, group) ? full_second : full_first, group));
    }
    CardRecord numbers = full_second;  // the texts as in `card`, the numbers of the second
    CopyTexts(card, numbers);
    EXPECT_EQ(card, numbers);
  }
}

// The bytes a field is read from in place are those its decoded text keeps (`raw`).
std::string AsRaw(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(CardFieldsTest, TheTextsReadInPlaceAreTheFieldsBytes) {
  const Bytes bytes = PrintableCard(21);
  const CardRecord card = DecodeCardRecord(bytes);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) {
      for (int c = 0; c < kCardColumns; ++c) {
        EXPECT_EQ(AsRaw(DakokuBytes(bytes, h, r, c)), card.Dakoku[h][r][c].raw) << h << r << c;
      }
    }
  }
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(AsRaw(CardTimeBytes(bytes, CardTimeText::kTi, i)), card.Ti[i].raw);
  EXPECT_EQ(AsRaw(CardTimeBytes(bytes, CardTimeText::kTeiST)), card.TeiST.raw);
  EXPECT_EQ(AsRaw(CardTimeBytes(bytes, CardTimeText::kTeiEN)), card.TeiEN.raw);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(AsRaw(CardTimeBytes(bytes, CardTimeText::kKyuST, i)), card.KyuST[i].raw) << i;
    EXPECT_EQ(AsRaw(CardTimeBytes(bytes, CardTimeText::kKyuEN, i)), card.KyuEN[i].raw) << i;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AsRaw(SajiNeBytes(bytes, i)), card.SajiNe[i].raw) << i;
}

TEST(CardFieldsTest, TextsOutsideTheCardAreNotReadInPlace) {
  const Bytes bytes(kCardRecordSize);
  EXPECT_THROW(DakokuBytes(bytes, 2, 1, 1), std::out_of_range);
  EXPECT_THROW(DakokuBytes(bytes, 0, kCardRows, 1), std::out_of_range);
  EXPECT_THROW(DakokuBytes(bytes, 0, 1, -1), std::out_of_range);
  EXPECT_THROW(CardTimeBytes(bytes, CardTimeText::kTi, 5), std::out_of_range);
  EXPECT_THROW(CardTimeBytes(bytes, CardTimeText::kTeiST, 1), std::out_of_range);
  EXPECT_THROW(CardTimeBytes(bytes, CardTimeText::kKyuEN, 8), std::out_of_range);
  EXPECT_THROW(SajiNeBytes(bytes, 3), std::out_of_range);
  const Bytes short_record(kCardRecordSize - 1);
  EXPECT_THROW(DakokuBytes(short_record, 0, 1, 1), std::invalid_argument);
  EXPECT_THROW(CardTimeBytes(short_record, CardTimeText::kTi, 0), std::invalid_argument);
  EXPECT_THROW(SajiNeBytes(short_record, 0), std::invalid_argument);
}

TEST(CardFieldsTest, RecordsOfAnotherSizeAreRefused) {
  const CardRecord card;
  EXPECT_THROW(DecodeCardFields(Bytes(kCardRecordSize - 1), CardTexts::kAll),
               std::invalid_argument);
  Bytes short_record(kCardRecordSize + 1);
  EXPECT_THROW(PutCardFields(short_record, card, CardTexts::kNone), std::invalid_argument);
  CardRecord into;
  EXPECT_THROW(DecodeCardFields(short_record, CardTexts::kNone, into), std::invalid_argument);
}

}  // namespace
}  // namespace rokuvane
