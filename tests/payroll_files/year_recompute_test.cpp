#include "payroll_files/year_recompute.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "payroll/withholding.h"
#include "store/card_files.h"
#include "store/rate_files.h"
#include "support/card_builder.h"
#include "support/file_bytes.h"
#include "support/odd_times.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardBuilder;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr int kYear = 2024;

CompanyRecord TestCompany() {
  CompanyRecord company;
  company.GinFuriHi = 25;
  company.CoGenHyou = kTaxMethodFormula;
  return company;
}

MonthRates TestRates() {
  MonthRates rates;
  rates.rate_periods = DefaultRatePeriods();
  rates.graded_table = {{96000 * kMoneyScale, 564 * kMoneyScale, 658 * kMoneyScale},
                        {100000 * kMoneyScale, 588 * kMoneyScale, 686 * kMoneyScale}};
  return rates;
}

std::string Clock(int minutes) {
  const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(minutes / 60) + ":" + two(minutes % 60);
}

// Where two card files first differ, as "card N offset K", or "none".
std::string FirstDifference(const std::string& a, const std::string& b) {
  const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at == a.end() && a.size() == b.size()) return "none";
  const auto i = static_cast<std::size_t>(at - a.begin());
  return "card " + std::to_string(i / kCardRecordSize + 1) + " offset " +
         std::to_string(i % kCardRecordSize) + " (sizes " + std::to_string(a.size()) + ", " +
         std::to_string(b.size()) + ")";
}

// A card of employee `e` for `month`: the pay class, bands, breaks, premiums and stamps vary
// with both, some cards have a bad row (arrival and leaving at once), and some cards carry what an
// older program wrote (whole-percent premium, a withholding column above 2, another version) or
// bytes that are no code page 932 in texts the computation never reads.
CardRecord GeneratedCard(int e, int month) {
  CardBuilder builder;
  builder.PayClass(e % 3).Bands({"09:00", "18:00", "22:00", "24:00"}).Standard("09:00", "18:00");
  builder.Break(0, "12:00", "13:00", e % 4 == 0);
  if (e % 5 == 1) builder.Break(1, "15:00", "15:10");
  if (e % 2 == 0) builder.Overtime(e % 3, 480, 1080);
  if (e % 3 == 0) builder.LateNight(22 * 60, 29 * 60);
  if (e % 7 == 0) builder.Deduction(0, "+朝礼", 10);
  builder.Rounding(e % 6, (e + month) % 6, e % 2 == 0 ? 0 : 5);
  const bool bad = (e * 7 + month) % 23 == 0;
  for (int h = 0; h < kCardTables; ++h) {
    for (int r = 1; r <= 16; ++r) {
      const int seed = e * 31 + month * 17 + h * 5 + r;
      if (seed % 7 == 0) continue;  // a day off
      if (seed % 11 == 0) {
        builder.Holiday(h, r);
        continue;
      }
      const int arrival = 8 * 60 + seed % 50;
      const int leaving = 17 * 60 + (seed * 13) % 300;
      if (seed % 5 == 0) {
        builder.Stamps(h, r, Clock(arrival), "12:05", "12:50", Clock(leaving));
      } else {
        builder.Day(h, r, Clock(arrival), Clock(leaving));
      }
    }
  }
  if (bad) builder.Day(1, 3, "09:00", "09:00");  // arrival and leaving at once
  CardRecord card = builder.Build();
  card.Code = static_cast<std::int16_t>(e);
  card.Tuki = static_cast<std::int16_t>(month);
  card.JyuRec = static_cast<std::int16_t>(e);
  card.Dan = 16;
  card.Sime = e % 4 == 0 ? 20 : 31;
  card.Kyu = {1000 + e, 1200 + e, 1500, 1800, 0};
  if (e % 3 == 0) card.Kyu[0] = 200000 + e * 1000;  // a monthly or daily amount
  card.KKyu = {1300, 1500, 1800, 2000, 0};
  card.KouG[1] = e % 2 == 0 ? 3000 : 0;
  card.TeaG[0] = 5000;
  card.Kou[1] = "互助会";
  card.Tea[0] = "役職手当";
  card.Nama = "社員" + std::to_string(e);
  card.Fu = static_cast<std::int16_t>(e % 4);
  card.CoGen = static_cast<std::int16_t>(e % 11 == 0 ? 5 : e % 3);
  card.koutuKei = static_cast<std::int16_t>(e % 4);
  card.KoutuDay = 400;
  card.koutuTei = 9000;
  card.Koyo = 1;
  card.KyujituTea = e % 6 == 0 ? 1000 : 0;
  card.Ver = e % 9 == 0 ? "130" : "131";
  if (e % 8 == 0 && card.ZanWariCHK != 0) card.ZanWari = 25;  // whole percent
  return card;
}

