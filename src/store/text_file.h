#pragma once
// Whole small files (the rate files, the rule data, the company settings) read in one piece.

#include <filesystem>
#include <string>

namespace rokuvane {

// The file's bytes. Throws FileError when it is missing or cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace rokuvane
