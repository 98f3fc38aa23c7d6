#pragma once
// The single record of kaisya.mas (672 bytes): the company's name and rules and the defaults
// that new employees and new time cards take.

#include <array>
#include <cstddef>
#include <cstdint>

#include "store/bytes.h"
#include "store/fixed_text.h"

namespace rokuvane {

inline constexpr std::size_t kCompanyRecordSize = 672;

// Who writes a field: the operator in the company window Fkai, or in the dialog a comment names
// (FZanSin, FKyujitu, FKoutu). "cards" marks what a new card copies and the push into registered
// cards (ApplyCompanyToCards) rewrites; "employees" marks the defaults of a new employee and of
// the batch registration (従業員マスターへ一括登録). The computations read TeyuST, TeyuEN, Gen12,
// Com_Hasu, CoGenHyou, KyuSiha and GinFuriHi from this record, so a change reaches every card
// recomputed; the other "cards" items from the card's copy. Times are HH:MM texts on the 48-hour
// clock, blank = none.
struct CompanyRecord {
  FixedText Sya;          // company name (社名); blank = not set up yet
  std::int16_t Sime = 0;  // closing day (締日) 1-28 or 31 (month end), 0 shown as 31; cards
  FixedText Tan;          // person in charge (担当)
  // Deduction names: 0-3 after tax (課税控除名), 4 before tax (非課税控除名) (pay_item_slots.h);
  // cards.
  std::array<FixedText, 5> Kou;
  // Allowance names: 0-2 taxable (課税手当名), 3-4 non-taxable (非課税手当名) (pay_item_slots.h);
  // cards.
  std::array<FixedText, 5> Tea;
  std::int16_t Dan = 0;  // rows of the first half-month table, 15 or 16, 0 shown as 16; employees
  // Names of the unconditional deductions (無条件差引名), after "+" when taken at arrival (入) or
  // "-" when taken at leaving (出); cards.
  std::array<FixedText, 3> SajiNe;
  // Default minutes of each unconditional deduction per working day, 0-60; cards (as Saji),
  // employees (as Saji).
  std::array<std::int16_t, 3> SajiNeF{};
  // Grace minutes 0-60: an arrival at most this many minutes before the standard start counts
  // from it (定時出勤より…分以前内は定時へ繰上げ), a leaving at most TeyuEN after the standard end
  // ends at it (定時退社より…分以降内は定時へ繰下げ); cards.
  std::int16_t TeyuST = 0;
  std::int16_t TeyuEN = 0;
  // Breaks 0..7 (休憩１..休憩８: start 開始, end 終了), time; employees. Elements 0-1 and 2-7 lie
  // in two separate areas of the record.
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  FixedText TeiST;  // standard start (定時時間 出勤), time; employees
  FixedText TeiEN;  // standard end (定時時間 退社), time; employees
  // Legacy employment-insurance share per 1000 (hidden box Koyo), 0 shown as 4, stored back
  // unchanged; the computation takes the rate periods of Koyo.dat.
  float Koyo = 0;
  // 1 = no withholding tax on December cards (12月は源泉所得税を計算しない。).
  std::int16_t Gen12 = 0;
  std::int16_t Shinya = 0;  // 1 = times past 24:00 allowed (深夜0:00を超える場合がある。)
  // Kyujitu[r][c]: holiday rule r (FKyujitu), column c: 0 = weekday 1 日 .. 7 土 (0 = rule not in
  // use), 1..5 = 1 when the rule holds in that week of the month; employees.
  std::array<std::array<std::int16_t, 6>, 6> Kyujitu{};
  std::int16_t CheckSyuku = 0;  // "祝日も休日にする。" (FKyujitu), stored only
  float KyujituWari = 0;        // holiday premium (休日割増), percent (FKyujitu); employees
  // Holiday allowance (休日手当), yen per holiday worked (FKyujitu); employees.
  std::int32_t KyujituTea = 0;
  std::int16_t Koutu = 0;   // 1 = compute commuting (交通費計算を使用する。); cards
  std::int16_t KijyuF = 0;  // rounding base minute 0-30 (毎時…分を基準に); cards, employees
  // Rounding steps as list indexes 0 none, 1 5, 2 10, 3 15, 4 20, 5 30 minutes: entries rounded
  // up (入り時間…分間隔で繰上げ), exits rounded down (出時間…分間隔で繰下げ); cards, employees.
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  // Commuting defaults (FKoutu) as the employee's fields of the same names; employees.
  std::int32_t KoutuDay = 0;   // per day (日額交通費), yen
  std::int32_t koutuTei = 0;   // per month (月額交通費(定期代)), yen
  std::int16_t koutuKei = 0;   // method (計算方法) 0-3
  std::int16_t KoutuNiti = 0;  // day threshold of method 2, 0 shown as 20
  // 1 = Enter fills in the standard time in a card's empty arrival or leaving cell
  // ([Enter]で定時を入力する。).
  std::int16_t Ret = 0;
  std::array<std::uint8_t, 4> Spare2{};  // not used; written back as read
  // The company's paying account (給与決済口座情報): holder (口座名義, 40 bytes), bank code
  // (金融機関ｺｰﾄﾞ), bank name (銀行名), branch number (支店番号), branch name (支店名), account
  // type (1 普通, 2 当座), account number (口座番号); names in half-width katakana. Kinyu, Ginkou,
  // SitenBan and SitenMei: employees.
  FixedText YokinSya;
  std::int16_t GinFuriHi = 0;  // pay day (給与支払日) 1-28 or 31, 0 shown as 25
  std::int16_t Kinyu = 0;
  FixedText Ginkou;
  std::int16_t SitenBan = 0;
  FixedText SitenMei;
  std::uint8_t YokinSyu = 0;
  std::int32_t KouzaBan = 0;
  std::int16_t KyuSiha = 0;  // pay month 0 当月 (the card month), 1 翌月 (the month after)
  // The nine premium defaults ZanWariCHK..SinWariEN (FZanSin), as the employee's fields of the
  // same names; employees. The one-time premium introduction of start-up writes them too.
  std::int16_t ZanWariCHK = 0;
  std::int16_t ZanWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 0;
  std::int16_t ZanFun = 0;
  std::int16_t SinWariCHK = 0;
  std::int16_t SinWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t SinWariST = 0;
  std::int16_t SinWariEN = 0;
  float Gaso = 0;  // gasoline unit price (ガソリン単価), yen per km (FKoutu); cards
  // Data version stamp "131", set on every save; below 100 the premiums were never introduced.
  FixedText Ver;
  // Commuting paid as 0 fares, 1 gasoline (FKoutu); neither a new employee nor a card takes it.
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};  // 1 = break i is paid (賃金支給); employees
  // Rounding of the hourly class's pay amounts (時給端数処理) 0 四捨五入, 1 切捨て, 2 切り上げ.
  std::int16_t Com_Hasu = 0;
  // Withholding method (源泉税 計算方法) 0 源泉徴収表表引き table look-up, 1 電子計算機用特例
  // formula.
  std::int16_t CoGenHyou = 0;

  bool operator==(const CompanyRecord&) const = default;
};

// The decoder requires exactly kCompanyRecordSize bytes and throws std::invalid_argument
// otherwise. Every byte belongs to some field, so decoding and encoding any record gives back
// the same bytes.
CompanyRecord DecodeCompany(ByteView bytes);
Bytes EncodeCompany(const CompanyRecord& company);

}  // namespace rokuvane
