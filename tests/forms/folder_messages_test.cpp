#include "forms/folder_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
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
  EnsureCompanyFolder(company, show);
  CardFiles files;
  OpenYearFolder(files, company, "2001", show);
  EXPECT_EQ(shown, (std::vector<std::string>{MissingFolderMessage(company),
                                             MissingFolderMessage(company + "2001")}));
  EXPECT_TRUE(files.is_open());

  shown.clear();
  EnsureCompanyFolder(company, show);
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
  EXPECT_EQ(CompanyPathRefusalMessage(CompanyPathRefusal::kNone), "");
}

}  // namespace
}  // namespace rokuvane
