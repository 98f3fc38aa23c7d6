#include "forms/folder_messages.h"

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

void EnsureCompanyFolder(const std::string& company_path, const ShowMessage& show_message) {
  EnsureCompanyFolder(company_path, Announcing(show_message));
}

void OpenYearFolder(CardFiles& files, const std::string& company_path, const std::string& year,
                    const ShowMessage& show_message, const CardFileUpgrade& upgrade) {
  OpenYearFolder(files, company_path, year, Announcing(show_message), upgrade);
}

std::string CompanyPathRefusalMessage(CompanyPathRefusal refusal) {
  switch (refusal) {
    case CompanyPathRefusal::kNone:
      return "";
    case CompanyPathRefusal::kInvalidName:
      return kInvalidFolderNameMessage;
    case CompanyPathRefusal::kUnstorablePlace:
      return kUnstorableFolderPlaceMessage;
  }
  return "";
}

CompanyPathChoice ChangedCompanyPath(const std::filesystem::path& program_dir,
                                     std::string_view parent, std::string_view name) {
  CompanyPathCheck check = CheckCompanyPath(program_dir, parent, name);
  return {std::move(check.company_path), CompanyPathRefusalMessage(check.refusal)};
}

}  // namespace rokuvane
