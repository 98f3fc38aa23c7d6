#pragma once
// A profile (INI) file of the company folder held whole in memory (store/profile.h gives the
// format): read once, its entries looked up and changed, then written back in one replacement.
// Lines, keys and sections nobody changed keep their bytes, so entries of a later release and
// hand-written comments survive every rewrite.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

class ProfileText {
 public:
  // No file: no entries.
  ProfileText() = default;

  // Reads the file at `path`; a missing file has no entries. Throws FileError when it is there
  // but cannot be read.
  static ProfileText Read(const std::filesystem::path& path);

  // The value, or none when the section or the key is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Sets the value where the key stands or at the end of its section (the section at the end of
  // the file when new). Throws std::invalid_argument for a value that would not read back the
  // same: a line break, text outside code page 932, blanks around it, or more than
  // kProfileValueLimit bytes.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Takes the key out of its section; nothing when it is absent.
  void Remove(std::string_view section, std::string_view key);
  // The sections in file order.
  std::vector<std::string> Sections() const;
  // The keys of a section in file order (ProfileKeys).
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the file whole through a temporary file (synced, then renamed), so that a crash
  // leaves the old file or the new one. Throws FileError when it cannot be written.
  void Write(const std::filesystem::path& path) const;

  const std::string& bytes() const { return content_; }
  bool operator==(const ProfileText&) const = default;

 private:
  std::string content_;  // the file's bytes
};

}  // namespace rokuvane
