#include "store/fixed_text.h"

#include <string_view>

#include "store/sjis.h"

namespace rokuvane {

FixedText GetFixedText(ByteView bytes, std::size_t offset, std::size_t width) {
  FixedText field;
  ReadFixedText(bytes, offset, width, field);
  return field;
}

void ReadFixedText(ByteView bytes, std::size_t offset, std::size_t width, FixedText& field) {
  bytes_detail::CheckField(bytes.size(), offset, width);
  const auto* begin = reinterpret_cast<const char*>(bytes.data()) + offset;
  field.raw.assign(begin, width);
  // Trailing spaces and NULs are cut from a view of the kept bytes, not from a copy of them.
  std::string_view kept = field.raw;
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\0')) kept.remove_suffix(1);
  bool ascii = true;
  for (const char c : kept) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    // Code page 932 maps these bytes to the same code points (DecodeSjisLossy gives them as
    // they are), so the text is copied into the strings it had.
    field.text.assign(kept);
  } else {
    field.text = DecodeSjisLossy(kept);
  }
  field.text_at_read.assign(field.text);
}

void PutFixedText(Bytes& bytes, std::size_t offset, std::size_t width, const FixedText& field) {
  if (field.raw.size() == width && field.text == field.text_at_read) {
    PutRaw(bytes, offset, width, field.raw);
  } else {
    PutRaw(bytes, offset, width, EncodeFixed(field.text, width));
  }
}

}  // namespace rokuvane
