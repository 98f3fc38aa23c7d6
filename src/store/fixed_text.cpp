#include "store/fixed_text.h"

#include <string_view>

#include "store/sjis.h"

namespace rokuvane {

FixedText GetFixedText(ByteView bytes, std::size_t offset, std::size_t width) {
  FixedText field;
  field.raw = GetRaw(bytes, offset, width);
  // Trailing spaces and NULs are cut from a view of the kept bytes, not from a copy of them.
  std::string_view kept = field.raw;
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\0')) kept.remove_suffix(1);
  if (!kept.empty()) {
    field.text = DecodeSjisLossy(kept);
    field.text_at_read = field.text;
  }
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
