// The social-insurance settings of kaisya.ini (store/company_settings.h).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "store/company_settings.h"
#include "store/milli_percent.h"
#include "store/prefectures.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Writes the bytes exactly as given and reads them back through the real reader, so a test
// controls line ends, spacing and key spelling. Each call has its own TempDir, so two calls in one
// test share no file.
CompanySettings SettingsOf(const std::string& bytes) {
  TempDir dir;
  WriteFileBytes(dir / "kaisya.ini", bytes);
  return CompanySettings::Read(dir / "kaisya.ini");
}

TEST(InsuranceSettingsTest, ACompanyWithoutThemIsKyokaiCollectingNextMonthWithoutPrefecture) {
  const InsuranceSettings insurance = InsuranceSettingsOf(CompanySettings{});
  // Reading empty settings must agree with the defaults in the struct itself; the next three
  // checks fix what those defaults are.
  EXPECT_EQ(insurance, InsuranceSettings{});
  EXPECT_EQ(insurance.prefecture, std::nullopt);
  EXPECT_EQ(insurance.insurer, HealthInsurer::kKyokai);
  EXPECT_EQ(insurance.collection, PremiumCollection::kNextMonth);
  // Unknown values read as the absent ones.
  const InsuranceSettings odd = InsuranceSettingsOf(
      SettingsOf("[Insurance]\r\nPrefecture=48\r\nInsurer=other\r\nCollection=later\r\n"));
  // Prefecture 48 is one past the last code, 47. Each unknown value falls back quietly to its
  // default, unlike an unreadable union period, which throws.
  EXPECT_EQ(odd, InsuranceSettings{});
  // The code is matched as written, not just as a number: 013 would be 13, yet it reads as no
  // prefecture.
  EXPECT_EQ(InsuranceSettingsOf(SettingsOf("[Insurance]\r\nPrefecture=013\r\n")).prefecture,
            std::nullopt);
}

TEST(InsuranceSettingsTest, WritesEveryKeyAndReadsThemBack) {
  TempDir dir;
  InsuranceSettings insurance;
  insurance.prefecture = 13;
  insurance.insurer = HealthInsurer::kUnion;
  insurance.collection = PremiumCollection::kSameMonth;
  // Rates are in thousandths of a percent, so 9500 is 9.5 and 230 is 0.23. The last number is the
  // employee's share, 50000 being 50 percent.
  insurance.union_rates = {{{2025, 3}, 9500, 1600, 0, 50000}, {{2026, 4}, 9000, 1800, 230, 45000}};
  CompanySettings settings;
  SetShareRounding(settings, ShareRounding::kLegal);
  SetInsuranceSettings(settings, insurance);
  settings.Write(dir / "kaisya.ini");
  // A share of 50 percent is left out of the entry, so the first period has three numbers and the
  // second ends in 45. The equality check after this needs the missing fourth number to read back
  // as 50000.
  EXPECT_EQ(ReadFileBytes(dir / "kaisya.ini"),
            "[Company]\r\nShareRounding=legal\r\n"
            "[Insurance]\r\nPrefecture=13\r\nInsurer=union\r\nCollection=same\r\n"
            "UnionRates.2025-03=9.5 1.6 0\r\nUnionRates.2026-04=9 1.8 0.23 45\r\n");
  EXPECT_EQ(InsuranceSettingsOf(CompanySettings::Read(dir / "kaisya.ini")), insurance);
  // A period holds from its own month until the next one starts. Before the first there is none,
  // so callers must expect null; March 2026 still uses the 2025-03 rates, and April is the first
  // month on the new ones.
  EXPECT_EQ(UnionRatesFor(insurance, {2025, 2}), nullptr);
  EXPECT_EQ(UnionRatesFor(insurance, {2026, 3})->health, 9500);
  EXPECT_EQ(UnionRatesFor(insurance, {2026, 4})->support, 230);
}

