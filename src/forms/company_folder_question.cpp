#include "forms/company_folder_question.h"

#include "forms/web_links.h"
#include "store/settings.h"

namespace rokuvane {

CompanyFolderAnswer AskCompanyFolder(const std::filesystem::path& program_dir,
                                     const std::filesystem::path& settings_path, const AskText& ask,
                                     const ShowMessage& show_message) {
  std::string stored = ReadCompanyPath(settings_path, program_dir);
  // A stored path that names one of the program's own folders (written by a release that let
  // the company master switch into them) is asked again; the rest of the settings stay.
  const bool stored_refused = !stored.empty() && IsProgramFolder(program_dir, stored);
  if (!stored.empty() && !stored_refused) return {false, stored};
  if (stored_refused) show_message(ProgramFolderMessage(SplitCompanyPath(stored).name));

  while (true) {
    std::string name = ask(kAskCompanyFolderPrompt);
    if (name.empty()) {
      if (!stored_refused) RemoveSettingsFile(settings_path);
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
    if (stored_refused) {
      WriteCompanyPath(settings_path, program_dir, *choice.company_path);
    } else {
      StartSettingsFile(settings_path, program_dir, *choice.company_path);
      WriteDefaultWebAddresses(settings_path);
    }
    return {false, *choice.company_path};
  }
}

}  // namespace rokuvane
