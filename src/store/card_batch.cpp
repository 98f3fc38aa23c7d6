#include "store/card_batch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "store/card_commit.h"
#include "store/file_error.h"
#include "store/record_file.h"

namespace rokuvane {
namespace {

// Cards of a piece: 256 KiB of records, so that the first piece is soon done and written.
constexpr std::int64_t kPieceCards = 128;

struct CardSlot {
  CardOutcome outcome;
  std::exception_ptr error;
};

// One piece of cards on its way through the batch: read by the thread that takes it, worked on
// card by card by that thread and any that joins it, then reported and written by the calling
// thread. The buffers are kept from piece to piece.
struct Piece {
  std::int64_t first = 1;
  std::int64_t count = 0;
  Bytes records;  // as read, with the rewritten cards changed in place
  Bytes index_entries;
  std::vector<CardSlot> slots;
  std::exception_ptr read_error;
  std::atomic<bool> readable{false};  // read: threads may take its cards
  std::atomic<std::int64_t> next{0};  // the card handed to a thread next
  std::atomic<int> workers{0};        // threads working on its cards
  std::atomic<bool> changed{false};   // the bytes of some rewritten card differ from those read
  bool done = false;                  // guarded by the pipeline's mutex
};

// Hands the piece's cards to the work one by one, on as many threads as call it (each counted
// in `workers` beforehand), until none is left; true on the thread that leaves last, when every
// card is done and no thread touches the piece any more. What the work throws lands in the
// card's slot.
bool WorkOnCards(const CardWork& work, Piece& piece) {
  const auto listed = static_cast<std::int64_t>(piece.index_entries.size() / kCardIndexEntrySize);
  thread_local Bytes record;
  for (std::int64_t i = piece.next++; i < piece.count; i = piece.next++) {
    const auto read = piece.records.begin() +
                      static_cast<std::ptrdiff_t>(i) * static_cast<std::ptrdiff_t>(kCardRecordSize);
    CardSlot& slot = piece.slots[static_cast<std::size_t>(i)];
    try {
      std::optional<CardIndexEntry> entry;
      if (i < listed) {
        entry = DecodeCardIndexEntry(
            ByteView(piece.index_entries)
                .subspan(static_cast<std::size_t>(i) * kCardIndexEntrySize, kCardIndexEntrySize));
      }
      record.assign(read, read + static_cast<std::ptrdiff_t>(kCardRecordSize));
      slot.outcome = work(piece.first + i, entry, record);
      if (slot.outcome.rewritten) {
        if (record.size() != kCardRecordSize) {
          throw FileError(kErrBadRecordLength, "RewriteCards", "the work changed a card's size");
        }
        if (!std::equal(record.begin(), record.end(), read)) {
          std::copy(record.begin(), record.end(), read);
          piece.changed.store(true, std::memory_order_relaxed);
        }
      }
    } catch (...) {
      slot.error = std::current_exception();
    }
  }
  // The thread that leaves last sees what every other one wrote into the piece.
  return piece.workers.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

// The pieces of a batch in a ring of a few more than there are threads: the calling thread
// hands pieces out in card order (Release) and takes them back done in the same order (Take).
// Helper threads that stay for the whole batch take each piece handed out, read it and work on
// its cards; the calling thread, which writes, works only on the cards of the piece it waits
// for, so that the writing never waits for more than a card.
class PiecePipeline {
 public:
  PiecePipeline(const CardWork& work, const CardFiles& files, std::int64_t cards,
                std::int64_t entries, unsigned threads, const ThreadStarter& start_thread)
      : work_(work), files_(files), cards_(cards), entries_(entries), ring_(threads + 2) {
    // Reserved before any helper runs, so that only a thread start can fail.
    helpers_.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) {
      std::jthread helper;
      try {
        std::function<void()> body = [this] { Help(); };
        helper = start_thread ? start_thread(std::move(body)) : std::jthread(std::move(body));
      } catch (...) {
        // std::system_error when the system has no thread to spare, std::bad_alloc when there
        // is no memory for one: the batch makes do with the threads it has.
        break;
      }
      if (!helper.joinable()) break;
      helpers_.push_back(std::move(helper));
    }
  }
  ~PiecePipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    handed_out_.notify_all();
    helpers_.clear();  // joins them, each after the piece it is working on
  }
  PiecePipeline(const PiecePipeline&) = delete;
  PiecePipeline& operator=(const PiecePipeline&) = delete;

  // Pieces that may be handed out ahead of the one taken next.
  std::int64_t window() const { return static_cast<std::int64_t>(ring_.size()); }
  std::int64_t released() const { return released_; }

