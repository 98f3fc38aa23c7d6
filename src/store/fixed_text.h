#pragma once
// A fixed-width text field of a record. The bytes read from the file are kept beside the
// decoded text, so that a field is written back byte for byte as long as its text was not
// changed: a field that is not valid code page 932, or that holds NULs where a writer would put
// spaces, survives a read and write unchanged.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/bytes.h"

namespace rokuvane {

struct FixedText {
  std::string text;          // UTF-8, trailing blanks removed
  std::string raw;           // the field's bytes as read; empty for a text made in memory
  std::string text_at_read;  // `text` as decoded from `raw`

  FixedText() = default;
  FixedText(std::string value) : text(std::move(value)) {}  // NOLINT: a text is a FixedText
  FixedText(const char* value) : text(value) {}             // NOLINT
  FixedText& operator=(std::string value) {
    text = std::move(value);
    return *this;
  }
  // Without this, assigning a literal would be ambiguous between the two conversions above.
  FixedText& operator=(const char* value) {
    text = value;
    return *this;
  }

  // Two fields are equal when their texts are; the kept bytes do not count.
  bool operator==(const FixedText& other) const { return text == other.text; }
  bool operator==(std::string_view other) const { return text == other; }
  bool operator==(const char* other) const { return text == other; }
  bool operator==(const std::string& other) const { return text == other; }
};

// Reads `width` bytes at `offset`. Bytes that are not code page 932 decode lossily (each bad
// byte becomes U+FFFD), and the raw bytes are kept.
FixedText GetFixedText(ByteView bytes, std::size_t offset, std::size_t width);
// The same into `field`, whose strings keep their memory: a record's some 200 texts are read
// into the fields of a card kept for many records.
void ReadFixedText(ByteView bytes, std::size_t offset, std::size_t width, FixedText& field);
// Writes the kept bytes when the text is unchanged since it was read, else EncodeFixed.
// Throws FileError when a changed text cannot be written in code page 932.
void PutFixedText(Bytes& bytes, std::size_t offset, std::size_t width, const FixedText& field);

}  // namespace rokuvane
