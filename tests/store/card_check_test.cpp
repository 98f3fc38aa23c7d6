#include "store/card_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "store/employee_record.h"
#include "store/file_error.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/interruption.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A card of any bytes whose code and month are those given, stamped as this release writes.
std::string RandomCard(std::mt19937& random, std::int16_t code, std::int16_t month) {
  Bytes bytes(kCardRecordSize);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  PutInt16(bytes, 0, code);
  PutInt16(bytes, 2, month);
  PutRaw(bytes, 1443, 3, "131");
  return std::string(bytes.begin(), bytes.end());
}

// The four bytes of an index entry, laid out like the first four bytes of a card.
std::string Entry(std::int16_t code, std::int16_t month) {
  const Bytes bytes = EncodeCardIndexEntry({code, month});
  return std::string(bytes.begin(), bytes.end());
}

std::string CardAt(const std::string& cards, std::int64_t n) {
  // `n` counts from 1. The last piece of a damaged file comes back shorter than a record.
  return cards.substr(static_cast<std::size_t>(n - 1) * kCardRecordSize, kCardRecordSize);
}

// Reduces the findings to their kinds but keeps their order, so comparisons with it check the
// order too. Record numbers and counts have to be checked separately.
std::vector<CardFault> Faults(const CardCheck& check) {
  std::vector<CardFault> faults;
  for (const CardFinding& finding : check.findings) faults.push_back(finding.fault);
  return faults;
}

// Codes 0 and 99, used by some damaged cards below, are left out on purpose of these tests'
// lookups.
const std::vector<std::int16_t> kMaster = {1, 2, 3, 4, 5, 6, 7, 8};

// --- one card position ----------------------------------------------------------------------

struct PositionCase {
  const char* name;
  // nullopt stands for an index file without entries.
  std::optional<CardIndexEntry> entry;
  CardIndexEntry card;
  bool kept;
  std::vector<CardFault> faults;
};

const PositionCase kPositions[] = {
    {"index and card agree", CardIndexEntry{3, 4}, {3, 4}, true, {}},
    {"index month 1 and 12 are months", CardIndexEntry{3, 12}, {3, 12}, true, {}},
    // The card can say which month it is: it is indexed again, never taken out.
    {"index month 0, card month valid",
     CardIndexEntry{3, 0},
     {3, 4},
     true,
     {CardFault::kBadIndexMonth}},
    {"index month 13, card month valid",
     CardIndexEntry{3, 13},
     {3, 4},
     true,
     {CardFault::kBadIndexMonth}},
    {"index month negative", CardIndexEntry{3, -1}, {3, 4}, true, {CardFault::kBadIndexMonth}},
    {"index month 13 and card month 0",
     CardIndexEntry{3, 13},
     {3, 0},
     false,
     {CardFault::kBadIndexMonth}},
    {"card month differs from a valid index month",
     CardIndexEntry{3, 4},
     {3, 5},
     true,
     {CardFault::kIndexDiffersFromCard}},
    {"card code differs from the index",
     CardIndexEntry{3, 4},
     {5, 4},
     true,
     {CardFault::kIndexDiffersFromCard}},
    {"card month lost, index valid",
     CardIndexEntry{3, 4},
     {3, 0},
     true,
     {CardFault::kLostCardMonth}},
    {"card code lost, index valid",
     CardIndexEntry{3, 4},
     {0, 4},
     true,
     {CardFault::kLostCardMonth}},
    {"no index entry, card month valid",
     std::nullopt,
     {3, 4},
     true,
     {CardFault::kMissingIndexEntry}},
    {"no index entry, card month lost",
     std::nullopt,
     {0, 0},
     false,
     {CardFault::kMissingIndexEntry}},
    {"code not in the master", CardIndexEntry{99, 4}, {99, 4}, true, {CardFault::kCodeNotInMaster}},
    {"lost month: the index code is looked up",
     CardIndexEntry{99, 4},
     {3, 13},
     true,
     {CardFault::kLostCardMonth, CardFault::kCodeNotInMaster}},
    {"re-indexed: the card's code is looked up",
     CardIndexEntry{3, 13},
     {99, 4},
     true,
     {CardFault::kBadIndexMonth, CardFault::kCodeNotInMaster}},
    {"a card taken out is not looked up",
     CardIndexEntry{99, 13},
     {99, 0},
     false,
     {CardFault::kBadIndexMonth}},
};

class CardCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { files_ = OpenCardFiles(dir_.path()); }

  fs::path DataPath() const { return dir_.path() / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / kCardIndexFileName; }

  void Write(const std::string& cards, const std::string& index) {
    // Closed before the bytes are replaced and opened again after, so that the record counts come
    // from the new files.
    files_.Close();
    WriteFileBytes(DataPath(), cards);
    WriteFileBytes(IndexPath(), index);
    files_ = OpenCardFiles(dir_.path());
  }

  testing::TempDir dir_;
  CardFiles files_;
  std::mt19937 random_{5};
};

TEST_F(CardCheckTest, EachPositionIsJudgedByItsIndexEntryAndCard) {
  for (const PositionCase& c : kPositions) {
    SCOPED_TRACE(c.name);
    const std::string card = RandomCard(random_, c.card.Code, c.card.Tuki);
    Write(card, c.entry ? Entry(c.entry->Code, c.entry->Tuki) : "");
    const CardCheck check = CheckCards(files_, kMaster);
    ASSERT_EQ(check.rows.size(), 1u);
    EXPECT_EQ(check.rows[0].kept, c.kept);
    EXPECT_EQ(check.rows[0].entry, c.entry);
    EXPECT_EQ(check.rows[0].card, c.card);
    EXPECT_EQ(check.removed_cards, c.kept ? 0 : 1);
    EXPECT_EQ(Faults(check), c.faults);

    // The repair keeps exactly the cards the check keeps, each under the key it is known by,
    // which the index leads to, and finds nothing more to mend afterwards.
    if (!check.sound()) {
      EXPECT_EQ(RepairCards(files_), PlannedRepair(check, {}));
      EXPECT_EQ(check.repair.removed_cards, c.kept ? 0 : 1);
      ASSERT_EQ(files_.CardCount(), c.kept ? 1 : 0);
      if (c.kept) {
        const CardRecord kept = ReadCard(files_, 1);
        const CardIndexEntry key = *CardKeyOf(c.entry, c.card);
        EXPECT_EQ(IndexEntryOf(kept), key);
        EXPECT_EQ(FindCard(files_, key.Code, key.Tuki), 1);
        EXPECT_EQ(DecodeCardIndexEntry(files_.index().Read(1)), key);
        EXPECT_EQ(ReadFileBytes(DataPath()).substr(4), card.substr(4));
      }
      EXPECT_TRUE(CheckCards(files_, kMaster).sound());
    }
  }
}

TEST_F(CardCheckTest, ASoundYearIsListedWholeAndNothingIsWritten) {
  std::string cards, index;
  for (std::int16_t code = 1; code <= 3; ++code) {
    // Months 4, 8 and 12, so the upper limit is among the sound ones.
    cards += RandomCard(random_, code, static_cast<std::int16_t>(code * 4));
    index += Entry(code, static_cast<std::int16_t>(code * 4));
  }
  Write(cards, index);
  const CardCheck check = CheckCards(files_, kMaster);
  EXPECT_TRUE(check.sound());
  EXPECT_TRUE(check.findings.empty());
  ASSERT_EQ(check.rows.size(), 3u);
  EXPECT_EQ(check.rows[2].record_no, 3);
  EXPECT_EQ(check.rows[2].card, (CardIndexEntry{3, 12}));
  EXPECT_EQ(ReadFileBytes(DataPath()), cards);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index);
  EXPECT_TRUE(fs::exists(DataPath()));
  // Just the card file and the index: the check left no other file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(CardCheckTest, EmptyFilesAreSound) {
  // SetUp opened an empty folder, so neither file holds a record, and even an empty master gives
  // nothing to report.
  EXPECT_TRUE(CheckCards(files_, {}).sound());
  EXPECT_TRUE(CheckCards(files_, {}).rows.empty());
}