// Odd times in a few fields the computation reads; it reads them from the decoded texts, and the
// recompute must read the same from the bytes.
void PutOddTimes(Bytes& record, int seed) {
  const std::vector<std::string>& odd_fields = testing::OddTimeFields();
  const auto put = [&record](ByteView field, const std::string& bytes) {
    std::copy(bytes.begin(), bytes.end(),
              record.begin() + static_cast<std::ptrdiff_t>(field.data() - record.data()));
  };
  const std::string& odd = odd_fields[static_cast<std::size_t>(seed) % odd_fields.size()];
  put(DakokuBytes(record, seed % 2, 1 + seed % 16, 1 + seed % 4), odd);
  put(DakokuBytes(record, 1 - seed % 2, 1 + (seed * 7) % 16, kArrivalColumn), odd);
  if (seed % 3 == 0) put(CardTimeBytes(record, CardTimeText::kKyuST, 0), odd);
  if (seed % 3 == 1) put(CardTimeBytes(record, CardTimeText::kTeiEN), odd);
  if (seed % 5 == 0) put(CardTimeBytes(record, CardTimeText::kTi, 1), odd);
  if (seed % 2 == 0) {  // "＋朝礼": a full-width plus is no deduction at arrival
    put(SajiNeBytes(record, 0), std::string("\x81\x7b\x92\xa9") + std::string(16, ' '));
  }
}

// The year folder of `employees` employees x 12 months, and a few damaged cards: a month 13, an
// index entry that names another card, an index one entry short, times that do not read as they
// stand.
class YearRecomputeTest : public ::testing::Test {
 protected:
  static constexpr int kEmployees = 40;

  void SetUp() override {
    fs::create_directories(Folder());
    CardFiles files = OpenCardFiles(Folder());
    std::int64_t n = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int e = 1; e <= kEmployees; ++e) {
        Bytes bytes = EncodeCardRecord(GeneratedCard(e, month));
        if (e == 3 && month == 2) {
          // Not code page 932 in the name and the account, which the computation never reads.
          bytes[1349] = 0x81;
          bytes[1350] = 0x20;
          bytes[1289] = 0xFF;
        }
        if (e % 4 == 1) PutOddTimes(bytes, e + month);
        files.data().Write(++n, bytes);
        files.index().Write(n, EncodeCardIndexEntry({static_cast<std::int16_t>(e),
                                                     static_cast<std::int16_t>(month)}));
      }
    }
    CardRecord impossible = GeneratedCard(99, 5);
    impossible.Tuki = 13;
    files.data().Write(++n, EncodeCardRecord(impossible));
    files.index().Write(n, EncodeCardIndexEntry({99, 13}));
    files.index().Write(7, EncodeCardIndexEntry({1, 1}));
    files.data().Write(++n, EncodeCardRecord(GeneratedCard(98, 6)));  // no index entry
    files.Close();
    original_cards_ = ReadFileBytes(Folder() / kCardDataFileName);
    original_index_ = ReadFileBytes(Folder() / kCardIndexFileName);
  }

  fs::path Folder() const { return dir_.path() / "2024"; }

  void Restore() {
    WriteFileBytes(Folder() / kCardDataFileName, original_cards_);
    WriteFileBytes(Folder() / kCardIndexFileName, original_index_);
  }

  // What registering card by card gives: ReadCard, ComputeMonth and WriteCard, as the tool did
  // before the batch path; in a copy of the year folder.
  struct Sequential {
    std::string cards;
    std::string index;
    std::vector<std::string> refused;
    std::int64_t computed = 0;
  };
  Sequential RegisterOneByOne(std::optional<int> month) {
    const fs::path copy = dir_.path() / "copy";
    fs::create_directories(copy);
    WriteFileBytes(copy / kCardDataFileName, original_cards_);
    WriteFileBytes(copy / kCardIndexFileName, original_index_);
    CardFiles files = OpenCardFiles(copy);
    Sequential result;
    const std::int64_t count = files.CardCount();
    for (std::int64_t n = 1; n <= count; ++n) {
      CardRecord card = ReadCard(files, n);
      if (month && card.Tuki != *month) continue;
      if (card.Tuki < 1 || card.Tuki > 12) {
        result.refused.push_back(std::to_string(card.Code) + " " + std::to_string(card.Tuki) +
                                 " 月が不正です");
        continue;
      }
      const MonthResult computed = ComputeMonth(card, company_, kYear, card.Tuki, rates_);
      if (!computed.ok()) {
        result.refused.push_back(std::to_string(card.Code) + " " + std::to_string(card.Tuki) +
                                 (computed.bad_line->table == 0 ? " 前半 " : " 後半 ") +
                                 std::to_string(computed.bad_line->row));
        continue;
      }
      WriteCard(files, n, card, card.Code, card.Tuki, card.JyuRec);
      ++result.computed;
    }
    files.Close();
    result.cards = ReadFileBytes(copy / kCardDataFileName);
    result.index = ReadFileBytes(copy / kCardIndexFileName);
    return result;
  }

  testing::TempDir dir_;
  const CompanyRecord company_ = TestCompany();
  const MonthRates rates_ = TestRates();
  std::string original_cards_;
  std::string original_index_;
};