  // Hands out the next piece; its slot in the ring must be free (its piece taken).
  void Release() {
    const std::lock_guard lock(mutex_);
    Piece& piece = At(released_);
    piece.first = released_ * kPieceCards + 1;
    piece.count = std::min(kPieceCards, cards_ - piece.first + 1);
    piece.readable = false;
    piece.done = false;
    ++released_;
    handed_out_.notify_one();
  }

  // Piece k (from 0), handed out before, once its work is done; it stays valid until piece
  // k + window() is handed out.
  Piece& Take(std::int64_t k) {
    Piece& piece = At(k);
    std::unique_lock lock(mutex_);
    while (!piece.done) {
      if (claimed_ == k) {  // no helper took it yet
        ++claimed_;
        lock.unlock();
        ReadAndWork(piece);
        lock.lock();
      } else if (piece.readable && piece.next < piece.count) {
        ++piece.workers;  // counted before it takes a card: the piece is done once all have left
        lock.unlock();
        if (WorkOnCards(work_, piece)) Finish(piece);
        lock.lock();
      } else {
        changes_.wait(lock);
      }
    }
    return piece;
  }

 private:
  Piece& At(std::int64_t k) { return ring_[static_cast<std::size_t>(k) % ring_.size()]; }

  void Finish(Piece& piece) {
    {
      const std::lock_guard lock(mutex_);
      piece.done = true;
    }
    changes_.notify_one();
  }

  // Reads the piece it took and works on its cards, with threads that join it.
  void ReadAndWork(Piece& piece) {
    piece.read_error = nullptr;
    piece.changed = false;
    piece.slots.assign(static_cast<std::size_t>(piece.count), CardSlot{});
    try {
      files_.data().ReadRecordsInto(piece.first, piece.count, piece.records);
      files_.index().ReadRecordsInto(
          piece.first, std::clamp<std::int64_t>(entries_ - piece.first + 1, 0, piece.count),
          piece.index_entries);
    } catch (...) {
      piece.read_error = std::current_exception();
      Finish(piece);
      return;
    }
    piece.next = 0;
    piece.workers = 1;
    {
      const std::lock_guard lock(mutex_);
      piece.readable = true;
    }
    changes_.notify_one();  // the calling thread may be waiting for this very piece
    if (WorkOnCards(work_, piece)) Finish(piece);
  }

  void Help() {
    std::unique_lock lock(mutex_);
    for (;;) {
      handed_out_.wait(lock, [this] { return stopping_ || claimed_ < released_; });
      if (stopping_) return;
      Piece& piece = At(claimed_++);
      lock.unlock();
      ReadAndWork(piece);
      lock.lock();
    }
  }

  const CardWork& work_;
  const CardFiles& files_;
  const std::int64_t cards_;
  const std::int64_t entries_;
  std::vector<Piece> ring_;
  std::mutex mutex_;
  std::condition_variable handed_out_;  // a piece was handed out, or the batch is over
  std::condition_variable changes_;     // a piece became readable or done
  std::int64_t released_ = 0;           // pieces handed out
  std::int64_t claimed_ = 0;            // pieces a thread took to read
  bool stopping_ = false;
  std::vector<std::jthread> helpers_;  // last: joined before the pieces they work on go
};

void AppendRecords(ReplacementFile& to, const RecordFile& from, std::int64_t last) {
  Bytes slice;
  for (std::int64_t first = 1; first <= last; first += kPieceCards) {
    from.ReadRecordsInto(first, std::min(kPieceCards, last - first + 1), slice);
    to.Append(ByteView(slice));
  }
}

// The index as the rewritten cards leave it, as WriteCard would card by card: the old entries
// with the changes in place, up to the last rewritten card at least; a card between the end of
// the old index and that card has a change of its own key, never a zero entry.
Bytes NewIndex(const RecordFile& old_index,
               const std::vector<std::pair<std::int64_t, CardIndexEntry>>& changes,
               std::int64_t last_rewritten) {
  const std::int64_t count = std::max(old_index.Count(), last_rewritten);
  Bytes entries = old_index.ReadRecords(1, old_index.Count());
  for (const auto& [record_no, entry] : changes) {
    if (record_no > count) break;
    const auto offset = static_cast<std::size_t>(record_no - 1) * kCardIndexEntrySize;
    if (offset + kCardIndexEntrySize > entries.size()) entries.resize(offset + kCardIndexEntrySize);
    const Bytes bytes = EncodeCardIndexEntry(entry);
    std::copy(bytes.begin(), bytes.end(), entries.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  return entries;
}

}  // namespace

unsigned BatchThreadCount(std::int64_t cards, unsigned affinity_cpus) {
  const std::int64_t most = std::max(1u, std::min(affinity_cpus, kMaxBatchThreads));
  return static_cast<unsigned>(std::clamp<std::int64_t>(cards / kBatchCardsPerThread, 1, most));
}

unsigned AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  }
  // A mask wider than cpu_set_t: the CPUs the system has.
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned BatchThreads(unsigned threads, std::int64_t cards) {
  if (threads == 0) return BatchThreadCount(cards, AffinityCpus());
  return static_cast<unsigned>(
      std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(1, cards)));
}

