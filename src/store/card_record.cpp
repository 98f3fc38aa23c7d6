#include "store/card_record.h"

#include <stdexcept>
#include <string>

namespace rokuvane {
namespace {

constexpr std::size_t kTimeWidth = 5;
constexpr std::size_t kNameWidth = 20;

// Element (h, r, c) of Dakoku: column fastest, then row, then table.
constexpr std::size_t DakokuOffset(int h, int r, int c) {
  return 143 + kTimeWidth * (c + kCardColumns * r + kCardColumns * kCardRows * h);
}
// Element (h, r) of KyuHi: row fastest.
constexpr std::size_t KyuHiOffset(int h, int r) { return 1446 + 2 * (r + kCardRows * h); }

// The two areas of the break list: elements 0-1 and elements 2-7.
constexpr std::size_t BreakOffset(std::size_t low_area, std::size_t high_area, int i) {
  return i < 2 ? low_area + kTimeWidth * i : high_area + kTimeWidth * (i - 2);
}

template <std::size_t N>
void GetInt32s(ByteView b, std::size_t offset, std::array<std::int32_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = GetInt32(b, offset + 4 * i);
}
template <std::size_t N>
void PutInt32s(Bytes& b, std::size_t offset, const std::array<std::int32_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) PutInt32(b, offset + 4 * i, values[i]);
}
template <std::size_t N>
void GetInt16s(ByteView b, std::size_t offset, std::array<std::int16_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = GetInt16(b, offset + 2 * i);
}
template <std::size_t N>
void PutInt16s(Bytes& b, std::size_t offset, const std::array<std::int16_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) PutInt16(b, offset + 2 * i, values[i]);
}
template <std::size_t N>
void GetTexts(ByteView b, std::size_t offset, std::size_t width, std::array<FixedText, N>& texts) {
  for (std::size_t i = 0; i < N; ++i) texts[i] = GetFixedText(b, offset + width * i, width);
}
template <std::size_t N>
void PutTexts(Bytes& b, std::size_t offset, std::size_t width,
              const std::array<FixedText, N>& texts) {
  for (std::size_t i = 0; i < N; ++i) PutFixedText(b, offset + width * i, width, texts[i]);
}
template <std::size_t N>
void GetBytes(ByteView b, std::size_t offset, std::array<std::uint8_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = GetUint8(b, offset + i);
}
template <std::size_t N>
void PutBytes(Bytes& b, std::size_t offset, const std::array<std::uint8_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) PutUint8(b, offset + i, values[i]);
}

void RequireSize(ByteView bytes, std::size_t size, const char* what) {
  if (bytes.size() != size) {
    throw std::invalid_argument(std::string(what) + ": expected " + std::to_string(size) +
                                " bytes, got " + std::to_string(bytes.size()));
  }
}

}  // namespace

