#include "store/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "store/file_error.h"
#include "store/utf8.h"

namespace rokuvane {
namespace {

// An iconv descriptor opened once per thread and direction; opening one costs far more than a
// record's worth of conversions.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // nullopt on any character that does not convert.
  std::optional<std::string> Run(std::string_view input) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string output;
    output.resize(input.size() * 2 + 16);
    char* in_ptr = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char* out_ptr = output.data();
    size_t out_left = output.size();
    while (in_left > 0) {
      if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1)) {
        continue;
      }
      if (errno != E2BIG) return std::nullopt;  // EILSEQ or EINVAL: not convertible, or cut short
      size_t used = output.size() - out_left;
      output.resize(output.size() * 2);
      out_ptr = output.data() + used;
      out_left = output.size() - used;
    }
    output.resize(output.size() - out_left);
    return output;
  }

 private:
  iconv_t cd_;
};

// Code page 932 maps the bytes below 0x80 to the same code points in both directions, so most
// record texts (times, codes, blanks) need no conversion at all.
bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::optional<std::string> Convert(bool to_sjis, std::string_view input) {
  if (IsAscii(input)) return std::string(input);
  if (to_sjis) {
    thread_local Converter encoder("CP932", "UTF-8");
    return encoder.Run(input);
  }
  thread_local Converter decoder("UTF-8", "CP932");
  return decoder.Run(input);
}

}  // namespace

std::optional<std::string> TryEncodeSjis(std::string_view utf8) { return Convert(true, utf8); }

std::optional<std::string> TryDecodeSjis(std::string_view sjis) { return Convert(false, sjis); }

std::string EncodeSjis(std::string_view utf8) {
  auto bytes = TryEncodeSjis(utf8);
  if (!bytes) {
    throw FileError(kErrPathFileAccess, "EncodeSjis", "コードページ932で書けない文字があります。");
  }
  return std::move(*bytes);
}

std::string DecodeSjis(std::string_view sjis) {
  auto text = TryDecodeSjis(sjis);
  if (!text) {
    throw FileError(kErrPathFileAccess, "DecodeSjis", "Shift_JISとして読めない文字があります。");
  }
  return std::move(*text);
}

std::string DecodeSjisLossy(std::string_view sjis) {
  if (auto whole = TryDecodeSjis(sjis)) return std::move(*whole);
  std::string text;
  size_t i = 0;
  while (i < sjis.size()) {
    const bool pair = IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() &&
                      IsSjisTrailByte(static_cast<unsigned char>(sjis[i + 1]));
    const size_t step = pair ? 2 : 1;
    if (auto piece = TryDecodeSjis(sjis.substr(i, step))) {
      text += *piece;
    } else {
      // An unassigned pair is one bad character; a lead byte without a trail byte is one bad
      // byte, and what follows it is read on its own.
      text += "\xEF\xBF\xBD";  // U+FFFD
    }
    i += step;
  }
  return text;
}

bool CanEncodeSjis(std::string_view utf8) { return TryEncodeSjis(utf8).has_value(); }

std::optional<std::size_t> SjisLength(std::string_view utf8) {
  auto bytes = TryEncodeSjis(utf8);
  if (!bytes) return std::nullopt;
  return bytes->size();
}

std::size_t SjisColumns(std::string_view utf8) {
  std::size_t columns = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<Utf8Character> character = DecodeUtf8At(utf8, i);
    if (!character) {
      columns += 1;
      i += 1;
      continue;
    }
    // U+FF61..U+FF9F: the half-width katakana and their marks.
    const bool half_width_kana = character->point >= 0xFF61 && character->point <= 0xFF9F;
    columns += character->point < 0x80 || half_width_kana ? 1 : 2;
    i += character->length;
  }
  return columns;
}

bool IsSjisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsSjisTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::string TrimFixed(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

std::string EncodeFixed(std::string_view utf8, std::size_t width) {
  std::string bytes = EncodeSjis(utf8);
  if (bytes.size() > width) {
    size_t cut = 0;
    while (cut < width) {
      size_t step = IsSjisLeadByte(static_cast<unsigned char>(bytes[cut])) ? 2 : 1;
      if (cut + step > width) break;
      cut += step;
    }
    bytes.resize(cut);
  }
  bytes.append(width - bytes.size(), ' ');
  return bytes;
}

std::string DecodeFixed(std::string_view bytes) { return DecodeSjis(TrimFixed(bytes)); }

std::optional<std::string> TryDecodeFixed(std::string_view bytes) {
  return TryDecodeSjis(TrimFixed(bytes));
}

}  // namespace rokuvane
