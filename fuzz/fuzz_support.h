#pragma once
// What the fuzz targets over the files share: an input cut into parts (one per file or text the
// target needs), a temporary folder of the process for the files, and the check that stops a
// run on a broken promise.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane::fuzz {

// Parts of an input are separated by this line; a missing part is empty.
inline constexpr std::string_view kPartSeparator = "\n~~~~\n";

// Little-endian numbers from the front of a part; missing bytes are zero.
class Numbers {
 public:
  explicit Numbers(const std::string& bytes) : bytes_(bytes) {}
  template <typename T>
  T Take() {
    unsigned char raw[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && at_ < bytes_.size(); ++i) raw[i] = bytes_[at_++];
    T value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// The first `count` parts of the input.
std::vector<std::string> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t count);
// The input of those parts (for writing seeds).
std::string JoinParts(const std::vector<std::string>& parts);

// Stops the run with `what` unless `holds`.
void Require(bool holds, const char* what);

// A folder of this process under the system's temporary folder ($TMPDIR), made on first use and
// removed when the process ends. Every file a target writes lies inside it.
const std::filesystem::path& ScratchFolder();
// Empties the scratch folder and returns it.
const std::filesystem::path& FreshScratchFolder();
// Stops the run unless `path` lies inside the scratch folder, before anything writes there.
void RequireInsideScratch(const std::filesystem::path& path);

void WriteFile(const std::filesystem::path& path, std::string_view content);
std::string ReadFile(const std::filesystem::path& path);

// Every file and folder under `folder` by its relative path, with the content of files (folders
// map to "/"), for checking that nothing was changed.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace rokuvane::fuzz
