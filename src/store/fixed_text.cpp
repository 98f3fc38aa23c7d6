#include "store/fixed_text.h"

#include "store/sjis.h"

namespace rokuvane {

FixedText GetFixedText(ByteView bytes, std::size_t offset, std::size_t width) {
  FixedText field;
  field.raw = GetRaw(bytes, offset, width);
  field.text = DecodeSjisLossy(TrimFixed(field.raw));
  field.text_at_read = field.text;
  return field;
}

void PutFixedText(Bytes& bytes, std::size_t offset, std::size_t width, const FixedText& field) {
  if (field.raw.size() == width && field.text == field.text_at_read) {
    PutRaw(bytes, offset, width, field.raw);
  } else {
    PutRaw(bytes, offset, width, EncodeFixed(field.text, width));
  }
}

}  // namespace rokuvane