TEST_F(CardCheckTest, TheRowShowsTheCardsNameAndBasePay) {
  // Decoding a record of zero bytes fills the fields the test does not care about. Code and month
  // are then set to match the index entry.
  CardRecord card = DecodeCardRecord(Bytes(kCardRecordSize, 0));
  // The text, with its full-width space, has to come back unchanged from encoding, file and check.
  card.Nama.text = "山田　花子";
  card.KihonG = -1234567;
  card.Code = 2;
  card.Tuki = 7;
  const Bytes bytes = EncodeCardRecord(card);
  Write(std::string(bytes.begin(), bytes.end()), Entry(2, 7));
  const CardCheck check = CheckCards(files_, kMaster);
  ASSERT_EQ(check.rows.size(), 1u);
  EXPECT_EQ(check.rows[0].Nama, "山田　花子");
  EXPECT_EQ(check.rows[0].KihonG, -1234567);
}

// File-level damage: lengths that are not whole records and entries past the cards.
struct FileCase {
  const char* name;
  int cards;
  // No row has fewer entries than cards; missing entries are covered by the positions above.
  int entries;
  // The tails are shorter than one record, so they must not count as cards.
  int card_tail_bytes;
  int index_tail_bytes;
  std::vector<CardFault> faults;
};

const FileCase kFiles[] = {
    {"index past the cards", 2, 5, 0, 0, {CardFault::kIndexPastCards}},
    {"index past the cards with no card at all", 0, 1, 0, 0, {CardFault::kIndexPastCards}},
    {"card file of odd length", 2, 2, 1000, 0, {CardFault::kPartialCard}},
    {"card file shorter than one card", 0, 0, 1, 0, {CardFault::kPartialCard}},
    {"index of odd length", 2, 2, 0, 3, {CardFault::kPartialIndexEntry}},
    {"everything at once",
     2,
     4,
     2047,
     1,
     {CardFault::kIndexPastCards, CardFault::kPartialCard, CardFault::kPartialIndexEntry}},
};

TEST_F(CardCheckTest, FilesThatAreNotWholeRecordsAreFoundAndCutBack) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.name);
    std::string cards, index;
    for (int n = 1; n <= c.cards; ++n)
      cards += RandomCard(random_, static_cast<std::int16_t>(n), 6);
    for (int n = 1; n <= c.entries; ++n) index += Entry(static_cast<std::int16_t>(n), 6);
    const std::string whole_cards = cards;
    cards += std::string(static_cast<std::size_t>(c.card_tail_bytes), '\x7f');
    index += std::string(static_cast<std::size_t>(c.index_tail_bytes), '\x7f');
    Write(cards, index);

    const CardCheck check = CheckCards(files_, kMaster);
    EXPECT_EQ(Faults(check), c.faults);
    EXPECT_EQ(check.removed_cards, 0);
    if (c.entries > c.cards) {
      EXPECT_EQ(check.findings[0].record_no, c.cards + 1);
      EXPECT_EQ(check.findings[0].count, c.entries - c.cards);
    }
    if (c.card_tail_bytes > 0) {
      EXPECT_EQ(check.findings[c.entries > c.cards ? 1 : 0].count, c.card_tail_bytes);
    }

    EXPECT_EQ(RepairCards(files_).removed_cards, 0);
    EXPECT_EQ(ReadFileBytes(DataPath()), whole_cards);
    EXPECT_EQ(files_.index().Count(), c.cards);
    EXPECT_EQ(fs::file_size(IndexPath()), static_cast<std::uintmax_t>(c.cards) * 4);
    EXPECT_TRUE(CheckCards(files_, kMaster).sound());
  }
}

TEST(MasterCodesTest, EveryRecordsCodeOnceInOrder) {
  testing::TempDir dir;
  RecordFile employees(dir.path() / "Jyugyo.mas", kEmployeeRecordSize);
  // Out of order, with 7 twice, and with 0, which has to come out like other codes.
  for (const std::int16_t code : {7, 3, 7, 0}) {
    Bytes record(kEmployeeRecordSize, 0);
    PutInt16(record, 0, code);
    PutInt16(record, 314, 1);  // inactive employees keep their cards
    // Record numbers start at 1, so Count() + 1 appends.
    employees.Write(employees.Count() + 1, record);
  }
  EXPECT_EQ(MasterCodes(employees), (std::vector<std::int16_t>{0, 3, 7}));
}

// --- cards of one employee's month ------------------------------------------------------------

