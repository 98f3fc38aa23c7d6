#pragma once
// Whole files as byte strings: for writing a damaged or hand-made file, and for comparing what a
// file holds before and after.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace rokuvane::testing {

// The file's bytes; a file that cannot be opened reads as none.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly `bytes`.
inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace rokuvane::testing
