#include "store/tax_table_record.h"

#include <stdexcept>
#include <string>

namespace rokuvane {
namespace {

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

}  // namespace

TaxTableRecord DecodeTaxTable(ByteView bytes) {
  if (bytes.size() != kTaxTableRecordSize) {
    throw std::invalid_argument("tax table record: expected " +
                                std::to_string(kTaxTableRecordSize) + " bytes, got " +
                                std::to_string(bytes.size()));
  }
  TaxTableRecord r;
  GetInt32s(bytes, kText1Offset, r.Text1);
  GetInt16s(bytes, kText2Offset, r.Text2);
  GetInt32s(bytes, kText3Offset, r.Text3);
  GetInt32s(bytes, kText4Offset, r.Text4);
  GetInt32s(bytes, kText5Offset, r.Text5);
  GetInt16s(bytes, kText6Offset, r.Text6);
  GetInt32s(bytes, kText7Offset, r.Text7);
  r.NenTuki = GetInt32(bytes, kNenTukiOffset);
  return r;
}

Bytes EncodeTaxTable(const TaxTableRecord& r) {
  Bytes bytes(kTaxTableRecordSize, 0);
  PutInt32s(bytes, kText1Offset, r.Text1);
  PutInt16s(bytes, kText2Offset, r.Text2);
  PutInt32s(bytes, kText3Offset, r.Text3);
  PutInt32s(bytes, kText4Offset, r.Text4);
  PutInt32s(bytes, kText5Offset, r.Text5);
  PutInt16s(bytes, kText6Offset, r.Text6);
  PutInt32s(bytes, kText7Offset, r.Text7);
  PutInt32(bytes, kNenTukiOffset, r.NenTuki);
  return bytes;
}

}  // namespace rokuvane