CardRecord DecodeCardRecord(ByteView b) {
  RequireSize(b, kCardRecordSize, "card record");
  CardRecord c;
  c.Code = GetInt16(b, 0);
  c.Tuki = GetInt16(b, 2);
  GetInt32s(b, 4, c.Kyu);
  GetTexts(b, 24, kTimeWidth, c.Ti);
  c.ku = GetInt16(b, 49);
  c.TeiST = GetFixedText(b, 51, kTimeWidth);
  c.TeiEN = GetFixedText(b, 56, kTimeWidth);
  c.Fu = GetInt16(b, 61);
  c.KenG = GetInt32(b, 63);
  c.NenG = GetInt32(b, 67);
  c.KoyoG = GetInt32(b, 71);
  c.Koyo = GetInt16(b, 75);
  GetInt16s(b, 77, c.Saji);
  GetTexts(b, 83, kNameWidth, c.SajiNe);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) {
      for (int col = 0; col < kCardColumns; ++col) {
        c.Dakoku[h][r][col] = GetFixedText(b, DakokuOffset(h, r, col), kTimeWidth);
      }
    }
  }
  c.ChoHi = GetInt32(b, 993);
  c.ChoKa = GetInt32(b, 997);
  c.KihonG = GetInt32(b, 1001);
  c.ZanG = GetInt32(b, 1005);
  c.ChisouG = GetInt32(b, 1009);
  c.GenG = GetInt32(b, 1013);
  GetTexts(b, 1017, kNameWidth, c.Kou);
  GetInt32s(b, 1117, c.KouG);
  GetTexts(b, 1137, kNameWidth, c.Tea);
  GetInt32s(b, 1237, c.TeaG);
  for (int i = 0; i < 8; ++i) {
    c.KyuST[i] = GetFixedText(b, BreakOffset(1257, 1642, i), kTimeWidth);
    c.KyuEN[i] = GetFixedText(b, BreakOffset(1267, 1672, i), kTimeWidth);
  }
  c.Nissu = GetInt16(b, 1277);
  c.TeyuST = GetInt16(b, 1279);
  c.TeyuEN = GetInt16(b, 1281);
  c.Dan = GetInt16(b, 1283);
  c.Sime = GetInt16(b, 1285);
  c.Siha = GetInt16(b, 1287);
  c.Kouza = GetFixedText(b, 1289, 60);
  c.Nama = GetFixedText(b, 1349, 30);
  c.HayadeFun = GetInt32(b, 1379);
  c.ZangyoFun = GetInt32(b, 1383);
  c.HayadeKai = GetInt16(b, 1387);
  c.ZangyoKai = GetInt16(b, 1389);
  c.HayadeSaji = GetInt32(b, 1391);
  c.ZangyoSaji = GetInt32(b, 1395);
  c.ChisouFun = GetInt32(b, 1399);
  GetInt32s(b, 1403, c.TujoFun);
  GetInt32s(b, 1423, c.TujoG);
  c.Ver = GetFixedText(b, 1443, 3);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) c.KyuHi[h][r] = GetInt16(b, KyuHiOffset(h, r));
  }
  c.KyujituWari = GetFloat32(b, 1514);
  c.KyujituTea = GetInt32(b, 1518);
  c.KyuNissu = GetInt16(b, 1522);
  c.Koutu = GetInt16(b, 1524);
  c.KijyuF = GetInt16(b, 1526);
  c.KuriFS = GetInt16(b, 1528);
  c.KuriFE = GetInt16(b, 1530);
  c.KoutuDay = GetInt32(b, 1532);
  c.koutuTei = GetInt32(b, 1536);
  c.koutuKei = GetInt16(b, 1540);
  c.KoutuNiti = GetInt16(b, 1542);
  GetInt32s(b, 1544, c.KyuTujoFun);
  GetInt32s(b, 1564, c.KyuTujoG);
  c.KyuKihonG = GetInt32(b, 1584);
  c.KyuZanG = GetInt32(b, 1588);
  c.KyuChisouG = GetInt32(b, 1592);
  c.KyuHayadeFun = GetInt32(b, 1596);
  c.KyuZangyoFun = GetInt32(b, 1600);
  c.KyuHayadeKai = GetInt16(b, 1604);
  c.KyuZangyoKai = GetInt16(b, 1606);
  c.KyuHayadeSaji = GetInt32(b, 1608);
  c.KyuZangyoSaji = GetInt32(b, 1612);
  c.KyuChisouFun = GetInt32(b, 1616);
  GetInt32s(b, 1620, c.KKyu);
  c.JyuRec = GetInt16(b, 1640);
  c.Kousin = GetFloat64(b, 1702);
  GetInt32s(b, 1710, c.ZanWariFun);
  GetInt32s(b, 1730, c.ZanWariG);
  GetInt32s(b, 1750, c.KyuZanWariFun);
  GetInt32s(b, 1770, c.KyuZanWariG);
  c.ZanWariCHK = GetInt16(b, 1790);
  c.ZanWari = GetInt16(b, 1792);
  c.ZanWariOP = GetInt16(b, 1794);
  c.ZanJitu = GetInt16(b, 1796);
  c.ZanFun = GetInt16(b, 1798);
  c.SinWariCHK = GetInt16(b, 1800);
  c.SinWari = GetInt16(b, 1802);
  c.SinWariST = GetInt16(b, 1804);
  c.SinWariEN = GetInt16(b, 1806);
  c.TuKM = GetFloat32(b, 1808);
  c.Gaso = GetFloat32(b, 1812);
  GetInt32s(b, 1816, c.SinWariFun);
  GetInt32s(b, 1836, c.SinWariG);
  GetInt32s(b, 1856, c.KyuSinWariFun);
  GetInt32s(b, 1876, c.KyuSinWariG);
  c.Op = GetInt16(b, 1896);
  GetBytes(b, 1898, c.KyuSi);
  c.CoGen = GetInt16(b, 1906);
  GetBytes(b, 1908, c.Spare2);
  return c;
}

