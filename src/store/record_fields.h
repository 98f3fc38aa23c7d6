#pragma once
// One list of offsets serves both directions of a record codec: a record's field visitor is run
// with a FieldReader to fill the record from bytes, and with a FieldWriter to put its fields
// into bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "store/bytes.h"
#include "store/fixed_text.h"

namespace rokuvane {

class FieldReader {
 public:
  explicit FieldReader(ByteView bytes) : bytes_(bytes) {}
  void Int16(std::size_t offset, std::int16_t& value) { value = GetInt16(bytes_, offset); }
  void Int32(std::size_t offset, std::int32_t& value) { value = GetInt32(bytes_, offset); }
  void Uint8(std::size_t offset, std::uint8_t& value) { value = GetUint8(bytes_, offset); }
  void Uint8s(std::size_t offset, std::span<std::uint8_t> values) {
    bytes_detail::CheckField(bytes_.size(), offset, values.size());
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), values.size(),
                values.begin());
  }
  void Float32(std::size_t offset, float& value) { value = GetFloat32(bytes_, offset); }
  void Float64(std::size_t offset, double& value) { value = GetFloat64(bytes_, offset); }
  void Text(std::size_t offset, std::size_t width, FixedText& value) {
    ReadFixedText(bytes_, offset, width, value);
  }

 private:
  ByteView bytes_;
};

class FieldWriter {
 public:
  explicit FieldWriter(Bytes& bytes) : bytes_(bytes) {}
  void Int16(std::size_t offset, std::int16_t value) { PutInt16(bytes_, offset, value); }
  void Int32(std::size_t offset, std::int32_t value) { PutInt32(bytes_, offset, value); }
  void Uint8(std::size_t offset, std::uint8_t value) { PutUint8(bytes_, offset, value); }
  void Uint8s(std::size_t offset, std::span<const std::uint8_t> values) {
    bytes_detail::CheckField(bytes_.size(), offset, values.size());
    std::copy(values.begin(), values.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void Float32(std::size_t offset, float value) { PutFloat32(bytes_, offset, value); }
  void Float64(std::size_t offset, double value) { PutFloat64(bytes_, offset, value); }
  void Text(std::size_t offset, std::size_t width, const FixedText& value) {
    PutFixedText(bytes_, offset, width, value);
  }

 private:
  Bytes& bytes_;
};

// Arrays of fields, element 0 first.
template <typename Io, typename Array>
void Int32s(Io& io, std::size_t offset, Array& values) {
  for (std::size_t i = 0; i < values.size(); ++i) io.Int32(offset + 4 * i, values[i]);
}
template <typename Io, typename Array>
void Int16s(Io& io, std::size_t offset, Array& values) {
  for (std::size_t i = 0; i < values.size(); ++i) io.Int16(offset + 2 * i, values[i]);
}
template <typename Io, typename Array>
void Texts(Io& io, std::size_t offset, std::size_t width, Array& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) io.Text(offset + width * i, width, texts[i]);
}
// Byte arrays as one block: a card's spare bytes alone are 140 of them.
template <typename Io, typename Array>
void RawBytes(Io& io, std::size_t offset, Array& values) {
  io.Uint8s(offset, std::span(values));
}

}  // namespace rokuvane
