#include "payroll_files/year_end_settlement_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "payroll/pay_amounts.h"
#include "payroll/withholding.h"
#include "payroll/year_end_settlement.h"
#include "payroll_files/year_end_cards_files.h"
#include "payroll_files/year_recompute.h"
#include "store/card_year_end.h"
#include "store/rate_files.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/year_end_fixture_files.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteYearEndFixture;
using testing::YearEndFixtureCompany;

// The part of card n (1-based) in a card file's bytes.
std::string PartOf(const std::string& file, std::int64_t n) {
  return file.substr(
      static_cast<std::size_t>(n - 1) * kCardRecordSize + 1908 + kCardYearEndSpareOffset,
      kCardYearEndSize);
}

EmployeeYearCards Yamada(const fs::path& folder) {
  for (const EmployeeYearCards& e : YearCardsOf(folder, 2026, YearEndFixtureCompany())) {
    if (e.code == 1) return e;
  }
  ADD_FAILURE() << "no cards of employee 1";
  return {};
}

// The adjustment of employee 1 as the fixture's cards give it: withheld 84,000 (12 × 7,000) with
// the last card's 7,000, an annual tax of 60,000.
EmployeeYearEnd Adjusted(std::int64_t annual_tax) {
  EmployeeYearEnd e;
  e.code = 1;
  e.input.year = 2026;
  e.input.withheld = 84000;
  e.input.last_pay_tax = 7000;
  e.result.adjusted = true;
  e.result.annual_tax = annual_tax;
  e.result.balance = 84000 - annual_tax;
  if (e.result.balance > 0) {
    e.result.set_against_last_pay = std::min<std::int64_t>(e.result.balance, 7000);
    e.result.refund = e.result.balance - e.result.set_against_last_pay;
  } else {
    e.result.collect = -e.result.balance;
  }
  return e;
}

TEST(YearEndSettlementFilesTest, TheChosenCardByPayDate) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  const CompanyRecord company = YearEndFixtureCompany();  // paid in the month after
  const EmployeeYearCards yamada = Yamada(dir.path());
  EXPECT_EQ(SettlementPlaceOf(dir.path(), 2026, yamada, SettlementCard::kLastPaidInYear, company),
            (SettlementPlace{2026, 11, {2026, 12, 25}}));
  EXPECT_EQ(
      SettlementPlaceOf(dir.path(), 2026, yamada, SettlementCard::kFirstPaidInJanuary, company),
      (SettlementPlace{2026, 12, {2027, 1, 25}}));

  // Paid in the card month, January's card of the next year folder, which is not there yet.
  CompanyRecord same_month = company;
  same_month.KyuSiha = 0;
  EXPECT_EQ(
      SettlementPlaceOf(dir.path(), 2026, yamada, SettlementCard::kFirstPaidInJanuary, same_month),
      std::nullopt);
  EmployeeYearCards none;
  none.code = 9;
  EXPECT_EQ(SettlementPlaceOf(dir.path(), 2026, none, SettlementCard::kLastPaidInYear, company),
            std::nullopt);
  EXPECT_EQ(SettlementPlaceOf(dir.path(), 2026, none, SettlementCard::kFirstPaidInJanuary, company),
            std::nullopt);
}

TEST(YearEndSettlementFilesTest, SettlesTheOneCardAndReplacesOnASecondRun) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  const fs::path card_file = dir.path() / "2026" / kCardDataFileName;
  const std::string before = ReadFileBytes(card_file);
  const SettlementPlace place{2026, 11, {2026, 12, 25}};
  CardFiles files(dir.path() / "2026");
  const std::int64_t n = *FindCard(files, 1, 11);

  const CardYearEndSettlement refund =
      SettleEmployeeOnCard(files, place, Adjusted(60000), SettlementCard::kLastPaidInYear);
  EXPECT_EQ(refund.set_against, 7000);
  EXPECT_EQ(refund.refund, 17000);
  std::string after = ReadFileBytes(card_file);
  ASSERT_EQ(after.size(), before.size());
  // Only the part of that card changed.
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::size_t card = i / kCardRecordSize + 1;
    const std::size_t offset = i % kCardRecordSize;
    const bool in_part = card == static_cast<std::size_t>(n) &&
                         offset >= 1908 + kCardYearEndSpareOffset &&
                         offset < 1908 + kCardYearEndSpareOffset + kCardYearEndSize;
    if (!in_part) {
      ASSERT_EQ(after[i], before[i]) << "card " << card << " offset " << offset;
    }
  }
  const Bytes part = EncodeCardYearEnd(refund);
  EXPECT_EQ(PartOf(after, n), std::string(part.begin(), part.end()));
  const CardPayAmounts amounts = CardPayAmountsOf(ReadCard(files, n));
  EXPECT_EQ(amounts.year_end_set_against + amounts.year_end_refund, 24000);

  // A second run replaces the first: a shortfall now.
  const CardYearEndSettlement collect =
      SettleEmployeeOnCard(files, place, Adjusted(90000), SettlementCard::kLastPaidInYear);
  EXPECT_EQ(collect.collect, 6000);
  EXPECT_EQ(CardYearEndOf(ReadCard(files, n)), collect);

  // Taken off, the card is as it was but for zeros in its part.
  EXPECT_EQ(WriteCardYearEnds(files, {{1, 11, std::nullopt}}), 1);
  EXPECT_EQ(CardYearEndOf(ReadCard(files, n)), std::nullopt);
  after = ReadFileBytes(card_file);
  EXPECT_EQ(PartOf(after, n), std::string(kCardYearEndSize, '\0'));
  // Nothing to take off changes no byte.
  EXPECT_EQ(WriteCardYearEnds(files, {{1, 11, std::nullopt}}), 0);
}

TEST(YearEndSettlementFilesTest, AMissingCardWritesNothing) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  const fs::path card_file = dir.path() / "2026" / kCardDataFileName;
  const std::string before = ReadFileBytes(card_file);
  CardFiles files(dir.path() / "2026");
  CardYearEndSettlement s;
  s.tax_year = 2026;
  s.refund = 100;
  try {
    WriteCardYearEnds(files, {{1, 10, s}, {4, 12, s}});
    FAIL() << "employee 4 has no card of December";
  } catch (const SettlementCardMissing& missing) {
    EXPECT_EQ(missing.code(), 4);
    EXPECT_EQ(missing.month(), 12);
  }
  EXPECT_EQ(ReadFileBytes(card_file), before);
}

TEST(YearEndSettlementFilesTest, ARecomputeKeepsTheSettlement) {
  TempDir dir;
  WriteYearEndFixture(dir.path());
  CompanyRecord company = YearEndFixtureCompany();
  company.CoGenHyou = kTaxMethodFormula;
  CardFiles files(dir.path() / "2026");
  const std::int64_t n = *FindCard(files, 1, 11);
  const CardYearEndSettlement settled = SettleEmployeeOnCard(
      files, {2026, 11, {2026, 12, 25}}, Adjusted(60000), SettlementCard::kLastPaidInYear);
  const std::string part = PartOf(ReadFileBytes(dir.path() / "2026" / kCardDataFileName), n);

  MonthRates rates;
  rates.rate_periods = DefaultRatePeriods();
  const YearRecomputeResult result = RecomputeYearCards(files, company, 2026, rates);
  EXPECT_GT(result.computed, 0);
  const CardRecord recomputed = ReadCard(files, n);
  EXPECT_EQ(PartOf(ReadFileBytes(dir.path() / "2026" / kCardDataFileName), n), part);
  EXPECT_EQ(CardYearEndOf(recomputed), settled);
}

}  // namespace
}  // namespace rokuvane
