#include "forms/program_directory_messages.h"

#include "payroll/current_law.h"

namespace rokuvane {

std::string AddedRuleFilesText(const std::filesystem::path& program_dir,
                               const std::vector<std::string>& names) {
  std::string text = "新しい源泉徴収税額の規則データを追加しました。\r";
  for (const std::string& name : names) {
    text += "\r" + (program_dir / kWithholdingFolderName / name).string();
  }
  return text;
}

std::string ProgramDirectoryFailureText(const std::string& reason) {
  return "プログラムディレクトリを用意できません。\r\r" + reason;
}

}  // namespace rokuvane
