// libFuzzer target: the settings file. An input is a settings file and the names and values a
// program would read and write in it; the target reads, writes and reads again, converts an
// older file and stamps the version, as start-up does.
//
// Parts: 0 the file, 1 section, 2 key, 3 value, 4 a second section, 5 a second key.
//
// Besides the sanitizers, it stops on a broken promise: a write refused for no documented
// reason or accepted against one, a refused write that changed the file, a value that does not
// read back as written (trimmed and cut as the reader documents), another entry changed by a
// write, a second identical write that changes the file, or a converted or stamped file
// without the version.

#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "store/profile.h"
#include "store/settings.h"
#include "store/sjis.h"

namespace rokuvane::fuzz {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::size_t CharLength(std::string_view s, std::size_t i) {
  return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool HasSingleByte(std::string_view s, char wanted) {
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (CharLength(s, i) == 1 && s[i] == wanted) return true;
  }
  return false;
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsName(std::string_view s) { return !s.empty() && Trim(s) == s && !HasLineBreakOrNul(s); }

// The documented reasons for refusing a write.
bool Storable(const std::optional<std::string>& section, const std::optional<std::string>& key,
              const std::optional<std::string>& value) {
  if (!section || !key || !value) return false;
  if (!IsName(*section) || HasSingleByte(*section, ']')) return false;
  if (!IsName(*key) || key->find('=') != std::string::npos || key->front() == ';' ||
      key->front() == '[') {
    return false;
  }
  return !HasLineBreakOrNul(*value);
}

// What the reader gives back of a stored value: trimmed, cut to the limit without splitting a
// double-byte character.
std::string AsRead(std::string_view sjis) {
  sjis = Trim(sjis);
  std::size_t cut = 0;
  while (cut < sjis.size() && cut + CharLength(sjis, cut) <= kProfileValueLimit) {
    cut += CharLength(sjis, cut);
  }
  return DecodeSjisLossy(sjis.substr(0, cut));
}

// Names that the reader might take for the same: ASCII case folded on every byte, which folds
// more than the reader does.
bool MaybeSameName(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b || a->size() != b->size()) return !a || !b;
  for (std::size_t i = 0; i < a->size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold((*a)[i]) != fold((*b)[i])) return false;
  }
  return true;
}

constexpr char kDefault[] = "\x01<default>";

void ReadAndWrite(const std::filesystem::path& path, const std::vector<std::string>& parts) {
  const std::string& section = parts[1];
  const std::string& key = parts[2];
  const std::string& value = parts[3];
  const std::string& other_section = parts[4];
  const std::string& other_key = parts[5];

  const std::string other_before = ReadIniString(path, other_section, other_key, kDefault);
  ReadIniString(path, section, key, kDefault);
  const std::string before = ReadFile(path);

  const bool storable = Storable(TryEncodeSjis(section), TryEncodeSjis(key), TryEncodeSjis(value));
  const bool written = WriteIniString(path, section, key, value);
  Require(written == storable, "a write refused or accepted against the documented rules");
  if (!written) {
    Require(ReadFile(path) == before, "a refused write changed the file");
    return;
  }
  Require(ReadIniString(path, section, key, kDefault) == AsRead(*TryEncodeSjis(value)),
          "a written value does not read back");
  const bool same_entry = MaybeSameName(TryEncodeSjis(section), TryEncodeSjis(other_section)) &&
                          MaybeSameName(TryEncodeSjis(key), TryEncodeSjis(other_key));
  if (!same_entry) {
    Require(ReadIniString(path, other_section, other_key, kDefault) == other_before,
            "a write changed another entry");
  }
  const std::string after = ReadFile(path);
  Require(WriteIniString(path, section, key, value), "a second identical write refused");
  Require(ReadFile(path) == after, "a second identical write changed the file");
}

void ConvertAndStamp(const std::filesystem::path& path, const std::string& content) {
  WriteFile(path, content);
  const SettingsCheck check = CheckSettingsFile(path);
  Require(check != SettingsCheck::kNoFile, "an existing settings file counted as missing");
  if (check == SettingsCheck::kCurrent) {
    Require(ReadFile(path) == content, "a current settings file was changed");
  } else {
    Require(ReadIniString(path, kMainSection, kVersionKey, "") == ProgramVersion,
            "a converted settings file without the version");
  }

  WriteFile(path, content);
  StampSettingsVersion(path);
  Require(ReadIniString(path, kMainSection, kVersionKey, "") == ProgramVersion,
          "a stamped settings file without the version");
  const std::string stamped = ReadFile(path);
  StampSettingsVersion(path);
  Require(ReadFile(path) == stamped, "stamping twice changed the file");
}

void Run(const std::vector<std::string>& parts) {
  const std::filesystem::path folder = FreshScratchFolder();
  const std::filesystem::path path = folder / "rokuvane.ini";

  // A missing file: the default, and a write that makes the file.
  Require(ReadIniString(path, parts[1], parts[2], kDefault) == kDefault,
          "a missing file gave a value");
  ReadAndWrite(path, parts);

  WriteFile(path, parts[0]);
  ReadAndWrite(path, parts);

  ConvertAndStamp(path, parts[0]);
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::Run(rokuvane::fuzz::SplitParts(data, size, 6));
  return 0;
}
