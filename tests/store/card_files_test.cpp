/*
 * Exercises the store of monthly cards, kept as two parallel files in a year folder: fixed-size
 * card records, and an index whose entry n holds the code and month of card n. The tests run
 * against real files in temporary folders and compare raw bytes as well as the results of the
 * calls. Cards go in through WriteCard, are looked up with FindCard and ReadCard, and are taken
 * out by RemoveCards, which rewrites both files. The card file is the authority throughout: a
 * short or lost index is completed from it, and entries past its last whole card are ignored. The
 * last group stops a removal at chosen steps, by exception and by process exit, and expects whole
 * old or whole new cards afterwards.
 */
#include "store/card_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/bytes.h"
#include "store/file_error.h"
#include "store/upgrade.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/interruption.h"
#include "support/old_layouts.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Turns encoded records into the type ReadFileBytes gives, so that the two can be compared
// directly; zero bytes survive because the length comes from the iterators.
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A registered card: its key, a name, stamps and an amount, so it is not blank.
CardRecord MakeCard(std::int16_t code, std::int16_t month) {
  // Decoding a record of zeros gives a card with each field at its stored zero value, so a test
  // sets only what it needs.
  CardRecord card = DecodeCardRecord(Bytes(kCardRecordSize, 0));
  card.Code = code;
  card.Tuki = month;
  card.Nama = "社員" + std::to_string(code);
  card.JyuRec = code;
  card.Dakoku[0][1][kArrivalColumn] = "09:00";
  card.Dakoku[0][1][kLeavingColumn] = "18:00";
  // Code and month both go into the amount, so cards with different keys differ here too: code 3
  // in month 4 gives 3004.
  card.KihonG = 1000 * code + month;
  card.Nissu = 1;
  return card;
}

// Every card is described by the index entry of its own number, and nothing else is.
void ExpectIndexMatchesCards(const CardFiles& files) {
  // The assertion ends only this helper, not the calling test. It keeps the loop from comparing
  // entries and cards that do not pair up.
  ASSERT_EQ(files.index().Count(), files.CardCount());
  // Count takes whole entries only, so a few stray bytes at the end of the index would pass the
  // check above; the remainder shows them.
  EXPECT_EQ(fs::file_size(files.folder() / kCardIndexFileName) % kCardIndexEntrySize, 0u);
  for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
    const CardRecord card = DecodeCardRecord(files.data().Read(n));
    EXPECT_EQ(DecodeCardIndexEntry(files.index().Read(n)), IndexEntryOf(card)) << n;
  }
}

// A fresh folder with open, empty files for each test. Inside this namespace a plain testing::
// means rokuvane::testing, so the names of GoogleTest are written with a leading ::.
class CardFilesTest : public ::testing::Test {
 protected:
  fs::path DataPath() const { return dir_.path() / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / kCardIndexFileName; }
  // Where a removal builds the new card file before it takes the place of the old one.
  fs::path CopyPath() const { return dir_.path() / kCardRemovalFileName; }

  // Writes a new card straight to record n. The code is passed twice: once as the key and once as
  // the value WriteCard puts in JyuRec.
  void Register(std::int64_t n, std::int16_t code, std::int16_t month) {
    CardRecord card = MakeCard(code, month);
    WriteCard(files_, n, card, code, month, code);
  }
  // Cards n = 1..codes.size() with the given codes, all in `month`.
  void RegisterCodes(const std::vector<std::int16_t>& codes, std::int16_t month) {
    // Record numbers start at 1 and must rise one by one, because WriteCard refuses a number that
    // would leave a gap.
    for (std::size_t i = 0; i < codes.size(); ++i) Register(i + 1, codes[i], month);
  }

  // Reads through ReadCard, so the values are the normalised ones and not always those stored.
  std::vector<CardRecord> Cards() const {
    std::vector<CardRecord> cards;
    for (std::int64_t n = 1; n <= files_.CardCount(); ++n) cards.push_back(ReadCard(files_, n));
    return cards;
  }
  std::vector<std::int16_t> Codes() const {
    std::vector<std::int16_t> codes;
    for (const CardRecord& card : Cards()) codes.push_back(card.Code);
    return codes;
  }

  ::rokuvane::testing::TempDir dir_;
  // Must stay below dir_: members are built in order of declaration, so the folder exists when the
  // files are opened, and the files are closed before the folder goes.
  CardFiles files_{dir_.path()};
};

// --- opening -------------------------------------------------------------------------------

TEST_F(CardFilesTest, OpeningCreatesBothFilesEmpty) {
  EXPECT_TRUE(files_.is_open());
  EXPECT_EQ(fs::file_size(DataPath()), 0u);
  EXPECT_EQ(fs::file_size(IndexPath()), 0u);
  // Record numbers count from 1, so an empty card file gives 1 and not 0.
  EXPECT_EQ(NextCardRecordNo(files_), 1);
}

TEST_F(CardFilesTest, ClosedFilesRefuseEveryOperation) {
  CloseCardFiles(files_);
  EXPECT_FALSE(files_.is_open());
  EXPECT_THROW(FindCard(files_, 1, 1), FileError);
  EXPECT_THROW(ReadCard(files_, 1), FileError);
  CardRecord card = MakeCard(1, 1);
  EXPECT_THROW(WriteCard(files_, 1, card, 1, 1, 1), FileError);
  EXPECT_THROW(RemoveCards(files_, CardAtRecord(1)), FileError);
  // The refused calls must not have opened the files again behind the caller's back.
  EXPECT_FALSE(files_.is_open());
  // Files that were never opened behave like closed ones.
  EXPECT_THROW(FindCard(CardFiles(), 1, 1), FileError);
}