TEST_F(CardCheckTest, TwoCardsOfOneMonthAreListedAndBothStayUnlessOneIsChosen) {
  // Card 1 and card 3 are employee 2's April (card 3 known by its entry: its own month is lost).
  std::string cards = RandomCard(random_, 2, 4) + RandomCard(random_, 5, 4) +
                      RandomCard(random_, 2, 0) + RandomCard(random_, 6, 4);
  std::string index = Entry(2, 4) + Entry(5, 4) + Entry(2, 4) + Entry(6, 4);
  Write(cards, index);
  const CardCheck check = CheckCards(files_, kMaster);
  EXPECT_FALSE(check.sound());
  ASSERT_EQ(check.duplicates.size(), 1u);
  EXPECT_EQ(check.duplicates[0].key, (CardIndexEntry{2, 4}));
  EXPECT_EQ(check.duplicates[0].record_nos, (std::vector<std::int64_t>{1, 3}));
  ASSERT_EQ(check.duplicates[0].cards.size(), 2u);
  EXPECT_EQ(EncodeCardRecord(check.duplicates[0].cards[1]).size(), kCardRecordSize);
  EXPECT_EQ(check.detected(), 2);  // card 3's lost month and the second card of the month

  // Without a choice both stay: the repair mends card 3's month and nothing else.
  EXPECT_EQ(PlannedRepair(check, {}).removed_duplicates, 0);
  EXPECT_EQ(RepairCards(files_).removed_duplicates, 0);
  EXPECT_EQ(files_.CardCount(), 4);
  const CardCheck again = CheckCards(files_, kMaster);
  EXPECT_EQ(again.faults, 0);
  EXPECT_EQ(again.duplicates.size(), 1u);

  // Keeping card 3 takes out card 1.
  const RepairChoice keep_third{{3}};
  EXPECT_EQ(PlannedRepair(again, keep_third).removed_duplicates, 1);
  const std::string third = CardAt(ReadFileBytes(DataPath()), 3);
  EXPECT_EQ(RepairCards(files_, keep_third).removed_duplicates, 1);
  EXPECT_EQ(files_.CardCount(), 3);
  EXPECT_EQ(CardAt(ReadFileBytes(DataPath()), 2), third);
  EXPECT_EQ(FindCard(files_, 2, 4), 2);
  EXPECT_TRUE(CheckCards(files_, kMaster).sound());

  // A number that is no duplicate chooses nothing.
  EXPECT_EQ(PlannedRepair(CheckCards(files_, kMaster), RepairChoice{{1}}), RepairCounts{});
}

