#include "store/tax_table_record.h"

#include <stdexcept>
#include <string>

#include "store/record_fields.h"

namespace rokuvane {
namespace {

template <typename Io, typename Record>
void VisitTaxTableFields(Io& io, Record& r) {
  Int32s(io, kText1Offset, r.Text1);
  Int16s(io, kText2Offset, r.Text2);
  Int32s(io, kText3Offset, r.Text3);
  Int32s(io, kText4Offset, r.Text4);
  Int32s(io, kText5Offset, r.Text5);
  Int16s(io, kText6Offset, r.Text6);
  Int32s(io, kText7Offset, r.Text7);
  io.Int32(kNenTukiOffset, r.NenTuki);
}

}  // namespace

TaxTableRecord DecodeTaxTable(ByteView bytes) {
  if (bytes.size() != kTaxTableRecordSize) {
    throw std::invalid_argument("tax table record: expected " +
                                std::to_string(kTaxTableRecordSize) + " bytes, got " +
                                std::to_string(bytes.size()));
  }
  TaxTableRecord r;
  FieldReader reader(bytes);
  VisitTaxTableFields(reader, r);
  return r;
}

Bytes EncodeTaxTable(const TaxTableRecord& r) {
  Bytes bytes(kTaxTableRecordSize, 0);
  FieldWriter writer(bytes);
  VisitTaxTableFields(writer, r);
  return bytes;
}

}  // namespace rokuvane
