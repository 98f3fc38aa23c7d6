#include "forms/company_year.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_error.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

const ShowMessage kNoMessage = [](const std::string&) {};

// A company folder "Data" with the card files of `year` open.
struct OpenFolder {
  TempDir dir;
  CompanyYear year;

  explicit OpenFolder(int data_year = 2024) {
    std::filesystem::create_directories(Company());
    year.OpenCompany(Company());
    year.ChangeYear(data_year);
    year.OpenCardFiles(kNoMessage);
  }
  std::string Company() const { return (dir.path() / "Data").string() + "/"; }
};

CardRecord CardOf(std::int16_t code) {
  CardRecord card;
  card.Code = code;
  card.Sime = 20;
  return card;
}

TEST(CompanyYearTest, NothingIsOpenUntilChosen) {
  const CompanyYear year;
  EXPECT_EQ(year.CompanyPath(), "");
  EXPECT_EQ(year.DataYear(), 0);
  EXPECT_EQ(year.DataYearText(), "");
  EXPECT_EQ(year.StartMonth(), 0);
  EXPECT_EQ(year.StartYear(), 0);
  EXPECT_FALSE(year.card_files().is_open());
  EXPECT_EQ(year.CardRecordNo(), 0);
  EXPECT_FALSE(year.CardChanged());
}

TEST(CompanyYearTest, TheCardFilesAreThoseOfTheYearFolderOfTheCompany) {
  TempDir dir;
  const std::string company = (dir.path() / "Data").string() + "/";
  std::filesystem::create_directories(company);
  CompanyYear year;
  year.OpenCompany(company);
  year.ChangeYear(2024);
  year.SetStart(2024, 5);
  std::vector<std::string> shown;
  year.OpenCardFiles([&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(year.DataYearText(), "2024");
  EXPECT_EQ(year.CompanyPath(), company);
  ASSERT_TRUE(year.card_files().is_open());
  EXPECT_EQ(year.card_files().folder(), std::filesystem::path(company + "2024"));
  // The missing year folder is made after its message.
  EXPECT_EQ(shown, std::vector<std::string>{MissingFolderMessage(company + "2024")});
  EXPECT_EQ(year.StartYear(), 2024);
  EXPECT_EQ(year.StartMonth(), 5);

  // Another start month and year leave the open year as it is.
  year.SetStart(2025, 1);
  EXPECT_EQ(year.DataYear(), 2024);
  EXPECT_TRUE(year.card_files().is_open());
}

TEST(CompanyYearTest, AnotherYearOrCompanyClosesTheCardFilesAndLeavesNoCardChanged) {
  const struct {
    const char* name;
    std::function<void(CompanyYear&, const TempDir&)> change;
  } cases[] = {
      {"another year", [](CompanyYear& year, const TempDir&) { year.ChangeYear(2025); }},
      {"the same year again", [](CompanyYear& year, const TempDir&) { year.ChangeYear(2024); }},
      {"another company",
       [](CompanyYear& year, const TempDir& dir) {
         year.OpenCompany((dir.path() / "Other").string() + "/");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFolder folder;
    folder.year.OpenCard(CardOf(7), 1);
    folder.year.SetCardChanged(true);
    c.change(folder.year, folder.dir);
    EXPECT_FALSE(folder.year.card_files().is_open());
    EXPECT_FALSE(folder.year.CardChanged());
    // The card stays on the surface, as the card of the year it was opened in.
    EXPECT_EQ(folder.year.card().Code, 7);
    EXPECT_EQ(folder.year.CardRecordNo(), 1);
  }
}

TEST(CompanyYearTest, AnOpenedCardIsRegisteredAtItsRecord) {
  OpenFolder folder;
  CompanyYear& year = folder.year;
  year.OpenCard(CardOf(3), NextCardRecordNo(year.card_files()));
  year.card().KihonG = 1000;
  year.RegisterCard(3, 4, 2);
  year.OpenCard(CardOf(5), NextCardRecordNo(year.card_files()));
  EXPECT_EQ(year.CardRecordNo(), 2);
  year.RegisterCard(5, 4, 1);
  ASSERT_EQ(year.card_files().CardCount(), 2);
  EXPECT_EQ(ReadCard(year.card_files(), 1).KihonG, 1000);
  EXPECT_EQ(ReadCard(year.card_files(), 1).JyuRec, 2);

  // Opened again at its record, edited and registered: the same card, nothing appended.
  year.OpenCard(ReadCard(year.card_files(), 1), 1);
  year.card().KihonG = 2000;
  year.RegisterCard(3, 4, 2);
  EXPECT_EQ(year.card_files().CardCount(), 2);
  EXPECT_EQ(ReadCard(year.card_files(), 1).KihonG, 2000);
  EXPECT_EQ(ReadCard(year.card_files(), 2).Code, 5);
}

TEST(CompanyYearTest, AnOpenedCardHasNoChanges) {
  OpenFolder folder;
  EXPECT_TRUE(folder.year.SetCardChanged(true));
  EXPECT_FALSE(folder.year.SetCardChanged(true));  // set already
  EXPECT_TRUE(folder.year.CardChanged());
  folder.year.OpenCard(CardOf(3), 1);
  EXPECT_FALSE(folder.year.CardChanged());
  EXPECT_FALSE(folder.year.SetCardChanged(false));
}

TEST(CompanyYearTest, ACardIsNeverRegisteredIntoAnotherYear) {
  OpenFolder folder;
  CompanyYear& year = folder.year;
  year.OpenCard(CardOf(3), 1);
  year.ChangeYear(2025);
  year.OpenCardFiles(kNoMessage);
  EXPECT_THROW(year.RegisterCard(3, 4, 1), std::logic_error);
  EXPECT_EQ(year.card_files().CardCount(), 0);
  // Back in its own year it is registered.
  year.ChangeYear(2024);
  year.OpenCardFiles(kNoMessage);
  year.RegisterCard(3, 4, 1);
  EXPECT_EQ(year.card_files().CardCount(), 1);

  // A card that was never opened belongs to no year.
  OpenFolder fresh;
  EXPECT_THROW(fresh.year.RegisterCard(3, 4, 1), std::logic_error);
  EXPECT_EQ(fresh.year.card_files().CardCount(), 0);
}

TEST(CompanyYearTest, ARecordNumberPastTheShortRangeIsKeptWhole) {
  // Cut to 32767 it would name another employee's card.
  OpenFolder folder;
  folder.year.OpenCard(CardOf(3), 40000);
  EXPECT_EQ(folder.year.CardRecordNo(), 40000);
  // No such record in a year of no cards: refused, and nothing is written anywhere.
  EXPECT_THROW(folder.year.RegisterCard(3, 4, 1), FileError);
  EXPECT_EQ(folder.year.card_files().CardCount(), 0);
}

}  // namespace
}  // namespace rokuvane