TEST_F(CardFilesTest, OpeningPutsInPlaceACardFileThatARemovalLeftAsItsCopy) {
  RegisterCodes({1, 2}, 4);
  const std::string cards = ReadFileBytes(DataPath());
  CloseCardFiles(files_);
  // This is the state between the old card file going away and the copy getting its name: only the
  // copy exists, and the index is untouched.
  fs::rename(DataPath(), CopyPath());

  files_ = OpenCardFiles(dir_.path());
  EXPECT_EQ(ReadFileBytes(DataPath()), cards);
  EXPECT_FALSE(fs::exists(CopyPath()));
  EXPECT_EQ(FindCard(files_, 2, 4), 2);
}

TEST_F(CardFilesTest, OpeningLeavesALeftoverCopyBesideTheCardFile) {
  RegisterCodes({1, 2}, 4);
  const std::string cards = ReadFileBytes(DataPath());
  CloseCardFiles(files_);
  // The leftover is one whole record of other bytes, so the comparison below would fail if opening
  // preferred the copy to the card file.
  WriteFileBytes(CopyPath(), std::string(kCardRecordSize, 'x'));

  files_ = OpenCardFiles(dir_.path());
  EXPECT_EQ(ReadFileBytes(DataPath()), cards);
}

TEST(OpenYearFolderTest, CreatesTheYearFolderAfterTheMessage) {
  ::rokuvane::testing::TempDir dir;
  // The trailing slash matters: the year is appended to this text as it stands, giving for example
  // Data/2023.
  const std::string company = (dir.path() / "Data").string() + "/";
  fs::create_directory(company);
  std::vector<std::string> messages;
  CardFiles files;

  OpenYearFolder(files, company, "2023",
                 [&](const MissingFolder& folder) { messages.push_back(folder.path); });
  EXPECT_EQ(messages, std::vector<std::string>{company + "2023"});
  ASSERT_TRUE(files.is_open());
  // The same CardFiles object is moved from year to year below, so its folder has to follow each
  // opening.
  EXPECT_EQ(files.folder(), fs::path(company + "2023"));
  EXPECT_EQ(fs::file_size(fs::path(company + "2023") / kCardDataFileName), 0u);
  EXPECT_EQ(fs::file_size(fs::path(company + "2023") / kCardIndexFileName), 0u);

  // Opening again: no message, and the card written before is there.
  CardRecord card = MakeCard(3, 5);
  WriteCard(files, 1, card, 3, 5, 3);
  OpenYearFolder(files, company, "2024",
                 [&](const MissingFolder& folder) { messages.push_back(folder.path); });
  EXPECT_EQ(files.CardCount(), 0);
  // Opening 2024 added a message for that new folder; it is dropped so that only the next opening
  // is judged.
  messages.clear();
  OpenYearFolder(files, company, "2023",
                 [&](const MissingFolder& folder) { messages.push_back(folder.path); });
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FindCard(files, 3, 5), 1);
}

TEST(OpenYearFolderTest, HandsOnlyNonEmptyCardFilesToTheUpgrade) {
  ::rokuvane::testing::TempDir dir;
  const std::string company = dir.path().string() + "/";
  const auto ignore = [](const MissingFolder&) {};
  int upgrades = 0;
  // The callback gets the files already open, and counting its calls shows whether the upgrade was
  // consulted.
  const CardFileUpgrade upgrade = [&](CardFiles& files) {
    EXPECT_TRUE(files.is_open());
    ++upgrades;
  };
  CardFiles files;
  OpenYearFolder(files, company, "2001", ignore, upgrade);
  // The folder was only just made and its card file holds no bytes, so there is nothing to
  // upgrade.
  EXPECT_EQ(upgrades, 0);

  // An older card file can be shorter than one current card; it still goes to the upgrade.
  CloseCardFiles(files);
  WriteFileBytes(dir.path() / "2001" / kCardDataFileName, std::string(1443, '\0'));
  OpenYearFolder(files, company, "2001", ignore, upgrade);
  EXPECT_EQ(upgrades, 1);
}

TEST(OpenYearFolderTest, RebuildsAnIndexLostByAnInterruptedRemoval) {
  ::rokuvane::testing::TempDir dir;
  const std::string company = dir.path().string() + "/";
  const auto ignore = [](const MissingFolder&) {};
  CardFiles files;
  OpenYearFolder(files, company, "2023", ignore);
  for (std::int16_t code : {4, 6, 8}) {
    CardRecord card = MakeCard(code, 2);
    WriteCard(files, NextCardRecordNo(files), card, code, 2, code);
  }
  CloseCardFiles(files);
  // Empties the index while the three cards stay whole, so the entries can only come from the
  // cards.
  WriteFileBytes(dir.path() / "2023" / kCardIndexFileName, "");

  OpenYearFolder(files, company, "2023", ignore);
  EXPECT_EQ(FindCard(files, 4, 2), 1);
  EXPECT_EQ(FindCard(files, 8, 2), 3);
  // Each entry is two 16-bit numbers, low byte first: 04 00 02 00 is code 4, month 2. The length
  // 12 is given because a plain literal would end at its first zero byte.
  EXPECT_EQ(ReadFileBytes(dir.path() / "2023" / kCardIndexFileName),
            std::string("\x04\x00\x02\x00\x06\x00\x02\x00\x08\x00\x02\x00", 12));
}

