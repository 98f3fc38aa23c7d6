#pragma once
// Little-endian fields at fixed offsets of a record buffer. Every accessor checks that the field
// lies inside the buffer and throws std::out_of_range otherwise, so a codec bug never reads or
// writes past a record. The numbers are read and written inline: a card holds some 250 of them,
// and work over a whole year decodes every card.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

namespace bytes_detail {

// Throws the std::out_of_range of a field [offset, offset + width) outside `size` bytes.
[[noreturn]] void ThrowFieldOutside(std::size_t size, std::size_t offset, std::size_t width);

// Throws unless [offset, offset + width) lies inside a buffer of `size` bytes. Written so that
// a huge offset cannot wrap around.
inline void CheckField(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset) ThrowFieldOutside(size, offset, width);
}

template <typename Unsigned>
Unsigned GetLittle(ByteView bytes, std::size_t offset) {
  CheckField(bytes.size(), offset, sizeof(Unsigned));
  if constexpr (std::endian::native == std::endian::little) {
    Unsigned value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
  }
  Unsigned value = 0;
  for (std::size_t i = sizeof(Unsigned); i > 0; --i) {
    value = static_cast<Unsigned>(value << 8 | bytes[offset + i - 1]);
  }
  return value;
}

template <typename Unsigned>
void PutLittle(std::span<std::uint8_t> bytes, std::size_t offset, Unsigned value) {
  CheckField(bytes.size(), offset, sizeof(Unsigned));
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return;
  }
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(value & 0xFF);
    value = static_cast<Unsigned>(value >> 8);
  }
}

}  // namespace bytes_detail

inline std::int16_t GetInt16(ByteView bytes, std::size_t offset) {
  return static_cast<std::int16_t>(bytes_detail::GetLittle<std::uint16_t>(bytes, offset));
}
inline std::int32_t GetInt32(ByteView bytes, std::size_t offset) {
  return static_cast<std::int32_t>(bytes_detail::GetLittle<std::uint32_t>(bytes, offset));
}
inline std::uint8_t GetUint8(ByteView bytes, std::size_t offset) {
  return bytes_detail::GetLittle<std::uint8_t>(bytes, offset);
}
inline float GetFloat32(ByteView bytes, std::size_t offset) {
  return std::bit_cast<float>(bytes_detail::GetLittle<std::uint32_t>(bytes, offset));
}
inline double GetFloat64(ByteView bytes, std::size_t offset) {
  return std::bit_cast<double>(bytes_detail::GetLittle<std::uint64_t>(bytes, offset));
}
// The raw bytes of a field, as a byte string (for fixed texts and spare areas).
std::string GetRaw(ByteView bytes, std::size_t offset, std::size_t width);

inline void PutInt16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  bytes_detail::PutLittle(bytes, offset, static_cast<std::uint16_t>(value));
}
inline void PutInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  bytes_detail::PutLittle(bytes, offset, static_cast<std::uint32_t>(value));
}
inline void PutUint8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
  bytes_detail::PutLittle(bytes, offset, value);
}
inline void PutFloat32(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
  bytes_detail::PutLittle(bytes, offset, std::bit_cast<std::uint32_t>(value));
}
inline void PutFloat64(std::span<std::uint8_t> bytes, std::size_t offset, double value) {
  bytes_detail::PutLittle(bytes, offset, std::bit_cast<std::uint64_t>(value));
}
// Copies exactly `width` bytes; `raw` must be exactly that long.
void PutRaw(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view raw);

}  // namespace rokuvane
