// Every command of the tool opens a year as the program does: an index that a crash emptied or
// cut is completed from the cards before anything reads or writes them, and a repair that a
// crash cut short is seen finished by the reading commands and finished on disk by the next
// writing one.

#include "store/year_opening.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/card_check.h"
#include "store/card_commit.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

const fs::path kTool = fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";

std::string Entry(std::int16_t code, std::int16_t month) {
  const Bytes bytes = EncodeCardIndexEntry({code, month});
  return std::string(bytes.begin(), bytes.end());
}

// A computed sample year 2010: every month of five employees, sixty cards.
class YearOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Tool({"sample", "--out", Company().string(), "--year", "2010"}).status, 0);
    cards_ = ReadFileBytes(Data());
    index_ = ReadFileBytes(Index());
    ASSERT_EQ(cards_.size() / kCardRecordSize, 60u);
    ASSERT_EQ(index_.size(), 60 * kCardIndexEntrySize);
  }

  testing::ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch_.path());
  }
  testing::ProgramRun On(const fs::path& company, std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"--company", company.string(), "--year", "2010"});
    return Tool(args);
  }

  fs::path Company() const { return dir_.path() / "company"; }
  fs::path Year() const { return Company() / "2010"; }
  fs::path Data() const { return Year() / kCardDataFileName; }
  fs::path Index() const { return Year() / kCardIndexFileName; }

  testing::TempDir dir_;
  testing::TempDir scratch_;
  std::string cards_;
  std::string index_;
};

// An empty index (a crash inside a rewrite of an earlier release) or a short one, and a
// recompute of one month: every card keeps its entry, none gets a zero entry, and the repair
// afterwards has nothing to take out.
TEST_F(YearOpeningTest, ARecomputeOverALostIndexKeepsEveryCardReachable) {
  struct Case {
    std::size_t entries_left;
    const char* month;
  };
  for (const Case& c : {Case{0, "12"}, Case{0, "1"}, Case{5, "1"}, Case{5, "12"}}) {
    SCOPED_TRACE(std::to_string(c.entries_left) + " entries, month " + c.month);
    WriteFileBytes(Data(), cards_);
    WriteFileBytes(Index(), index_.substr(0, c.entries_left * kCardIndexEntrySize));
    const testing::ProgramRun recompute = On(Company(), {"recompute", "--month", c.month});
    ASSERT_EQ(recompute.status, 0) << recompute.err;
    EXPECT_EQ(ReadFileBytes(Index()), index_);

    const testing::ProgramRun details = On(Company(), {"details", "--month", "1"});
    ASSERT_EQ(details.status, 0) << details.err;
    EXPECT_GE(std::count(details.out.begin(), details.out.end(), '\n'), 6) << details.out;

    const testing::ProgramRun repair = On(Company(), {"check", "--repair"});
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(repair.out, "不正なデータは、ありませんでした。\n");
    EXPECT_EQ(ReadFileBytes(Data()).size(), cards_.size());
  }
}

// The reading commands over an index a crash emptied (as a rewrite of an earlier release left
// it) show what they show over the whole index, and write nothing.
TEST_F(YearOpeningTest, TheReadingCommandsSeeTheIndexTheOpeningRebuilds) {
  const std::vector<std::vector<std::string>> readings = {
      {"details", "--month", "1"},
      {"days", "--month", "1"},
      {"print", "--month", "1", "--report", "sheets", "--dump"},
      {"print", "--report", "personal", "--code", "3", "--dump"},
      {"check"},
  };
  for (const std::vector<std::string>& reading : readings) {
    SCOPED_TRACE(reading.front() + (reading.size() > 1 ? " " + reading[1] : ""));
    WriteFileBytes(Index(), index_);
    const testing::ProgramRun whole = On(Company(), reading);
    ASSERT_EQ(whole.status, 0) << whole.err;
    WriteFileBytes(Index(), "");
    const testing::ProgramRun emptied = On(Company(), reading);
    EXPECT_EQ(emptied.status, 0) << emptied.err;
    EXPECT_EQ(emptied.out, whole.out);
    EXPECT_EQ(ReadFileBytes(Index()), "");
  }
}

// A repair killed with its new card file in place, before the index beside it: the reading
// commands see the repaired year and write nothing; the next writing opening (here the
// upgrade) puts the repaired index in place.
TEST_F(YearOpeningTest, ARepairCutShortIsSeenFinishedByEveryCommand) {
  // Card 3 can say no month: the repair takes it out, so the old index no longer fits.
  cards_.replace(2 * kCardRecordSize + 2, 2, Entry(0, 0).substr(2));
  index_.replace(2 * kCardIndexEntrySize + 2, 2, Entry(0, 13).substr(2));
  WriteFileBytes(Data(), cards_);
  WriteFileBytes(Index(), index_);

  // The year as a finished repair leaves it, in a copy of the company.
  const fs::path repaired = dir_.path() / "repaired";
  fs::copy(Company(), repaired, fs::copy_options::recursive);
  ASSERT_EQ(On(repaired, {"check", "--repair"}).status, 0);
  const std::string repaired_index = ReadFileBytes(repaired / "2010" / kCardIndexFileName);

  EXPECT_EXIT(
      {
        CardFiles files = OpenCardFiles(Year());
        RepairCards(files, {}, [](RemovalStep step) {
          if (step == RemovalStep::kRebuildIndex) _exit(0);
        });
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(ReadFileBytes(Data()), ReadFileBytes(repaired / "2010" / kCardDataFileName));
  ASSERT_EQ(ReadFileBytes(Index()), index_);
  ASSERT_TRUE(fs::exists(Year() / kCardJournalFileName));

  const std::vector<std::vector<std::string>> readings = {
      {"details", "--month", "1"},
      {"details", "--code", "3"},
      {"days", "--month", "1"},
      {"show", "--month", "1"},
      {"print", "--month", "1", "--report", "list", "--dump"},
      {"print", "--report", "personal", "--code", "3", "--dump"},
      {"check"},
  };
  for (const std::vector<std::string>& reading : readings) {
    SCOPED_TRACE(reading.front() + (reading.size() > 1 ? " " + reading[1] : ""));
    const testing::ProgramRun cut_short = On(Company(), reading);
    const testing::ProgramRun finished = On(repaired, reading);
    EXPECT_EQ(cut_short.status, finished.status) << cut_short.err;
    EXPECT_EQ(cut_short.out, finished.out);
    EXPECT_EQ(ReadFileBytes(Index()), index_);
  }

  const testing::ProgramRun upgrade = Tool({"upgrade", "--company", Company().string()});
  ASSERT_EQ(upgrade.status, 0) << upgrade.err;
  EXPECT_NE(upgrade.out.find(Index().string() + ": the index of a rewrite cut short put in place"),
            std::string::npos)
      << upgrade.out;
  EXPECT_EQ(ReadFileBytes(Index()), repaired_index);
  EXPECT_FALSE(fs::exists(Year() / kCardJournalFileName));
}

}  // namespace
}  // namespace rokuvane
