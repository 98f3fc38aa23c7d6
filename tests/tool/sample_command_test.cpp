// rokuvane-tool sample run as a program: the company it writes, raw or computed through the
// month the program opens on, with the rates and rules of the year.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "forms/company_form.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "store/card_insurance.h"
#include "store/card_record.h"
#include "store/company_file.h"
#include "store/company_record.h"
#include "store/datetime.h"
#include "store/employee_details.h"
#include "store/employee_insurance.h"
#include "store/rate_files.h"
#include "store/sjis.h"
#include "support/file_bytes.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardIndex;
using testing::ReadCards;
using testing::ReadFileBytes;
using testing::Snapshot;
using testing::TakeSnapshot;
using testing::ToolRun;
using testing::ToolTest;

TEST_F(ToolTest, SampleRawWritesACompanyWithUncomputedCards) {
  const fs::path company = MakeSample();
  EXPECT_EQ(fs::file_size(company / "kaisya.mas"), 672u);
  EXPECT_EQ(fs::file_size(company / "Jyugyo.mas"), 6u * 768u);
  // The rate periods a new company of the general type starts with: the published shares of the
  // program directory, the ten latest changes (2022/04/01 changed nothing for the employee).
  EXPECT_EQ(ReadFileBytes(company / "Koyo.dat"),
            "\"\",\"2009/03/31\",6\r\n"
            "\"2009/04/01\",\"2010/03/31\",4\r\n"
            "\"2010/04/01\",\"2012/03/31\",6\r\n"
            "\"2012/04/01\",\"2016/03/31\",5\r\n"
            "\"2016/04/01\",\"2017/03/31\",4\r\n"
            "\"2017/04/01\",\"2022/09/30\",3\r\n"
            "\"2022/10/01\",\"2023/03/31\",5\r\n"
            "\"2023/04/01\",\"2025/03/31\",6\r\n"
            "\"2025/04/01\",\"2026/03/31\",5.5\r\n"
            "\"2026/04/01\",\"\",5\r\n");
  // A company created by this release: the legal rounding of the employee's share; 協会けんぽ
  // of 愛知県, 翌月徴収; the payer of the year-end forms, its texts in Shift_JIS.
  EXPECT_EQ(ReadFileBytes(company / "kaisya.ini"),
            "[Company]\r\nBusinessType=general\r\nShareRounding=legal\r\n"
            "[Insurance]\r\nPrefecture=23\r\nInsurer=kyokai\r\nCollection=next\r\n"
            "[Payer]\r\nAddress=" +
                EncodeSjis("愛知県名古屋市中区みどり町一丁目１番１号") +
                "\r\nTelephone=052-000-0123\r\n");
  // A card per active employee and month, month by month in code order, index entries beside
  // them; --raw leaves every card as stamped.
  const std::vector<CardRecord> cards = ReadCards(company / "2010" / "CaData.rkv");
  ASSERT_EQ(cards.size(), 20u);
  std::string index;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto code = static_cast<std::int16_t>(i % 5 + 1);
    const auto month = static_cast<std::int16_t>(i / 5 + 1);
    EXPECT_EQ(cards[i].Code, code);
    EXPECT_EQ(cards[i].Tuki, month);
    EXPECT_EQ(cards[i].JyuRec, code);
    EXPECT_EQ(cards[i].Ver, "131");
    EXPECT_EQ(cards[i].KihonG, 0) << "--raw leaves the computation to recompute";
    EXPECT_EQ(cards[i].GenG, 0);
    EXPECT_EQ(cards[i].ku, code == 1 ? 0 : code == 2 ? 1 : 2);
    index += std::string{static_cast<char>(code), 0, static_cast<char>(month), 0};
  }
  EXPECT_EQ(ReadFileBytes(company / "2010" / "IdData.rkv"), index);
  // The night shift leaves on the next morning; the holiday marks come from the rules.
  const CardRecord& night = cards[CardIndex(cards, 4, 4)];
  EXPECT_EQ(night.Dakoku[0][2][1], "22:00");
  EXPECT_EQ(night.Dakoku[0][2][4], "06:00");
  const CardRecord& hourly = cards[CardIndex(cards, 3, 4)];
  EXPECT_EQ(hourly.KyuHi[0][1], 1);   // Sunday 21 March
  EXPECT_EQ(hourly.KyuHi[1][5], 1);   // Saturday 10 April, second week
  EXPECT_EQ(hourly.KyuHi[1][12], 0);  // Saturday 17 April, third week
  // January's period begins in December of the year before: Monday 21 December 2009.
  const CardRecord& january = cards[CardIndex(cards, 1, 1)];
  EXPECT_EQ(january.Dakoku[0][1][1], "09:00");
  EXPECT_EQ(january.KyuHi[0][7], 1);  // Sunday 27 December
}

