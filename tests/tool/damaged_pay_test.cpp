// A damaged card whose pay lies beyond the int32 range, shown by every command that shows pay:
// each prints the same exact net pay, none a sum held at the int32 end.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";

// Base pay, overtime and the taxable adjustment of 2,000,000,000 yen each and a non-taxable
// adjustment of 1,500,000,000: a gross pay of 7,500,000,000, less 1,000,000,000 of health
// insurance. Each field fits its int32, their sums do not.
constexpr char kNetPay[] = "6,500,000,000";
// What a net pay of the gross pay held at the int32 end would be: 2,147,483,647 - 1,000,000,000.
constexpr char kHeldNetPay[] = "1,147,483,647";

void DamageCard(const fs::path& year_folder, std::int16_t code, std::int16_t month) {
  CardFiles files = OpenCardFiles(year_folder);
  const std::optional<std::int64_t> n = FindCard(files, code, month);
  ASSERT_TRUE(n.has_value());
  CardRecord card = ReadCard(files, *n);
  card.KihonG = 2'000'000'000;
  card.ZanG = 2'000'000'000;
  card.ChoKa = 2'000'000'000;
  card.ChoHi = 1'500'000'000;
  card.ChisouG = 0;
  card.KyujituTea = 0;
  card.TeaG.fill(0);
  card.KouG.fill(0);
  card.KenG = 1'000'000'000;
  card.NenG = 0;
  card.KoyoG = 0;
  card.GenG = 0;
  WriteCard(files, *n, card, code, month, card.JyuRec);
  CloseCardFiles(files);
}

TEST(DamagedPayTest, EveryReportPrintsTheSameExactNetPay) {
  testing::TempDir dir;
  testing::TempDir scratch;
  const fs::path company = dir / "company";
  auto tool = [&](const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch.path());
  };
  const testing::ProgramRun sample =
      tool({"sample", "--out", company.string(), "--today", "2010-04-20", "--raw"});
  ASSERT_EQ(sample.status, 0) << sample.err;
  DamageCard(company / "2010", 1, 4);

  const std::vector<std::string> folder = {"--company", company.string(), "--year", "2010"};
  struct Command {
    const char* name;
    std::vector<std::string> args;
  };
  const Command commands[] = {
      {"show", {"show", "--month", "4", "--code", "1"}},
      {"details by month", {"details", "--month", "4"}},
      {"details by employee", {"details", "--code", "1"}},
      {"pay sheets", {"print", "--month", "4", "--report", "sheets", "--dump"}},
      {"payment list", {"print", "--month", "4", "--report", "list", "--dump"}},
      {"pay ledger", {"print", "--month", "4", "--report", "ledger", "--dump"}},
      {"personal ledger", {"print", "--report", "personal", "--code", "1", "--dump"}},
  };
  for (const Command& command : commands) {
    std::vector<std::string> args = command.args;
    args.insert(args.begin() + 1, folder.begin(), folder.end());
    const testing::ProgramRun run = tool(args);
    ASSERT_EQ(run.status, 0) << command.name << ": " << run.err;
    EXPECT_NE(run.out.find(kNetPay), std::string::npos) << command.name << ":\n" << run.out;
    EXPECT_EQ(run.out.find(kHeldNetPay), std::string::npos) << command.name << ":\n" << run.out;
  }
}

}  // namespace
}  // namespace rokuvane
