#include "forms/save_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace rokuvane {
namespace {

class SaveFolder : public ::testing::Test {
 protected:
  SaveFolder() {
    for (const auto& folder : {program, company / "2026", other_company, other_year, documents}) {
      std::filesystem::create_directories(folder);
    }
    std::ofstream(other_company / "kaisya.mas") << "x";
    std::ofstream(other_year / "CaData.rkv") << "x";
  }

  testing::TempDir dir;
  std::filesystem::path program = dir / "program";
  std::filesystem::path company = dir / "Data";
  std::filesystem::path other_company = dir / "Shop";
  std::filesystem::path other_year = dir / "Shop2025";
  std::filesystem::path documents = dir / "Documents";
};

TEST_F(SaveFolder, DataFoldersAreTheProgramsTheCompanysAndAnyWithRecordFiles) {
  const struct {
    std::filesystem::path folder;
    bool data;
  } cases[] = {
      {program, true},
      {program / "help", true},
      {company, true},
      // Written with the trailing "/" of a company path, or with a step out and back.
      {std::filesystem::path(company.string() + "/"), true},
      {company / ".." / "Data" / "2026", true},
      {other_company, true},
      {other_year, true},
      {documents, false},
      {dir.path(), false},  // above the data, not in it
      {dir / "Data2", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDataFolder(c.folder, company.string() + "/", program), c.data) << c.folder;
  }
}

TEST_F(SaveFolder, TheFirstFolderThatExistsAndHoldsNoDataIsProposed) {
  const std::filesystem::path company_path = company.string() + "/";
  EXPECT_EQ(ChooseSaveFolder({dir / "gone", documents, dir.path()}, company_path, program),
            documents);
  EXPECT_EQ(ChooseSaveFolder({company / "2026", other_company, documents}, company_path, program),
            documents);
  EXPECT_EQ(ChooseSaveFolder({{}, dir.path()}, company_path, program), dir.path());
  EXPECT_EQ(ChooseSaveFolder({program, company}, company_path, program), std::filesystem::path());
}

}  // namespace
}  // namespace rokuvane
