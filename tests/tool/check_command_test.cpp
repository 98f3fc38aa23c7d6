// rokuvane-tool check run as a program on the sample company: a sound year, a damaged one listed
// and repaired, and the refusals that leave every file alone.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "support/file_bytes.h"
#include "support/old_layouts.h"
#include "support/other_process_lock.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

const fs::path kTool = fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";

using ToolRun = testing::ProgramRun;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string Entry(std::int16_t code, std::int16_t month) {
  const Bytes bytes = EncodeCardIndexEntry({code, month});
  return std::string(bytes.begin(), bytes.end());
}

// Every file under a folder with its content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    }
  }
  return files;
}

class CheckCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Tool({"sample", "--out", Company().string(), "--year", "2010"}).status, 0);
    cards_ = ReadFileBytes(DataPath());
    index_ = ReadFileBytes(IndexPath());
    count_ = cards_.size() / kCardRecordSize;
    ASSERT_GE(count_, 5u);
    ASSERT_EQ(index_.size(), count_ * kCardIndexEntrySize);
  }

  ToolRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch_.path());
  }
  ToolRun Check(bool repair = false) {
    std::vector<std::string> args = {"check", "--company", Company().string(), "--year", "2010"};
    if (repair) args.push_back("--repair");
    return Tool(args);
  }

  fs::path Company() const { return dir_.path() / "company"; }
  fs::path DataPath() const { return Company() / "2010" / kCardDataFileName; }
  fs::path IndexPath() const { return Company() / "2010" / kCardIndexFileName; }
  // The own code and month of card n.
  CardIndexEntry Key(std::size_t n) const {
    const std::string head = cards_.substr((n - 1) * kCardRecordSize, kCardIndexEntrySize);
    return DecodeCardIndexEntry(ByteView(reinterpret_cast<const std::uint8_t*>(head.data()), 4));
  }
  void ExpectOnlyTheCardFiles() const {
    for (const auto& entry : fs::directory_iterator(Company() / "2010")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == kCardDataFileName || name == kCardIndexFileName) << name;
    }
  }

  // Card 2's index month is 13, card 4 belongs to code 999 that no employee has, the index
  // runs two entries past the cards and the card file ends in 700 bytes of a card.
  void Damage() {
    const std::string code_999 = Entry(999, 0).substr(0, 2);
    cards_.replace(3 * kCardRecordSize, 2, code_999);
    index_.replace(3 * kCardIndexEntrySize, 2, code_999);
    std::string index = index_;
    index.replace(kCardIndexEntrySize + 2, 2, Entry(0, 13).substr(2));
    WriteFileBytes(DataPath(), cards_ + std::string(700, '\x11'));
    WriteFileBytes(IndexPath(), index + Entry(1, 4) + Entry(2, 4));
  }

  testing::TempDir dir_;
  testing::TempDir scratch_;
  std::string cards_;
  std::string index_;
  std::size_t count_ = 0;
};

TEST_F(CheckCommandTest, TheToolListsTheCommandAndItsHelp) {
  EXPECT_NE(Tool({"--help"}).out.find("\n  check "), std::string::npos);
  const ToolRun help = Tool({"check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: rokuvane-tool check --company DIR --year YYYY"));
}

TEST_F(CheckCommandTest, ASoundYearExitsZeroAndWritesNothing) {
  const auto before = Snapshot(dir_.path());
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "不正なデータは、ありませんでした。\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Snapshot(dir_.path()), before);

  const ToolRun repair = Check(true);
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(repair.out, "不正なデータは、ありませんでした。\n");
  EXPECT_EQ(ReadFileBytes(DataPath()), cards_);
}

TEST_F(CheckCommandTest, ADamagedYearIsListedLineByLineAndRepairedWithoutLosingAGoodCard) {
  Damage();
  const CardIndexEntry second = Key(2);
  const auto before = Snapshot(dir_.path());
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{
                "No.2: 索引の月 13 は不正です。カードのコード " + std::to_string(second.Code) +
                    "・月 " + std::to_string(second.Tuki) + "で索引を作り直します。",
                "No.4: コード 999 は従業員マスターにありません（カードは残します）。",
                "索引 No." + std::to_string(count_ + 1) + "～No." + std::to_string(count_ + 2) +
                    " はカードの後ろを指しています。削除します。",
                "CaData.rkv の終わりに半端な 700 バイトがあります。削除します。",
                "3件の不正なデータを検出しました。",
            }));
  EXPECT_EQ(Snapshot(dir_.path()), before);

  // The card of month 13 in the index can say its month: it is indexed again, not taken out,
  // and each kind of mending is counted on its own.
  const ToolRun repair = Check(true);
  EXPECT_EQ(repair.status, 0) << repair.err;
  const std::vector<std::string> lines = Lines(repair.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"1件の索引をカードから作り直しました。",
                                      "カードのない索引2件を削除しました。",
                                      "ファイルの終わりの半端なデータを削除しました。"}));
  // Every card is kept, in its order and byte for byte.
  EXPECT_EQ(ReadFileBytes(DataPath()), cards_);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index_);
  ExpectOnlyTheCardFiles();

  // The card of the unknown code stays the operator's to judge; the year is sound.
  const ToolRun again = Check();
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Lines(again.out),
            (std::vector<std::string>{
                "No.4: コード 999 は従業員マスターにありません（カードは残します）。",
                "不正なデータは、ありませんでした。",
            }));
}

