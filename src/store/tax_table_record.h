#pragma once
// One version of the monthly withholding-tax formula (gensen.dat, 126 bytes): the brackets of
// the employment-income deduction, the personal deductions, the tax brackets and the first month
// the version is valid. The fields carry the names of the tax table window's boxes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "store/bytes.h"

namespace rokuvane {

inline constexpr std::size_t kTaxTableRecordSize = 126;

struct TaxTableRecord {
  // Lower bounds of the deduction brackets 1..5 over the amount A; Text1[0] is shown only.
  std::array<std::int32_t, 6> Text1{};
  // Percent of A in each deduction bracket.
  std::array<std::int16_t, 6> Text2{};
  // Yen added in each deduction bracket.
  std::array<std::int32_t, 6> Text3{};
  // 0 spouse deduction (shown only), 1 deduction per dependent, 2 general deduction.
  std::array<std::int32_t, 3> Text4{};
  // Upper bounds of the tax brackets 0..3 over the taxable amount B; Text5[4] is shown only.
  std::array<std::int32_t, 5> Text5{};
  // Tax percent of B in each tax bracket.
  std::array<std::int16_t, 5> Text6{};
  // Yen subtracted in each tax bracket.
  std::array<std::int32_t, 5> Text7{};
  // First month of validity, year * 100 + month.
  std::int32_t NenTuki = 0;

  bool operator==(const TaxTableRecord&) const = default;
};

// Offsets of the fields in the record.
inline constexpr std::size_t kText1Offset = 0;
inline constexpr std::size_t kText2Offset = 24;
inline constexpr std::size_t kText3Offset = 36;
inline constexpr std::size_t kText4Offset = 60;
inline constexpr std::size_t kText5Offset = 72;
inline constexpr std::size_t kText6Offset = 92;
inline constexpr std::size_t kText7Offset = 102;
inline constexpr std::size_t kNenTukiOffset = 122;

// Requires exactly kTaxTableRecordSize bytes; throws std::invalid_argument otherwise.
TaxTableRecord DecodeTaxTable(ByteView bytes);
Bytes EncodeTaxTable(const TaxTableRecord& record);

}  // namespace rokuvane
