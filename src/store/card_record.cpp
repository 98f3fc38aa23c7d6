#include "store/card_record.h"

#include <stdexcept>
#include <string>

#include "store/record_fields.h"

namespace rokuvane {
namespace {

constexpr std::size_t kNameWidth = 20;

// Offsets of the texts that the times of a card are read from, in the list below and in place
// (CardTimeBytes, DakokuBytes, SajiNeBytes).
constexpr std::size_t kTiOffset = 24;
constexpr std::size_t kTeiSTOffset = 51;
constexpr std::size_t kTeiENOffset = 56;
constexpr std::size_t kSajiNeOffset = 83;

// Element (h, r) of KyuHi: row fastest.
constexpr std::size_t KyuHiOffset(int h, int r) { return 1446 + 2 * (r + kCardRows * h); }

// The two areas of the break list: elements 0-1 and elements 2-7.
constexpr std::size_t BreakOffset(std::size_t low_area, std::size_t high_area, int i) {
  return i < 2 ? low_area + kCardTimeWidth * i : high_area + kCardTimeWidth * (i - 2);
}
constexpr std::size_t KyuSTOffset(int i) { return BreakOffset(1257, 1642, i); }
constexpr std::size_t KyuENOffset(int i) { return BreakOffset(1267, 1672, i); }

// One list of offsets for both directions (store/record_fields.h).
template <typename Io, typename Record>
void VisitCardFields(Io& io, Record& c) {
  io.Int16(0, c.Code);
  io.Int16(2, c.Tuki);
  Int32s(io, 4, c.Kyu);
  Texts(io, kTiOffset, kCardTimeWidth, c.Ti);
  io.Int16(49, c.ku);
  io.Text(kTeiSTOffset, kCardTimeWidth, c.TeiST);
  io.Text(kTeiENOffset, kCardTimeWidth, c.TeiEN);
  io.Int16(61, c.Fu);
  io.Int32(63, c.KenG);
  io.Int32(67, c.NenG);
  io.Int32(71, c.KoyoG);
  io.Int16(75, c.Koyo);
  Int16s(io, 77, c.Saji);
  Texts(io, kSajiNeOffset, kNameWidth, c.SajiNe);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) {
      for (int col = 0; col < kCardColumns; ++col) {
        io.Text(DakokuOffset(h, r, col), kCardTimeWidth, c.Dakoku[h][r][col]);
      }
    }
  }
  io.Int32(993, c.ChoHi);
  io.Int32(997, c.ChoKa);
  io.Int32(1001, c.KihonG);
  io.Int32(1005, c.ZanG);
  io.Int32(1009, c.ChisouG);
  io.Int32(1013, c.GenG);
  Texts(io, 1017, kNameWidth, c.Kou);
  Int32s(io, 1117, c.KouG);
  Texts(io, 1137, kNameWidth, c.Tea);
  Int32s(io, 1237, c.TeaG);
  for (int i = 0; i < 8; ++i) {
    io.Text(KyuSTOffset(i), kCardTimeWidth, c.KyuST[i]);
    io.Text(KyuENOffset(i), kCardTimeWidth, c.KyuEN[i]);
  }
  io.Int16(1277, c.Nissu);
  io.Int16(1279, c.TeyuST);
  io.Int16(1281, c.TeyuEN);
  io.Int16(1283, c.Dan);
  io.Int16(1285, c.Sime);
  io.Int16(1287, c.Siha);
  io.Text(1289, 60, c.Kouza);
  io.Text(1349, 30, c.Nama);
  io.Int32(1379, c.HayadeFun);
  io.Int32(1383, c.ZangyoFun);
  io.Int16(1387, c.HayadeKai);
  io.Int16(1389, c.ZangyoKai);
  io.Int32(1391, c.HayadeSaji);
  io.Int32(1395, c.ZangyoSaji);
  io.Int32(1399, c.ChisouFun);
  Int32s(io, 1403, c.TujoFun);
  Int32s(io, 1423, c.TujoG);
  io.Text(1443, 3, c.Ver);
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 0; r < kCardRows; ++r) io.Int16(KyuHiOffset(h, r), c.KyuHi[h][r]);
  }
  io.Float32(1514, c.KyujituWari);
  io.Int32(1518, c.KyujituTea);
  io.Int16(1522, c.KyuNissu);
  io.Int16(1524, c.Koutu);
  io.Int16(1526, c.KijyuF);
  io.Int16(1528, c.KuriFS);
  io.Int16(1530, c.KuriFE);
  io.Int32(1532, c.KoutuDay);
  io.Int32(1536, c.koutuTei);
  io.Int16(1540, c.koutuKei);
  io.Int16(1542, c.KoutuNiti);
  Int32s(io, 1544, c.KyuTujoFun);
  Int32s(io, 1564, c.KyuTujoG);
  io.Int32(1584, c.KyuKihonG);
  io.Int32(1588, c.KyuZanG);
  io.Int32(1592, c.KyuChisouG);
  io.Int32(1596, c.KyuHayadeFun);
  io.Int32(1600, c.KyuZangyoFun);
  io.Int16(1604, c.KyuHayadeKai);
  io.Int16(1606, c.KyuZangyoKai);
  io.Int32(1608, c.KyuHayadeSaji);
  io.Int32(1612, c.KyuZangyoSaji);
  io.Int32(1616, c.KyuChisouFun);
  Int32s(io, 1620, c.KKyu);
  io.Int16(1640, c.JyuRec);
  io.Float64(1702, c.Kousin);
  Int32s(io, 1710, c.ZanWariFun);
  Int32s(io, 1730, c.ZanWariG);
  Int32s(io, 1750, c.KyuZanWariFun);
  Int32s(io, 1770, c.KyuZanWariG);
  io.Int16(1790, c.ZanWariCHK);
  io.Int16(1792, c.ZanWari);
  io.Int16(1794, c.ZanWariOP);
  io.Int16(1796, c.ZanJitu);
  io.Int16(1798, c.ZanFun);
  io.Int16(1800, c.SinWariCHK);
  io.Int16(1802, c.SinWari);
  io.Int16(1804, c.SinWariST);
  io.Int16(1806, c.SinWariEN);
  io.Float32(1808, c.TuKM);
  io.Float32(1812, c.Gaso);
  Int32s(io, 1816, c.SinWariFun);
  Int32s(io, 1836, c.SinWariG);
  Int32s(io, 1856, c.KyuSinWariFun);
  Int32s(io, 1876, c.KyuSinWariG);
  io.Int16(1896, c.Op);
  RawBytes(io, 1898, c.KyuSi);
  io.Int16(1906, c.CoGen);
  RawBytes(io, 1908, c.Spare2);
}