TEST_F(CheckCommandTest, ARepairThatRemovesCountsTheCardsRemoved) {
  // Two cards that can say no month, beside the index past the cards and the partial card:
  // the count of cards removed is 2, never that of everything mended.
  Damage();
  for (const std::size_t n : {2u, 5u})
    cards_.replace((n - 1) * kCardRecordSize + 2, 2, Entry(0, 0).substr(2));
  WriteFileBytes(DataPath(), cards_ + std::string(700, '\x11'));
  std::string index = ReadFileBytes(IndexPath());
  index.replace(4 * kCardIndexEntrySize + 2, 2, Entry(0, 0).substr(2));
  WriteFileBytes(IndexPath(), index);
  const ToolRun repair = Check(true);
  EXPECT_EQ(repair.status, 0) << repair.err;
  const std::vector<std::string> lines = Lines(repair.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"2件の不正なデータを削除しました。",
                                      "カードのない索引2件を削除しました。",
                                      "ファイルの終わりの半端なデータを削除しました。"}));
  EXPECT_EQ(ReadFileBytes(DataPath()).size(), (count_ - 2) * kCardRecordSize);
}

// Index entry 5 says another employee than card 5: listed, counted, and mended by the repair.
TEST_F(CheckCommandTest, AnIndexEntryThatSaysAnotherCardIsSetToItsCard) {
  const CardIndexEntry fifth = Key(5);
  const std::int16_t other = fifth.Code == 1 ? 2 : 1;
  std::string index = index_;
  index.replace(4 * kCardIndexEntrySize, 2, Entry(other, 0).substr(0, 2));
  WriteFileBytes(IndexPath(), index);
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(
      Lines(run.out),
      (std::vector<std::string>{
          "No.5: 索引（コード " + std::to_string(other) + "・月 " + std::to_string(fifth.Tuki) +
              "）とカード（コード " + std::to_string(fifth.Code) + "・月 " +
              std::to_string(fifth.Tuki) + "）が違います。索引をカードに合わせます。",
          "1件の不正なデータを検出しました。",
      }));
  const ToolRun repair = Check(true);
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(Lines(repair.out).back(), "1件の索引をカードに合わせました。");
  EXPECT_EQ(ReadFileBytes(IndexPath()), index_);
  EXPECT_EQ(ReadFileBytes(DataPath()), cards_);
}

// A second card of card 1's employee and month: listed with both totals; the repair keeps both
// unless --keep names the one to keep.
TEST_F(CheckCommandTest, TwoCardsOfOneMonthAreListedAndKeptUnlessOneIsChosen) {
  const CardIndexEntry first = Key(1);
  const std::string copy = cards_.substr(0, kCardRecordSize);
  WriteFileBytes(DataPath(), cards_ + copy);
  WriteFileBytes(IndexPath(), index_ + index_.substr(0, kCardIndexEntrySize));
  const std::string last = std::to_string(count_ + 1);
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 3) << run.err;
  ASSERT_EQ(Lines(run.out).size(), 2u) << run.out;
  const std::string listed = Lines(run.out)[0];
  EXPECT_TRUE(listed.starts_with("コード " + std::to_string(first.Code) + "・月 " +
                                 std::to_string(first.Tuki) + " のカードが 2枚あります: No.1（"))
      << listed;
  EXPECT_NE(listed.find("、No." + last + "（"), std::string::npos) << listed;
  EXPECT_NE(listed.find("差引支給額 "), std::string::npos) << listed;
  EXPECT_EQ(Lines(run.out)[1], "1件の不正なデータを検出しました。");

  // Without a choice no card file is written, and the year is still not sound.
  const auto before = Snapshot(Company() / "2010");
  const ToolRun keep_both = Check(true);
  EXPECT_EQ(keep_both.status, 3) << keep_both.err;
  EXPECT_EQ(Snapshot(Company() / "2010"), before);

  // A choice that names no card of the pair, or two of one pair, writes nothing either.
  for (const std::vector<std::string>& keep :
       {std::vector<std::string>{"--keep", "2"},
        std::vector<std::string>{"--keep", "1", "--keep", last}}) {
    std::vector<std::string> args = {"check",  "--company", Company().string(),
                                     "--year", "2010",      "--repair"};
    args.insert(args.end(), keep.begin(), keep.end());
    const ToolRun refused = Tool(args);
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("nothing was written"), std::string::npos) << refused.err;
    EXPECT_EQ(Snapshot(Company() / "2010"), before);
  }
  EXPECT_EQ(
      Tool({"check", "--company", Company().string(), "--year", "2010", "--keep", "1"}).status, 2);

  const ToolRun chosen = Tool(
      {"check", "--company", Company().string(), "--year", "2010", "--repair", "--keep", last});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(Lines(chosen.out).back(), "1枚の重複したカードを削除しました。");
  EXPECT_EQ(ReadFileBytes(DataPath()), cards_.substr(kCardRecordSize) + copy);
  EXPECT_EQ(ReadFileBytes(IndexPath()),
            index_.substr(kCardIndexEntrySize) + index_.substr(0, kCardIndexEntrySize));
  EXPECT_EQ(Check().status, 0);
}