// Each published change on its first day; before the first period the oldest rate holds.
TEST_F(ToolTest, SampleRatesFollowThePublishedChanges) {
  const std::vector<RatePeriod> periods = ReadRatePeriods(MakeSample() / "Koyo.dat");
  const struct {
    CalendarDate date;
    int tenths;
  } cases[] = {
      {{2001, 3, 31}, 60}, {{2009, 3, 31}, 60}, {{2009, 4, 1}, 40},  {{2010, 4, 20}, 60},
      {{2017, 3, 31}, 40}, {{2017, 4, 1}, 30},  {{2022, 9, 30}, 30}, {{2022, 10, 1}, 50},
      {{2023, 3, 31}, 50}, {{2023, 4, 1}, 60},  {{2025, 3, 31}, 60}, {{2025, 4, 1}, 55},
      {{2026, 3, 31}, 55}, {{2026, 4, 1}, 50},  {{2099, 1, 20}, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRateForDate(periods, c.date), RatePerMille::FromTenths(c.tenths))
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

// The fixed-pay employee's April card of each year, closed on 20 April (which chooses the
// employment-insurance rate) and paid on 25 April (which chooses the tax): 280,000 yen insured, and
// 270,000 yen less the insurance taxed with two dependents while his health insurance and pension
// are the typed 11,500 and 21,000 yen: 237,500 less employment insurance. Where the shipped
// social-insurance rates cover the year (from the 12月分 2024 premium) they are computed from his
// 標準報酬月額 of 280,000 yen at 愛知県's rates of March's premium, 介護 included: 280,000 ×
// (10.03 + 1.59) % ÷ 2 = 16,268 in 2025, × (9.93 + 1.62) % ÷ 2 = 16,170 in 2026; the pension
// 280,000 × 18.3 % ÷ 2 = 25,620.
TEST_F(ToolTest, SampleOfAYearGetsThatYearsRates) {
  const struct {
    int year;
    std::int32_t insurance;
    std::int32_t tax;
    std::int32_t health;
    std::int32_t pension;
  } cases[] = {
      // 6 per 1000; gensen.dat of 2007 of 235,820 yen (233,000 to 236,000)
      {2010, 1680, 2710, 11500, 21000},
      {2017, 840, 2870, 11500, 21000},  // 3 per 1000; 平成29年分 of 236,660 (236,000 to 239,000)
      {2023, 1680, 2770, 11500, 21000},  // 6 per 1000; 令和2年分 of 235,820 (233,000 to 236,000)
      // 5.5 per 1000; 令和2年分 of 226,572 yen (224,000 to 227,000)
      {2025, 1540, 2440, 16268, 25620},
      // 5 per 1000 from the card closed on 20 April; 令和8年分 of 226,810 yen (224,000 to 227,000)
      {2026, 1400, 2020, 16170, 25620},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const std::string year = std::to_string(c.year);
    const fs::path company = dir_ / year;
    ASSERT_EQ(
        Tool({"sample", "--out", company.string(), "--today", year + "-04-20", "--raw"}).status, 0);
    ToolRun run = Tool({"recompute", "--company", company.string(), "--year", year});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // every card has its rate period
    const std::vector<CardRecord> cards = ReadCards(company / year / "CaData.rkv");
    ASSERT_EQ(cards.size(), 20u);
    const CardRecord& april = cards[CardIndex(cards, 1, 4)];
    EXPECT_EQ(april.KoyoG, c.insurance);
    EXPECT_EQ(april.GenG, c.tax);
    EXPECT_EQ(april.KenG, c.health);
    EXPECT_EQ(april.NenG, c.pension);
  }
}

// Seen from January 2027: the fixed-pay employee's cards of 2026 closed up to 20 March take 5.5
// per 1000 of the 280,000 yen insured (1,540), those closed from 20 April on 5 per 1000 (1,400).
TEST_F(ToolTest, SampleCardsClosedFromApril2026TakeTheRateOfThatFiscalYear) {
  const fs::path company = dir_ / "2026";
  ToolRun run =
      Tool({"sample", "--out", company.string(), "--today", "2027-01-25", "--year", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CardRecord> cards = ReadCards(company / "2026" / "CaData.rkv");
  for (std::int16_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(cards[CardIndex(cards, 1, month)].KoyoG, month <= 3 ? 1540 : 1400) << month;
  }
}

// One employee computed from the 標準報酬月額, the others with typed amounts: the January card
// of 2027 deducts December's premium at 愛知県's rates of 3月分 2026 with the 支援金.
TEST_F(ToolTest, SampleHasAnEmployeeInEachInsuranceMode) {
  const fs::path company = dir_ / "modes";
  ToolRun run = Tool({"sample", "--out", company.string(), "--today", "2027-01-25"});
  ASSERT_EQ(run.status, 0) << run.err;
  const EmployeeDetails details = EmployeeDetails::Read(company / "Jyugyo.ini");
  const EmployeeInsurance computed = EmployeeInsuranceOf(details, 1);
  EXPECT_EQ(computed.mode, InsuranceMode::kComputed);
  // Written in January, the sample holds 2026 too: the grade of the September before it.
  EXPECT_EQ(computed.health, (std::vector<StandardFrom>{{{2025, 9}, 280000}}));
  EXPECT_EQ(computed.pension, (std::vector<StandardFrom>{{{2025, 9}, 280000}}));
  EXPECT_EQ(EmployeeInsuranceOf(details, 2), EmployeeInsurance{});
  const std::vector<CardRecord> cards = ReadCards(company / "2027" / "CaData.rkv");
  const CardRecord& yamada = cards[CardIndex(cards, 1, 1)];
  // 280,000 × (9.93 + 1.62 + 0.23) % ÷ 2 = 16,492; 介護 280,000 × 1.62 % ÷ 2 = 2,268; 支援金
  // 280,000 × 0.23 % ÷ 2 = 322; the pension 280,000 × 18.3 % ÷ 2 = 25,620.
  EXPECT_EQ(yamada.KenG, 16492);
  EXPECT_EQ(yamada.NenG, 25620);
  ASSERT_TRUE(CardInsuranceOf(yamada).has_value());
  EXPECT_EQ(CardInsuranceOf(yamada)->premium_month, (YearMonth{2026, 12}));
  EXPECT_EQ(CardInsuranceOf(yamada)->care_part, 2268);
  EXPECT_EQ(CardInsuranceOf(yamada)->support_part, 322);
  const CardRecord& sato = cards[CardIndex(cards, 2, 1)];
  EXPECT_EQ(sato.KenG, 8000);
  EXPECT_EQ(sato.NenG, 14000);
  EXPECT_FALSE(CardInsuranceOf(sato).has_value());
}

TEST_F(ToolTest, SampleRefusesAFolderThatIsNotEmpty) {
  const fs::path company = MakeSample();
  const Snapshot before = TakeSnapshot(dir_.path());
  ToolRun run = Tool({"sample", "--out", company.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("not an empty folder"), std::string::npos) << run.err;
  EXPECT_EQ(TakeSnapshot(dir_.path()), before);
}

TEST_F(ToolTest, SampleFillsAnEmptyFolder) {
  fs::create_directory(dir_ / "empty");
  ToolRun run = Tool({"sample", "--out", (dir_ / "empty").string(), "--year", "2012"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "empty" / "2012" / "CaData.rkv"));
  // Nothing is left beside it from building it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Without --raw the sample is computed: on each date a card of every employee for each month
// from January through the month the program opens on (paid on the 25th of the card month, it
// opens on the next month from the 26th), in that month's year folder; opening on January to
// March, every month of the year before in its own folder too, and nothing else.
TEST_F(ToolTest, SampleHoldsComputedCardsThroughTheOpeningMonth) {
  const struct {
    std::vector<std::string> args;
    int year;
    int last_month;
    bool year_before;
  } cases[] = {
      {{"--today", "2010-04-20"}, 2010, 4, false},
      {{"--today", "2010-04-25"}, 2010, 4, false},  // the pay day itself
      {{"--today", "2010-04-26"}, 2010, 5, false},
      {{"--today", "2010-01-01"}, 2010, 1, true},
      {{"--today", "2026-12-25"}, 2026, 12, false},
      {{"--today", "2026-12-26"}, 2027, 1, true},  // January of the next year folder
      {{"--today", "2027-03-31"}, 2027, 4, false},
      {{"--year", "2012", "--today", "2013-02-10"}, 2012, 12, false},  // an earlier year is paid
      {{"--year", "2013", "--today", "2013-02-10"}, 2013, 2, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const fs::path company = dir_ / ("computed" + std::to_string(n++));
    std::vector<std::string> args = {"sample", "--out", company.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolRun run = Tool(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(company)) {
      if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    }
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> expected = {std::to_string(c.year)};
    if (c.year_before) expected.insert(expected.begin(), std::to_string(c.year - 1));
    EXPECT_EQ(folders, expected);

    const auto all_computed = [&](int year, int last_month) {
      const std::vector<CardRecord> cards =
          ReadCards(company / std::to_string(year) / "CaData.rkv");
      ASSERT_EQ(cards.size(), 5u * static_cast<std::size_t>(last_month));
      for (int month = 1; month <= last_month; ++month) {
        for (std::int16_t code = 1; code <= 5; ++code) {
          const CardRecord& card = cards[CardIndex(cards, code, static_cast<std::int16_t>(month))];
          EXPECT_GT(CardPayAmountsOf(card).NetPay, 0)
              << year << " code " << code << " month " << month;
          EXPECT_GT(card.KihonG, 0) << year << " code " << code << " month " << month;
        }
      }
    };
    all_computed(c.year, c.last_month);
    if (c.year_before) all_computed(c.year - 1, 12);
  }
}

// The sample's cards are computed as recompute computes them, to the byte.
TEST_F(ToolTest, ComputedSampleIsTheStampedSampleRecomputed) {
  const fs::path stamped = MakeComputedSample();
  const fs::path computed = dir_ / "computed";
  ToolRun run = Tool({"sample", "--out", computed.string(), "--today", "2010-04-20"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "サンプルの会社フォルダーを作成しました: " + computed.string() +
                         " (2010年1〜4月分の計算済みのカード)\n");
  for (const char* file :
       {"kaisya.mas", "Koyo.dat", "Jyugyo.mas", "2010/CaData.rkv", "2010/IdData.rkv"}) {
    EXPECT_EQ(ReadFileBytes(computed / file), ReadFileBytes(stamped / file)) << file;
  }
}

// The company computes the commuting allowance under the name the company window gives it, so
// the window opens without asking to replace the name; the cards carry the same name.
TEST_F(ToolTest, SampleCompanyOpensWithoutTheCommutingQuestion) {
  const fs::path company = MakeSample();
  RecordFile file = OpenCompanyFile(company / "kaisya.mas");
  const CompanyRecord record = ReadCompany(file);
  ASSERT_EQ(record.Koutu, 1);
  const CommutingSwitch plan = PlanCommutingSwitch(record.Tea[3].text, record.Tea[4].text);
  EXPECT_FALSE(plan.ask) << plan.question;
  for (const CardRecord& card : ReadCards(company / "2010" / "CaData.rkv")) {
    EXPECT_EQ(card.Tea[3], kCommutingAllowanceName);
    EXPECT_EQ(card.Koutu, 1);
  }
}

}  // namespace
}  // namespace rokuvane
