#include "forms/tax_table_note.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "payroll_files/withholding_sources.h"
#include "support/table_2007.h"

namespace rokuvane {
namespace {

using testing::Table2007;

std::vector<WithholdingPeriod> ShippedPeriods() {
  return ReadWithholdingPeriods(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" /
                                kWithholdingFolderName);
}

TaxTableRecord VersionFrom(std::int32_t nen_tuki) {
  TaxTableRecord record = Table2007();
  record.NenTuki = nen_tuki;
  return record;
}

// Which rules the computation takes for every month of 2005 to 2035: "built-in" or the number
// of the gensen.dat version (versions differ in NenTuki here).
std::string Decider(const std::vector<TaxTableRecord>& versions,
                    const std::vector<WithholdingPeriod>& periods, TaxRulesSetting setting,
                    std::int32_t month) {
  WithholdingSources sources{versions, periods, setting, {}};
  const std::string label =
      WithholdingRulesFor(sources, {month / 100, month % 100, 1}, CompanyRecord{})->Label();
  for (std::size_t i = 0; i < versions.size(); ++i) {
    if (label == "gensen.dat " + std::to_string(versions[i].NenTuki)) return std::to_string(i + 1);
  }
  return "built-in";
}

bool Within(const std::optional<MonthSpan>& span, std::int32_t month) {
  return span && month >= span->from && (!span->until || month < *span->until);
}

// The use each version is given agrees month by month with the choice of the computation.
TEST(TaxTableVersionUseTest, AgreesWithTheChoiceOfRulesEveryMonth) {
  const std::vector<WithholdingPeriod> periods = ShippedPeriods();
  const std::vector<std::vector<std::int32_t>> files = {{200701},
                                                        {200701, 201601},
                                                        {200701, 203001},
                                                        {200701, 201303, 202001},
                                                        {200701, 201801, 201501}};
  for (const auto& starts : files) {
    std::vector<TaxTableRecord> versions;
    for (std::int32_t start : starts) versions.push_back(VersionFrom(start));
    for (TaxRulesSetting setting : {TaxRulesSetting::kAuto, TaxRulesSetting::kGensen}) {
      for (std::size_t v = 1; v <= versions.size(); ++v) {
        const VersionUse use =
            TaxTableVersionUse(versions, v, versions[v - 1].NenTuki, periods, setting);
        for (std::int32_t month = 200701; month <= 203512; month += month % 100 == 12 ? 89 : 1) {
          const std::string decider = Decider(versions, periods, setting, month);
          const bool decided_here = Within(use.decides, month) && !Within(use.built_in, month);
          EXPECT_EQ(decided_here, decider == std::to_string(v))
              << "version " << v << " of " << starts.size() << " month " << month;
          if (Within(use.built_in, month)) {
            EXPECT_EQ(decider, "built-in") << month;
          }
        }
      }
    }
  }
}

TEST(TaxTableVersionUseTest, TheShipped2007VersionGivesWayIn2013) {
  const VersionUse use =
      TaxTableVersionUse({Table2007()}, 1, 200701, ShippedPeriods(), TaxRulesSetting::kAuto);
  EXPECT_EQ(use.decides, (MonthSpan{200701, std::nullopt}));
  EXPECT_EQ(use.built_in, (MonthSpan{201301, std::nullopt}));
  EXPECT_EQ(TaxTableVersionNote(use, TaxRulesSetting::kAuto),
            "2013年1月以降は、この版ではなく組み込みの税額表（平成25年分-平成27年分から）が"
            "適用されます。\nこの版が適用されるのは2007年1月から2012年12月までです。");
}

TEST(TaxTableVersionUseTest, ANewVersionIsJudgedByTheMonthBeingEntered) {
  const std::vector<TaxTableRecord> versions = {Table2007()};
  // A version entered for May 2027 decides from then: no built-in period starts after it.
  VersionUse use =
      TaxTableVersionUse(versions, 2, 202705, ShippedPeriods(), TaxRulesSetting::kAuto);
  EXPECT_EQ(use.decides, (MonthSpan{202705, std::nullopt}));
  EXPECT_FALSE(use.built_in);
  EXPECT_EQ(TaxTableVersionNote(use, TaxRulesSetting::kAuto),
            "この版が有効な月には、この版が適用されます。");
  // One for 2015 gives way to the period of 2016 at once.
  use = TaxTableVersionUse(versions, 2, 201501, ShippedPeriods(), TaxRulesSetting::kAuto);
  EXPECT_EQ(use.built_in, (MonthSpan{201601, std::nullopt}));
}

TEST(TaxTableVersionUseTest, NotesForABoundedTakeOverAVersionNeverUsedAndTheGensenSetting) {
  const std::vector<WithholdingPeriod> periods = ShippedPeriods();
  const std::vector<TaxTableRecord> versions = {VersionFrom(201501), VersionFrom(201801)};
  VersionUse use = TaxTableVersionUse(versions, 1, 201501, periods, TaxRulesSetting::kAuto);
  EXPECT_EQ(use.built_in, (MonthSpan{201601, 201801}));
  EXPECT_EQ(TaxTableVersionNote(use, TaxRulesSetting::kAuto),
            "2016年1月から2017年12月までは、この版ではなく組み込みの税額表（平成28年分から）が"
            "適用されます。\nこの版が適用されるのは2015年1月から2015年12月までです。");

  use = TaxTableVersionUse({VersionFrom(201801), VersionFrom(201501)}, 1, 201801, periods,
                           TaxRulesSetting::kAuto);
  EXPECT_FALSE(use.decides);
  EXPECT_EQ(TaxTableVersionNote(use, TaxRulesSetting::kAuto),
            "後の版が同じ月かそれより前から有効なため、この版は計算に使われません。");

  use = TaxTableVersionUse({Table2007()}, 1, 200701, periods, TaxRulesSetting::kGensen);
  EXPECT_FALSE(use.built_in);
  EXPECT_EQ(TaxTableVersionNote(use, TaxRulesSetting::kGensen),
            "組み込みの税額表は使わず、この版が有効な月すべてに適用されます。");
}

TEST(TaxRulesSettingTextTest, NamesTheKeyAndItsValue) {
  EXPECT_EQ(TaxRulesSettingText(TaxRulesSetting::kAuto),
            "税額表の選択: rokuvane.ini [Main] TaxRules=auto（組み込みの税額表を優先）");
  EXPECT_EQ(TaxRulesSettingText(TaxRulesSetting::kGensen),
            "税額表の選択: rokuvane.ini [Main] TaxRules=gensen（源泉税額表だけを使う）");
  EXPECT_EQ(YearMonthText(201301), "2013年1月");
}

}  // namespace
}  // namespace rokuvane