TEST_F(CardFilesTest, AWholeIndexIsNotRepairedOnOpening) {
  // The data check lists index entries that disagree with their cards; opening must not hide
  // them.
  RegisterCodes({1, 2}, 4);
  // Card 2 is of month 4, so month 13 in its entry is a plain disagreement, yet the index still
  // has one entry for each card.
  files_.index().Write(2, EncodeCardIndexEntry({2, 13}));
  // The result is the number of entries added. Completion goes by how many entries there are, not
  // by what they say, so two entries for two cards give 0.
  EXPECT_EQ(CompleteCardIndex(files_), 0);
  EXPECT_EQ(DecodeCardIndexEntry(files_.index().Read(2)), (CardIndexEntry{2, 13}));
}

TEST(OpenYearFolderTest, CompletesAShortIndexFromTheCardsAndKeepsWhatItHolds) {
  ::rokuvane::testing::TempDir dir;
  const std::string company = dir.path().string() + "/";
  const auto ignore = [](const MissingFolder&) {};
  CardFiles files;
  OpenYearFolder(files, company, "2023", ignore);
  for (std::int16_t code : {4, 6, 8, 9}) {
    CardRecord card = MakeCard(code, 2);
    WriteCard(files, NextCardRecordNo(files), card, code, 2, code);
  }
  // An entry the check is to list, then the index cut after it.
  files.index().Write(2, EncodeCardIndexEntry({6, 13}));
  // Keeps entries 1 and 2, the second with its wrong month, and leaves cards 3 and 4 without
  // entries.
  files.index().Truncate(2);
  CloseCardFiles(files);

  const YearOpening opening = OpenYearFolder(files, company, "2023", ignore);
  EXPECT_EQ(opening.index_entries_added, 2);
  // Entry 2 still reads 06 00 0d 00, code 6 and month 13, while entries 3 and 4 come from their
  // cards as 8/2 and 9/2.
  EXPECT_EQ(ReadFileBytes(dir.path() / "2023" / kCardIndexFileName),
            std::string("\x04\x00\x02\x00\x06\x00\x0d\x00\x08\x00\x02\x00\x09\x00\x02\x00", 16));
  EXPECT_EQ(FindCard(files, 8, 2), 3);
  EXPECT_EQ(FindCard(files, 9, 2), 4);
}

TEST(OpenYearFolderTest, RefusesCardsOfAnOlderReleaseWithoutAnUpgrade) {
  ::rokuvane::testing::TempDir dir;
  const std::string company = dir.path().string() + "/";
  fs::create_directory(dir.path() / "2001");
  // Three cards in an older record layout, so the file is not empty but cannot be read as current
  // cards.
  const std::string old_cards = ::rokuvane::testing::OldCardFile(
      {{.code = 1}, {.code = 2}, {.code = 3}}, ::rokuvane::testing::kOldCard1544);
  WriteFileBytes(dir.path() / "2001" / kCardDataFileName, old_cards);
  CardFiles files;
  // With no upgrade passed, opening has to give up instead of reading old records at the current
  // record size.
  EXPECT_THROW(OpenYearFolder(files, company, "2001", [](const MissingFolder&) {}), OlderCardFiles);
  // After the refusal the caller must not be left with open files through which it could write
  // current cards among old ones.
  EXPECT_FALSE(files.is_open());
  EXPECT_THROW(OpenYearCardsForReading(dir.path() / "2001"), OlderCardFiles);
  // Nothing was written, not even an index.
  EXPECT_EQ(ReadFileBytes(dir.path() / "2001" / kCardDataFileName), old_cards);
  EXPECT_FALSE(fs::exists(dir.path() / "2001" / kCardIndexFileName));
}

// An index shorter than the cards, opened for reading: the index the next opening for writing
// makes is read, and no file changes.
TEST(OpenYearCardsForReadingTest, SeesACompletedIndexAndWritesNothing) {
  ::rokuvane::testing::TempDir dir;
  CardFiles files;
  OpenYearCards(files, dir.path());
  for (std::int16_t code : {3, 5, 7}) {
    CardRecord card = MakeCard(code, 6);
    WriteCard(files, NextCardRecordNo(files), card, code, 6, code);
  }
  CloseCardFiles(files);
  // The index now has no entries for three cards, so each of them has to be supplied by the
  // opening.
  WriteFileBytes(dir.path() / kCardIndexFileName, "");
  const std::string cards = ReadFileBytes(dir.path() / kCardDataFileName);

  YearOpening opening;
  const CardFiles read = OpenYearCardsForReading(dir.path(), &opening);
  // The count reports entries completed for this reader only; the index on disk is still empty, as
  // checked below.
  EXPECT_EQ(opening.index_entries_added, 3);
  EXPECT_EQ(FindCard(read, 7, 6), 3);
  ExpectIndexMatchesCards(read);
  // The const_cast reaches the writing call through a const object; the refusal has to come from
  // the read-only file itself.
  EXPECT_THROW(const_cast<CardFiles&>(read).index().Write(1, Bytes(4, 0)), FileError);
  EXPECT_EQ(ReadFileBytes(dir.path() / kCardIndexFileName), "");
  EXPECT_EQ(ReadFileBytes(dir.path() / kCardDataFileName), cards);
}

// --- finding, reading, writing ---------------------------------------------------------------

