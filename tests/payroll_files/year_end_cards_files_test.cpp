#include "payroll_files/year_end_cards_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/card_files.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/old_layouts.h"
#include "support/temp_dir.h"
#include "support/year_end_fixture_files.h"

namespace rokuvane {
namespace {

using testing::kOldCard1544;
using testing::OldCardFile;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteYearEndFixture;
using testing::YearEndFixtureCompany;

const EmployeeYearCards* Find(const std::vector<EmployeeYearCards>& all, std::int16_t code) {
  for (const EmployeeYearCards& e : all) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

TEST(YearEndCardsFilesTest, PaidInTheMonthAfterTheYearRunsFromLastDecembersCard) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  const std::vector<EmployeeYearCards> all = YearCardsOf(dir.path(), 2026, YearEndFixtureCompany());
  ASSERT_EQ(all.size(), 5u);
  const EmployeeYearCards* yamada = Find(all, 1);
  ASSERT_NE(yamada, nullptr);
  EXPECT_EQ(yamada->cards, 12);  // 2025-12 and 2026-01 … 2026-11
  EXPECT_EQ(yamada->figures.pay, 12 * 320000);
  EXPECT_EQ(yamada->figures.social_insurance, 12 * 49250);
  EXPECT_EQ(yamada->figures.withheld, 12 * 7000);
  EXPECT_EQ(yamada->last_data_year, 2026);
  EXPECT_EQ(yamada->last_month, 11);
  EXPECT_EQ(yamada->last_pay_date, (CalendarDate{2026, 12, 25}));
  EXPECT_TRUE(yamada->last_pay_tax_computed);
  EXPECT_EQ(yamada->figures.last_pay_tax, 7000);
  EXPECT_EQ(yamada->name, "山田 太郎");
  EXPECT_EQ(Find(all, 2)->last_column, 1);

  // 2025 has only the card of 2025-11, paid in December 2025.
  const std::vector<EmployeeYearCards> before =
      YearCardsOf(dir.path(), 2025, YearEndFixtureCompany());
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].cards, 1);
  EXPECT_EQ(before[0].figures.pay, 999999 + 20000);
  // December 2026's card is 2027's.
  const std::vector<EmployeeYearCards> after =
      YearCardsOf(dir.path(), 2027, YearEndFixtureCompany());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].last_pay_date, (CalendarDate{2027, 1, 25}));
}

TEST(YearEndCardsFilesTest, PaidInTheCardMonthTheYearIsTheFolder) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  CompanyRecord company = YearEndFixtureCompany();
  company.KyuSiha = 0;
  const EmployeeYearCards yamada = *Find(YearCardsOf(dir.path(), 2026, company), 1);
  EXPECT_EQ(yamada.cards, 12);  // 2026-01 … 2026-12
  EXPECT_EQ(yamada.figures.pay, 11 * 320000 + 999999 + 20000);
  EXPECT_EQ(yamada.last_pay_date, (CalendarDate{2026, 12, 25}));
  EXPECT_EQ(yamada.figures.last_pay_tax, 7000);
  // "12月は源泉所得税を計算しない": December's tax was not computed.
  company.Gen12 = 1;
  const EmployeeYearCards without = *Find(YearCardsOf(dir.path(), 2026, company), 1);
  EXPECT_FALSE(without.last_pay_tax_computed);
  EXPECT_EQ(without.figures.last_pay_tax, 0);
  EXPECT_EQ(without.figures.withheld, 12 * 7000);
}

TEST(YearEndCardsFilesTest, AFolderOfWhichNoCardIsPaidInTheYearIsNotRead) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  // The year before, still in an older release's layout: nothing of it is paid in 2026 when the
  // company pays in the card month, so it neither counts nor stops the year.
  WriteFileBytes(dir / "2025" / kCardDataFileName,
                 OldCardFile({{.code = 1}, {.code = 2}}, kOldCard1544));
  CompanyRecord company = YearEndFixtureCompany();
  company.KyuSiha = 0;
  EXPECT_EQ(Find(YearCardsOf(dir.path(), 2026, company), 1)->cards, 12);
  // Paid in the month after, its December card is 2026's: the folder is read, and refused.
  EXPECT_THROW(YearCardsOf(dir.path(), 2026, YearEndFixtureCompany()), OlderCardFiles);
}

TEST(YearEndCardsFilesTest, NoFolderNoCards) {
  TempDir dir;
  EXPECT_TRUE(YearCardsOf(dir.path(), 2026, YearEndFixtureCompany()).empty());
}

}  // namespace
}  // namespace rokuvane
