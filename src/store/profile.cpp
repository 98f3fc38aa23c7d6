#include "store/profile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "store/record_file.h"
#include "store/sjis.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::string_view kNewLine = "\r\n";

struct Line {
  std::string_view text;    // the line's bytes without its end
  std::string_view ending;  // "\r\n", "\n", or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t lf = content.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back({content.substr(start), {}});
      break;
    }
    std::size_t end = (lf > start && content[lf - 1] == '\r') ? lf - 1 : lf;
    lines.push_back({content.substr(start, end - start), content.substr(end, lf + 1 - end)});
    start = lf + 1;
  }
  return lines;
}

// Names, values and blank lines of the file are trimmed of spaces and tabs.
constexpr Blanks kLineBlanks = Blanks::kSpacesAndTabs;

// Byte length of the character starting at `i`; a lead byte at the very end counts as one.
std::size_t CharLength(std::string_view text, std::size_t i) {
  bool lead = IsSjisLeadByte(static_cast<unsigned char>(text[i]));
  return (lead && i + 1 < text.size()) ? 2 : 1;
}

// The name of a section header line, or nullopt for any other line. "]" can be the second byte
// of a double-byte character, so the closing bracket is searched character by character.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line, kLineBlanks);
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t i = 1;
  while (i < line.size() && line[i] != ']') i += CharLength(line, i);
  return TrimBlanks(line.substr(1, std::min(i, line.size()) - 1), kLineBlanks);
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line, kLineBlanks);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{TrimBlanks(line.substr(0, equals), kLineBlanks),
               TrimBlanks(line.substr(equals + 1), kLineBlanks)};
}

// Compares code page 932 names, folding only single-byte ASCII letters: the second byte of a
// double-byte character may look like a letter ("ア" is 83 41, "ヂ" is 83 61) and must match
// exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    std::size_t length = CharLength(a, i);
    if (length == 2) {
      if (a.substr(i, 2) != b.substr(i, 2)) return false;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
    i += length;
  }
  return true;
}

// Where a section and one of its entries sit among the lines.
struct Location {
  std::optional<std::size_t> section;  // header line
  std::size_t last_content = 0;        // last non-blank line of the section (or its header)
  std::optional<std::size_t> entry;    // line of the key
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location found;
  bool inside = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (auto name = SectionName(lines[n].text)) {
      if (inside) break;  // only the first section of that name counts
      if (SameName(*name, section)) {
        inside = true;
        found.section = n;
        found.last_content = n;
      }
      continue;
    }
    if (!inside) continue;
    if (!TrimBlanks(lines[n].text, kLineBlanks).empty()) found.last_content = n;
    if (found.entry) continue;
    auto entry = EntryOf(lines[n].text);
    if (entry && SameName(entry->key, key)) found.entry = n;
  }
  return found;
}

enum class ReadStatus { kOk, kMissing, kFailed };

ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& content) {
  std::error_code error;
  auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return ReadStatus::kMissing;
  if (error || !std::filesystem::is_regular_file(status)) return ReadStatus::kFailed;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadStatus::kFailed;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return ReadStatus::kFailed;
  content = std::move(buffer).str();
  return ReadStatus::kOk;
}

// What the reader hands out: up to the first NUL, then at most kProfileValueLimit bytes without
// splitting a double-byte character.
std::string_view CutValue(std::string_view value) {
  value = value.substr(0, value.find('\0'));
  std::size_t cut = 0;
  while (cut < value.size()) {
    std::size_t length = CharLength(value, cut);
    if (cut + length > kProfileValueLimit) break;
    cut += length;
  }
  return value.substr(0, cut);
}

bool HasLineBreakOrNul(std::string_view bytes) {
  return bytes.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HasSingleByte(std::string_view bytes, char wanted) {
  for (std::size_t i = 0; i < bytes.size(); i += CharLength(bytes, i)) {
    if (CharLength(bytes, i) == 1 && bytes[i] == wanted) return true;
  }
  return false;
}

// A name the reader would find again exactly.
bool IsStorableName(std::string_view bytes) {
  return !bytes.empty() && TrimBlanks(bytes, kLineBlanks) == bytes && !HasLineBreakOrNul(bytes);
}

bool IsStorableSection(std::string_view bytes) {
  return IsStorableName(bytes) && !HasSingleByte(bytes, ']');
}

bool IsStorableKey(std::string_view bytes) {
  return IsStorableName(bytes) && bytes.find('=') == std::string_view::npos &&
         bytes.front() != ';' && bytes.front() != '[';
}

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kNewLine;
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view content, std::string_view section,
                                        std::string_view key) {
  auto section_bytes = TryEncodeSjis(section);
  auto key_bytes = TryEncodeSjis(key);
  if (!section_bytes || !key_bytes) return std::nullopt;
  std::vector<Line> lines = SplitLines(content);
  Location found = Locate(lines, *section_bytes, *key_bytes);
  if (!found.entry) return std::nullopt;
  return DecodeSjisLossy(CutValue(EntryOf(lines[*found.entry].text)->value));
}