TEST_F(CardFilesTest, WriteCardStampsTheCardAndWritesCardThenIndexEntry) {
  CardRecord card = MakeCard(7, 9);
  // The key fields are cleared first, so the values checked below can only come from the arguments
  // of WriteCard.
  card.Code = 0;
  card.Tuki = 0;
  // Code 12, month 3 and JyuRec 5 all differ, so swapped arguments would show. The card is stamped
  // in place, and the caller's object changes too.
  WriteCard(files_, 1, card, 12, 3, 5);
  EXPECT_EQ(card.Ver.text, "131");
  EXPECT_EQ(card.Code, 12);
  EXPECT_EQ(card.Tuki, 3);
  EXPECT_EQ(card.JyuRec, 5);
  // Comparing with the card after the call shows that the stamped fields reached the disk and not
  // just the object.
  EXPECT_EQ(ReadFileBytes(DataPath()), AsString(EncodeCardRecord(card)));
  // The entry is code 12 (0C 00) and month 3 (03 00); JyuRec has no place in it.
  EXPECT_EQ(ReadFileBytes(IndexPath()), std::string("\x0C\x00\x03\x00", 4));

  const std::string first = ReadFileBytes(DataPath());
  Register(2, 13, 3);
  EXPECT_EQ(fs::file_size(DataPath()), 2 * kCardRecordSize);
  // Appending card 2 must leave the bytes of card 1 alone.
  EXPECT_EQ(ReadFileBytes(DataPath()).substr(0, kCardRecordSize), first);

  // Registering again rewrites in place.
  card.KihonG = 777;
  WriteCard(files_, 1, card, 12, 3, 5);
  EXPECT_EQ(fs::file_size(DataPath()), 2 * kCardRecordSize);
  EXPECT_EQ(ReadCard(files_, 1).KihonG, 777);
  EXPECT_EQ(ReadFileBytes(IndexPath()), std::string("\x0C\x00\x03\x00\x0D\x00\x03\x00", 8));
}

TEST_F(CardFilesTest, WriteCardRefusesRecordNumbersThatLeaveAGap) {
  RegisterCodes({1, 2}, 4);
  const std::string data = ReadFileBytes(DataPath());
  const std::string index = ReadFileBytes(IndexPath());
  // With two cards, 1 to 3 are the numbers that can be written: 1 and 2 rewrite a card and 3
  // appends. Number 4 would leave record 3 as a hole, and 0 and -1 lie before the first record.
  for (std::int64_t n : {0, -1, 4, 100}) {
    CardRecord card = MakeCard(3, 4);
    EXPECT_THROW(WriteCard(files_, n, card, 3, 4, 3), FileError) << n;
  }
  EXPECT_EQ(ReadFileBytes(DataPath()), data);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index);
}

TEST_F(CardFilesTest, WriteCardWithATextThatCannotBeStoredWritesNothing) {
  RegisterCodes({1}, 4);
  const std::string data = ReadFileBytes(DataPath());
  CardRecord card = MakeCard(2, 4);
  card.Nama = "\xF0\x9F\x8D\xA3";  // not in code page 932
  // The text has to be encoded before anything is written; failing half-way would leave a broken
  // card, or an entry with no card behind it.
  EXPECT_THROW(WriteCard(files_, 2, card, 2, 4, 2), FileError);
  EXPECT_EQ(ReadFileBytes(DataPath()), data);
  EXPECT_EQ(fs::file_size(IndexPath()), kCardIndexEntrySize);
}

TEST_F(CardFilesTest, FindCardTakesTheFirstEntryWithCodeAndMonth) {
  RegisterCodes({5, 6, 5}, 4);
  Register(4, 5, 3);
  // The entries are now 5/4, 6/4, 5/4, 5/3 and 5/4, so code 5 in month 4 matches records 1, 3 and
  // 5, and in month 3 only record 4.
  Register(5, 5, 4);  // a second card of the same month: the first one wins
  EXPECT_EQ(FindCard(files_, 5, 4), 1);
  EXPECT_EQ(FindCard(files_, 5, 3), 4);
  EXPECT_EQ(FindCard(files_, 6, 4), 2);
  // Code and month each occur in the index, but never together in one entry; both have to match.
  EXPECT_EQ(FindCard(files_, 6, 3), std::nullopt);
  EXPECT_EQ(FindCard(files_, 7, 4), std::nullopt);
}

TEST_F(CardFilesTest, FindCardIgnoresIndexEntriesPastTheEndOfTheCards) {
  RegisterCodes({1, 2}, 4);
  files_.index().Write(3, EncodeCardIndexEntry({9, 4}));
  // Writing entry 10 stretches the index well past the two cards, so a search bounded by the index
  // length would return a record that holds no card.
  files_.index().Write(10, EncodeCardIndexEntry({9, 5}));
  EXPECT_EQ(FindCard(files_, 9, 4), std::nullopt);
  EXPECT_EQ(FindCard(files_, 9, 5), std::nullopt);

  // The new card takes the place the stray entry pointed at, and its entry replaces it.
  EXPECT_EQ(NextCardRecordNo(files_), 3);
  Register(3, 9, 4);
  EXPECT_EQ(FindCard(files_, 9, 4), 3);
}

TEST_F(CardFilesTest, ACardWithoutIndexEntryIsFoundByItsOwnKey) {
  RegisterCodes({1, 2, 3}, 4);
  // Card 3 now has no entry, so the search has to go on into the cards past the end of the index.
  files_.index().Truncate(2);
  EXPECT_EQ(FindCard(files_, 3, 4), 3);
  EXPECT_EQ(FindCard(files_, 2, 4), 2);
}

