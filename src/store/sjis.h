#pragma once
// Code page 932 (Shift_JIS as Windows writes it) at the file boundary. Texts are UTF-8 in memory.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rokuvane {

// UTF-8 -> code page 932 bytes; nullopt when some character has no code page 932 form
// (or the input is not valid UTF-8).
std::optional<std::string> TryEncodeSjis(std::string_view utf8);
// Code page 932 bytes -> UTF-8; nullopt when the bytes are not valid code page 932.
std::optional<std::string> TryDecodeSjis(std::string_view sjis);

// Like TryEncodeSjis/TryDecodeSjis, but throw FileError on text that does not convert.
std::string EncodeSjis(std::string_view utf8);
std::string DecodeSjis(std::string_view sjis);

// Decodes what it can: a byte (or byte pair) that is not valid code page 932 becomes U+FFFD.
std::string DecodeSjisLossy(std::string_view sjis);

// Whether the text can be written in code page 932 at all.
bool CanEncodeSjis(std::string_view utf8);
// Byte length of the text in code page 932; nullopt when it cannot be written.
std::optional<std::size_t> SjisLength(std::string_view utf8);
// The half-width columns the text takes in a fixed-pitch font, its code page 932 length
// counted without converting it: one for ASCII and half-width katakana, two for any other
// character (also one without a code page 932 form), one for a byte that is not UTF-8.
std::size_t SjisColumns(std::string_view utf8);

// True for a byte that starts a double-byte character in code page 932.
bool IsSjisLeadByte(unsigned char byte);
// True for a byte that can follow a lead byte as the second half of a double-byte character.
bool IsSjisTrailByte(unsigned char byte);

// Removes trailing spaces and NUL characters, one at a time from the end; nothing else.
std::string TrimFixed(std::string_view text);

// A fixed-width record text: the code page 932 bytes padded with spaces to `width`. A text
// longer than the field is cut at the last character boundary that fits (a double-byte
// character is never split). Throws FileError when the text cannot be written in code page 932.
std::string EncodeFixed(std::string_view utf8, std::size_t width);
// Reads a fixed-width record text back: TrimFixed, then decode. Bytes that are not valid
// code page 932 throw FileError; use TryDecodeFixed to keep such fields raw.
std::string DecodeFixed(std::string_view bytes);
std::optional<std::string> TryDecodeFixed(std::string_view bytes);

}  // namespace rokuvane
