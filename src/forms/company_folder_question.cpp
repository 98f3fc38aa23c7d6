#include "forms/company_folder_question.h"

#include "forms/web_links.h"
#include "store/settings.h"

namespace rokuvane {

CompanyFolderAnswer AskCompanyFolder(const std::filesystem::path& program_dir,
                                     const std::filesystem::path& settings_path, const AskText& ask,
                                     const ShowMessage& show_message) {
  std::string stored = ReadCompanyPath(settings_path, program_dir);
  if (!stored.empty()) return {false, stored};

  while (true) {
    std::string name = ask(kAskCompanyFolderPrompt);
    if (name.empty()) {
      RemoveSettingsFile(settings_path);
      return {true, ""};
    }
    // The path must also come back whole from the settings file at the next start, or the
    // program would silently work in a folder with a cut name.
    const CompanyPathChoice choice =
        ChangedCompanyPath(program_dir, ProgramDirectoryParent(program_dir), name);
    if (!choice.company_path) {
      show_message(choice.refusal);
      continue;
    }
    if (!MakeProgramSubfolder(program_dir, name)) {
      show_message(kInvalidFolderNameMessage);
      continue;
    }
    StartSettingsFile(settings_path, program_dir, *choice.company_path);
    WriteDefaultWebAddresses(settings_path);
    return {false, *choice.company_path};
  }
}

}  // namespace rokuvane