// Entry 5 says code 4, card 5 is employee 5's January: the card is employee 5's, and employee
// 4's January has no card (the card window's opening: tests/cards/card_creation_test.cpp).
TEST_F(CardFilesTest, AnEntryThatSaysAnotherCardNeverLeadsToIt) {
  RegisterCodes({1, 2, 3, 6, 5}, 1);
  // The entry claims 4/1 while the card itself says 5/1. A search that trusted the entry would
  // hand employee 5's card to employee 4.
  files_.index().Write(5, EncodeCardIndexEntry({4, 1}));
  EXPECT_EQ(FindCard(files_, 5, 1), 5);
  EXPECT_EQ(FindCard(files_, 4, 1), std::nullopt);
}

// A card whose own month is lost is known by its index entry; one whose own key stands is
// known by that, whatever its entry says.
TEST_F(CardFilesTest, ACardIsKnownByItsOwnKeyElseByItsEntry) {
  // One row gives the entry, absent when the index is too short, the key the card itself holds,
  // and the key expected from the two.
  struct Case {
    std::optional<CardIndexEntry> entry;
    CardIndexEntry own;
    std::optional<CardIndexEntry> key;
  };
  // In these rows an own key with a code and a month from 1 to 12 wins outright. Otherwise an
  // entry with a usable month is taken, so 3/4 beats 0/4. If the entry's month is unusable too, an
  // own month that stands is still good enough: entry 0/13 with own 0/4 gives 0/4. With no usable
  // month on either side there is no key.
  const Case cases[] = {
      {CardIndexEntry{3, 4}, {3, 4}, CardIndexEntry{3, 4}},
      {CardIndexEntry{3, 13}, {3, 4}, CardIndexEntry{3, 4}},
      {CardIndexEntry{4, 1}, {5, 1}, CardIndexEntry{5, 1}},
      {CardIndexEntry{3, 4}, {3, 0}, CardIndexEntry{3, 4}},
      {CardIndexEntry{3, 4}, {0, 4}, CardIndexEntry{3, 4}},
      {std::nullopt, {3, 4}, CardIndexEntry{3, 4}},
      {CardIndexEntry{0, 4}, {0, 0}, CardIndexEntry{0, 4}},
      {CardIndexEntry{0, 13}, {0, 4}, CardIndexEntry{0, 4}},
      {CardIndexEntry{3, 0}, {3, 13}, std::nullopt},
      {std::nullopt, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The -1 in the failure message marks a row without an entry, which a month of 0 could not
    // tell apart.
    EXPECT_EQ(CardKeyOf(c.entry, c.own), c.key)
        << c.own.Code << "/" << c.own.Tuki << " " << (c.entry ? c.entry->Tuki : -1);
  }
}

TEST_F(CardFilesTest, WriteCardBeyondAShortIndexMakesNoZeroEntry) {
  RegisterCodes({1, 2, 3}, 4);
  files_.index().Truncate(1);
  // Writing entry 4 straight after entry 1 would fill entries 2 and 3 with zeros, and cards 2 and
  // 3 would then have entries describing nothing. They have to be completed from the cards first.
  Register(4, 4, 4);
  ExpectIndexMatchesCards(files_);
  EXPECT_EQ(FindCard(files_, 3, 4), 3);
  EXPECT_EQ(FindCard(files_, 4, 4), 4);
}

TEST_F(CardFilesTest, ADataFileWithAPartialCardAtTheEnd) {
  RegisterCodes({1, 2, 3}, 4);
  {
    std::ofstream out(DataPath(), std::ios::binary | std::ios::app);
    out << std::string(1000, '\x7F');
  }
  // Only whole records count, so the 1000 extra bytes are not a fourth card.
  EXPECT_EQ(files_.CardCount(), 3);
  EXPECT_EQ(NextCardRecordNo(files_), 4);
  // Entry 4 points at the partial record; it has to be ignored like one past the end of the file.
  files_.index().Write(4, EncodeCardIndexEntry({9, 4}));
  EXPECT_EQ(FindCard(files_, 9, 4), std::nullopt);

  // A new card covers the partial one, and the file is whole records again.
  Register(4, 4, 4);
  EXPECT_EQ(fs::file_size(DataPath()), 4 * kCardRecordSize);
  EXPECT_EQ(FindCard(files_, 4, 4), 4);
}

TEST_F(CardFilesTest, ReadCardNormalisesPremiumAndWithholdingColumn) {
  struct Case {
    std::int16_t stored_zan, read_zan, stored_column, read_column;
  };
  // ZanWari values from 1 to 100 are read as hundredfold: 25 becomes 2500 and 100 becomes 10000,
  // while 101 stays. -400 would give -40000, which a 16-bit field cannot hold, so it stops at
  // -32768. For CoGen, -1 to 2 are kept, and 3 and 7 become 0.
  for (const Case& c : {Case{25, 2500, 0, 0},
                        {100, 10000, 1, 1},
                        {101, 101, 2, 2},
                        {2550, 2550, 3, 0},
                        {0, 0, 7, 0},
                        {-400, -32768, -1, -1}}) {
    CardRecord card = MakeCard(1, 4);
    card.ZanWari = c.stored_zan;
    card.SinWari = 25;
    card.CoGen = c.stored_column;
    // Written to the data file directly, so the odd values are stored as they are and only
    // ReadCard can change them.
    files_.data().Write(1, EncodeCardRecord(card));
    const CardRecord read = ReadCard(files_, 1);
    EXPECT_EQ(read.ZanWari, c.read_zan) << c.stored_zan;
    EXPECT_EQ(read.CoGen, c.read_column) << c.stored_column;
    // SinWari holds a value that would be scaled in ZanWari, which shows that the rule stays with
    // that one field.
    EXPECT_EQ(read.SinWari, 25);
  }
}

TEST_F(CardFilesTest, CardsOfRandomBytesAreReadAndFoundWithoutHarm) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(99);
  for (std::int64_t n = 1; n <= 5; ++n) {
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    files_.data().Write(n, bytes);
    Bytes entry(kCardIndexEntrySize);
    for (auto& byte : entry) byte = static_cast<std::uint8_t>(random());
    files_.index().Write(n, entry);
  }
  for (std::int64_t n = 1; n <= 5; ++n) {
    const CardIndexEntry entry = DecodeCardIndexEntry(files_.index().Read(n));
    // Random months are seldom usable, so a card may well have no key; only those with one are
    // expected to be found.
    const auto key = CardKeyOf(entry, IndexEntryOf(DecodeCardRecord(files_.data().Read(n))));
    if (key) {
      const auto found = FindCard(files_, key->Code, key->Tuki);
      ASSERT_TRUE(found);
      // An earlier card may happen to share the key, and the first match wins, so the result can
      // lie before n but not after it.
      EXPECT_LE(*found, n);
    }
    // An empty optional compares as less than any number, so this accepts both no match and a
    // match at or before n.
    EXPECT_EQ(FindCard(files_, entry.Code, entry.Tuki) <= n, true);
  }
}