TEST(InsuranceSettingsTest, RewritingKeepsUnchangedEntriesAndDropsRemovedPeriods) {
  // The periods stand newest first, with spaces and padded zeros the writer would not produce, so
  // both the sorting and the keeping of hand-written text can be seen.
  const std::string bytes =
      "; hand-written\r\n[Insurance]\r\nprefecture = 27\r\nInsurer=union\r\n"
      "UnionRates.2026-03 = 9.50 1.60 0.00\r\nUnionRates.2024-03=9 1 0\r\nLater=kept\r\n";
  CompanySettings settings = SettingsOf(bytes);
  InsuranceSettings insurance = InsuranceSettingsOf(settings);
  EXPECT_EQ(insurance.prefecture, 27);
  ASSERT_EQ(insurance.union_rates.size(), 2U);
  EXPECT_EQ(insurance.union_rates[0].from, (YearMonth{2024, 3}));  // sorted by month
  // The entry has only three numbers, so its share is the implied 50 percent.
  EXPECT_EQ(insurance.union_rates[1].employee_share, 50000);
  // Setting what was read adds only the absent collection.
  SetInsuranceSettings(settings, insurance);
  EXPECT_EQ(InsuranceSettingsOf(settings), insurance);
  CompanySettings unchanged = SettingsOf(bytes);
  unchanged.Set(kCollectionSetting, "next");
  // Whole settings are compared, so a period rewritten from 9.50 1.60 0.00 to the shorter 9.5 1.6
  // 0 would fail here even though its rates are equal.
  EXPECT_EQ(settings, unchanged);

  // The list is sorted by month, so its first element is 2024-03 although that entry comes second
  // in the file.
  insurance.union_rates.erase(insurance.union_rates.begin());
  SetInsuranceSettings(settings, insurance);
  EXPECT_EQ(settings.Get({kInsuranceSection, "UnionRates.2024-03"}), std::nullopt);
  EXPECT_EQ(settings.Get({kInsuranceSection, "UnionRates.2026-03"}), "9.50 1.60 0.00");
  // Only period keys missing from the list are dropped; a key these settings do not know stays.
  EXPECT_EQ(settings.Get({kInsuranceSection, "Later"}), "kept");
  insurance.prefecture.reset();
  SetInsuranceSettings(settings, insurance);
  EXPECT_EQ(settings.Get(kPrefectureSetting), std::nullopt);
  // A bad code throws when it is set, whereas an unknown one found in the file merely reads as
  // absent.
  insurance.prefecture = 0;
  EXPECT_THROW(SetInsuranceSettings(settings, insurance), std::invalid_argument);
}

TEST(InsuranceSettingsTest, RefusesAUnionPeriodItCannotRead) {
  // In order: too few numbers, too many, not a number, a share of 0, a share above 100, a negative
  // rate, and a fourth decimal that thousandths of a percent cannot hold.
  const char* kValues[] = {"9.5 1.6",        "9.5 1.6 0.23 50 1", "9.5 1.6 x",
                           "9.5 1.6 0.23 0", "9.5 1.6 0.23 101",  "-9.5 1.6 0.23",
                           "9.5555 1.6 0.23"};
  for (const char* value : kValues) {
    SCOPED_TRACE(value);
    const CompanySettings settings =
        SettingsOf(std::string("[Insurance]\r\nUnionRates.2026-03=") + value + "\r\n");
    EXPECT_THROW(InsuranceSettingsOf(settings), std::invalid_argument);
  }
  // The month is part of the key, so a key with only a year is refused as well.
  EXPECT_THROW(InsuranceSettingsOf(SettingsOf("[Insurance]\r\nUnionRates.2026=9 1 0\r\n")),
               std::invalid_argument);
  // Names compare without regard to ASCII case: the first of two spellings counts.
  const InsuranceSettings folded = InsuranceSettingsOf(
      SettingsOf("[Insurance]\r\nunionrates.2026-03=9 1 0\r\nUnionRates.2026-03=8 1 0\r\n"));
  ASSERT_EQ(folded.union_rates.size(), 1U);
  EXPECT_EQ(folded.union_rates[0].health, 9000);
}

TEST(MilliPercentTest, ReadsAndWritesExactPercentages) {
  // At most three decimals, with digits on both sides of a point, no sign, no space and nothing
  // above 100. 5.1055 is refused, not rounded.
  const struct {
    const char* text;
    std::optional<MilliPercent> value;
  } kCases[] = {{"9.85", 9850},  {"0", 0},        {"18.3", 18300}, {"0.230", 230},
                {"100", 100000}, {"100.001", {}}, {"5.", {}},      {".5", {}},
                {"5.1055", {}},  {"-1", {}},      {"", {}},        {" 5", {}}};
  for (const auto& c : kCases) EXPECT_EQ(ParseMilliPercent(c.text), c.value) << c.text;
  EXPECT_EQ(MilliPercentText(9850), "9.85");
  EXPECT_EQ(MilliPercentText(230), "0.23");
  EXPECT_EQ(MilliPercentText(18300), "18.3");
  EXPECT_EQ(MilliPercentText(50000), "50");
  // Zeros after the point are filled in when the number is small and dropped at the end: 5 gives
  // 0.005 and 18300 gives 18.3.
  EXPECT_EQ(MilliPercentText(5), "0.005");
}

TEST(PrefecturesTest, NamesTheJisCodes) {
  EXPECT_EQ(PrefectureName(1), "北海道");
  EXPECT_EQ(PrefectureName(13), "東京都");
  EXPECT_EQ(PrefectureName(47), "沖縄県");
  EXPECT_EQ(PrefectureName(0), "");
  EXPECT_EQ(PrefectureName(48), "");
  EXPECT_EQ(PrefectureNamed("大阪府"), 27);
  // The lookup needs the full name with its suffix; the short form finds nothing.
  EXPECT_EQ(PrefectureNamed("大阪"), std::nullopt);
}

}  // namespace
}  // namespace rokuvane
