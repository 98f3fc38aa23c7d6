/*
 * Gives the fuzz targets their input parts, one temporary folder per process and the check that
 * ends a run. SplitParts turns the raw bytes into a fixed number of texts, and JoinParts is its
 * counterpart for writing seeds. The folder helpers share the path that ScratchFolder makes on its
 * first call; FreshScratchFolder empties that folder between uses, so nothing from one input is
 * left for the next. WriteFile passes its path through RequireInsideScratch before it opens
 * anything, and a broken check aborts the process.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rokuvane::fuzz {
namespace {

std::filesystem::path MakeScratchFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string;
  // afterwards it holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "rokuvane-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

void RemoveScratchFolder() {
  // The error_code overload keeps a failed removal from throwing while the process is exiting.
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

std::vector<std::string> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  // Stops one part early so that the last part takes the whole rest, later separators included:
  // with a count of 2, three separated texts a, b and c give "a" and then b, separator and c as
  // one text.
  while (parts.size() + 1 < count) {
    const std::size_t at = rest.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kPartSeparator.size());
  }
  parts.emplace_back(rest);
  // Pads with empty texts, so a caller may index up to count - 1 whatever the input holds.
  parts.resize(count);
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += kPartSeparator;
    joined += parts[i];
  }
  return joined;
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = MakeScratchFolder();
    return made;
  }();
  // Registered after the path is constructed: exit handlers and static destructors run in reverse
  // order, so the removal still finds a living path.
  static const bool registered = std::atexit(RemoveScratchFolder) == 0;
  (void)registered;
  return folder;
}

const std::filesystem::path& FreshScratchFolder() {
  const std::filesystem::path& folder = ScratchFolder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(entry.path());
  }
  return folder;
}

void RequireInsideScratch(const std::filesystem::path& path) {
  const std::filesystem::path normal = path.lexically_normal();
  // The comparison works on the text of the paths and does not resolve symbolic links. A relative
  // path gives an empty result and is refused, as is one that climbs out and starts with "..".
  const std::filesystem::path relative = normal.lexically_relative(ScratchFolder());
  Require(!relative.empty() && *relative.begin() != "..", "a path outside the scratch folder");
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
  RequireInsideScratch(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  Require(static_cast<bool>(out), "cannot write a file of the scratch folder");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    files[name] = entry.is_directory() ? std::string("/") : ReadFile(entry.path());
  }
  return files;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto follows = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char lead = byte(i);
    // Zero stands for malformed. The extra tests on the second byte refuse overlong forms (E0,
    // F0), surrogates (ED) and values above U+10FFFF (F4); for example ED A0 80 would be U+D800
    // and is refused.
    std::size_t length = 0;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = follows(i + 1) ? 2 : 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const bool ok = follows(i + 1) && follows(i + 2) && !(lead == 0xE0 && byte(i + 1) < 0xA0) &&
                      !(lead == 0xED && byte(i + 1) >= 0xA0);
      length = ok ? 3 : 0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const bool ok = follows(i + 1) && follows(i + 2) && follows(i + 3) &&
                      !(lead == 0xF0 && byte(i + 1) < 0x90) &&
                      !(lead == 0xF4 && byte(i + 1) >= 0x90);
      length = ok ? 4 : 0;
    }
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace rokuvane::fuzz