// --- reading listed cards ----------------------------------------------------------------------

// A card record that says its own number in its first four bytes.
Bytes NumberedRecord(std::int64_t n) {
  // The filler is not zero, so a numbered record cannot be mistaken for the zero card given past
  // the end.
  Bytes record(kCardRecordSize, 0x5A);
  PutInt32(record, 0, static_cast<std::int32_t>(n));
  return record;
}

TEST_F(CardFilesTest, ListedCardsAreReadInTheOrderListedWhateverRunsTheyMake) {
  // More cards than a piece, so that a run is cut into several reads.
  constexpr std::int64_t kCards = 2600;
  for (std::int64_t n = 1; n <= kCards; ++n) files_.data().Write(n, NumberedRecord(n));
  std::vector<std::int64_t> listed;
  // Numbers 10 to 2200 make 2191 consecutive records.
  for (std::int64_t n = 10; n <= 2200; ++n) listed.push_back(n);  // one long run
  // The tail holds what breaks a run: a step back (2, 1), a repeat (7, 7), a run that crosses the
  // last card (2599 to 2601) and a jump back to 3.
  for (const std::int64_t n : {2, 1, 7, 7, 2599, 2600, 2601, 3}) listed.push_back(n);
  ListedCards cards(files_.data(), listed);
  std::vector<std::int64_t> read;
  while (cards.Next()) {
    read.push_back(cards.record_no());
    if (cards.record_no() <= kCards) {
      EXPECT_EQ(Bytes(cards.card().begin(), cards.card().end()), NumberedRecord(cards.record_no()));
    } else {
      // Past the end: a zero card, as Read gives it.
      EXPECT_EQ(Bytes(cards.card().begin(), cards.card().end()), Bytes(kCardRecordSize, 0));
    }
  }
  EXPECT_EQ(read, listed);
  // Once the list is used up Next stays false, and there is no current card to ask about.
  EXPECT_FALSE(cards.Next());
  EXPECT_THROW(cards.record_no(), std::logic_error);
}

TEST_F(CardFilesTest, AnEmptyListReadsNothingAndABadNumberIsAFileError) {
  RegisterCodes({1}, 4);
  ListedCards none(files_.data(), {});
  EXPECT_THROW(none.card(), std::logic_error);  // nothing moved to yet
  EXPECT_FALSE(none.Next());
  // The bad number does not matter when the list is handed over; it fails when its turn comes,
  // after card 1 has been delivered.
  ListedCards bad(files_.data(), {1, 0});
  ASSERT_TRUE(bad.Next());
  EXPECT_EQ(DecodeCardRecord(bad.card()).Code, 1);
  EXPECT_THROW(bad.Next(), FileError);
  // A failed Next leaves no current card, so the caller cannot go on using card 1 by mistake.
  EXPECT_THROW(bad.card(), std::logic_error);
}

TEST_F(CardFilesTest, ReadCardIndexHoldsEveryWholeEntry) {
  RegisterCodes({5, 6, 7}, 4);
  {
    std::ofstream out(IndexPath(), std::ios::binary | std::ios::app);
    out << "\x01\x02";  // part of an entry
  }
  const std::vector<CardIndexEntry> expected = {{5, 4}, {6, 4}, {7, 4}};
  // The two extra bytes are half an entry and are left out, not padded into a fourth one.
  EXPECT_EQ(ReadCardIndex(files_.index()), expected);
  // A missing index opened read-only reads as an empty list and not as an error.
  EXPECT_TRUE(
      ReadCardIndex(RecordFile(dir_.path() / "none", kCardIndexEntrySize, FileAccess::kReadOnly))
          .empty());
}

// --- removing cards --------------------------------------------------------------------------

