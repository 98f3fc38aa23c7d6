#include "ui/toolkit/help_pages.h"

#include "store/program_directory.h"
#include "ui/toolkit/program_module.h"

namespace rokuvane {

std::filesystem::path HelpCollectionPath(const std::filesystem::path& program_dir) {
  return program_dir / kHelpFolderName / "rokuvane.qhc";
}

Message HelpUnreadableMessage(const std::string& file, const std::string& error) {
  return {"ヘルプファイルを開けません。\r" + file + "\r" + error, kHelpMessageTitle,
          MessageButtons::kOk, MessageIcon::kExclamation, DefaultButton::kFirst};
}

HelpPages& ProgramHelpPages() {
  return *static_cast<HelpPages*>(LoadModuleObject(kHelpModuleFile, kHelpModuleEntry));
}

}  // namespace rokuvane