// Which group the text field starting at `offset` belongs to.
constexpr CardTexts TextGroupAt(std::size_t offset) {
  if (offset >= 143 && offset < 993) return CardTexts::kDayLines;
  if (offset < 83 || (offset >= 1257 && offset < 1277) || (offset >= 1642 && offset < 1702)) {
    return CardTexts::kWorkTimes;  // Ti, TeiST, TeiEN and both areas of the breaks
  }
  if (offset < 143) return CardTexts::kDeductionNames;
  if (offset >= 1017 && offset < 1237) return CardTexts::kPayItemNames;
  if (offset >= 1289 && offset < 1379) return CardTexts::kPersonTexts;
  return CardTexts::kVersion;
}

// Passes every number to `io` and only the texts of the chosen groups.
template <typename Io>
class TextFilter {
 public:
  TextFilter(Io& io, CardTexts texts) : io_(io), texts_(texts) {}
  template <typename V>
  void Int16(std::size_t offset, V& value) {
    io_.Int16(offset, value);
  }
  template <typename V>
  void Int32(std::size_t offset, V& value) {
    io_.Int32(offset, value);
  }
  template <typename V>
  void Uint8(std::size_t offset, V& value) {
    io_.Uint8(offset, value);
  }
  template <typename V>
  void Uint8s(std::size_t offset, V values) {
    io_.Uint8s(offset, values);
  }
  template <typename V>
  void Float32(std::size_t offset, V& value) {
    io_.Float32(offset, value);
  }
  template <typename V>
  void Float64(std::size_t offset, V& value) {
    io_.Float64(offset, value);
  }
  template <typename V>
  void Text(std::size_t offset, std::size_t width, V& value) {
    if (Includes(texts_, TextGroupAt(offset))) io_.Text(offset, width, value);
  }

