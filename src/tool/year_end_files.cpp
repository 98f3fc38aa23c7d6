#include "tool/year_end_files.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "payroll/year_end.h"
#include "payroll_files/year_end_rules_files.h"
#include "store/file_error.h"
#include "tool/json_reader.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace rokuvane {
namespace {

// An input file is a page of text; anything far larger is not one.
constexpr std::uintmax_t kInputSizeLimit = 1 << 20;

std::string ReadInputFile(const std::filesystem::path& path) {
  RequireFile(path, "input file");
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kInputSizeLimit) {
    throw ToolError(path.string() + ": larger than " + std::to_string(kInputSizeLimit) +
                    " bytes; not an input file");
  }
  return ReadWholeFile(path);
}

std::vector<YearEndRules> ReadRules(const std::filesystem::path& folder) {
  std::vector<YearEndRules> all;
  try {
    all = ReadYearEndRules(folder);
  } catch (const FileError& error) {
    throw ToolError(error.what());
  }
  if (all.empty()) throw ToolError("no year-end rules in " + folder.string());
  return all;
}

}  // namespace

YearEndRules ToolYearEndRules(const ProgramLayout& layout, int year, std::ostream& err) {
  const std::filesystem::path folder = layout.shipped_dir / kYearEndFolderName;
  const std::vector<YearEndRules> all = ReadRules(folder);
  const YearEndRules* rules = YearEndRulesFor(all, year);
  if (rules == nullptr) {
    throw ToolError("no year-end rules for " + std::to_string(year) + " in " + folder.string() +
                    " (the earliest: " + all.front().label + ")");
  }
  if (const std::optional<std::string> warning = YearEndRulesWarning(all, year)) {
    err << "rokuvane-tool: warning: " << *warning << "\n";
  }
  return *rules;
}

YearEndDocument ReadYearEndFile(const std::filesystem::path& path) {
  const std::string text = ReadInputFile(path);
  try {
    YearEndDocument document = ReadYearEndDocument(ParseJson(text));
    CheckYearEndInput(document.slip.input);
    return document;
  } catch (const JsonError& error) {
    throw UsageError(path.string() + ": " + error.what());
  } catch (const std::invalid_argument& error) {
    throw UsageError(path.string() + ": " + error.what());
  }
}

}  // namespace rokuvane