TEST_F(CardFilesTest, DeletingOneCardOfTenKeepsTheOthersInOrder) {
  RegisterCodes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4);
  const std::string before = ReadFileBytes(DataPath());
  std::vector<double> progress;

  EXPECT_EQ(RemoveCards(files_, CardAtRecord(4), [&](double f) { progress.push_back(f); }), 1);

  EXPECT_EQ(fs::file_size(DataPath()), 9 * kCardRecordSize);
  EXPECT_EQ(fs::file_size(IndexPath()), 9 * kCardIndexEntrySize);
  EXPECT_EQ(ReadFileBytes(DataPath()),
            before.substr(0, 3 * kCardRecordSize) + before.substr(4 * kCardRecordSize));
  ExpectIndexMatchesCards(files_);
  EXPECT_FALSE(fs::exists(CopyPath()));
  // Progress is reported once for each card read, the removed one included: ten calls from 0.1 up
  // to 1.0, not nine.
  ASSERT_EQ(progress.size(), 10u);
  for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(progress[n - 1], n / 10.0);

  // The files in use are the new ones.
  EXPECT_EQ(FindCard(files_, 5, 4), 4);
  // Nine cards remain, so code 4 comes back as record 10 and not in its old place.
  Register(NextCardRecordNo(files_), 4, 4);
  EXPECT_EQ(FindCard(files_, 4, 4), 10);
}

TEST_F(CardFilesTest, DeletingAMonthRemovesTheCardsOfEveryEmployee) {
  Register(1, 1, 3);
  Register(2, 1, 4);
  Register(3, 2, 3);
  Register(4, 2, 4);
  Register(5, 3, 3);
  // Records 1, 3 and 5 are of month 3; the month 4 cards of codes 1 and 2 remain and close up.
  EXPECT_EQ(RemoveCards(files_, CardsOfMonth(3)), 3);
  EXPECT_EQ(Codes(), (std::vector<std::int16_t>{1, 2}));
  for (const CardRecord& card : Cards()) EXPECT_EQ(card.Tuki, 4);
  ExpectIndexMatchesCards(files_);
}

TEST_F(CardFilesTest, RemovingACardNeverWrittenRewritesBothFilesUnchanged) {
  RegisterCodes({1, 2, 3}, 4);
  const std::string data = ReadFileBytes(DataPath());
  const std::string index = ReadFileBytes(IndexPath());
  // The number is one past the last card, so the test for removal matches nothing and the result
  // is 0.
  EXPECT_EQ(RemoveCards(files_, CardAtRecord(NextCardRecordNo(files_))), 0);
  EXPECT_EQ(ReadFileBytes(DataPath()), data);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index);
}

TEST_F(CardFilesTest, RemovalRebuildsADamagedIndexFromTheCards) {
  RegisterCodes({1, 2, 3, 4}, 4);
  // The entry of card 2 is made useless and the index runs on to entry 9. Neither may be carried
  // over: the new index has exactly three entries, made from the cards kept.
  files_.index().Write(2, EncodeCardIndexEntry({0, 13}));
  files_.index().Write(9, EncodeCardIndexEntry({7, 7}));  // past the end
  EXPECT_EQ(RemoveCards(files_, CardAtRecord(3)), 1);
  EXPECT_EQ(Codes(), (std::vector<std::int16_t>{1, 2, 4}));
  ExpectIndexMatchesCards(files_);
  EXPECT_EQ(FindCard(files_, 2, 4), 2);
}

TEST_F(CardFilesTest, RemovalOfAShortIndexMakesEveryCardReachable) {
  RegisterCodes({1, 2, 3}, 4);
  files_.index().Truncate(1);
  // No record 99 exists, so nothing is removed and the call serves only to rebuild the index.
  RemoveCards(files_, CardAtRecord(99));
  ExpectIndexMatchesCards(files_);
  EXPECT_EQ(FindCard(files_, 3, 4), 3);
}

TEST_F(CardFilesTest, RemovalKeepsTheWholeCardsOfADataFileWithAPartialEnd) {
  RegisterCodes({1, 2, 3}, 4);
  const std::string cards = ReadFileBytes(DataPath());
  {
    std::ofstream out(DataPath(), std::ios::binary | std::ios::app);
    out << std::string(700, '\x11');
  }
  // The 700 bytes at the end are dropped but do not count as a removed card.
  EXPECT_EQ(RemoveCards(files_, CardAtRecord(99)), 0);
  EXPECT_EQ(ReadFileBytes(DataPath()), cards);
  ExpectIndexMatchesCards(files_);
}

TEST_F(CardFilesTest, RemovalKeepsCardsOfAnyBytesExactly) {
  std::mt19937 random(5);
  std::string expected;
  for (std::int64_t n = 1; n <= 4; ++n) {
    Bytes bytes(kCardRecordSize);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    files_.data().Write(n, bytes);
    // Cards 1, 3 and 4 must come through byte for byte, even where their bytes make no sensible
    // field values.
    if (n != 2) expected += AsString(bytes);
  }
  EXPECT_EQ(RemoveCards(files_, CardAtRecord(2)), 1);
  EXPECT_EQ(ReadFileBytes(DataPath()), expected);
  ExpectIndexMatchesCards(files_);
}

TEST_F(CardFilesTest, RemovalOfTheOnlyCardLeavesEmptyFiles) {
  RegisterCodes({1}, 4);
  EXPECT_EQ(RemoveCards(files_, CardAtRecord(1)), 1);
  EXPECT_EQ(fs::file_size(DataPath()), 0u);
  EXPECT_EQ(fs::file_size(IndexPath()), 0u);
  // An empty store is still a usable one; the files stay open for the next card.
  EXPECT_TRUE(files_.is_open());
}

TEST_F(CardFilesTest, RemovalReplacesALeftoverCopyWithoutWritingThroughIt) {
  RegisterCodes({1, 2, 3}, 4);
  ::rokuvane::testing::TempDir elsewhere;
  const fs::path outside = elsewhere.path() / "outside";
  WriteFileBytes(outside, "keep me");
  // The name of the copy is now a link to a file elsewhere. Opening it for writing would overwrite
  // that file, so the removal has to replace the link itself.
  fs::create_symlink(outside, CopyPath());

  RemoveCards(files_, CardAtRecord(1));
  EXPECT_EQ(ReadFileBytes(outside), "keep me");
  EXPECT_EQ(Codes(), (std::vector<std::int16_t>{2, 3}));
  // Had the link been renamed into place, the card file would now be a link to the outside file.
  EXPECT_FALSE(fs::is_symlink(DataPath()));
}

