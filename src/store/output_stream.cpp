#include "store/output_stream.h"

#include <string_view>

namespace rokuvane {

OutputStream::OutputStream(OutputFile& file) : std::ostream(nullptr), buffer_(file) {
  rdbuf(&buffer_);
  // The stream rethrows what the buffer throws.
  exceptions(std::ios::badbit);
}

OutputStream::Buffer::int_type OutputStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  file_.Write(std::string_view(&byte, 1));
  return c;
}

std::streamsize OutputStream::Buffer::xsputn(const char* data, std::streamsize size) {
  file_.Write(std::string_view(data, static_cast<std::size_t>(size)));
  return size;
}

int OutputStream::Buffer::sync() {
  file_.Flush();
  return 0;
}

}  // namespace rokuvane
