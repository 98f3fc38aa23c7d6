#include "store/card_batch.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "store/card_commit.h"
#include "store/file_error.h"
#include "store/record_file.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/interruption.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// No temporary file of the card files is left in `folder`.
void ExpectNoLeftovers(const fs::path& folder) {
  EXPECT_EQ(LeftoverReplacements(folder / kCardDataFileName), std::vector<fs::path>{});
  EXPECT_EQ(LeftoverReplacements(folder / kCardIndexFileName), std::vector<fs::path>{});
}

// A card of any bytes whose code and month are those given, stamped as this release writes
// cards (a file of other stamps is one of an older release).
Bytes RandomCard(std::mt19937& random, std::int16_t code, std::int16_t month) {
  Bytes bytes(kCardRecordSize);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  PutInt16(bytes, 0, code);
  PutInt16(bytes, 2, month);
  PutRaw(bytes, 1443, 3, "131");
  return bytes;
}

// The work of these tests: a card of an even code gets its days worked `Nissu` (offset 1277)
// set to its record number; a card of code 7 is refused with a message; the others stay.
CardOutcome MarkEvenCodes(std::int64_t n, const std::optional<CardIndexEntry>&, Bytes& record) {
  const std::int16_t code = GetInt16(record, 0);
  // This comes before the parity test, because 7 is odd and would otherwise stay without a
  // message.
  if (code == 7) return {false, "refused " + std::to_string(n)};
  if (code % 2 != 0) return {};
  // Setting the record number, instead of adding to the old value, gives the same bytes when a
  // batch is run again. The cast holds for record numbers up to 32767.
  PutInt16(record, 1277, static_cast<std::int16_t>(n));
  return {true, {}};
}

// Fixture with one open pair of card files in a folder of its own, for the tests that let the
// batch run without a hook.
class CardBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { files_ = OpenCardFiles(dir_.path()); }

  // `count` cards of codes 1..count (code 7 among them when count >= 7), month 4, with index.
  void PutCards(std::int64_t count) {
    // The fixed seed gives the same cards in every run.
    std::mt19937 random(11);
    for (std::int64_t n = 1; n <= count; ++n) {
      const Bytes card = RandomCard(random, static_cast<std::int16_t>(n), 4);
      files_.data().Write(n, card);
      // The entry is taken from the card's own first four bytes, so index and cards agree until a
      // test changes one of them.
      files_.index().Write(n, EncodeCardIndexEntry(DecodeCardIndexEntry(ByteView(card).first(4))));
    }
  }

  // The cards as MarkEvenCodes leaves them, worked one by one.
  std::string Expected(const std::string& old_cards) const {
    std::string expected = old_cards;
    // The loop ends at the last whole card, so a partial card at the end stays in the expectation
    // unchanged.
    for (std::size_t n = 1; n * kCardRecordSize <= old_cards.size(); ++n) {
      const std::size_t at = (n - 1) * kCardRecordSize;
      Bytes record(old_cards.begin() + at, old_cards.begin() + at + kCardRecordSize);
      if (MarkEvenCodes(static_cast<std::int64_t>(n), std::nullopt, record).rewritten) {
        // The replacement has the length of the old record, so the offsets of later cards do not
        // move.
        expected.replace(at, kCardRecordSize, std::string(record.begin(), record.end()));
      }
    }
    return expected;
  }

  fs::path DataPath() const { return dir_.path() / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / kCardIndexFileName; }

  // The folder object is declared before the files, so it is built first and destroyed last.
  testing::TempDir dir_;
  CardFiles files_;
};

