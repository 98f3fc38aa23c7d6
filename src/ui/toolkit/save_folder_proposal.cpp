#include "ui/toolkit/save_folder_proposal.h"

#include <QDir>
#include <QStandardPaths>

#include "forms/save_folder.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

std::filesystem::path Path(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::filesystem::path DocumentsFolder() {
  return Path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace

std::filesystem::path ProposedSavePath(const Session& session, std::string_view file_name) {
  const std::filesystem::path documents = DocumentsFolder();
  std::filesystem::path folder =
      ChooseSaveFolder({session.LastSaveFolder(), documents, Path(QDir::homePath())},
                       session.year.CompanyPath(), session.program_dir);
  if (folder.empty()) folder = documents;
  return folder / std::filesystem::path(std::u8string(file_name.begin(), file_name.end()));
}

void RememberSaveFolder(Session& session, const std::filesystem::path& chosen_file) {
  if (chosen_file.empty()) return;
  session.SetLastSaveFolder(chosen_file.parent_path());
}

}  // namespace rokuvane
