#pragma once
// The settings file format: a Windows profile (INI) file in code page 932 with CR LF line ends.
// Section headers are "[Name]", entries are "key=value". Lines before the first section (the
// free text written at first run), comments and lines without "=" are ignored by the reader and
// kept byte for byte by the writer. Texts are UTF-8 in memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokuvane {

// The reader returns at most this many code page 932 bytes of a value (a 128-byte buffer with
// its closing NUL).
inline constexpr std::size_t kProfileValueLimit = 127;

// The value of `key` in `section`, or `default_value` when the file, the section or the key is
// missing. Section and key names compare without regard to ASCII case. The value is trimmed of
// surrounding spaces and tabs, ends before a NUL byte, and is cut to kProfileValueLimit bytes;
// a double-byte character that would be split by the cut is dropped whole, so the result may be
// one byte shorter. Bytes that are not code page 932 read as U+FFFD.
std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view default_value);

// Writes `key`=`value` into `section`, creating the file and the section when needed. An
// existing entry is rewritten where it stands; a new entry goes after the section's last
// non-blank line, a new section after everything else. Every other line keeps its bytes and line
// end. The file is replaced through a temporary file, so a crash leaves the old or the new one.
// Returns false, leaving the file untouched, when the names or the value cannot be stored (not
// code page 932, a line break or NUL, "=" in the key, "]" in the section) or the write fails.
bool WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value);

// The same look-up and rewrite on a file's bytes held in memory, for a file whose reader wants to
// see its errors and whose writer sets several keys in one replacement. ProfileValue is none
// where ReadIniString gives its default; WithProfileValue gives the new bytes, or none where
// WriteIniString refuses the names or the value.
std::optional<std::string> ProfileValue(std::string_view content, std::string_view section,
                                        std::string_view key);
std::optional<std::string> WithProfileValue(std::string_view content, std::string_view section,
                                            std::string_view key, std::string_view value);
// The bytes without the entries of `key` in the first section named `section` (each line with
// its end); every other line keeps its bytes. The content as it is when there is none.
std::string WithoutProfileValue(std::string_view content, std::string_view section,
                                std::string_view key);
// The names of the file's sections in file order, each once (the first spelling of a name).
std::vector<std::string> ProfileSections(std::string_view content);
// The keys of the first section named `section`, in file order, each once (the first spelling
// of a key, the one ProfileValue finds); none when the section is absent.
std::vector<std::string> ProfileKeys(std::string_view content, std::string_view section);

}  // namespace rokuvane