TEST_F(CardBatchTest, RewritesTheCardsTheWorkChangesAndReportsInCardOrderOnAnyThreads) {
  // Many pieces of cards, more than the threads keep in hand, so that the threads and the
  // pieces both come into play.
  PutCards(2500);
  const std::string old_cards = ReadFileBytes(DataPath());
  const std::string old_index = ReadFileBytes(IndexPath());
  const std::string expected = Expected(old_cards);
  for (unsigned threads : {1u, 3u, 16u}) {
    SCOPED_TRACE(threads);
    WriteFileBytes(DataPath(), old_cards);
    files_ = OpenCardFiles(dir_.path());
    std::vector<std::int64_t> reported;
    std::vector<std::string> messages;
    CardBatch batch;
    batch.threads = threads;
    batch.work = MarkEvenCodes;
    batch.report = [&](std::int64_t n, const CardOutcome& outcome) {
      reported.push_back(n);
      if (!outcome.message.empty()) messages.push_back(outcome.message);
    };
    EXPECT_EQ(RewriteCards(files_, batch), 1250);
    EXPECT_EQ(ReadFileBytes(DataPath()) == expected, true);
    EXPECT_EQ(ReadFileBytes(IndexPath()), old_index);  // the index does not follow the cards
    ASSERT_EQ(reported.size(), 2500u);
    for (std::size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], i + 1);
    EXPECT_EQ(messages, std::vector<std::string>{"refused 7"});
    ExpectNoLeftovers(DataPath().parent_path());
    ASSERT_TRUE(files_.is_open());
    EXPECT_EQ(files_.data().Read(2),
              Bytes(expected.begin() + kCardRecordSize, expected.begin() + 2 * kCardRecordSize));
  }
}

TEST_F(CardBatchTest, ABatchThatGetsFewerThreadsThanItAskedForDoesTheSameWork) {
  // A system out of threads (a low process limit) starts some helpers and then refuses, as
  // std::jthread does; the batch must neither wait for the missing ones nor work differently.
  PutCards(2500);
  const std::string old_cards = ReadFileBytes(DataPath());
  const std::string expected = Expected(old_cards);
  for (unsigned started_before_failing : {0u, 1u, 5u}) {
    SCOPED_TRACE(started_before_failing);
    WriteFileBytes(DataPath(), old_cards);
    files_ = OpenCardFiles(dir_.path());
    unsigned asked = 0;
    unsigned started = 0;
    std::vector<std::int64_t> reported;
    CardBatch batch;
    batch.threads = 8;
    batch.work = MarkEvenCodes;
    batch.report = [&](std::int64_t n, const CardOutcome&) { reported.push_back(n); };
    batch.start_thread = [&](std::function<void()> body) {
      ++asked;
      if (started == started_before_failing) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread");
      }
      ++started;
      return std::jthread(std::move(body));
    };
    EXPECT_EQ(RewriteCards(files_, batch), 1250);
    EXPECT_EQ(ReadFileBytes(DataPath()) == expected, true);
    EXPECT_EQ(started, started_before_failing);
    EXPECT_EQ(asked, started_before_failing + 1);  // no second try after a refusal
    ASSERT_EQ(reported.size(), 2500u);
    for (std::size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], i + 1);
  }
}

TEST(BatchThreadCountTest, OneThreadPerFewHundredCardsAtMostOnePerCpu) {
  struct Case {
    std::int64_t cards;
    unsigned cpus;
    unsigned threads;
  };
  const Case cases[] = {
      {0, 15, 1},      {1, 15, 1},      {255, 15, 1},       {300, 15, 1},  {511, 15, 1},
      {600, 15, 2},    {1023, 15, 3},   {1024, 15, 4},      {2500, 15, 9}, {6000, 15, 15},
      {6000, 4, 4},    {60000, 15, 15}, {60000, 2, 2},      {60000, 1, 1}, {60000, 0, 1},
      {60000, 64, 16}, {3999, 64, 15},  {1000000, 256, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BatchThreadCount(c.cards, c.cpus), c.threads) << c.cards << " cards, " << c.cpus;
  }
}

