#pragma once
// One employee of Jyugyo.mas (768 bytes): identity, pay class and rates, time bands, breaks,
// premiums, holiday rules, commuting, allowances and deductions, insurance and bank data.

#include <array>
#include <cstddef>
#include <cstdint>

#include "store/bytes.h"
#include "store/fixed_text.h"
#include "store/pay_class.h"

namespace rokuvane {

inline constexpr std::size_t kEmployeeRecordSize = 768;

// Who writes a field: the operator in the employee window Fjyu, or in the dialog a comment
// names (FZanSin, FKyujitu, FKoutu); a new record takes the company's defaults
// (NewEmployeeRecord). "batch" marks the defaults the company window's batch registration
// (従業員マスターへ一括登録) copies into every employee. Times are HH:MM texts on the 48-hour
// clock, blank = none; amounts are whole yen. Cards take a snapshot of most fields.
struct EmployeeRecord {
  std::int16_t Code = 0;  // employee code (コード), unique, 1 or more; the key of the cards
  FixedText Nama;         // name (氏名)
  std::int16_t ku = 0;    // pay class (給与区分) 0 固定, 1 日給, 2 時給 (PayClass)
  // Ti[i]: end of time band i (まで), time (band 0 starts at 00:00, band i at Ti[i-1]); element 5
  // is not used. The company's midnight switch (ApplyMidnightSwitch) rewrites the last band.
  std::array<FixedText, 6> Ti;
  // Kyu[i]: weekday amounts (平日), yen, by pay class: hourly the 時給 of band i; daily Kyu[0]
  // 基本日給, Kyu[1] 早出残業時給, Kyu[2] 遅刻早退差引時給; fixed Kyu[0] 固定月給. Element 5 is not
  // used. The midnight switch clears the bands it removes.
  std::array<std::int32_t, 6> Kyu{};
  FixedText TeiST;       // standard start (定時 出勤), time; batch
  FixedText TeiEN;       // standard end (定時 退社), time; batch
  std::int16_t Sei = 0;  // sex 0 "男", 1 "女"
  std::int16_t Fu = 0;   // dependents (扶養親族等) for withholding tax, 0-100
  // Monthly allowances, yen: 0-2 taxable (課税扱い), 3-4 non-taxable (非課税扱い)
  // (pay_item_slots.h).
  std::array<std::int32_t, 5> TeaG{};
  // Monthly deductions, yen: 0-3 after tax (課税扱い), 4 before tax (非課税扱い)
  // (pay_item_slots.h).
  std::array<std::int32_t, 5> KouG{};
  std::int32_t KenG = 0;  // health insurance (健康保険額), yen a month
  std::int32_t NenG = 0;  // pension (厚生年金額), yen a month
  std::int32_t Koyo = 0;  // 1 = deduct employment insurance (雇用保険額 控除する)
  // Minutes of the company's unconditional deduction i taken each working day (差引分), 0-60;
  // batch.
  std::array<std::int16_t, 3> Saji{};
  std::int16_t Dan = 0;  // rows of the card's first half-month table, 15 or 16 (15段/16段); batch
  // Breaks 0..7 (休憩: start 開始, end 終了), time; batch. Elements 0-1 and 2-7 lie in two
  // separate areas of the record; the first area has room for a third element that is not used
  // (KyuSTSpare, KyuENSpare).
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  std::array<std::uint8_t, 5> KyuSTSpare{};
  std::array<std::uint8_t, 5> KyuENSpare{};
  std::int16_t Siha = 0;  // payment (支払方法) 0 現金 cash, 1 銀行振込 bank, 2 郵便振込 postal
  // Free-text account of older versions (振込口座), shown only; the upgrade reads an account
  // number from it.
  FixedText Kouza;
  std::array<std::uint8_t, 60> Spare1{};  // not used; written back as read
  std::int16_t Need = 0;                  // 1 = inactive (このｶｰﾄﾞを使用しない。)
  FixedText Ver;                          // data version stamp "131", set on every save
  // Kyujitu[r][c]: holiday rule r (FKyujitu "毎月第＿週＿曜日指定"), column c: 0 = weekday 1 日 ..
  // 7 土 (0 = rule not in use), 1..5 = 1 when the rule holds in that week of the month; batch.
  std::array<std::array<std::int16_t, 6>, 6> Kyujitu{};
  std::int16_t CheckSyuku = 0;  // "祝日も休日にする。" (FKyujitu), stored only
  // Holiday premium (休日割増), percent (FKyujitu); the window derives KKyu from Kyu with it;
  // batch.
  float KyujituWari = 0;
  // Holiday allowance (休日手当), yen per holiday worked (FKyujitu); batch.
  std::int32_t KyujituTea = 0;
  // Copies of the company's rounding (KijyuF base minute, KuriFS/KuriFE step indexes), not used
  // by the computation; batch.
  std::int16_t KijyuF = 0;
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  std::int32_t KoutuDay = 0;  // commuting per day (日額交通費), yen (FKoutu); batch
  std::int32_t koutuTei = 0;  // commuting per month (月額交通費(定期代)), yen (FKoutu); batch
  // Commuting method (計算方法, FKoutu) 0 none, 1 always per day, 2 per month from KoutuNiti days
  // worked, else per day, 3 always per month; batch.
  std::int16_t koutuKei = 0;
  std::int16_t KoutuNiti = 0;  // day threshold of commuting method 2 (FKoutu); batch
  // Holiday amounts (休日), yen, same meaning as Kyu by pay class.
  std::array<std::int32_t, 5> KKyu{};
  // The employee's bank account (tab "支払方法"): bank code (金融機関ｺｰﾄﾞ, 4 digits), bank name
  // (銀行名), branch number (支店番号, 3 digits), branch name (支店名), account type (1 普通
  // ordinary, 2 当座 current), account number (口座番号, up to 7 digits), holder (口座名義); names
  // in half-width katakana. Kinyu, Ginkou, SitenBan and SitenMei: batch; the upgrade of older
  // files and its bank-data batch (FKouzaHen) fill them too.
  std::int16_t Kinyu = 0;
  FixedText Ginkou;
  std::int16_t SitenBan = 0;
  FixedText SitenMei;
  std::int16_t YokinSyu = 0;
  std::int32_t KouzaBan = 0;
  FixedText YokinSya;
  double Kousin = 0;  // moment of the last save, days since 1899-12-30
  // The nine premium fields ZanWariCHK..SinWariEN (FZanSin); batch, and the one-time premium
  // introduction of start-up.
  std::int16_t ZanWariCHK = 0;  // 1 = compute the overtime premium (残業割増を計算する。)
  // Overtime premium (割増率), hundredths of a percent (2500 = 25 %). Older files hold a whole
  // percent (100 or less), which NormaliseEmployee multiplies by 100; the card snapshot does so
  // for ZanWari only, and the computation reads either.
  std::int16_t ZanWari = 0;
  // Overtime rule: 0 実働 after ZanJitu minutes worked, 1 毎日 after the clock time ZanFun, 2
  // after TeiEN (定時終了時間以降は、残業時間とする。).
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 0;     // rule 0: overtime after this many minutes worked (480 = 8:00)
  std::int16_t ZanFun = 0;      // rule 1: overtime after this clock time, minutes after 00:00
  std::int16_t SinWariCHK = 0;  // 1 = compute the late-night premium (深夜割増を計算する。)
  std::int16_t SinWari = 0;     // late-night premium (割増率), as ZanWari
  std::int16_t SinWariST = 0;  // late-night start (深夜割増 適用時間), minutes after 00:00
  std::int16_t SinWariEN = 0;  // late-night end, minutes after 00:00
  float TuKM = 0;              // commuting distance (通勤距離), km (FKoutu)
  // Commuting paid as 0 fares (運賃で支給), 1 gasoline (ガソリン代で支給) (FKoutu).
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};  // 1 = break i is paid (賃金支給)
  std::int16_t CoGen = 0;  // withholding column (源泉徴収) 0 甲欄, 1 乙欄, 2 しない (no tax)
  std::int16_t Roudo = 0;                  // "労働保険対象者", stored only
  std::array<std::uint8_t, 155> Spare2{};  // not used; written back as read

  bool operator==(const EmployeeRecord&) const = default;
};

// The decoder requires exactly kEmployeeRecordSize bytes and throws std::invalid_argument
// otherwise. Every byte belongs to some field, so decoding and encoding any record gives back
// the same bytes.
EmployeeRecord DecodeEmployee(ByteView bytes);
Bytes EncodeEmployee(const EmployeeRecord& employee);

}  // namespace rokuvane