// A report of the findings alone (the tool's check of a year of any size) finds what the
// window finds, in the same order; it keeps no rows and names the duplicates' cards by number,
// which ReadDuplicateCards reads as the window holds them. (That its memory stays bounded is
// for the benchmarks to show.)
TEST_F(CardCheckTest, AReportOfTheFindingsAloneFindsWhatTheWindowFinds) {
  // Employee 3's May (cards 1, 5 and 6, card 6 by its entry) comes first by card, employee 2's
  // April (cards 2 and 4) first by key.
  const std::string cards = RandomCard(random_, 3, 5) + RandomCard(random_, 2, 4) +
                            RandomCard(random_, 99, 4) + RandomCard(random_, 2, 4) +
                            RandomCard(random_, 3, 5) + RandomCard(random_, 3, 0) +
                            RandomCard(random_, 4, 13) + RandomCard(random_, 7, 8);
  const std::string index = Entry(3, 5) + Entry(2, 4) + Entry(99, 4) + Entry(2, 4) + Entry(1, 5) +
                            Entry(3, 5) + Entry(4, 13);
  Write(cards + std::string(10, '\x01'), index);
  const CardCheck window = CheckCards(files_, kMaster);
  const CardCheck report = CheckCards(files_, kMaster, CheckKeeps::kFindingsOnly);
  const auto described = [](const CardCheck& check) {
    std::vector<std::string> lines;
    for (const CardFinding& f : check.findings) {
      lines.push_back(
          std::to_string(static_cast<int>(f.fault)) + " " + std::to_string(f.record_no) + " " +
          std::to_string(f.count) + " " +
          (f.entry ? std::to_string(f.entry->Code) + "/" + std::to_string(f.entry->Tuki) : "-") +
          " " + std::to_string(f.card.Code) + "/" + std::to_string(f.card.Tuki) + " " +
          std::to_string(f.key.Code) + "/" + std::to_string(f.key.Tuki) +
          (f.removes_card ? " removed" : ""));
    }
    for (const DuplicateCards& d : check.duplicates) {
      std::string line = std::to_string(d.key.Code) + "/" + std::to_string(d.key.Tuki) + ":";
      for (const std::int64_t n : d.record_nos) line += " " + std::to_string(n);
      lines.push_back(line);
    }
    return lines;
  };
  EXPECT_EQ(described(report), described(window));
  EXPECT_EQ(described(window).size(), 8u);  // 6 findings, 2 duplicates
  ASSERT_EQ(window.duplicates.size(), 2u);
  EXPECT_EQ(window.duplicates[0].record_nos, (std::vector<std::int64_t>{1, 5, 6}));
  EXPECT_EQ(window.duplicates[1].record_nos, (std::vector<std::int64_t>{2, 4}));
  EXPECT_EQ(report.faults, window.faults);
  EXPECT_EQ(report.removed_cards, window.removed_cards);
  EXPECT_EQ(report.repair, window.repair);
  EXPECT_EQ(report.detected(), window.detected());
  EXPECT_EQ(window.rows.size(), 8u);
  EXPECT_TRUE(report.rows.empty());
  for (std::size_t i = 0; i < report.duplicates.size(); ++i) {
    EXPECT_TRUE(report.duplicates[i].cards.empty());
    EXPECT_EQ(ReadDuplicateCards(files_.data(), report.duplicates[i]), window.duplicates[i].cards);
    EXPECT_EQ(window.duplicates[i].cards.size(), window.duplicates[i].record_nos.size());
  }
}

// --- a damaged year folder, repaired, interrupted and crashed at every step ----------------

// Ten cards of year 2023 with every kind of damage the check mends: card 2 has index month 13
// (indexed again) and is an older card of employee 2's April, whose newer card is card 9 (the one
// kept); card 3's code 99 is in no master (kept); card 4 lost its own month (kept under its
// index entry's); card 6 can say no month (taken out); card 10's entry says another employee
// (set to the card's); the index runs two entries past the cards and ends in half an entry; the
// card file ends in part of a card.
class DamagedYearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 random(9);
    struct Position {
      std::int16_t code, month, index_code, index_month;
      bool kept;
    };
    const Position positions[] = {{1, 4, 1, 4, true}, {2, 4, 2, 13, false}, {99, 4, 99, 4, true},
                                  {4, 0, 4, 5, true}, {5, 4, 5, 4, true},   {0, 0, 0, 0, false},
                                  {7, 4, 7, 4, true}, {8, 6, 8, 6, true},   {2, 4, 2, 4, true},
                                  {6, 4, 3, 4, true}};
    for (const Position& p : positions) {
      const std::string card = RandomCard(random, p.code, p.month);
      old_cards_ += card;
      old_index_ += Entry(p.index_code, p.index_month);
      if (!p.kept) continue;
      std::string kept = card;
      if (p.month < 1 || p.month > 12) kept.replace(0, 4, Entry(p.index_code, p.index_month));
      new_cards_ += kept;
      new_index_ += kept.substr(0, 4);
    }
    old_cards_ += std::string(1500, '\x55');
    old_index_ += Entry(9, 4) + Entry(10, 4) + "\x01\x02";
    fs::create_directories(YearFolder());
    RestoreOldFiles();
  }

  fs::path YearFolder() const { return dir_.path() / "2023"; }
  fs::path DataPath() const { return YearFolder() / kCardDataFileName; }
  fs::path IndexPath() const { return YearFolder() / kCardIndexFileName; }

  void OpenYear() {
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  }

  void RestoreOldFiles() {
    files_.Close();
    WriteFileBytes(DataPath(), old_cards_);
    WriteFileBytes(IndexPath(), old_index_);
    OpenYear();
  }

  // The year on disk is the old one or the repaired one, both files together: never new cards
  // beside an index made up from them, nor old cards beside another index.
  bool OldOrNew() const {
    const std::string cards = ReadFileBytes(DataPath());
    const std::string index = ReadFileBytes(IndexPath());
    return (cards == old_cards_ && index == old_index_) ||
           (cards == new_cards_ && index == new_index_);
  }

  void ExpectNewYear(const CardFiles& files) {
    EXPECT_EQ(ReadFileBytes(DataPath()), new_cards_);
    EXPECT_EQ(ReadFileBytes(IndexPath()), new_index_);
    ASSERT_EQ(files.CardCount(), 8);
    for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
      const CardRecord card = ReadCard(files, n);
      EXPECT_EQ(FindCard(files, card.Code, card.Tuki), n);
    }
    // Only what the program always keeps is left beside the card files.
    for (const auto& entry : fs::directory_iterator(YearFolder())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == kCardDataFileName || name == kCardIndexFileName) << name;
    }
  }

  static const RepairChoice kKeepTheNewer;

  testing::TempDir dir_;
  const std::string company_ = dir_.path().string() + "/";
  CardFiles files_;
  std::string old_cards_, old_index_, new_cards_, new_index_;
};

