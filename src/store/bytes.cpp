#include "store/bytes.h"

#include <bit>
#include <stdexcept>

namespace rokuvane {
namespace {

// Throws unless [offset, offset + width) lies inside a buffer of `size` bytes. Written so that
// a huge offset cannot wrap around.
void CheckField(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset) {
    throw std::out_of_range("record field at offset " + std::to_string(offset) + " width " +
                            std::to_string(width) + " lies outside a buffer of " +
                            std::to_string(size) + " bytes");
  }
}

std::uint64_t GetLittle(ByteView bytes, std::size_t offset, std::size_t width) {
  CheckField(bytes.size(), offset, width);
  std::uint64_t value = 0;
  for (std::size_t i = width; i > 0; --i) value = (value << 8) | bytes[offset + i - 1];
  return value;
}

void PutLittle(Bytes& bytes, std::size_t offset, std::size_t width, std::uint64_t value) {
  CheckField(bytes.size(), offset, width);
  for (std::size_t i = 0; i < width; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

std::int16_t GetInt16(ByteView bytes, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(GetLittle(bytes, offset, 2)));
}

std::int32_t GetInt32(ByteView bytes, std::size_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLittle(bytes, offset, 4)));
}

std::uint8_t GetUint8(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(GetLittle(bytes, offset, 1));
}

float GetFloat32(ByteView bytes, std::size_t offset) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(GetLittle(bytes, offset, 4)));
}

double GetFloat64(ByteView bytes, std::size_t offset) {
  return std::bit_cast<double>(GetLittle(bytes, offset, 8));
}

std::string GetRaw(ByteView bytes, std::size_t offset, std::size_t width) {
  CheckField(bytes.size(), offset, width);
  return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

void PutInt16(Bytes& bytes, std::size_t offset, std::int16_t value) {
  PutLittle(bytes, offset, 2, static_cast<std::uint16_t>(value));
}

void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value) {
  PutLittle(bytes, offset, 4, static_cast<std::uint32_t>(value));
}

void PutUint8(Bytes& bytes, std::size_t offset, std::uint8_t value) {
  PutLittle(bytes, offset, 1, value);
}

void PutFloat32(Bytes& bytes, std::size_t offset, float value) {
  PutLittle(bytes, offset, 4, std::bit_cast<std::uint32_t>(value));
}

void PutFloat64(Bytes& bytes, std::size_t offset, double value) {
  PutLittle(bytes, offset, 8, std::bit_cast<std::uint64_t>(value));
}

void PutRaw(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view raw) {
  if (raw.size() != width) {
    throw std::invalid_argument("raw field of " + std::to_string(raw.size()) +
                                " bytes written into a field of " + std::to_string(width));
  }
  CheckField(bytes.size(), offset, width);
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(raw[i]);
}

}  // namespace rokuvane