std::optional<std::string> WithProfileValue(std::string_view content, std::string_view section,
                                            std::string_view key, std::string_view value) {
  auto section_bytes = TryEncodeSjis(section);
  auto key_bytes = TryEncodeSjis(key);
  auto value_bytes = TryEncodeSjis(value);
  if (!section_bytes || !key_bytes || !value_bytes || !IsStorableSection(*section_bytes) ||
      !IsStorableKey(*key_bytes) || HasLineBreakOrNul(*value_bytes)) {
    return std::nullopt;
  }
  std::vector<Line> lines = SplitLines(content);
  Location found = Locate(lines, *section_bytes, *key_bytes);
  std::string out;
  out.reserve(content.size() + section_bytes->size() + key_bytes->size() + value_bytes->size() + 8);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    if (found.entry == n) {
      // Keep the key as the file spells it and the line's own end.
      out += EntryOf(line.text)->key;
      out += '=';
      out += *value_bytes;
      out += line.ending.empty() ? kNewLine : line.ending;
      continue;
    }
    bool entry_follows = found.section && !found.entry && n == found.last_content;
    bool section_follows = !found.section && n + 1 == lines.size();
    out += line.text;
    // A last line without an end gets one when something is written after it.
    if (line.ending.empty() && (entry_follows || section_follows)) {
      out += kNewLine;
    } else {
      out += line.ending;
    }
    if (entry_follows) AppendLine(out, *key_bytes + "=" + *value_bytes);
  }
  if (!found.section) {
    AppendLine(out, "[" + *section_bytes + "]");
    AppendLine(out, *key_bytes + "=" + *value_bytes);
  }
  return out;
}

std::string WithoutProfileValue(std::string_view content, std::string_view section,
                                std::string_view key) {
  auto section_bytes = TryEncodeSjis(section);
  auto key_bytes = TryEncodeSjis(key);
  if (!section_bytes || !key_bytes) return std::string(content);
  const std::vector<Line> lines = SplitLines(content);
  const Location found = Locate(lines, *section_bytes, *key_bytes);
  if (!found.entry) return std::string(content);
  std::string out;
  out.reserve(content.size());
  bool inside = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    if (SectionName(line.text)) inside = n == *found.section;
    if (inside && n >= *found.entry) {
      const std::optional<Entry> entry = EntryOf(line.text);
      if (entry && SameName(entry->key, *key_bytes)) continue;
    }
    out += line.text;
    out += line.ending;
  }
  return out;
}

std::vector<std::string> ProfileSections(std::string_view content) {
  std::vector<std::string> names;
  std::vector<std::string_view> seen;
  for (const Line& line : SplitLines(content)) {
    const std::optional<std::string_view> name = SectionName(line.text);
    if (!name) continue;
    const bool known = std::any_of(seen.begin(), seen.end(),
                                   [&](std::string_view other) { return SameName(other, *name); });
    if (known) continue;
    seen.push_back(*name);
    names.push_back(DecodeSjisLossy(*name));
  }
  return names;
}

std::vector<std::string> ProfileKeys(std::string_view content, std::string_view section) {
  std::vector<std::string> keys;
  const std::optional<std::string> section_bytes = TryEncodeSjis(section);
  if (!section_bytes) return keys;
  std::vector<std::string_view> seen;
  bool inside = false;
  for (const Line& line : SplitLines(content)) {
    if (const std::optional<std::string_view> name = SectionName(line.text)) {
      if (inside) break;  // only the first section of that name counts
      inside = SameName(*name, *section_bytes);
      continue;
    }
    if (!inside) continue;
    const std::optional<Entry> entry = EntryOf(line.text);
    if (!entry || entry->key.empty()) continue;
    const bool known = std::any_of(seen.begin(), seen.end(), [&](std::string_view other) {
      return SameName(other, entry->key);
    });
    if (known) continue;
    seen.push_back(entry->key);
    keys.push_back(DecodeSjisLossy(entry->key));
  }
  return keys;
}

std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view default_value) {
  std::string content;
  if (ReadWholeFile(path, content) != ReadStatus::kOk) return std::string(default_value);
  return ProfileValue(content, section, key).value_or(std::string(default_value));
}

bool WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value) {
  std::string content;
  if (ReadWholeFile(path, content) == ReadStatus::kFailed) return false;
  const std::optional<std::string> out = WithProfileValue(content, section, key, value);
  if (!out) return false;
  try {
    ReplaceFileContent(path, *out);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace rokuvane
