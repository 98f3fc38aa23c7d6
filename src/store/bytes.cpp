#include "store/bytes.h"

#include <stdexcept>

namespace rokuvane {

namespace bytes_detail {

void ThrowFieldOutside(std::size_t size, std::size_t offset, std::size_t width) {
  throw std::out_of_range("record field at offset " + std::to_string(offset) + " width " +
                          std::to_string(width) + " lies outside a buffer of " +
                          std::to_string(size) + " bytes");
}

}  // namespace bytes_detail

std::string GetRaw(ByteView bytes, std::size_t offset, std::size_t width) {
  bytes_detail::CheckField(bytes.size(), offset, width);
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

void PutRaw(Bytes& bytes, std::size_t offset, std::size_t width, std::string_view raw) {
  if (raw.size() != width) {
    throw std::invalid_argument("raw field of " + std::to_string(raw.size()) +
                                " bytes written into a field of " + std::to_string(width));
  }
  bytes_detail::CheckField(bytes.size(), offset, width);
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(raw[i]);
}

}  // namespace rokuvane
