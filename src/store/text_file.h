#pragma once
// Whole small files (the rate files, the rule data, the company settings) read in one piece.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rokuvane {

// The file's bytes. Throws FileError when it is missing, cannot be read, or is no regular file
// (a folder, a device, a pipe: read, they would never end or wait for ever).
std::string ReadTextFile(const std::filesystem::path& path);

// The files of `folder` whose names end in `extension` (".txt"), in the order the folder lists
// them; none when the folder is missing or is no folder. When it cannot be listed, none and
// `error` says why: each caller decides whether that is a failure.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::string_view extension, std::error_code& error);

// A file and its bytes.
struct NamedText {
  std::filesystem::path path;
  std::string text;
};

// Every file of `folder` whose name ends in `extension` (".txt"), in the order the folder lists
// them, with its bytes; none when the folder is missing or cannot be listed. Throws FileError
// when a file cannot be read (ReadTextFile).
std::vector<NamedText> ReadTextFilesIn(const std::filesystem::path& folder,
                                       std::string_view extension);

}  // namespace rokuvane
