#include "forms/folder_messages.h"

#include "forms/checks.h"

namespace rokuvane {
namespace {

AnnounceMissingFolder Announcing(const ShowMessage& show_message) {
  return [&show_message](const MissingFolder& folder) {
    show_message(MissingFolderMessage(folder.path));
  };
}

}  // namespace

std::string MissingFolderMessage(std::string_view path) {
  return "指定されたディレクトリ" + std::string(path) + "がありません。　新しく作成します。";
}

void EnsureCompanyFolder(const std::filesystem::path& program_dir, const std::string& company_path,
                         const ShowMessage& show_message) {
  EnsureCompanyFolder(program_dir, company_path, Announcing(show_message));
}

void OpenYearFolder(CardFiles& files, const std::string& company_path, const std::string& year,
                    const ShowMessage& show_message, const CardFileUpgrade& upgrade) {
  OpenYearFolder(files, company_path, year, Announcing(show_message), upgrade);
}

std::string ProgramFolderMessage(std::string_view name) {
  return "「" + std::string(name) + "」は、プログラムのフォルダーです。会社のデータは置けません。";
}

std::string NotACompanyFolderMessage(std::string_view name) {
  return "「" + std::string(name) + "」には、会社のデータではないファイルがあります。" +
         std::string(kMessageLineBreak) +
         "会社のデータがあるフォルダーか、空のフォルダーを指定してください。";
}

std::string CompanyPathRefusalMessage(CompanyPathRefusal refusal, std::string_view name) {
  switch (refusal) {
    case CompanyPathRefusal::kNone:
      return "";
    case CompanyPathRefusal::kInvalidName:
      return kInvalidFolderNameMessage;
    case CompanyPathRefusal::kUnstorablePlace:
      return kUnstorableFolderPlaceMessage;
    case CompanyPathRefusal::kProgramFolder:
      return ProgramFolderMessage(name);
    case CompanyPathRefusal::kNotACompany:
      return NotACompanyFolderMessage(name);
  }
  return "";
}

CompanyPathChoice ChangedCompanyPath(const std::filesystem::path& program_dir,
                                     std::string_view parent, std::string_view name) {
  CompanyPathCheck check = CheckCompanyPath(program_dir, parent, name);
  return {std::move(check.company_path), CompanyPathRefusalMessage(check.refusal, name), check.use};
}

std::string CompanyFolderSwitchQuestion(std::string_view name, FolderUse use) {
  const std::string first =
      use == FolderUse::kCompany
          ? "会社のフォルダーを「" + std::string(name) + "」に切り替えます。"
          : "「" + std::string(name) + "」に新しい会社のデータを作成して切り替えます。";
  return first + std::string(kMessageLineBreak) +
         "この画面で変更した内容は登録されません。よろしいですか？";
}

std::string CurrentCompanyFolderMessage(std::string_view name) {
  return "「" + std::string(name) + "」は、いま使っている会社のフォルダーです。";
}

}  // namespace rokuvane
