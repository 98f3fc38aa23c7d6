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
// The width of each time text of a card ("HH:MM" on the 48-hour clock, or blank).
inline constexpr std::size_t kCardTimeWidth = 5;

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

// Who writes a field: "snapshot" = copied from the employee (Jyugyo.mas) when the card is built
// or refreshed (CreateCard, RefreshSnapshot); "company" = copied from kaisya.mas when the card is
// built and by the company push (ApplyCompanyToCards); "computed" = rewritten by every monthly
// computation (ComputeMonth); "FCho" = the card's dialog "手当・控除・調整額"; "registration" =
// WriteCard. Times are HH:MM texts on the 48-hour clock, blank = none; amounts are whole yen;
// minutes and days are totals of the month. A computed total without "Kyu" in front holds all
// days; the field of the same name with "Kyu" in front, its holiday part.
struct CardRecord {
  std::int16_t Code = 0;  // employee code (コード); snapshot, registration, code change
  std::int16_t Tuki = 0;  // card month 1-12; registration
  // Weekday amounts (平日), yen, as EmployeeRecord::Kyu by pay class; snapshot.
  Int32x5 Kyu{};
  std::array<FixedText, 5> Ti;  // end of time band i (まで), time; snapshot
  std::int16_t ku = 0;  // pay class (給与区分) 0 固定, 1 日給, 2 時給 (PayClass); snapshot
  FixedText TeiST;      // standard start (定時 出勤), time; snapshot
  FixedText TeiEN;      // standard end (定時 退社), time; snapshot
  std::int16_t Fu = 0;  // dependents (扶養親族等) for withholding tax; snapshot
  // Health insurance (健康保険額: with 介護 and the 子ども・子育て支援金) and pension (厚生年金額),
  // yen; snapshot, FCho; computed for a card whose employee is computed from the 標準報酬月額
  // (its snapshot in Spare2, store/card_insurance.h).
  std::int32_t KenG = 0;
  std::int32_t NenG = 0;
  std::int32_t KoyoG = 0;  // employment insurance (雇用保険額), yen; computed
  std::int16_t Koyo = 0;   // 1 = deduct employment insurance (控除する); snapshot, FCho
  // Minutes of unconditional deduction i per working day (差引分); company (SajiNeF), snapshot.
  std::array<std::int16_t, 3> Saji{};
  // Names of the unconditional deductions (無条件差引名), after "+" when taken at arrival (入) or
  // "-" when taken at leaving (出); company.
  std::array<FixedText, 3> SajiNe;
  // Dakoku[h][r][c]: table h, row r, column c (kArrivalColumn "出 勤" .. kLeavingColumn
  // "退 出"), time; the operator in the card window's day grids.
  std::array<std::array<std::array<FixedText, kCardColumns>, kCardRows>, kCardTables> Dakoku;
  std::int32_t ChoHi = 0;   // non-taxable adjustment (非課税調整額), yen; FCho
  std::int32_t ChoKa = 0;   // taxable adjustment (課税調整額), yen; FCho
  std::int32_t KihonG = 0;  // base pay (基本給与; hourly 時給合計), yen; computed
  // Premium pay (時間外給与), yen: daily class the early arrival and overtime at Kyu[1], hourly
  // class the overtime and late-night premiums (残業手当, 深夜手当); computed.
  std::int32_t ZanG = 0;
  // Deduction for lateness and early leave (遅刻早退差引分), daily class, yen; computed.
  std::int32_t ChisouG = 0;
  std::int32_t GenG = 0;  // withholding tax (源泉徴収税額), yen; computed
  // Deduction names (控除名) of the slots of KouG; company (the push only where the amount is 0).
  std::array<FixedText, 5> Kou;
  // Deductions, yen: 0-3 after tax (課税扱い), 4 before tax (非課税扱い), the slots of
  // pay_item_slots.h; snapshot, FCho.
  Int32x5 KouG{};
  // Allowance names (手当名) of the slots of TeaG; company (the push only where the amount is 0).
  std::array<FixedText, 5> Tea;
  // Allowances, yen: 0-2 taxable (課税扱い), 3-4 non-taxable (非課税扱い), the slots of
  // pay_item_slots.h; snapshot, FCho; kCommutingAllowanceSlot computed when Koutu is 1.
  Int32x5 TeaG{};
  // Breaks 0..7 (休憩: start 開始, end 終了), time; snapshot. Elements 0-1 and 2-7 lie in two
  // separate areas of the record.
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  std::int16_t Nissu = 0;  // days worked (就業日数), lines with an arrival; computed
  // Grace minutes (定時出勤より…分以前内は定時へ繰上げ) and (定時退社より…分以降内は定時へ繰下げ);
  // company. The computations take the company's own values, not these.
  std::int16_t TeyuST = 0;
  std::int16_t TeyuEN = 0;
  std::int16_t Dan = 0;   // rows of the first half-month table, 15 or 16 (15段/16段); snapshot
  std::int16_t Sime = 0;  // closing day (締日) 1-28 or 31 (month end); company
  std::int16_t Siha = 0;  // payment (支払方法) 0 現金, 1 銀行振込, 2 郵便振込; snapshot
  FixedText Kouza;  // free-text account of older versions (振込口座), shown only; snapshot
  FixedText Nama;   // employee name (氏名); snapshot
  // Daily class counters of ComputeDailyWageDay, all days; computed:
  std::int32_t HayadeFun = 0;   // early-arrival minutes (早出)
  std::int32_t ZangyoFun = 0;   // overtime minutes after TeiEN (残業)
  std::int16_t HayadeKai = 0;   // days with early arrival (早出日数)
  std::int16_t ZangyoKai = 0;   // days with overtime (残業日数)
  std::int32_t HayadeSaji = 0;  // early minutes taken by the arrival deductions (始業差引)
  std::int32_t ZangyoSaji = 0;  // overtime minutes taken by the leaving deductions (終業差引)
  std::int32_t ChisouFun = 0;   // late, early-leave and going-out minutes (遅刻・早退)
  // Hourly class per time band, all days; computed:
  Int32x5 TujoFun{};  // minutes worked (就業時間)
  Int32x5 TujoG{};    // pay at the band's rate (給与), yen
  FixedText Ver;      // data version stamp "131"; registration
  // KyuHi[h][r]: 1 = the day of table h, row r is a holiday (休); the employee's holiday rules
  // (snapshot, marks only added) and the operator in the card window.
  std::array<std::array<std::int16_t, kCardRows>, kCardTables> KyuHi{};
  float KyujituWari = 0;  // holiday premium (休日割増), percent; snapshot; not used by the pay
  std::int32_t KyujituTea = 0;  // holiday allowance (休日手当), yen per holiday worked; snapshot
  std::int16_t KyuNissu = 0;    // holidays worked; computed
  std::int16_t Koutu = 0;   // 1 = compute commuting (交通費計算を使用する。); company
  std::int16_t KijyuF = 0;  // rounding base minute 0-30 (毎時…分を基準に); company
  // Rounding steps as list indexes 0 none, 1 5, 2 10, 3 15, 4 20, 5 30 minutes: entries rounded
  // up (入り時間…分間隔で繰上げ), exits rounded down (出時間…分間隔で繰下げ); company.
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  std::int32_t KoutuDay = 0;  // commuting per day (日額交通費), yen; snapshot
  std::int32_t koutuTei = 0;  // commuting per month (月額交通費(定期代)), yen; snapshot
  // Commuting method (計算方法) 0 none, 1 always per day, 2 per month from KoutuNiti days worked,
  // else per day, 3 always per month; snapshot.
  std::int16_t koutuKei = 0;
  std::int16_t KoutuNiti = 0;  // day threshold of commuting method 2; snapshot
  // Holiday parts of the totals above; computed:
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
  Int32x5 KKyu{};           // holiday amounts (休日), yen, as Kyu; snapshot
  std::int16_t JyuRec = 0;  // the employee's record number in Jyugyo.mas; snapshot, registration
  // The employee's Kousin when the snapshot was taken, days since 1899-12-30; snapshot.
  double Kousin = 0;
  // Hourly class per time band, all days, when ZanWariCHK is 1; computed:
  Int32x5 ZanWariFun{};     // overtime minutes (残業時間)
  Int32x5 ZanWariG{};       // overtime premium alone (残業手当), yen
  Int32x5 KyuZanWariFun{};  // holiday part of ZanWariFun
  Int32x5 KyuZanWariG{};    // holiday part of ZanWariG
  // Overtime and late-night premiums as EmployeeRecord's fields of the same names; snapshot.
  // (*) 100 or less is a whole percent of an older card; ReadCard turns only ZanWari into
  // hundredths, and the computation reads either.
  std::int16_t ZanWariCHK = 0;  // 1 = compute the overtime premium (残業割増を計算する。)
  std::int16_t ZanWari = 0;     // overtime premium (割増率), hundredths of a percent (*)
  std::int16_t ZanWariOP = 0;   // overtime rule 0 実働, 1 毎日, 2 after TeiEN
  std::int16_t ZanJitu = 0;     // rule 0: overtime after this many minutes worked
  std::int16_t ZanFun = 0;      // rule 1: overtime after this clock time, minutes after 00:00
  std::int16_t SinWariCHK = 0;  // 1 = compute the late-night premium (深夜割増を計算する。)
  std::int16_t SinWari = 0;     // late-night premium (割増率), hundredths of a percent (*)
  std::int16_t SinWariST = 0;  // late-night start (深夜割増 適用時間), minutes after 00:00
  std::int16_t SinWariEN = 0;  // late-night end, minutes after 00:00
  float TuKM = 0;              // commuting distance (通勤距離), km; snapshot
  float Gaso = 0;              // gasoline unit price (ガソリン単価), yen per km; company
  // Hourly class per time band, all days, when SinWariCHK is 1; computed:
  Int32x5 SinWariFun{};     // late-night minutes (深夜時間)
  Int32x5 SinWariG{};       // late-night premium alone (深夜手当), yen
  Int32x5 KyuSinWariFun{};  // holiday part of SinWariFun
  Int32x5 KyuSinWariG{};    // holiday part of SinWariG
  // Commuting paid as 0 fares (運賃で支給), 1 gasoline (ガソリン代で支給); snapshot.
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};  // 1 = break i is paid (賃金支給); snapshot
  std::int16_t CoGen = 0;  // withholding column (源泉徴収) 0 甲欄, 1 乙欄, 2 しない; snapshot
  // Not used by an older release, which writes it back as read. This release keeps its
  // additions in fixed parts of it (below), each opening with a tag of its own: an upgraded card
  // holds spaces there, an older release's new card zeros.
  std::array<std::uint8_t, 140> Spare2{};

  bool operator==(const CardRecord&) const = default;
};