// --- removal interrupted at each step ---------------------------------------------------------

using Interruption = testing::Interruption<RemovalStep>;

// Each row names a step, which occurrence of it to stop at, whether the new cards are in place by
// then, and a label for the failure message. The change-over lies between kReplaceData, where the
// old cards still stand, and kRebuildIndex.
const Interruption kInterruptions[] = {
    {RemovalStep::kCopyCard, 1, false, "before the first card"},
    {RemovalStep::kCopyCard, 6, false, "half-way through the copy"},
    {RemovalStep::kSyncCopy, 1, false, "before the copy is synced"},
    {RemovalStep::kWriteJournal, 1, false, "before the journal is written"},
    {RemovalStep::kReplaceData, 1, false, "with the journal written"},
    {RemovalStep::kRebuildIndex, 1, true, "with the new cards in place"},
    {RemovalStep::kReopen, 1, true, "before the files are opened again"},
};

using testing::StopAt;

// Chooses by code and not by record number, so it can be repeated: once code 4 is gone, record 4
// is code 5, and removing record 4 again would take the wrong card.
bool IsCode4(std::int64_t, const CardRecord& card) { return card.Code == 4; }

// Ten cards in the year folder 2023 of a company folder; the removal takes out the fourth.
class RemovalInterruptedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
    // The code doubles as the record number, so card n has code n until a removal moves the later
    // ones up.
    for (std::int16_t code = 1; code <= 10; ++code) {
      CardRecord card = MakeCard(code, 4);
      WriteCard(files_, code, card, code, 4, code);
    }
    old_cards_ = ReadFileBytes(DataPath());
    old_index_ = ReadFileBytes(IndexPath());
    // The expected result is cut from the old bytes: cards 1 to 3, then card 5 onwards.
    new_cards_ = old_cards_.substr(0, 3 * kCardRecordSize) + old_cards_.substr(4 * kCardRecordSize);
  }

  fs::path DataPath() const { return dir_.path() / "2023" / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / "2023" / kCardIndexFileName; }

  void RestoreOldFiles() {
    // The files are closed before their contents are replaced underneath them, then opened again
    // on the restored bytes. Each row of the table so starts from the same ten cards.
    files_.Close();
    WriteFileBytes(DataPath(), old_cards_);
    WriteFileBytes(IndexPath(), old_index_);
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  }

  // The cards on disk are the old ones or the new ones, and the index of the open files leads
  // to each of them.
  void ExpectReadable(const CardFiles& files, bool new_cards) {
    EXPECT_EQ(ReadFileBytes(DataPath()), new_cards ? new_cards_ : old_cards_);
    ExpectIndexMatchesCards(files);
    for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
      const CardRecord card = ReadCard(files, n);
      // Each key occurs once here, so the first match is the card itself and the lookup must give
      // back n.
      EXPECT_EQ(FindCard(files, card.Code, card.Tuki), n);
    }
  }

  ::rokuvane::testing::TempDir dir_;
  // Built from dir_, so it has to be declared after it.
  const std::string company_ = dir_.path().string() + "/";
  CardFiles files_;
  std::string old_cards_;
  std::string old_index_;
  std::string new_cards_;
};

TEST_F(RemovalInterruptedTest, AFailingStepLeavesTheOldOrTheNewCardsInUse) {
  for (const Interruption& at : kInterruptions) {
    SCOPED_TRACE(at.name);
    RestoreOldFiles();
    // The hook throws from inside the removal, as a full disk would; the error must reach the
    // caller.
    const RemovalHook hook = StopAt(at, [] { throw FileError(kErrDiskFull, "test", "disk full"); });
    EXPECT_THROW(RemoveCards(files_, CardAtRecord(4), {}, hook), FileError);
    // A failed removal still has to leave the files open, on whichever card file is now in place.
    ASSERT_TRUE(files_.is_open());
    ExpectReadable(files_, at.new_file);

    // The next removal finishes the work.
    RemoveCards(files_, IsCode4);
    ExpectReadable(files_, true);
  }
}

TEST_F(RemovalInterruptedTest, ACrashAtAnyStepIsRepairedWhenTheYearIsOpenedAgain) {
  for (const Interruption& at : kInterruptions) {
    SCOPED_TRACE(at.name);
    // The child leaves with 0 only if the hook is reached and with 1 if the removal runs to its
    // end, so a step that is never reached fails the test. The parent's files_ object is not
    // changed by what the child does.
    RestoreOldFiles();
    // The child process ends at once at the step, as a power cut would: no clean-up runs.
    EXPECT_EXIT(
        {
          RemoveCards(files_, CardAtRecord(4), {}, StopAt(at, [] { _exit(0); }));
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    // Looks at the disk before any repair: the card file must already be wholly old or wholly new.
    // The index is judged only after the year has been opened again.
    EXPECT_EQ(ReadFileBytes(DataPath()), at.new_file ? new_cards_ : old_cards_);

    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
    // Opening settles the index but does not carry on with the removal: where the old cards stood,
    // all ten are still there.
    ExpectReadable(files_, at.new_file);

    RemoveCards(files_, IsCode4);
    ExpectReadable(files_, true);
  }
}

}  // namespace
}  // namespace rokuvane
