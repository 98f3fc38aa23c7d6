#pragma once
// The first-run question that chooses the company folder.

#include <filesystem>
#include <functional>
#include <string>

#include "forms/folder_messages.h"

namespace rokuvane {

inline constexpr char kAskCompanyFolderPrompt[] =
    "会社（部門）データーを登録するディレクトリ名を入力してください。\n"
    "例：Data　(パスは必要ありません。)";

// Asks the operator for a text; an empty answer means Cancel.
using AskText = std::function<std::string(const std::string& prompt)>;

struct CompanyFolderAnswer {
  bool end_program = false;  // the operator cancelled: the settings file is already deleted
  std::string company_path;  // `CompanyPath`, ending in "/"
};

// `CompanyPath` from "Main"/"path" (ReadCompanyPath); when it is empty (first run), asks
// kAskCompanyFolderPrompt until the answer is a folder name that can be made in the program
// directory and stored (ChangedCompanyPath). A refused answer gets the refusal's message and the
// question again, as does a name that cannot be made; an existing folder is accepted silently.
// The accepted answer starts a new settings file with the first-run notes, then "path" and "Ver".
// A stored path that names one of the program's own folders (IsProgramFolder) is refused with
// ProgramFolderMessage and the question follows as at first run, except that the settings file
// is kept: the answer replaces only "path", and Cancel ends without deleting the file.
CompanyFolderAnswer AskCompanyFolder(const std::filesystem::path& program_dir,
                                     const std::filesystem::path& settings_path, const AskText& ask,
                                     const ShowMessage& show_message);

}  // namespace rokuvane
