#pragma once
// Little-endian fields at fixed offsets of a record buffer. Every accessor checks that the field
// lies inside the buffer and throws std::out_of_range otherwise, so a codec bug never reads or
// writes past a record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

std::int16_t GetInt16(ByteView bytes, std::size_t offset);
std::int32_t GetInt32(ByteView bytes, std::size_t offset);
std::uint8_t GetUint8(ByteView bytes, std::size_t offset);
float GetFloat32(ByteView bytes, std::size_t offset);
double GetFloat64(ByteView bytes, std::size_t offset);
// The raw bytes of a field, as a byte string (for fixed texts and spare areas).
std::string GetRaw(ByteView bytes, std::size_t offset, std::size_t width);

void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value);
void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value);
void PutUint8(Bytes& bytes, std::size_t offset, std::uint8_t value);
void PutFloat32(Bytes& bytes, std::size_t offset, float value);
void PutFloat64(Bytes& bytes, std::size_t offset, double value);
// Copies exactly `width` bytes; `raw` must be exactly that long.
void PutRaw(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view raw);

}  // namespace rokuvane