const RepairChoice DamagedYearTest::kKeepTheNewer{{9}};

TEST_F(DamagedYearTest, TheCheckFindsEachDamageAndTheRepairKeepsEveryGoodCard) {
  const CardCheck check = CheckCards(files_, kMaster);
  ASSERT_EQ(check.rows.size(), 10u);
  EXPECT_EQ(Faults(check),
            (std::vector<CardFault>{CardFault::kBadIndexMonth, CardFault::kCodeNotInMaster,
                                    CardFault::kLostCardMonth, CardFault::kBadIndexMonth,
                                    CardFault::kIndexDiffersFromCard, CardFault::kIndexPastCards,
                                    CardFault::kPartialCard, CardFault::kPartialIndexEntry}));
  EXPECT_EQ(check.faults, 7);
  EXPECT_EQ(check.removed_cards, 1);
  EXPECT_EQ(check.findings[0].record_no, 2);
  EXPECT_FALSE(check.findings[0].removes_card);
  EXPECT_EQ(check.findings[3].record_no, 6);
  EXPECT_TRUE(check.findings[3].removes_card);
  ASSERT_EQ(check.duplicates.size(), 1u);
  EXPECT_EQ(check.duplicates[0].record_nos, (std::vector<std::int64_t>{2, 9}));

  // Each kind counted on its own.
  RepairCounts planned;
  planned.removed_cards = 1;
  planned.removed_duplicates = 1;
  planned.reindexed_cards = 1;
  planned.aligned_entries = 1;
  planned.mended_cards = 1;
  planned.entries_past_cards = 2;
  planned.partial_card = true;
  planned.partial_entry = true;
  EXPECT_EQ(PlannedRepair(check, kKeepTheNewer), planned);

  EXPECT_EQ(RepairCards(files_, kKeepTheNewer), planned);
  ExpectNewYear(files_);
  // Only the code outside the master is left to the operator.
  const CardCheck after = CheckCards(files_, kMaster);
  EXPECT_TRUE(after.sound());
  EXPECT_EQ(Faults(after), std::vector<CardFault>{CardFault::kCodeNotInMaster});
}

// Each step of the repair.
using RepairStop = testing::Interruption<RemovalStep>;

const RepairStop kStops[] = {
    {RemovalStep::kCopyCard, 1, false, "before the first card"},
    {RemovalStep::kCopyCard, 5, false, "half-way through the copy"},
    {RemovalStep::kSyncCopy, 1, false, "before the copy is synced"},
    {RemovalStep::kWriteJournal, 1, false, "before the journal is written"},
    {RemovalStep::kReplaceData, 1, false, "with the journal written"},
    {RemovalStep::kRebuildIndex, 1, true, "with the new cards in place"},
    {RemovalStep::kReopen, 1, true, "before reopening"},
};