TEST_F(CheckCommandTest, AnIndexLostByACrashIsSeenAsTheOpeningRebuildsIt) {
  // A rewrite of an earlier release cut off after it emptied the index: looking writes nothing
  // and sees the index the next opening makes from the cards; the repair's opening makes it.
  WriteFileBytes(IndexPath(), "");
  const auto before = Snapshot(dir_.path());
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "不正なデータは、ありませんでした。\n");
  EXPECT_EQ(Snapshot(dir_.path()), before);

  const ToolRun repair = Check(true);
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(repair.out, "不正なデータは、ありませんでした。\n");
  EXPECT_EQ(ReadFileBytes(DataPath()), cards_);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index_);
}

TEST_F(CheckCommandTest, CardsOfAnOlderReleaseAreRefusedUntilUpgraded) {
  std::vector<testing::OldCard> old(12);
  for (std::size_t i = 0; i < old.size(); ++i) {
    old[i].code = static_cast<std::int16_t>(1 + i % 3);
    old[i].tuki = static_cast<std::int16_t>(1 + i / 3);
  }
  WriteFileBytes(DataPath(), testing::OldCardFile(old, testing::kOldCard1544));
  const auto before = Snapshot(dir_.path());
  for (const bool repair : {false, true}) {
    const ToolRun run = Check(repair);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.err.find("holds cards of an older release; run \"rokuvane-tool upgrade\" first"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
}

TEST_F(CheckCommandTest, RepairRefusesACompanyThatAnotherRokuvaneWrites) {
  Damage();
  const testing::OtherProcessLock program(Company(), "Rokuvane (process 1 on office)");
  ASSERT_TRUE(program.held());
  const auto before = Snapshot(dir_.path());
  const ToolRun run = Check(true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("in use by another Rokuvane (Rokuvane (process 1 on office))"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Snapshot(dir_.path()), before);
  // Only looking needs no lock.
  EXPECT_EQ(Check().status, 3);
}

TEST_F(CheckCommandTest, RefusalsAreOneLineAndTouchNoFile) {
  Damage();
  const std::string co = Company().string();
  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const Refusal refusals[] = {
      {{"check", "--year", "2010", "--repair"}, 2, "--company is required"},
      {{"check", "--company", co, "--repair"}, 2, "--year is required"},
      {{"check", "--company", co, "--year", "10", "--repair"}, 2, "four-digit year"},
      {{"check", "--company", co, "--year", "2010", "--repair", "--repair"}, 2, "given twice"},
      {{"check", "--company", co, "--year", "2010", "--repair=yes"}, 2, "--repair"},
      {{"check", "--company", co, "--year", "2010", "--repair", "now"}, 2, "unexpected argument"},
      {{"check", "--company", co, "--year", "2010", "--month", "4", "--repair"},
       2,
       "unknown option"},
      {{"check", "--company", (dir_.path() / "missing").string(), "--year", "2010", "--repair"},
       1,
       "company folder not found"},
      {{"check", "--company", co, "--year", "2011", "--repair"}, 1, "year folder not found"},
  };
  const auto before = Snapshot(dir_.path());
  for (const Refusal& refusal : refusals) {
    const ToolRun run = Tool(refusal.args);
    EXPECT_EQ(run.status, refusal.status) << refusal.says;
    EXPECT_NE(run.err.find(refusal.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "") << refusal.says;
    EXPECT_EQ(Snapshot(dir_.path()), before) << refusal.says;
  }
}

TEST_F(CheckCommandTest, AYearWithoutCardFileIsRefused) {
  fs::remove(DataPath());
  const auto before = Snapshot(dir_.path());
  const ToolRun run = Check(true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("card file not found"), std::string::npos) << run.err;
  EXPECT_EQ(Snapshot(dir_.path()), before);
}

}  // namespace
}  // namespace rokuvane
