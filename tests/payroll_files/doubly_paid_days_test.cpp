// The days a change of the closing day would pay twice, found over the year folders of a
// company folder.

#include "payroll_files/doubly_paid_days.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

constexpr CalendarDate kJanuary10{2027, 1, 10};

// Closing on the 20th, paid on the 25th of the card month.
CompanyRecord StoredCompany() {
  CompanyRecord company;
  company.Sime = 20;
  company.GinFuriHi = 25;
  company.Dan = 16;
  return company;
}

// The same company closing on the 15th from now on.
CompanyRecord ClosingOnThe15th() {
  CompanyRecord company = StoredCompany();
  company.Sime = 15;
  return company;
}

class FindDoublyPaidDaysInFoldersTest : public ::testing::Test {
 protected:
  std::string CompanyPath() const { return dir_.path().string() + "/"; }
  void Register(const std::string& year, std::int16_t code, std::int16_t month, std::int16_t sime) {
    std::filesystem::create_directories(dir_.path() / year);
    CardFiles files(dir_.path() / year);
    CardRecord card;
    card.Sime = sime;
    card.Dan = 16;
    card.Nama = "社員" + std::to_string(code);
    WriteCard(files, NextCardRecordNo(files), card, code, month, 1);
  }
  testing::TempDir dir_;
};

TEST_F(FindDoublyPaidDaysInFoldersTest, ThePreviousYearsFolderCounts) {
  Register("2026", 1, 12, 20);
  Register("2026", 2, 12, 20);
  Register("2027", 1, 1, 20);
  const DoublyPaidDays found =
      FindDoublyPaidDays(CompanyPath(), StoredCompany(), ClosingOnThe15th(), kJanuary10);
  EXPECT_EQ(found.days, (std::vector<DateRange>{{{2026, 12, 16}, {2026, 12, 20}}}));
  ASSERT_EQ(found.paid.size(), 1u);
  ASSERT_EQ(found.paid[0].cards.size(), 2u);
  EXPECT_EQ(found.paid[0].cards[1].name, "社員2");
}

TEST_F(FindDoublyPaidDaysInFoldersTest, MissingFoldersAreNoCardsAndStayMissing) {
  EXPECT_TRUE(
      FindDoublyPaidDays(CompanyPath(), StoredCompany(), ClosingOnThe15th(), kJanuary10).empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "2026"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "2027"));
}

}  // namespace
}  // namespace rokuvane
