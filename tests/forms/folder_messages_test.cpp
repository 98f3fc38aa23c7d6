#include "forms/folder_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

TEST(MissingFolderMessageTest, UsesFullWidthSpaceBeforeSecondSentence) {
  EXPECT_EQ(MissingFolderMessage("/srv/rk/Data/2001"),
            "指定されたディレクトリ/srv/rk/Data/2001がありません。\xE3\x80\x80新しく作成します。");
}

TEST(FolderMessagesTest, MissingFoldersAreMadeAfterTheirMessage) {
  TempDir dir;
  const std::string company = (dir.path() / "Data").string() + "/";
  std::vector<std::string> shown;
  const ShowMessage show = [&](const std::string& text) {
    EXPECT_FALSE(std::filesystem::exists(company + "2001")) << "created before the message";
    shown.push_back(text);
  };
  EnsureCompanyFolder(dir.path(), company, show);
  CardFiles files;
  OpenYearFolder(files, company, "2001", show);
  EXPECT_EQ(shown, (std::vector<std::string>{MissingFolderMessage(company),
                                             MissingFolderMessage(company + "2001")}));
  EXPECT_TRUE(files.is_open());

  shown.clear();
  EnsureCompanyFolder(dir.path(), company, show);
  OpenYearFolder(files, company, "2001", show);
  EXPECT_TRUE(shown.empty());
}

TEST(FolderMessagesTest, EachCompanyPathRefusalHasItsMessage) {
  const struct {
    std::string parent;
    std::string name;
    std::string refusal;
  } cases[] = {
      {"/opt/rokuvane/", "Branch", ""},
      {"/opt/rokuvane/", "a/b", kInvalidFolderNameMessage},
      {"/opt/rokuvane/", std::string(127, 'x'), kInvalidFolderNameMessage},
      // Outside the program directory and too long to be stored whole.
      {"/srv/" + std::string(120, 'l') + "/", "Data", kUnstorableFolderPlaceMessage},
  };
  for (const auto& c : cases) {
    const CompanyPathChoice choice = ChangedCompanyPath("/opt/rokuvane", c.parent, c.name);
    EXPECT_EQ(choice.refusal, c.refusal) << c.name;
    EXPECT_EQ(choice.company_path.has_value(), c.refusal.empty()) << c.name;
  }
  EXPECT_EQ(CompanyPathRefusalMessage(CompanyPathRefusal::kNone, "Branch"), "");
}

TEST(FolderMessagesTest, TheProgramsFoldersAndOtherFilesAreRefusedByName) {
  TempDir dir;
  std::filesystem::create_directories(dir / "help");
  std::filesystem::create_directories(dir / "Notes");
  std::ofstream(dir / "Notes" / "memo.txt") << "memo";
  std::filesystem::create_directories(dir / "Data");
  std::ofstream(dir / "Data" / "kaisya.mas") << "x";
  const std::string parent = dir.path().string() + "/";
  const struct {
    std::string name;
    std::string refusal;
    FolderUse use;
  } cases[] = {
      {"help", "「help」は、プログラムのフォルダーです。会社のデータは置けません。",
       FolderUse::kProgram},
      {"withholding", "「withholding」は、プログラムのフォルダーです。会社のデータは置けません。",
       FolderUse::kProgram},
      {"Notes",
       "「Notes」には、会社のデータではないファイルがあります。\r"
       "会社のデータがあるフォルダーか、空のフォルダーを指定してください。",
       FolderUse::kOther},
      {"Data", "", FolderUse::kCompany},
      {"New", "", FolderUse::kMissing},
  };
  for (const auto& c : cases) {
    const CompanyPathChoice choice = ChangedCompanyPath(dir.path(), parent, c.name);
    EXPECT_EQ(choice.refusal, c.refusal) << c.name;
    EXPECT_EQ(choice.use, c.use) << c.name;
    EXPECT_EQ(choice.company_path.has_value(), c.refusal.empty()) << c.name;
  }
}

TEST(FolderMessagesTest, TheSwitchQuestionSaysWhetherTheCompanyIsNew) {
  EXPECT_EQ(CompanyFolderSwitchQuestion("Other", FolderUse::kCompany),
            "会社のフォルダーを「Other」に切り替えます。\r"
            "この画面で変更した内容は登録されません。よろしいですか？");
  for (FolderUse use : {FolderUse::kEmpty, FolderUse::kMissing}) {
    EXPECT_EQ(CompanyFolderSwitchQuestion("支店", use),
              "「支店」に新しい会社のデータを作成して切り替えます。\r"
              "この画面で変更した内容は登録されません。よろしいですか？");
  }
  EXPECT_EQ(CurrentCompanyFolderMessage("Data"),
            "「Data」は、いま使っている会社のフォルダーです。");
}

}  // namespace
}  // namespace rokuvane
