// A card computed from the 標準報酬月額 through the tool: recompute sets its KenG and NenG from
// the rates of its premium month, show names the lines, and a company without the rates is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/card_insurance.h"
#include "store/card_record.h"
#include "store/company_settings.h"
#include "support/file_bytes.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::CardIndex;
using testing::ReadCards;
using testing::ToolRun;
using testing::ToolTest;
using testing::WriteCardAt;

// The line of `text` that starts with `label`, or "".
std::string LineOf(const std::string& text, const std::string& label) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    if (line.starts_with(label)) return line;
    at = end + 1;
  }
  return "";
}

class InsuranceToolTest : public ToolTest {
 protected:
  // The sample's fixed-wage employee (code 1) in April, given a snapshot of the 4月分 2026
  // premium at 300,000 yen, age 45 (介護).
  fs::path SampleWithComputedCard(bool prefecture);
};

fs::path InsuranceToolTest::SampleWithComputedCard(bool prefecture) {
  const fs::path company = MakeSample();
  const fs::path card_file = company / "2010" / "CaData.rkv";
  const std::vector<CardRecord> cards = ReadCards(card_file);
  const std::size_t at = CardIndex(cards, 1, 4);
  CardRecord card = cards[at];
  CardInsurance insurance;
  insurance.premium_month = {2026, 4};
  insurance.health_standard = 300000;
  insurance.pension_standard = 300000;
  insurance.care = true;
  SetCardInsurance(card, insurance);
  WriteCardAt(card_file, at, card);
  // The sample's own prefecture (愛知県) gives way to 東京都, or to none.
  CompanySettings settings = CompanySettings::Read(company / kCompanySettingsFileName);
  if (prefecture) {
    settings.Set(kPrefectureSetting, "13");
  } else {
    settings.Remove(kPrefectureSetting);
  }
  settings.Write(company / kCompanySettingsFileName);
  return company;
}

TEST_F(InsuranceToolTest, RecomputeComputesACardFromItsStandardAndShowNamesTheLines) {
  const fs::path company = SampleWithComputedCard(true);
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CardRecord> cards = ReadCards(company / "2010" / "CaData.rkv");
  const CardRecord& card = cards[CardIndex(cards, 1, 4)];
  EXPECT_EQ(card.KenG, 17550);
  EXPECT_EQ(card.NenG, 27450);
  ASSERT_TRUE(CardInsuranceOf(card).has_value());
  EXPECT_EQ(CardInsuranceOf(card)->care_part, 2430);
  EXPECT_EQ(CardInsuranceOf(card)->support_part, 345);
  // Past the months the shipped rates are known for? 2026-04 is not.
  EXPECT_EQ(run.err.find("社会保険料率"), std::string::npos) << run.err;

  ToolRun show = Tool(
      {"show", "--company", company.string(), "--year", "2010", "--month", "4", "--code", "1"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_TRUE(LineOf(show.out, "健 康 保 険 額　").ends_with(" 17,205円")) << show.out;
  EXPECT_TRUE(LineOf(show.out, "　うち介護保険　").ends_with(" 2,430円")) << show.out;
  EXPECT_TRUE(LineOf(show.out, "子ども・子育て支援金").ends_with(" 345円")) << show.out;
  EXPECT_TRUE(LineOf(show.out, "厚 生 年 金 額　").ends_with(" 27,450円")) << show.out;

  ToolRun json = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4",
                       "--code", "1", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"Insurance\":{\"PremiumMonth\":\"2026-04\",\"HealthStandard\":300000,"
                          "\"PensionStandard\":300000,\"Care\":true,\"Health\":17205,"
                          "\"CarePart\":2430,\"Support\":345,\"Pension\":27450}"),
            std::string::npos)
      << json.out;
  // A card with typed amounts has no such object.
  ToolRun typed = Tool({"show", "--company", company.string(), "--year", "2010", "--month", "4",
                        "--code", "2", "--json"});
  EXPECT_EQ(typed.out.find("\"Insurance\""), std::string::npos);
}

TEST_F(InsuranceToolTest, RecomputeTellsOfACardWithoutRatesAndKeepsItsAmounts) {
  const fs::path company = SampleWithComputedCard(false);
  const std::vector<CardRecord> before = ReadCards(company / "2010" / "CaData.rkv");
  const std::int32_t typed = before[CardIndex(before, 1, 4)].KenG;
  ToolRun run =
      Tool({"recompute", "--company", company.string(), "--year", "2010", "--today", "2010-05-10"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("rokuvane-tool: warning: 1 4 会社マスターに都道府県がないため、"),
            std::string::npos)
      << run.err;
  const std::vector<CardRecord> after = ReadCards(company / "2010" / "CaData.rkv");
  EXPECT_EQ(after[CardIndex(after, 1, 4)].KenG, typed);
}

}  // namespace
}  // namespace rokuvane