std::int64_t RewriteCards(CardFiles& files, const CardBatch& batch) {
  const auto step = [&batch](BatchStep next) {
    if (batch.hook) batch.hook(next);
  };
  files.data();  // throws when no year is open
  const std::filesystem::path folder = files.folder();
  std::int64_t rewritten = 0;
  try {
    const std::int64_t cards = files.CardCount();
    const std::int64_t entries = files.index().Count();
    const std::int64_t pieces = (cards + kPieceCards - 1) / kPieceCards;
    // Made at the first card whose bytes change: a batch that changes nothing writes nothing.
    std::optional<ReplacementFile> data;
    // What writers cut off by a crash left beside the files goes before anything is written:
    // the lock the caller holds keeps every other writer out.
    bool leftovers_removed = false;
    const auto remove_leftovers = [&] {
      if (leftovers_removed) return;
      RemoveLeftoverReplacements(folder / kCardDataFileName);
      RemoveLeftoverReplacements(folder / kCardIndexFileName);
      leftovers_removed = true;
    };
    std::vector<std::pair<std::int64_t, CardIndexEntry>> index_changes;
    std::int64_t last_rewritten = 0;
    {
      PiecePipeline pipeline(batch.work, files, cards, entries, BatchThreads(batch.threads, cards),
                             batch.start_thread);
      for (std::int64_t k = 0; k < pieces; ++k) {
        // Pieces are handed out a window ahead of the one written next; the hook comes for
        // each card of a piece before the piece is handed out.
        while (pipeline.released() < pieces && pipeline.released() < k + pipeline.window()) {
          const std::int64_t first = pipeline.released() * kPieceCards + 1;
          for (std::int64_t n = first; n < first + kPieceCards && n <= cards; ++n) {
            step(BatchStep::kRewriteCard);
          }
          pipeline.Release();
        }
        const Piece& piece = pipeline.Take(k);
        if (piece.read_error) std::rethrow_exception(piece.read_error);
        const std::int64_t first = piece.first;
        for (std::int64_t i = 0; i < piece.count; ++i) {
          const CardSlot& slot = piece.slots[static_cast<std::size_t>(i)];
          if (slot.error) std::rethrow_exception(slot.error);
          if (batch.report) batch.report(first + i, slot.outcome);
          const bool listed = first + i <= entries;
          if (slot.outcome.rewritten) {
            ++rewritten;
            last_rewritten = first + i;
          }
          // A card the index ends before gets its own key, rewritten or not, so that an index
          // lengthened up to a rewritten card holds no entry of no card's.
          if (!batch.index_follows_cards || (!slot.outcome.rewritten && listed)) continue;
          const ByteView record =
              ByteView(piece.records).subspan(static_cast<std::size_t>(i) * kCardRecordSize, 4);
          const CardIndexEntry now = DecodeCardIndexEntry(record);
          if (!listed ||
              DecodeCardIndexEntry(ByteView(piece.index_entries)
                                       .subspan(static_cast<std::size_t>(i) * kCardIndexEntrySize,
                                                kCardIndexEntrySize)) != now) {
            index_changes.emplace_back(first + i, now);
          }
        }
        if (piece.changed && !data) {
          remove_leftovers();
          data.emplace(folder / kCardDataFileName);
          AppendRecords(*data, files.data(), first - 1);
        }
        if (data) data->Append(ByteView(piece.records));
      }
    }

    std::optional<Bytes> index;
    if (!index_changes.empty() &&
        index_changes.front().first <= std::max(entries, last_rewritten)) {
      index = NewIndex(files.index(), index_changes, last_rewritten);
    }
    if (!data && !index) return rewritten;
    remove_leftovers();
    if (data) data->Append(ByteView(files.data().PartialTail()));
    CommitCardFiles(folder, data ? &*data : nullptr, index ? &*index : nullptr,
                    [&step](CardCommitStep commit) {
                      switch (commit) {
                        case CardCommitStep::kSyncData:
                          return step(BatchStep::kSyncReplacement);
                        case CardCommitStep::kWriteJournal:
                          return step(BatchStep::kWriteJournal);
                        case CardCommitStep::kReplaceData:
                          return step(BatchStep::kReplaceData);
                        case CardCommitStep::kReplaceIndex:
                          return step(BatchStep::kReplaceIndex);
                      }
                    });

    step(BatchStep::kReopen);
    files.Close();
    files = OpenCardFiles(folder);
  } catch (...) {
    ReopenAsOnDisk(files, folder);
    throw;
  }
  return rewritten;
}

}  // namespace rokuvane
