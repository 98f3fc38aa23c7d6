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

struct CompanyRecord {
  FixedText Sya;          // company name; blank = not set up yet
  std::int16_t Sime = 0;  // closing day 1..28 or 31
  FixedText Tan;
  std::array<FixedText, 5> Kou;  // deduction names: 0-3 after tax, 4 before tax
  std::array<FixedText, 5> Tea;  // allowance names: 0-2 taxable, 3-4 non-taxable
  std::int16_t Dan = 0;
  std::array<FixedText, 3> SajiNe;  // "+" (at arrival) or "-" (at leaving), then the name
  std::array<std::int16_t, 3> SajiNeF{};
  std::int16_t TeyuST = 0;
  std::int16_t TeyuEN = 0;
  // Breaks 0..7; elements 0-1 and 2-7 lie in two separate areas of the record.
  std::array<FixedText, 8> KyuST;
  std::array<FixedText, 8> KyuEN;
  FixedText TeiST;
  FixedText TeiEN;
  float Koyo = 0;  // legacy employment-insurance share per 1000, stored back unchanged
  std::int16_t Gen12 = 0;
  std::int16_t Shinya = 0;
  // Kyujitu[r][c]: holiday rule r, column c (0 = weekday, 1..5 = week flags).
  std::array<std::array<std::int16_t, 6>, 6> Kyujitu{};
  std::int16_t CheckSyuku = 0;
  float KyujituWari = 0;
  std::int32_t KyujituTea = 0;
  std::int16_t Koutu = 0;
  std::int16_t KijyuF = 0;
  std::int16_t KuriFS = 0;
  std::int16_t KuriFE = 0;
  std::int32_t KoutuDay = 0;
  std::int32_t koutuTei = 0;
  std::int16_t koutuKei = 0;
  std::int16_t KoutuNiti = 0;
  std::int16_t Ret = 0;
  std::array<std::uint8_t, 4> Spare2{};
  FixedText YokinSya;
  std::int16_t GinFuriHi = 0;  // pay day 1..28 or 31
  std::int16_t Kinyu = 0;
  FixedText Ginkou;
  std::int16_t SitenBan = 0;
  FixedText SitenMei;
  std::uint8_t YokinSyu = 0;
  std::int32_t KouzaBan = 0;
  std::int16_t KyuSiha = 0;  // 0 = paid in the card month, 1 = the month after
  std::int16_t ZanWariCHK = 0;
  std::int16_t ZanWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t ZanWariOP = 0;
  std::int16_t ZanJitu = 0;
  std::int16_t ZanFun = 0;
  std::int16_t SinWariCHK = 0;
  std::int16_t SinWari = 0;  // hundredths of a percent (whole percent in older files)
  std::int16_t SinWariST = 0;
  std::int16_t SinWariEN = 0;
  float Gaso = 0;
  FixedText Ver;
  std::int16_t Op = 0;
  std::array<std::uint8_t, 8> KyuSi{};
  std::int16_t Com_Hasu = 0;
  std::int16_t CoGenHyou = 0;

  bool operator==(const CompanyRecord&) const = default;
};

// The decoder requires exactly kCompanyRecordSize bytes and throws std::invalid_argument
// otherwise. Every byte belongs to some field, so decoding and encoding any record gives back
// the same bytes.
CompanyRecord DecodeCompany(ByteView bytes);
Bytes EncodeCompany(const CompanyRecord& company);

}  // namespace rokuvane
