#pragma once
// One employee's month of time cards (CaData.rkv, 2048 bytes) and its index entry
// (IdData.rkv, 4 bytes). The card carries a snapshot of the employee's and the company's
// settings and the results of the last monthly computation.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "store/bytes.h"
#include "store/fixed_text.h"
#include "store/pay_class.h"

namespace rokuvane {

inline constexpr std::size_t kCardRecordSize = 2048;
inline constexpr std::size_t kCardIndexEntrySize = 4;

// Two half-month tables of 17 rows (row 0 unused) and 5 columns (column 0 unused).
inline constexpr int kCardTables = 2;
inline constexpr int kCardRows = 17;
inline constexpr int kCardColumns = 5;

// Columns of a day line in Dakoku.
inline constexpr int kArrivalColumn = 1;
inline constexpr int kGoingOutColumn = 2;
inline constexpr int kComingBackColumn = 3;
inline constexpr int kLeavingColumn = 4;

using Int32x5 = std::array<std::int32_t, 5>;

struct CardRecord {
  std::int16_t Code = 0;
  std::int16_t Tuki = 0;
  Int32x5 Kyu{};
  std::array<FixedText, 5> Ti;
  std::int16_t ku = 0;
  FixedText TeiST;
  FixedText TeiEN;
  std::int16_t Fu = 0;
  std::int32_t KenG = 0;
  std::int32_t NenG = 0;
  std::int32_t KoyoG = 0;
  std::int16_t Koyo = 0;
  std::array<std::int16_t, 3> Saji{};
  std::array<FixedText, 3> SajiNe;
  // Dakoku[h][r][c]: table h, row r, column c.
  std::array<std::array<std::array<FixedText, kCardColumns>, kCardRows>, kCardTables> Dakoku;
  std::int32_t ChoHi = 0;
  std::int32_t ChoKa = 0;
  std::int32_t KihonG = 0;
  std::int32_t ZanG = 0;
  std::int32_t ChisouG = 0;
  std::int32_t GenG = 0;
  std::array<FixedText, 5> Kou;
  Int32x5 KouG{};
  std::array<FixedText, 5> Tea;
  Int32x5 TeaG{};
  // Breaks 0..7; elements 0-1 and 2-7 lie in two separate areas of the record.
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  std::int16_t Nissu = 0;
  std::int16_t TeyuST = 0;
  std::int16_t TeyuEN = 0;
  std::int16_t Dan = 0;
  std::int16_t Sime = 0;
  std::int16_t Siha = 0;
  FixedText Kouza;
  FixedText Nama;
  std::int32_t HayadeFun = 0;
  std::int32_t ZangyoFun = 0;
  std::int16_t HayadeKai = 0;
  std::int16_t ZangyoKai = 0;
  std::int32_t HayadeSaji = 0;
  std::int32_t ZangyoSaji = 0;
  std::int32_t ChisouFun = 0;
  Int32x5 TujoFun{};
  Int32x5 TujoG{};
  FixedText Ver;
  // KyuHi[h][r]: 1 = the day of table h, row r is a holiday.
  std::array<std::array<std::int16_t, kCardRows>, kCardTables> KyuHi{};
  float KyujituWari = 0;
  std::int32_t KyujituTea = 0;
  std::int16_t KyuNissu = 0;
  std::int16_t Koutu = 0;
  std::int16_t KijyuF = 0;
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  std::int32_t KoutuDay = 0;
  std::int32_t koutuTei = 0;
  std::int16_t koutuKei = 0;
  std::int16_t KoutuNiti = 0;
  Int32x5 KyuTujoFun{};
  Int32x5 KyuTujoG{};
  std::int32_t KyuKihonG = 0;
  std::int32_t KyuZanG = 0;
  std::int32_t KyuChisouG = 0;
  std::int32_t KyuHayadeFun = 0;
  std::int32_t KyuZangyoFun = 0;
  std::int16_t KyuHayadeKai = 0;
  std::int16_t KyuZangyoKai = 0;
  std::int32_t KyuHayadeSaji = 0;
  std::int32_t KyuZangyoSaji = 0;
  std::int32_t KyuChisouFun = 0;
  Int32x5 KKyu{};
  std::int16_t JyuRec = 0;
  double Kousin = 0;
  Int32x5 ZanWariFun{};
  Int32x5 ZanWariG{};
  Int32x5 KyuZanWariFun{};
  Int32x5 KyuZanWariG{};
  std::int16_t ZanWariCHK = 0;
  std::int16_t ZanWari = 0;
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 0;
  std::int16_t ZanFun = 0;
  std::int16_t SinWariCHK = 0;
  std::int16_t SinWari = 0;
  std::int16_t SinWariST = 0;
  std::int16_t SinWariEN = 0;
  float TuKM = 0;
  float Gaso = 0;
  Int32x5 SinWariFun{};
  Int32x5 SinWariG{};
  Int32x5 KyuSinWariFun{};
  Int32x5 KyuSinWariG{};
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};
  std::int16_t CoGen = 0;
  std::array<std::uint8_t, 140> Spare2{};

  bool operator==(const CardRecord&) const = default;
};

struct CardIndexEntry {
  std::int16_t Code = 0;
  std::int16_t Tuki = 0;

  auto operator<=>(const CardIndexEntry&) const = default;
};

// Both decoders require exactly the record size and throw std::invalid_argument otherwise.
CardRecord DecodeCardRecord(ByteView bytes);
Bytes EncodeCardRecord(const CardRecord& card);

// Groups of a card's texts. Decoding a text costs far more than a number, so work that reads a
// few of them over many cards decodes only those groups.
enum class CardTexts : unsigned {
  kNone = 0,
  kDayLines = 1 << 0,        // Dakoku
  kWorkTimes = 1 << 1,       // Ti, TeiST, TeiEN, KyuST, KyuEN
  kDeductionNames = 1 << 2,  // SajiNe
  kPayItemNames = 1 << 3,    // Kou, Tea
  kPersonTexts = 1 << 4,     // Kouza, Nama
  kVersion = 1 << 5,         // Ver
  kAll = (1 << 6) - 1,
};
constexpr CardTexts operator|(CardTexts a, CardTexts b) {
  return static_cast<CardTexts>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Includes(CardTexts set, CardTexts group) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(group)) != 0;
}

// Every number of the card and only the texts of `texts`; the other texts are left empty, as
// if never read. Requires exactly the record size.
CardRecord DecodeCardFields(ByteView bytes, CardTexts texts);
// Writes every number of `card` and only the texts of `texts` into the record `bytes` (exactly
// the record size); every other byte stays. On a card decoded with DecodeCardFields and the
// same or fewer texts, the result is what EncodeCardRecord of the fully decoded card gives.
void PutCardFields(Bytes& bytes, const CardRecord& card, CardTexts texts);

CardIndexEntry DecodeCardIndexEntry(ByteView bytes);
Bytes EncodeCardIndexEntry(const CardIndexEntry& entry);

// The index entry that describes a card.
inline CardIndexEntry IndexEntryOf(const CardRecord& card) { return {card.Code, card.Tuki}; }

}  // namespace rokuvane