TEST(BatchThreadCountTest, TheCpusAreThoseTheProcessMayRunOn) {
  // A thread of its own confined to one CPU asks: the count follows that thread's mask.
  unsigned confined = 0;
  unsigned threads = 0;
  std::thread([&] {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    confined = AffinityCpus();
    threads = BatchThreads(0, 60000);
  }).join();
  EXPECT_EQ(confined, 1u);
  EXPECT_EQ(threads, 1u);
  EXPECT_GE(AffinityCpus(), 1u);
  EXPECT_EQ(BatchThreads(0, 60000), BatchThreadCount(60000, AffinityCpus()));
  EXPECT_EQ(BatchThreads(3, 60000), 3u);  // a number asked for is taken
  EXPECT_EQ(BatchThreads(3, 2), 2u);      // but never more than there are cards
}

// The steps a batch comes to, without the one per card.
std::vector<BatchStep> FileSteps(const std::vector<BatchStep>& steps) {
  std::vector<BatchStep> files;
  for (const BatchStep step : steps) {
    if (step != BatchStep::kRewriteCard) files.push_back(step);
  }
  return files;
}

struct FileStamp {
  ino_t inode = 0;
  timespec modified{};
};

FileStamp StampOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return {info.st_ino, info.st_mtim};
}

void ExpectSameFile(const FileStamp& before, const fs::path& path) {
  const FileStamp after = StampOf(path);
  EXPECT_EQ(after.inode, before.inode) << path;
  EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec) << path;
  EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec) << path;
}

TEST_F(CardBatchTest, CardsRewrittenAsTheyWereWriteAndSyncNothing) {
  PutCards(2500);
  files_.data().Flush();
  files_.index().Flush();
  const std::string old_cards = ReadFileBytes(DataPath());
  const FileStamp data = StampOf(DataPath());
  const FileStamp index = StampOf(IndexPath());
  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    std::vector<BatchStep> steps;
    CardBatch batch;
    batch.threads = threads;
    batch.index_follows_cards = true;
    batch.hook = [&steps](BatchStep step) { steps.push_back(step); };
    batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes& record) {
      PutInt16(record, 1277, GetInt16(record, 1277));  // written back as it was
      return CardOutcome{true, {}};
    };
    EXPECT_EQ(RewriteCards(files_, batch), 2500);
    EXPECT_EQ(steps.size(), 2500u);
    EXPECT_EQ(FileSteps(steps), std::vector<BatchStep>{});  // no sync, no journal, no rename
    ExpectSameFile(data, DataPath());
    ExpectSameFile(index, IndexPath());
    EXPECT_EQ(ReadFileBytes(DataPath()) == old_cards, true);
    ExpectNoLeftovers(DataPath().parent_path());
  }
}

TEST_F(CardBatchTest, WhenOnlyTheIndexChangesOnlyTheIndexIsReplaced) {
  PutCards(6);
  files_.index().Write(3, EncodeCardIndexEntry({5, 5}));  // card 3 is code 3, month 4
  files_.data().Flush();
  const FileStamp data = StampOf(DataPath());
  std::string expected_index = ReadFileBytes(IndexPath());
  expected_index.replace(8, 4, AsString(EncodeCardIndexEntry({3, 4})));
  std::vector<BatchStep> steps;
  CardBatch batch;
  batch.index_follows_cards = true;
  batch.hook = [&steps](BatchStep step) { steps.push_back(step); };
  batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes&) {
    return CardOutcome{true, {}};
  };
  EXPECT_EQ(RewriteCards(files_, batch), 6);
  EXPECT_EQ(FileSteps(steps),
            (std::vector<BatchStep>{BatchStep::kReplaceIndex, BatchStep::kReopen}));
  ExpectSameFile(data, DataPath());
  EXPECT_EQ(ReadFileBytes(IndexPath()), expected_index);
  EXPECT_FALSE(fs::exists(DataPath().parent_path() / kCardJournalFileName));
  ExpectNoLeftovers(DataPath().parent_path());
}

