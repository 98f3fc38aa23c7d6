#pragma once
// The folder operations as the operator meets them: the message before a missing folder is
// made, the refusals of a year and of a company folder name.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/card_files.h"
#include "store/folders.h"
#include "store/year_opening.h"

namespace rokuvane {

// Shows a message to the operator and returns when it was acknowledged.
using ShowMessage = std::function<void(const std::string&)>;

inline constexpr char kYearRangeMessage[] = "年度は、1996年から9999年の間で指定してください。";
inline constexpr char kEnterFolderNameMessage[] = "ディレクトリ名を入力してください。";
inline constexpr char kInvalidFolderNameMessage[] = "無効なディレクトリ名です。";
// A folder whose name is fine but whose place the settings file cannot hold: "path" keeps at most
// 127 code page 932 bytes.
inline constexpr char kUnstorableFolderPlaceMessage[] =
    "会社のフォルダーを置く場所のパスに使えない文字があるか、長すぎるため、"
    "このフォルダーを設定ファイルに記録できません。";

// "指定されたディレクトリ" + path + "がありません。　新しく作成します。"
std::string MissingFolderMessage(std::string_view path);

// The company folder, made after MissingFolderMessage when it is missing (store
// EnsureCompanyFolder, which refuses the program's own folders).
void EnsureCompanyFolder(const std::filesystem::path& program_dir, const std::string& company_path,
                         const ShowMessage& show_message);

// The card files of the year, its folder made after MissingFolderMessage when it is missing
// (store OpenYearFolder).
void OpenYearFolder(CardFiles& files, const std::string& company_path, const std::string& year,
                    const ShowMessage& show_message, const CardFileUpgrade& upgrade = {});

// "「" + name + "」は、プログラムのフォルダーです。会社のデータは置けません。"
std::string ProgramFolderMessage(std::string_view name);
// "「" + name + "」には、会社のデータではないファイルがあります。", a line break,
// "会社のデータがあるフォルダーか、空のフォルダーを指定してください。"
std::string NotACompanyFolderMessage(std::string_view name);

// The message of a refused company path for the folder `name`; empty for kNone.
std::string CompanyPathRefusalMessage(CompanyPathRefusal refusal, std::string_view name);

// The new `CompanyPath` of the first-run question and of the company folder change
// (CheckCompanyPath), or the message that refuses it: kInvalidFolderNameMessage for a name that
// is no bare folder name or too long to be stored anywhere, kUnstorableFolderPlaceMessage for a
// folder whose path cannot be stored, ProgramFolderMessage and NotACompanyFolderMessage for the
// program's own folders and folders that hold something else.
struct CompanyPathChoice {
  std::optional<std::string> company_path;
  std::string refusal;                  // empty when chosen
  FolderUse use = FolderUse::kMissing;  // of the chosen folder
};
CompanyPathChoice ChangedCompanyPath(const std::filesystem::path& program_dir,
                                     std::string_view parent, std::string_view name);

// The company master window's question before it switches to the chosen folder `name` (Yes and
// No): "会社のフォルダーを「" + name + "」に切り替えます。" for a company's folder, "「" + name +
// "」に新しい会社のデータを作成して切り替えます。" for a missing or empty one; then a line break
// and "この画面で変更した内容は登録されません。よろしいですか？".
std::string CompanyFolderSwitchQuestion(std::string_view name, FolderUse use);

// The company folder change naming the folder in use: nothing to switch.
std::string CurrentCompanyFolderMessage(std::string_view name);

}  // namespace rokuvane
