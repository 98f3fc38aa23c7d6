/*
 * Keeps the text of one profile in content_ and hands look-ups and edits to the functions of
 * store/profile.h, which work on bytes in memory. Read fills the text, Set and Remove swap in a
 * changed copy, and nothing reaches the disk until Write.
 */
#include "store/profile_text.h"

#include <stdexcept>
#include <system_error>

#include "store/profile.h"
#include "store/record_file.h"
#include "store/sjis.h"
#include "store/text_file.h"
#include "store/text_values.h"

namespace rokuvane {

ProfileText ProfileText::Read(const std::filesystem::path& path) {
  ProfileText text;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  // symlink_status does not follow links, so a broken link is not taken for a missing file and
  // goes on to ReadTextFile.
  if (status.type() == std::filesystem::file_type::not_found) return text;
  text.content_ = ReadTextFile(path);
  return text;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const {
  return ProfileValue(content_, section, key);
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::optional<std::string> bytes = TryEncodeSjis(value);
  // The limit counts encoded bytes: 63 double-byte characters take 126 and fit, 64 take 128 and
  // are refused.
  const bool reads_back = bytes && bytes->size() <= kProfileValueLimit &&
                          TrimBlanks(value, Blanks::kSpacesAndTabs) == value;
  std::optional<std::string> content;
  if (reads_back) content = WithProfileValue(content_, section, key, value);
  if (!content) {
    throw std::invalid_argument("[" + std::string(section) + "] cannot hold " + std::string(key) +
                                "=" + std::string(value));
  }
  // Reached only after a successful edit, so a refused value leaves the text as it was.
  content_ = std::move(*content);
}

void ProfileText::Remove(std::string_view section, std::string_view key) {
  content_ = WithoutProfileValue(content_, section, key);
}

std::vector<std::string> ProfileText::Sections() const { return ProfileSections(content_); }

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
  return ProfileKeys(content_, section);
}

void ProfileText::Write(const std::filesystem::path& path) const {
  ReplaceFileContent(path, content_);
}

}  // namespace rokuvane