TEST_F(CardBatchTest, OneChangedCardAmongCardsRewrittenAsTheyWereReplacesTheFile) {
  PutCards(2500);
  const std::string old_cards = ReadFileBytes(DataPath());
  for (const std::int64_t changed : {1, 600, 2500}) {
    SCOPED_TRACE(changed);
    WriteFileBytes(DataPath(), old_cards);
    files_ = OpenCardFiles(dir_.path());
    std::vector<BatchStep> steps;
    CardBatch batch;
    batch.threads = 3;
    batch.hook = [&steps](BatchStep step) { steps.push_back(step); };
    batch.work = [changed](std::int64_t n, const std::optional<CardIndexEntry>&, Bytes& record) {
      if (n == changed) record[1277] ^= 0x55;
      return CardOutcome{true, {}};
    };
    EXPECT_EQ(RewriteCards(files_, batch), 2500);
    std::string expected = old_cards;
    expected[static_cast<std::size_t>(changed - 1) * kCardRecordSize + 1277] ^= 0x55;
    EXPECT_EQ(ReadFileBytes(DataPath()) == expected, true);
    EXPECT_EQ(FileSteps(steps),
              (std::vector<BatchStep>{BatchStep::kSyncReplacement, BatchStep::kReplaceData,
                                      BatchStep::kReopen}));
  }
}

