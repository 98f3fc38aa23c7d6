#include "store/card_batch.h"

#include <gtest/gtest.h>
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
  if (code == 7) return {false, "refused " + std::to_string(n)};
  if (code % 2 != 0) return {};
  PutInt16(record, 1277, static_cast<std::int16_t>(n));
  return {true, {}};
}

class CardBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { files_ = OpenCardFiles(dir_.path()); }

  // `count` cards of codes 1..count (code 7 among them when count >= 7), month 4, with index.
  void PutCards(std::int64_t count) {
    std::mt19937 random(11);
    for (std::int64_t n = 1; n <= count; ++n) {
      const Bytes card = RandomCard(random, static_cast<std::int16_t>(n), 4);
      files_.data().Write(n, card);
      files_.index().Write(n, EncodeCardIndexEntry(DecodeCardIndexEntry(ByteView(card).first(4))));
    }
  }

  // The cards as MarkEvenCodes leaves them, worked one by one.
  std::string Expected(const std::string& old_cards) const {
    std::string expected = old_cards;
    for (std::size_t n = 1; n * kCardRecordSize <= old_cards.size(); ++n) {
      const std::size_t at = (n - 1) * kCardRecordSize;
      Bytes record(old_cards.begin() + at, old_cards.begin() + at + kCardRecordSize);
      if (MarkEvenCodes(static_cast<std::int64_t>(n), std::nullopt, record).rewritten) {
        expected.replace(at, kCardRecordSize, std::string(record.begin(), record.end()));
      }
    }
    return expected;
  }

  fs::path DataPath() const { return dir_.path() / kCardDataFileName; }
  fs::path IndexPath() const { return dir_.path() / kCardIndexFileName; }

  testing::TempDir dir_;
  CardFiles files_;
};

TEST_F(CardBatchTest, RewritesTheCardsTheWorkChangesAndReportsInCardOrderOnAnyThreads) {
  // Three pieces of cards, so that the threads and the pieces both come into play.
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
    if (n != 2050) return CardOutcome{};
    record[5] = 0xAB;
    return CardOutcome{true, {}};
  };
  EXPECT_EQ(RewriteCards(files_, batch), 1);
  std::string expected = old_cards;
  expected[2049 * kCardRecordSize + 5] = '\xAB';
  EXPECT_EQ(ReadFileBytes(DataPath()) == expected, true);
}

TEST_F(CardBatchTest, APartialCardAtTheEndIsKeptAndNotWorkedOn) {
  PutCards(3);
  {
    std::ofstream out(DataPath(), std::ios::binary | std::ios::app);
    out << std::string("\x02\x00partial", 9);
  }
  files_ = OpenCardFiles(dir_.path());
  const std::string old_cards = ReadFileBytes(DataPath());
  std::int64_t worked = 0;
  CardBatch batch;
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
  files_.index().Write(2, EncodeCardIndexEntry({9, 9}));
  std::vector<std::optional<CardIndexEntry>> seen(4);
  CardBatch batch;
  batch.work = [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, Bytes&) {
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
  PutCards(30);
  const std::string old_cards = ReadFileBytes(DataPath());
  std::vector<std::int64_t> reported;
  CardBatch batch;
  batch.work = [](std::int64_t n, const std::optional<CardIndexEntry>& entry, Bytes& record) {
    if (n == 20) throw FileError(kErrPathFileAccess, "test", "cannot write this text");
    return MarkEvenCodes(n, entry, record);
  };
  batch.report = [&](std::int64_t n, const CardOutcome&) { reported.push_back(n); };
  EXPECT_THROW(RewriteCards(files_, batch), FileError);
  EXPECT_EQ(ReadFileBytes(DataPath()), old_cards);
  EXPECT_EQ(reported.size(), 19u);  // the cards before it, in order
  ExpectNoLeftovers(DataPath().parent_path());
  EXPECT_TRUE(files_.is_open());
}

TEST_F(CardBatchTest, ClosedFilesAreRefused) {
  CardFiles closed;
  CardBatch batch;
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
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
    std::mt19937 random(3);
    for (std::int16_t code = 1; code <= 10; ++code) {
      files_.data().Write(code, RandomCard(random, code, 4));
      files_.index().Write(code, EncodeCardIndexEntry({code, 4}));
    }
    old_cards_ = ReadFileBytes(DataPath());
    old_index_ = ReadFileBytes(IndexPath());
    new_cards_ = old_cards_;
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
    files_.Close();
    WriteFileBytes(DataPath(), old_cards_);
    WriteFileBytes(IndexPath(), old_index_);
    OpenYearFolder(files_, company_, "2023", [](const MissingFolder&) {});
  }

  // The cards on disk are the old ones or the new ones, every one of them decodes, and the
  // index of the open files leads to each of them.
  void ExpectReadable(const CardFiles& files, bool new_cards) {
    EXPECT_EQ(ReadFileBytes(DataPath()) == (new_cards ? new_cards_ : old_cards_), true);
    ASSERT_EQ(files.CardCount(), 10);
    ASSERT_EQ(files.index().Count(), 10);
    for (std::int64_t n = 1; n <= files.CardCount(); ++n) {
      const CardRecord card = ReadCard(files, n);
      EXPECT_EQ(DecodeCardIndexEntry(files.index().Read(n)), IndexEntryOf(card)) << n;
      EXPECT_EQ(FindCard(files, card.Code, card.Tuki), n);
    }
  }

  testing::TempDir dir_;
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
