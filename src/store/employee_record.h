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

struct EmployeeRecord {
  std::int16_t Code = 0;  // unique, 1 or more; the key of the cards
  FixedText Nama;
  std::int16_t ku = 0;  // pay class (PayClass)
  // Ti[i]: end of time band i (band 0 starts at 00:00); element 5 is not used.
  std::array<FixedText, 6> Ti;
  // Kyu[i]: weekday amount of band i, meaning by pay class; element 5 is not used.
  std::array<std::int32_t, 6> Kyu{};
  FixedText TeiST;
  FixedText TeiEN;
  std::int16_t Sei = 0;
  std::int16_t Fu = 0;
  std::array<std::int32_t, 5> TeaG{};  // allowances: 0-2 taxable, 3-4 non-taxable
  std::array<std::int32_t, 5> KouG{};  // deductions: 0-3 after tax, 4 before tax
  std::int32_t KenG = 0;
  std::int32_t NenG = 0;
  std::int32_t Koyo = 0;  // 1 = deduct employment insurance
  std::array<std::int16_t, 3> Saji{};
  std::int16_t Dan = 0;  // rows of the card's first half-month table, 15 or 16
  // Breaks 0..7. Elements 0-1 and 2-7 lie in two separate areas of the record; the first area
  // has room for a third element that is not used (KyuSTSpare, KyuENSpare).
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  std::array<std::uint8_t, 5> KyuSTSpare{};
  std::array<std::uint8_t, 5> KyuENSpare{};
  std::int16_t Siha = 0;  // 0 cash, 1 bank transfer, 2 postal transfer
  FixedText Kouza;        // free-text account of older versions, shown only
  std::array<std::uint8_t, 60> Spare1{};
  std::int16_t Need = 0;  // 1 = inactive
  FixedText Ver;
  // Kyujitu[r][c]: holiday rule r, column c (0 = weekday 1..7, 0 unused; 1..5 = week flags).
  std::array<std::array<std::int16_t, 6>, 6> Kyujitu{};
  std::int16_t CheckSyuku = 0;
  float KyujituWari = 0;  // percent
  std::int32_t KyujituTea = 0;
  std::int16_t KijyuF = 0;
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  std::int32_t KoutuDay = 0;
  std::int32_t koutuTei = 0;
  std::int16_t koutuKei = 0;
  std::int16_t KoutuNiti = 0;
  std::array<std::int32_t, 5> KKyu{};  // holiday amounts, same meaning as Kyu
  std::int16_t Kinyu = 0;
  FixedText Ginkou;
  std::int16_t SitenBan = 0;
  FixedText SitenMei;
  std::int16_t YokinSyu = 0;  // 1 ordinary, 2 current
  std::int32_t KouzaBan = 0;
  FixedText YokinSya;
  double Kousin = 0;  // moment of the last save, days since 1899-12-30
  std::int16_t ZanWariCHK = 0;
  std::int16_t ZanWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 0;
  std::int16_t ZanFun = 0;
  std::int16_t SinWariCHK = 0;
  std::int16_t SinWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t SinWariST = 0;
  std::int16_t SinWariEN = 0;
  float TuKM = 0;
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};  // 1 = break i is paid
  std::int16_t CoGen = 0;               // withholding column 0, 1, 2 (2 = no tax)
  std::int16_t Roudo = 0;
  std::array<std::uint8_t, 155> Spare2{};

  bool operator==(const EmployeeRecord&) const = default;
};

// The decoder requires exactly kEmployeeRecordSize bytes and throws std::invalid_argument
// otherwise. Every byte belongs to some field, so decoding and encoding any record gives back
// the same bytes.
EmployeeRecord DecodeEmployee(ByteView bytes);
Bytes EncodeEmployee(const EmployeeRecord& employee);

}  // namespace rokuvane