TEST_F(CardBatchTest, NothingIsWrittenWhenNoCardIsRewritten) {
  PutCards(5);
  files_.data().Flush();
  struct stat before {};
  ASSERT_EQ(stat(DataPath().c_str(), &before), 0);
  CardBatch batch;
  batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes& record) {
    record[10] ^= 1;  // changed, but not said to be rewritten: not written
    return CardOutcome{};
  };
  EXPECT_EQ(RewriteCards(files_, batch), 0);
  struct stat after {};
  ASSERT_EQ(stat(DataPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, never replaced
  ExpectNoLeftovers(DataPath().parent_path());
}

TEST_F(CardBatchTest, AFirstRewriteInALaterPieceKeepsTheCardsBeforeIt) {
  PutCards(2100);
  const std::string old_cards = ReadFileBytes(DataPath());
  CardBatch batch;
  batch.work = [](std::int64_t n, const std::optional<CardIndexEntry>&, Bytes& record) {
    // The cards of the earlier pieces have passed without a rewrite by the time card 2050 asks for
    // the first one, and the new file must still contain them.
    if (n != 2050) return CardOutcome{};
    record[5] = 0xAB;
    return CardOutcome{true, {}};
  };
  EXPECT_EQ(RewriteCards(files_, batch), 1);
  std::string expected = old_cards;
  // Record numbers start at 1, so card 2050 begins at 2049 record sizes.
  expected[2049 * kCardRecordSize + 5] = '\xAB';
  EXPECT_EQ(ReadFileBytes(DataPath()) == expected, true);
}

TEST_F(CardBatchTest, APartialCardAtTheEndIsKeptAndNotWorkedOn) {
  PutCards(3);
  {
    std::ofstream out(DataPath(), std::ios::binary | std::ios::app);
    // The explicit length keeps the zero byte. The first two bytes read as code 2, an even code,
    // so a batch that took this piece for a card would try to rewrite it.
    out << std::string("\x02\x00partial", 9);
  }
  // The bytes were appended behind the back of the open files, so they are opened again, after the
  // block has closed the stream.
  files_ = OpenCardFiles(dir_.path());
  const std::string old_cards = ReadFileBytes(DataPath());
  std::int64_t worked = 0;
  CardBatch batch;
  // One thread, because the work below counts its calls in a plain integer.
  batch.threads = 1;
  batch.work = [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, Bytes& record) {
    ++worked;
    return MarkEvenCodes(n, entry, record);
  };
  EXPECT_EQ(RewriteCards(files_, batch), 1);
  EXPECT_EQ(worked, 3);
  EXPECT_EQ(ReadFileBytes(DataPath()), Expected(old_cards));
  EXPECT_EQ(ReadFileBytes(DataPath()).substr(3 * kCardRecordSize),
            std::string("\x02\x00partial", 9));
}

TEST_F(CardBatchTest, TheWorkGetsEachCardsIndexEntryOrNoneBeyondTheIndex) {
  PutCards(4);
  files_.index().Truncate(2);
  // Entry 2 is made to differ from its card, which has code 2 and month 4. Seeing {9, 9} proves
  // that the entry comes from the index and is not derived from the card.
  files_.index().Write(2, EncodeCardIndexEntry({9, 9}));
  std::vector<std::optional<CardIndexEntry>> seen(4);
  CardBatch batch;
  batch.work = [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, Bytes&) {
    // Each call writes the element of its own card and the vector does not grow, so calls on
    // several threads do not touch each other's data.
    seen[static_cast<std::size_t>(n - 1)] = entry;
    return CardOutcome{};
  };
  RewriteCards(files_, batch);
  EXPECT_EQ(seen, (std::vector<std::optional<CardIndexEntry>>{
                      CardIndexEntry{1, 4}, CardIndexEntry{9, 9}, std::nullopt, std::nullopt}));
}

TEST_F(CardBatchTest, AnIndexThatFollowsTheCardsIsRewrittenOnlyWhereItDiffers) {
  PutCards(6);
  const std::string index = ReadFileBytes(IndexPath());
  CardBatch batch;
  batch.index_follows_cards = true;
  batch.work = MarkEvenCodes;
  struct stat before {};
  ASSERT_EQ(stat(IndexPath().c_str(), &before), 0);
  RewriteCards(files_, batch);
  struct stat after {};
  ASSERT_EQ(stat(IndexPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // every entry matched: left alone
  EXPECT_EQ(ReadFileBytes(IndexPath()), index);

  // A wrong entry of a rewritten card, and a short index, are put right as WriteCard would.
  files_.index().Write(2, EncodeCardIndexEntry({5, 5}));
  files_.index().Write(3, EncodeCardIndexEntry({5, 5}));  // card 3 is not rewritten: stays
  files_.index().Truncate(3);
  RewriteCards(files_, batch);
  std::string expected = index;
  expected.replace(8, 4, AsString(EncodeCardIndexEntry({5, 5})));
  // Card 5 (odd) is not rewritten, and the index ended before it: it gets its own key.
  EXPECT_EQ(ReadFileBytes(IndexPath()), expected);
}

// A batch over an empty index that rewrites only the last cards (a recompute of December) never
// lengthens the index with zero entries: every card keeps a key it can be found by.
TEST_F(CardBatchTest, AnEmptyIndexNeverGetsZeroEntries) {
  PutCards(12);
  const std::string index = ReadFileBytes(IndexPath());
  files_.index().Truncate(0);
  CardBatch batch;
  batch.index_follows_cards = true;
  batch.work = [](std::int64_t n, const std::optional<CardIndexEntry>&, Bytes& record) {
    if (n < 11) return CardOutcome{};
    PutInt16(record, 1277, 1);
    return CardOutcome{true, {}};
  };
  EXPECT_EQ(RewriteCards(files_, batch), 2);
  EXPECT_EQ(ReadFileBytes(IndexPath()), index);
  for (std::int16_t code = 1; code <= 12; ++code) EXPECT_EQ(FindCard(files_, code, 4), code);
}

TEST_F(CardBatchTest, WhatTheWorkThrowsStopsTheBatchBeforeAnythingIsReplaced) {
  PutCards(3000);
  const std::string old_cards = ReadFileBytes(DataPath());
  struct Case {
    std::int64_t failing;
    unsigned threads;
  };
  // In the first piece, and in a later one while the threads work ahead of it.
  for (const Case c : {Case{20, 0}, Case{20, 1}, Case{1500, 1}, Case{1500, 4}, Case{2999, 8}}) {
    SCOPED_TRACE(std::to_string(c.failing) + " with " + std::to_string(c.threads));
    std::vector<std::int64_t> reported;
    CardBatch batch;
    batch.threads = c.threads;
    batch.work = [&c](std::int64_t n, const std::optional<CardIndexEntry>& entry, Bytes& record) {
      if (n == c.failing) throw FileError(kErrPathFileAccess, "test", "cannot write this text");
      return MarkEvenCodes(n, entry, record);
    };
    batch.report = [&](std::int64_t n, const CardOutcome&) { reported.push_back(n); };
    EXPECT_THROW(RewriteCards(files_, batch), FileError);
    EXPECT_EQ(ReadFileBytes(DataPath()) == old_cards, true);
    ASSERT_EQ(reported.size(), static_cast<std::size_t>(c.failing - 1));  // those before it
    for (std::size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], i + 1);
    ExpectNoLeftovers(DataPath().parent_path());
    EXPECT_TRUE(files_.is_open());
  }
}

TEST_F(CardBatchTest, AHookThatStopsALaterPieceLeavesTheOldCards) {
  PutCards(3000);
  const std::string old_cards = ReadFileBytes(DataPath());
  for (unsigned threads : {1u, 8u}) {
    SCOPED_TRACE(threads);
    int seen = 0;
    CardBatch batch;
    batch.threads = threads;
    batch.work = MarkEvenCodes;
    batch.hook = [&seen](BatchStep step) {
      if (step == BatchStep::kRewriteCard && ++seen == 2700) {
        throw FileError(kErrDiskFull, "test", "disk full");
      }
    };
    EXPECT_THROW(RewriteCards(files_, batch), FileError);
    EXPECT_EQ(ReadFileBytes(DataPath()) == old_cards, true);
    ExpectNoLeftovers(DataPath().parent_path());
    EXPECT_TRUE(files_.is_open());
  }
}

TEST_F(CardBatchTest, ClosedFilesAreRefused) {
  CardFiles closed;
  CardBatch batch;
  // The work is set, so what is refused is the closed files and not an incomplete batch.
  batch.work = MarkEvenCodes;
  EXPECT_THROW(RewriteCards(closed, batch), FileError);
}

// --- a batch interrupted at each step --------------------------------------------------------

using Interruption = testing::Interruption<BatchStep>;

const Interruption kInterruptions[] = {
    {BatchStep::kRewriteCard, 1, false, "before the first card"},
    {BatchStep::kRewriteCard, 6, false, "half-way through the cards"},
    {BatchStep::kSyncReplacement, 1, false, "before the new file is synced"},
    {BatchStep::kWriteJournal, 1, false, "before the journal is written"},
    {BatchStep::kReplaceData, 1, false, "with the journal written"},
    {BatchStep::kReplaceIndex, 1, true, "with the new cards in place"},
    {BatchStep::kReopen, 1, true, "before the files are opened again"},
};

using testing::StopAt;

// Ten cards in the year folder 2023; the batch raises `Nissu` on the even codes and renumbers
// card 4 to code 40, so that the index changes too.
class BatchInterruptedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The year folder does not exist yet; the opening has to make it, and the empty callback lets
    // the notice of the missing folder pass.
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
    std::mt19937 random(3);
    for (std::int16_t code = 1; code <= 10; ++code) {
      files_.data().Write(code, RandomCard(random, code, 4));
      files_.index().Write(code, EncodeCardIndexEntry({code, 4}));
    }
    old_cards_ = ReadFileBytes(DataPath());
    old_index_ = ReadFileBytes(IndexPath());
    new_cards_ = old_cards_;
    // Codes equal record numbers here, so the even record numbers are the cards the work changes.
    for (std::int64_t n = 2; n <= 10; n += 2) {
      Bytes record(old_cards_.begin() + (n - 1) * kCardRecordSize,
                   old_cards_.begin() + n * kCardRecordSize);
      Work(n, std::nullopt, record);
      new_cards_.replace((n - 1) * kCardRecordSize, kCardRecordSize,
                         std::string(record.begin(), record.end()));
    }
  }

  static CardOutcome Work(std::int64_t n, const std::optional<CardIndexEntry>& entry,
                          Bytes& record) {
    // The code is set first because MarkEvenCodes reads it again: 40 is even, so card 4 is still
    // marked. A second run gives the same bytes, which the batch after a crash relies on.
    if (n == 4) PutInt16(record, 0, 40);
    return MarkEvenCodes(n, entry, record);
  }

  CardBatch Batch(BatchHook hook) const {
    CardBatch batch;
    batch.work = Work;
    batch.index_follows_cards = true;
    batch.hook = std::move(hook);
    return batch;
  }

  fs::path DataPath() const { return dir_.path() / "2023" / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / "2023" / kCardIndexFileName; }

  void RestoreOldFiles() {
    // The files are closed before their bytes are replaced from outside and opened again
    // afterwards, so no handle from the round before is used on the restored files.
    files_.Close();
    WriteFileBytes(DataPath(), old_cards_);
    WriteFileBytes(IndexPath(), old_index_);
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  }

  // The cards on disk are the old ones or the new ones, every one of them decodes, and the
  // index of the open files leads to each of them.
  void ExpectReadable(const CardFiles& files, bool new_cards) {
    // The whole file must equal one of the two states; a mix of old and new cards fails.
    EXPECT_EQ(ReadFileBytes(DataPath()) == (new_cards ? new_cards_ : old_cards_), true);
    ASSERT_EQ(files.CardCount(), 10);
    ASSERT_EQ(files.index().Count(), 10);
    for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
      const CardRecord card = ReadCard(files, n);
      EXPECT_EQ(DecodeCardIndexEntry(files.index().Read(n)), IndexEntryOf(card)) << n;
      // No two cards share a code, so the search can only succeed with the card's own record
      // number.
      EXPECT_EQ(FindCard(files, card.Code, card.Tuki), n);
    }
  }

  testing::TempDir dir_;
  // Built from dir_, which therefore has to be declared above it.
  const std::string company_ = dir_.path().string() + "/";
  CardFiles files_;
  std::string old_cards_;
  std::string old_index_;
  std::string new_cards_;
};

