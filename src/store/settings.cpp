#include "store/settings.h"

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/file_error.h"
#include "store/profile.h"
#include "store/record_file.h"
#include "store/sjis.h"
#include "store/text_file.h"
#include "store/text_values.h"

namespace rokuvane {
namespace {

constexpr std::string_view kNewLine = "\r\n";

// The notes that start a new settings file; profile readers skip them, since they come before
// the first section.
constexpr std::array<std::string_view, 11> kFirstRunNotes = {
    "プログラムディレクトリに必要なファイル",
    "",
    "rokuvane.ini（このファイル）",
    "Gensen.dat（源泉徴収税額データーファイル）",
    "rokuvane.exe（プログラムファイル）",
    "rokuvane.hlp（ヘルプファイル）",
    "rokuvane.cnt（ヘルプインデックス）",
    "",
    "****************************************",
    "以下の記述は、変更を加えないでください。",
    "",
};

std::string JoinFolder(std::string folder, std::string_view name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(name);
}

std::string AsciiLower(std::string text) {
  for (char& c : text) c = rokuvane::AsciiLower(c);
  return text;
}

// Lines as a text reader sees them: ended by CR LF, CR or LF; a final end adds no empty line.
std::vector<std::string_view> TextLines(std::string_view content) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
    if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
  }
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  try {
    return ReadTextFile(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::string FirstRunNotesBytes() {
  std::string text;
  for (std::string_view line : kFirstRunNotes) {
    text += EncodeSjis(line);
    text += kNewLine;
  }
  return text;
}

// Makes the folder; an existing folder counts as made.
bool MakeFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::filesystem::path CurrentExecutablePath() {
  return std::filesystem::read_symlink("/proc/self/exe");
}

std::filesystem::path ProgramDirectory(const std::filesystem::path& executable) {
  return executable.parent_path();
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& executable) {
  return SettingsFilePath(ProgramDirectory(executable), executable);
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& program_dir,
                                       const std::filesystem::path& executable) {
  std::string name = AsciiLower(executable.stem().string()) + ".ini";
  std::string folder = program_dir.string();
  if (folder.empty()) return name;
  return JoinFolder(folder, name);
}

SettingsCheck CheckSettingsFile(const std::filesystem::path& settings_path) {
  std::optional<std::string> content = ReadFileBytes(settings_path);
  if (!content) return SettingsCheck::kNoFile;
  std::string rewritten;
  for (std::string_view line : TextLines(*content)) {
    if (line.starts_with("[Main]")) return SettingsCheck::kCurrent;
    if (line.starts_with("path")) {
      rewritten += "[Main]";
      rewritten += kNewLine;
    }
    rewritten += line;
    rewritten += kNewLine;
  }
  rewritten += kNewLine;
  try {
    ReplaceFileContent(settings_path, rewritten);
  } catch (const std::exception&) {
    return SettingsCheck::kConverted;  // errors of this check are ignored
  }
  WriteIniString(settings_path, kMainSection, kVersionKey, ProgramVersion);
  return SettingsCheck::kConverted;
}

void StampSettingsVersion(const std::filesystem::path& settings_path) {
  if (ReadIniString(settings_path, kMainSection, kVersionKey, "") != ProgramVersion) {
    WriteIniString(settings_path, kMainSection, kVersionKey, ProgramVersion);
  }
}

std::string ReadCompanyPath(const std::filesystem::path& settings_path,
                            const std::filesystem::path& program_dir) {
  return CompanyPathFromValue(program_dir,
                              ReadIniString(settings_path, kMainSection, kPathKey, ""));
}

bool WriteCompanyPath(const std::filesystem::path& settings_path,
                      const std::filesystem::path& program_dir, const std::string& company_path) {
  const std::optional<std::string> value = CompanyPathValue(program_dir, company_path);
  return value && WriteIniString(settings_path, kMainSection, kPathKey, *value);
}

bool MakeProgramSubfolder(const std::filesystem::path& program_dir, std::string_view name) {
  return MakeFolder(program_dir / name);
}

void StartSettingsFile(const std::filesystem::path& settings_path,
                       const std::filesystem::path& program_dir, const std::string& company_path) {
  ReplaceFileContent(settings_path, FirstRunNotesBytes());
  WriteCompanyPath(settings_path, program_dir, company_path);
  WriteIniString(settings_path, kMainSection, kVersionKey, ProgramVersion);
}

std::string ProgramDirectoryParent(const std::filesystem::path& program_dir) {
  return JoinFolder(program_dir.string(), "");
}

void RemoveSettingsFile(const std::filesystem::path& settings_path) {
  std::error_code ignored;
  std::filesystem::remove(settings_path, ignored);
}

}  // namespace rokuvane