 private:
  Io& io_;
  CardTexts texts_;
};

void RequireSize(std::size_t got, std::size_t size, const char* what) {
  if (got != size) {
    throw std::invalid_argument(std::string(what) + ": expected " + std::to_string(size) +
                                " bytes, got " + std::to_string(got));
  }
}

void RequireSize(ByteView bytes, std::size_t size, const char* what) {
  RequireSize(bytes.size(), size, what);
}

}  // namespace

CardRecord DecodeCardRecord(ByteView b) {
  RequireSize(b, kCardRecordSize, "card record");
  CardRecord c;
  FieldReader reader(b);
  VisitCardFields(reader, c);
  return c;
}

Bytes EncodeCardRecord(const CardRecord& c) {
  Bytes b(kCardRecordSize, 0);
  FieldWriter writer(b);
  VisitCardFields(writer, c);
  return b;
}

CardRecord DecodeCardFields(ByteView b, CardTexts texts) {
  RequireSize(b, kCardRecordSize, "card record");
  CardRecord c;
  FieldReader reader(b);
  TextFilter filter(reader, texts);
  VisitCardFields(filter, c);
  return c;
}

void DecodeCardFields(ByteView b, CardTexts texts, CardRecord& c) {
  RequireSize(b, kCardRecordSize, "card record");
  FieldReader reader(b);
  TextFilter filter(reader, texts);
  VisitCardFields(filter, c);
}

void PutCardFields(Bytes& b, const CardRecord& c, CardTexts texts) {
  RequireSize(b, kCardRecordSize, "card record");
  FieldWriter writer(b);
  TextFilter filter(writer, texts);
  VisitCardFields(filter, c);
}

ByteView CardTimeBytes(ByteView record, CardTimeText field, int i) {
  RequireSize(record, kCardRecordSize, "card record");
  const auto element = [i](int count) {
    if (i < 0 || i >= count) throw std::out_of_range("no such element of a card's time text");
    return static_cast<std::size_t>(i);
  };
  std::size_t offset = 0;
  switch (field) {
    case CardTimeText::kTi:
      offset = kTiOffset + kCardTimeWidth * element(5);
      break;
    case CardTimeText::kTeiST:
      offset = kTeiSTOffset + element(1);
      break;
    case CardTimeText::kTeiEN:
      offset = kTeiENOffset + element(1);
      break;
    case CardTimeText::kKyuST:
      offset = KyuSTOffset(static_cast<int>(element(8)));
      break;
    case CardTimeText::kKyuEN:
      offset = KyuENOffset(static_cast<int>(element(8)));
      break;
  }
  return record.subspan(offset, kCardTimeWidth);
}

void ThrowNoSuchDayCell(std::size_t record_size) {
  RequireSize(record_size, kCardRecordSize, "card record");
  throw std::out_of_range("no such day cell of a card");
}

ByteView SajiNeBytes(ByteView record, int i) {
  RequireSize(record, kCardRecordSize, "card record");
  if (i < 0 || i >= 3) throw std::out_of_range("no such deduction name of a card");
  return record.subspan(kSajiNeOffset + kNameWidth * static_cast<std::size_t>(i), kNameWidth);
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