TEST_F(YearRecomputeTest, GivesByteForByteWhatRegisteringCardByCardGives) {
  for (const std::optional<int> month : {std::optional<int>(), std::optional<int>(4)}) {
    const Sequential expected = RegisterOneByOne(month);
    ASSERT_FALSE(expected.refused.empty()) << "the cards should hold bad rows";
    ASSERT_GT(expected.computed, 0);
    for (unsigned threads : {1u, 4u, 0u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, month " +
                   std::to_string(month.value_or(0)));
      Restore();
      CardFiles files = OpenCardFiles(Folder());
      YearRecomputeOptions options;
      options.month = month;
      options.threads = threads;
      const YearRecomputeResult result =
          RecomputeYearCards(files, company_, kYear, rates_, options);
      files.Close();
      EXPECT_EQ(result.computed, expected.computed);
      EXPECT_EQ(result.refused, expected.refused);
      EXPECT_EQ(FirstDifference(ReadFileBytes(Folder() / kCardDataFileName), expected.cards),
                "none");
      EXPECT_EQ(ReadFileBytes(Folder() / kCardIndexFileName), expected.index);
    }
  }
}

TEST_F(YearRecomputeTest, AYearComputedAlreadyIsNeitherWrittenNorSynced) {
  {
    CardFiles files = OpenCardFiles(Folder());
    RecomputeYearCards(files, company_, kYear, rates_);
  }
  const fs::path cards = Folder() / kCardDataFileName;
  const fs::path index = Folder() / kCardIndexFileName;
  struct stat before {};
  struct stat index_before {};
  ASSERT_EQ(stat(cards.c_str(), &before), 0);
  ASSERT_EQ(stat(index.c_str(), &index_before), 0);
  const std::string computed = ReadFileBytes(cards);
  for (const std::optional<int> month : {std::optional<int>(), std::optional<int>(4)}) {
    CardFiles files = OpenCardFiles(Folder());
    std::vector<BatchStep> steps;
    YearRecomputeOptions options;
    options.month = month;
    options.hook = [&steps](BatchStep step) {
      if (step != BatchStep::kRewriteCard) steps.push_back(step);
    };
    const YearRecomputeResult result = RecomputeYearCards(files, company_, kYear, rates_, options);
    EXPECT_GT(result.computed, 0);
    EXPECT_EQ(steps, std::vector<BatchStep>{});
  }
  struct stat after {};
  struct stat index_after {};
  ASSERT_EQ(stat(cards.c_str(), &after), 0);
  ASSERT_EQ(stat(index.c_str(), &index_after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(index_after.st_ino, index_before.st_ino);
  EXPECT_EQ(index_after.st_mtim.tv_nsec, index_before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFileBytes(cards) == computed, true);
}

TEST_F(YearRecomputeTest, RefusedCardsKeepTheirBytes) {
  CardFiles files = OpenCardFiles(Folder());
  const YearRecomputeResult result = RecomputeYearCards(files, company_, kYear, rates_);
  const std::string after = ReadFileBytes(Folder() / kCardDataFileName);
  std::int64_t unchanged = 0;
  for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * kCardRecordSize;
    CardRecord card = DecodeCardRecord(files.data().Read(n));
    const bool refused =
        card.Tuki == 13 || !ComputeMonth(card, company_, kYear, card.Tuki, rates_).ok();
    if (refused) {
      EXPECT_EQ(after.substr(at, kCardRecordSize), original_cards_.substr(at, kCardRecordSize))
          << n;
      ++unchanged;
    }
  }
  EXPECT_EQ(unchanged, static_cast<std::int64_t>(result.refused.size()));
}

TEST_F(YearRecomputeTest, CountsCardsWhosePayDateNoRatePeriodCovers) {
  MonthRates late = rates_;
  // Only the first default period, which ends in March 2001: no closing date of 2024 is covered.
  late.rate_periods = {DefaultRatePeriods().front()};
  CardFiles files = OpenCardFiles(Folder());
  YearRecomputeOptions options;
  options.month = 1;
  const YearRecomputeResult result = RecomputeYearCards(files, company_, kYear, late, options);
  std::int64_t deducting = 0;
  for (int e = 1; e <= kEmployees; ++e) {
    const CardRecord card = GeneratedCard(e, 1);
    deducting += InsuranceRateMissing(card, kYear, 1, late.rate_periods) ? 1 : 0;
  }
  EXPECT_EQ(result.without_rate, deducting);
}

}  // namespace
}  // namespace rokuvane