// The parts of Spare2: the social-insurance snapshot and the year-end settlement; the rest free.
inline constexpr std::size_t kCardInsuranceSpareOffset = 0;
inline constexpr std::size_t kCardInsuranceSpareSize = 64;
inline constexpr std::size_t kCardYearEndSpareOffset = 64;
inline constexpr std::size_t kCardYearEndSpareSize = 48;
static_assert(kCardYearEndSpareOffset + kCardYearEndSpareSize <= 140);

// Written with its card, and rebuilt from the cards by every removal.
struct CardIndexEntry {
  std::int16_t Code = 0;  // the card's Code
  std::int16_t Tuki = 0;  // the card's Tuki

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
// The same into `card`: every number and the texts of `texts` are set from the bytes, the other
// texts are left as they are. Work over many cards decodes each record into one card kept for
// that, rather than making and destroying a card of some 200 texts for every record.
void DecodeCardFields(ByteView bytes, CardTexts texts, CardRecord& card);
// Writes every number of `card` and only the texts of `texts` into the record `bytes` (exactly
// the record size); every other byte stays. On a card decoded with DecodeCardFields and the
// same or fewer texts, the result is what EncodeCardRecord of the fully decoded card gives.
void PutCardFields(Bytes& bytes, const CardRecord& card, CardTexts texts);

// The time texts of a card that the computation reads (kWorkTimes).
enum class CardTimeText { kTi, kTeiST, kTeiEN, kKyuST, kKyuEN };

// The bytes of one text of the record `record` (exactly the record size) as the file holds
// them, for work over many cards that reads a few texts without decoding them: element `i` of
// the time text `field` (0 for TeiST and TeiEN) and Dakoku[h][r][c], kCardTimeWidth bytes each;
// SajiNe[i], its 20 bytes. An element outside the field's array throws std::out_of_range.
ByteView CardTimeBytes(ByteView record, CardTimeText field, int i = 0);
ByteView SajiNeBytes(ByteView record, int i);
// Throws what DakokuBytes throws for a record of `record_size` bytes or a cell outside the card.
[[noreturn]] void ThrowNoSuchDayCell(std::size_t record_size);

// Where Dakoku[h][r][c] lies in a card record: column fastest, then row, then table.
constexpr std::size_t DakokuOffset(int h, int r, int c) {
  return 143 + kCardTimeWidth *
                   static_cast<std::size_t>(c + kCardColumns * r + kCardColumns * kCardRows * h);
}

// Inline: a year's recompute reads some 120 day cells of every card.
inline ByteView DakokuBytes(ByteView record, int h, int r, int c) {
  if (record.size() != kCardRecordSize || h < 0 || h >= kCardTables || r < 0 || r >= kCardRows ||
      c < 0 || c >= kCardColumns) {
    ThrowNoSuchDayCell(record.size());
  }
  return record.subspan(DakokuOffset(h, r, c), kCardTimeWidth);
}

CardIndexEntry DecodeCardIndexEntry(ByteView bytes);
Bytes EncodeCardIndexEntry(const CardIndexEntry& entry);

// The index entry that describes a card.
inline CardIndexEntry IndexEntryOf(const CardRecord& card) { return {card.Code, card.Tuki}; }

}  // namespace rokuvane