Bytes EncodeCardRecord(const CardRecord& c) {
  Bytes b(kCardRecordSize, 0);
  PutInt16(b, 0, c.Code);
  PutInt16(b, 2, c.Tuki);
  PutInt32s(b, 4, c.Kyu);
  PutTexts(b, 24, kTimeWidth, c.Ti);
  PutInt16(b, 49, c.ku);
  PutFixedText(b, 51, kTimeWidth, c.TeiST);
  PutFixedText(b, 56, kTimeWidth, c.TeiEN);
  PutInt16(b, 61, c.Fu);
  PutInt32(b, 63, c.KenG);
  PutInt32(b, 67, c.NenG);
  PutInt32(b, 71, c.KoyoG);
  PutInt16(b, 75, c.Koyo);
  PutInt16s(b, 77, c.Saji);
  PutTexts(b, 83, kNameWidth, c.SajiNe);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) {
      for (int col = 0; col < kCardColumns; ++col) {
        PutFixedText(b, DakokuOffset(h, r, col), kTimeWidth, c.Dakoku[h][r][col]);
      }
    }
  }
  PutInt32(b, 993, c.ChoHi);
  PutInt32(b, 997, c.ChoKa);
  PutInt32(b, 1001, c.KihonG);
  PutInt32(b, 1005, c.ZanG);
  PutInt32(b, 1009, c.ChisouG);
  PutInt32(b, 1013, c.GenG);
  PutTexts(b, 1017, kNameWidth, c.Kou);
  PutInt32s(b, 1117, c.KouG);
  PutTexts(b, 1137, kNameWidth, c.Tea);
  PutInt32s(b, 1237, c.TeaG);
  for (int i = 0; i < 8; ++i) {
    PutFixedText(b, BreakOffset(1257, 1642, i), kTimeWidth, c.KyuST[i]);
    PutFixedText(b, BreakOffset(1267, 1672, i), kTimeWidth, c.KyuEN[i]);
  }
  PutInt16(b, 1277, c.Nissu);
  PutInt16(b, 1279, c.TeyuST);
  PutInt16(b, 1281, c.TeyuEN);
  PutInt16(b, 1283, c.Dan);
  PutInt16(b, 1285, c.Sime);
  PutInt16(b, 1287, c.Siha);
  PutFixedText(b, 1289, 60, c.Kouza);
  PutFixedText(b, 1349, 30, c.Nama);
  PutInt32(b, 1379, c.HayadeFun);
  PutInt32(b, 1383, c.ZangyoFun);
  PutInt16(b, 1387, c.HayadeKai);
  PutInt16(b, 1389, c.ZangyoKai);
  PutInt32(b, 1391, c.HayadeSaji);
  PutInt32(b, 1395, c.ZangyoSaji);
  PutInt32(b, 1399, c.ChisouFun);
  PutInt32s(b, 1403, c.TujoFun);
  PutInt32s(b, 1423, c.TujoG);
  PutFixedText(b, 1443, 3, c.Ver);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) PutInt16(b, KyuHiOffset(h, r), c.KyuHi[h][r]);
  }
  PutFloat32(b, 1514, c.KyujituWari);
  PutInt32(b, 1518, c.KyujituTea);
  PutInt16(b, 1522, c.KyuNissu);
  PutInt16(b, 1524, c.Koutu);
  PutInt16(b, 1526, c.KijyuF);
  PutInt16(b, 1528, c.KuriFS);
  PutInt16(b, 1530, c.KuriFE);
  PutInt32(b, 1532, c.KoutuDay);
  PutInt32(b, 1536, c.koutuTei);
  PutInt16(b, 1540, c.koutuKei);
  PutInt16(b, 1542, c.KoutuNiti);
  PutInt32s(b, 1544, c.KyuTujoFun);
  PutInt32s(b, 1564, c.KyuTujoG);
  PutInt32(b, 1584, c.KyuKihonG);
  PutInt32(b, 1588, c.KyuZanG);
  PutInt32(b, 1592, c.KyuChisouG);
  PutInt32(b, 1596, c.KyuHayadeFun);
  PutInt32(b, 1600, c.KyuZangyoFun);
  PutInt16(b, 1604, c.KyuHayadeKai);
  PutInt16(b, 1606, c.KyuZangyoKai);
  PutInt32(b, 1608, c.KyuHayadeSaji);
  PutInt32(b, 1612, c.KyuZangyoSaji);
  PutInt32(b, 1616, c.KyuChisouFun);
  PutInt32s(b, 1620, c.KKyu);
  PutInt16(b, 1640, c.JyuRec);
  PutFloat64(b, 1702, c.Kousin);
  PutInt32s(b, 1710, c.ZanWariFun);
  PutInt32s(b, 1730, c.ZanWariG);
  PutInt32s(b, 1750, c.KyuZanWariFun);
  PutInt32s(b, 1770, c.KyuZanWariG);
  PutInt16(b, 1790, c.ZanWariCHK);
  PutInt16(b, 1792, c.ZanWari);
  PutInt16(b, 1794, c.ZanWariOP);
  PutInt16(b, 1796, c.ZanJitu);
  PutInt16(b, 1798, c.ZanFun);
  PutInt16(b, 1800, c.SinWariCHK);
  PutInt16(b, 1802, c.SinWari);
  PutInt16(b, 1804, c.SinWariST);
  PutInt16(b, 1806, c.SinWariEN);
  PutFloat32(b, 1808, c.TuKM);
  PutFloat32(b, 1812, c.Gaso);
  PutInt32s(b, 1816, c.SinWariFun);
  PutInt32s(b, 1836, c.SinWariG);
  PutInt32s(b, 1856, c.KyuSinWariFun);
  PutInt32s(b, 1876, c.KyuSinWariG);
  PutInt16(b, 1896, c.Op);
  PutBytes(b, 1898, c.KyuSi);
  PutInt16(b, 1906, c.CoGen);
  PutBytes(b, 1908, c.Spare2);
  return b;
}

CardIndexEntry DecodeCardIndexEntry(ByteView bytes) {
  RequireSize(bytes, kCardIndexEntrySize, "card index entry");
  return {GetInt16(bytes, 0), GetInt16(bytes, 2)};
}

Bytes EncodeCardIndexEntry(const CardIndexEntry& entry) {
  Bytes b(kCardIndexEntrySize, 0);
  PutInt16(b, 0, entry.Code);
  PutInt16(b, 2, entry.Tuki);
  return b;
}

}  // namespace rokuvane
