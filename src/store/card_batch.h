#pragma once
// Rewriting many cards of a year folder at once (recompute, the company master's push into the
// cards, later the repair and the upgrade). The cards stream through a few pieces at a time, so
// memory does not grow with their number: helper threads read and work on the pieces ahead
// while the calling thread reports and writes the pieces done, in card order. The result goes
// into a replacement file beside CaData.rkv that is synced once and renamed over the old file,
// so a crash leaves the old year or the new one, never a mix; a batch that changes no byte
// writes and syncs nothing. The caller holds the company's lock (CompanyLock) the whole time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "store/bytes.h"
#include "store/card_files.h"
#include "store/card_record.h"

namespace rokuvane {

// What the work made of one card.
struct CardOutcome {
  // The record was rewritten in place and goes into the new file (it counts as rewritten even
  // when its bytes came out as they were, but such a card alone does not make a new file).
  bool rewritten = false;
  std::string message;  // handed to the report; empty when there is nothing to say
};

// The work on card `record_no`: `record` holds its kCardRecordSize bytes, changed in place;
// `entry` is its index entry, none when the index ends before it. It runs on several threads
// at once, each card on one of them, so it may only read what the cards share. What it throws
// stops the batch before anything is replaced.
using CardWork = std::function<CardOutcome(
    std::int64_t record_no, const std::optional<CardIndexEntry>& entry, Bytes& record)>;
// Called on the calling thread for every card, in card order, once its work is done.
using CardReport = std::function<void(std::int64_t record_no, const CardOutcome& outcome)>;

// The steps of a batch, in order; kRewriteCard comes once before each card is handed to the
// work, on the calling thread. The steps after it come only when a file changes: kSyncReplacement
// and kReplaceData when a card's bytes do, kReplaceIndex when the index does, kWriteJournal when
// both do (card_commit.h), kReopen after any of them.
enum class BatchStep {
  kRewriteCard,
  kSyncReplacement,
  kWriteJournal,
  kReplaceData,
  kReplaceIndex,
  kReopen
};
// Called before each step; tests use it to stop a batch there.
using BatchHook = std::function<void(BatchStep)>;

// Starts one helper thread of a batch running `body`. It throws std::system_error when the
// system gives no more threads, as std::jthread does; the batch then goes on with the threads it
// has (at least the calling one). Tests give one that runs out after a few threads.
using ThreadStarter = std::function<std::jthread(std::function<void()> body)>;

struct CardBatch {
  CardWork work;
  CardReport report;
  // A rewritten card's index entry becomes its own `Code` and `Tuki`, as WriteCard registers
  // it, and so does the entry of every card the index ends before; otherwise the index is never
  // written.
  bool index_follows_cards = false;
  // Threads in all, the calling one among them; 0 takes BatchThreadCount of the cards and the
  // CPUs the process may run on. The result is the same for any number.
  unsigned threads = 0;
  BatchHook hook;
  ThreadStarter start_thread;  // none starts std::jthread
};

// Cards a batch works on per thread at least: fewer are done sooner by the calling thread alone
// than a thread is started for them.
inline constexpr std::int64_t kBatchCardsPerThread = 256;
// Threads a batch takes at most: more only wait for the disk.
inline constexpr unsigned kMaxBatchThreads = 16;

// The threads of a batch over `cards` cards in a process that may run on `affinity_cpus` CPUs:
// one per kBatchCardsPerThread whole cards, at most one per CPU and kMaxBatchThreads, at least
// one (the calling thread alone, for a few hundred cards).
unsigned BatchThreadCount(std::int64_t cards, unsigned affinity_cpus);
// The CPUs the process may run on (sched_getaffinity), at least 1.
unsigned AffinityCpus();
// The number of threads `threads` of a CardBatch stands for in a batch over `cards` cards.
unsigned BatchThreads(unsigned threads, std::int64_t cards);

// Hands every whole card of the open files to the work, in pieces of 128 cards (256 KiB, the
// slice in which the new file is written), and when the bytes of a rewritten card changed replaces
// CaData.rkv by the old bytes with the rewritten cards in their places (a partial record at the end
// is kept). The new file is complete and synced before the rename. When the index changes too, both
// are put in place by CommitCardFiles, so a crash in between leaves a journal that the next opening
// of the year finishes. Nothing is written or synced when no byte of either file changes. After a
// failure the files are opened again as the disk holds them and the error is passed on. Returns the
// number of cards rewritten.
std::int64_t RewriteCards(CardFiles& files, const CardBatch& batch);

}  // namespace rokuvane