TEST_F(BatchInterruptedTest, AFailingStepLeavesTheOldOrTheNewCardsInUse) {
  for (const Interruption& at : kInterruptions) {
    SCOPED_TRACE(at.name);
    RestoreOldFiles();
    const BatchHook hook = StopAt(at, [] { throw FileError(kErrDiskFull, "test", "disk full"); });
    EXPECT_THROW(RewriteCards(files_, Batch(hook)), FileError);
    ASSERT_TRUE(files_.is_open());
    ExpectReadable(files_, at.new_file);
    ExpectNoLeftovers(DataPath().parent_path());
  }
}

TEST_F(BatchInterruptedTest, ACrashAtAnyStepLeavesTheOldOrTheNewYear) {
  for (const Interruption& at : kInterruptions) {
    SCOPED_TRACE(at.name);
    RestoreOldFiles();
    // The child process ends at once at the step, as a power cut would: no clean-up runs.
    EXPECT_EXIT(
        {
          RewriteCards(files_, Batch(StopAt(at, [] { _exit(0); })));
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(DataPath()) == (at.new_file ? new_cards_ : old_cards_), true);

    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
    ExpectReadable(files_, at.new_file);

    // The next batch finishes the work, over whatever the crash left beside the files, and
    // clears that away.
    RewriteCards(files_, Batch({}));
    ExpectReadable(files_, true);
    ExpectNoLeftovers(DataPath().parent_path());
  }
}

}  // namespace
}  // namespace rokuvane