TEST_F(DamagedYearTest, AFailingStepLeavesTheOldOrTheNewYearAndTheNextRepairFinishes) {
  for (const RepairStop& at : kStops) {
    SCOPED_TRACE(at.name);
    RestoreOldFiles();
    EXPECT_THROW(RepairCards(files_, kKeepTheNewer,
                             testing::StopAt(
                                 at, [] { throw FileError(kErrDiskFull, "test", "disk full"); })),
                 FileError);
    ASSERT_TRUE(files_.is_open());
    EXPECT_TRUE(OldOrNew());
    EXPECT_EQ(ReadFileBytes(DataPath()) == new_cards_, at.new_file);

    RepairCards(files_, kKeepTheNewer);
    ExpectNewYear(files_);
  }
}

TEST_F(DamagedYearTest, ACrashAtAnyStepIsFinishedOrUndoneByTheNextOpening) {
  for (const RepairStop& at : kStops) {
    SCOPED_TRACE(at.name);
    RestoreOldFiles();
    // The child process ends at once at the step, as a power cut would: no clean-up runs.
    EXPECT_EXIT(
        {
          RepairCards(files_, kKeepTheNewer, testing::StopAt(at, [] { _exit(0); }));
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    files_.Close();
    EXPECT_EQ(ReadFileBytes(DataPath()) == new_cards_, at.new_file);

    // A reader meanwhile sees the year as the opening will leave it, and writes nothing.
    const std::string cards_on_disk = ReadFileBytes(DataPath());
    const std::string index_on_disk = ReadFileBytes(IndexPath());
    const CardCheck seen = CheckCards(OpenYearCardsForReading(YearFolder()), kMaster);
    EXPECT_EQ(ReadFileBytes(DataPath()), cards_on_disk);
    EXPECT_EQ(ReadFileBytes(IndexPath()), index_on_disk);

    OpenYear();
    EXPECT_TRUE(OldOrNew());
    EXPECT_EQ(ReadFileBytes(DataPath()) == new_cards_, at.new_file);
    // The check finds the old year's damage, or the repaired year.
    const CardCheck check = CheckCards(files_, kMaster);
    EXPECT_EQ(check.faults, at.new_file ? 0 : 7);
    EXPECT_EQ(check.duplicates.size(), at.new_file ? 0u : 1u);
    EXPECT_EQ(seen.faults, check.faults);
    EXPECT_EQ(seen.rows.size(), check.rows.size());

    // The repair run again ends on the repaired year.
    RepairCards(files_, kKeepTheNewer);
    ExpectNewYear(files_);
  }
}

TEST_F(DamagedYearTest, ACrashWithTheNewCardsInPlaceLeavesAJournalThatTheOpeningFinishes) {
  EXPECT_EXIT(
      {
        RepairCards(files_, kKeepTheNewer, testing::StopAt(kStops[5], [] { _exit(0); }));
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  files_.Close();
  EXPECT_EQ(ReadFileBytes(DataPath()), new_cards_);
  EXPECT_EQ(ReadFileBytes(IndexPath()), old_index_);
  EXPECT_TRUE(fs::exists(YearFolder() / kCardJournalFileName));

  const YearOpening opening = OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  EXPECT_EQ(opening.commit, InterruptedCommit::kFinished);
  ExpectNewYear(files_);
}

TEST_F(DamagedYearTest, AJournalOfAnotherCardFileIsDropped) {
  // A journal whose card file never replaced the old one: the old year stands, as it was.
  EXPECT_EXIT(
      {
        RepairCards(files_, kKeepTheNewer, testing::StopAt(kStops[4], [] { _exit(0); }));
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  files_.Close();
  ASSERT_TRUE(fs::exists(YearFolder() / kCardJournalFileName));
  const YearOpening opening = OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  EXPECT_EQ(opening.commit, InterruptedCommit::kDropped);
  EXPECT_EQ(ReadFileBytes(DataPath()), old_cards_);
  EXPECT_EQ(ReadFileBytes(IndexPath()), old_index_);
  EXPECT_FALSE(fs::exists(YearFolder() / kCardJournalFileName));

  // A journal that is not whole is no journal: dropped too, the files left alone.
  files_.Close();
  WriteFileBytes(YearFolder() / kCardJournalFileName, "RKVJNL1\n and then nothing");
  EXPECT_EQ(OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {}).commit,
            InterruptedCommit::kDropped);
  EXPECT_EQ(ReadFileBytes(IndexPath()), old_index_);
}

}  // namespace
}  // namespace rokuvane
