#include "store/card_batch.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <exception>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "store/card_commit.h"
#include "store/file_error.h"
#include "store/record_file.h"

namespace rokuvane {
namespace {

// Cards in memory at a time: 2 MiB of records, enough for every core to have a share worth
// starting a thread for.
constexpr std::int64_t kPieceCards = 1024;

struct CardSlot {
  CardOutcome outcome;
  std::exception_ptr error;
};

// The work on the cards of one piece: each card's outcome (or what its work threw) lands in its
// own slot, and a rewritten record in its place in `records`.
struct Piece {
  std::int64_t first = 1;
  Bytes records;
  Bytes index_entries;
  std::vector<CardSlot> slots;
  std::atomic<std::int64_t> next{0};
};

void WorkOnCards(const CardWork& work, Piece& piece) {
  const auto count = static_cast<std::int64_t>(piece.slots.size());
  const auto entries = static_cast<std::int64_t>(piece.index_entries.size() / kCardIndexEntrySize);
  Bytes record(kCardRecordSize);
  for (std::int64_t i = piece.next++; i < count; i = piece.next++) {
    const auto offset = static_cast<std::size_t>(i) * kCardRecordSize;
    CardSlot& slot = piece.slots[static_cast<std::size_t>(i)];
    try {
      std::optional<CardIndexEntry> entry;
      if (i < entries) {
        entry = DecodeCardIndexEntry(
            ByteView(piece.index_entries)
                .subspan(static_cast<std::size_t>(i) * kCardIndexEntrySize, kCardIndexEntrySize));
      }
      record.assign(piece.records.begin() + static_cast<std::ptrdiff_t>(offset),
                    piece.records.begin() + static_cast<std::ptrdiff_t>(offset + kCardRecordSize));
      slot.outcome = work(piece.first + i, entry, record);
      if (slot.outcome.rewritten) {
        if (record.size() != kCardRecordSize) {
          throw FileError(kErrBadRecordLength, "RewriteCards", "the work changed a card's size");
        }
        std::copy(record.begin(), record.end(),
                  piece.records.begin() + static_cast<std::ptrdiff_t>(offset));
      }
    } catch (...) {
      slot.error = std::current_exception();
    }
  }
}

// Threads that stay for the whole batch and join the calling thread on each piece; starting
// threads anew for every piece costs more than a piece's work on a machine of many cores.
class PieceWorkers {
 public:
  PieceWorkers(const CardWork& work, unsigned threads, const ThreadStarter& start_thread)
      : work_(work), barrier_(static_cast<std::ptrdiff_t>(threads)) {
    // Reserved before any helper waits at the barrier, so that only a thread start can fail.
    helpers_.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) {
      std::jthread helper;
      try {
        helper = Start(start_thread);
      } catch (...) {
        // std::system_error when the system has no thread to spare, std::bad_alloc when there
        // is no memory for one: the batch makes do with the threads it has.
        break;
      }
      if (!helper.joinable()) break;
      helpers_.push_back(std::move(helper));
    }
    // The barrier counts every thread asked for; those that never started leave it, or the
    // helpers that did would wait for them forever.
    for (std::size_t missing = threads - 1 - helpers_.size(); missing > 0; --missing) {
      barrier_.arrive_and_drop();
    }
  }
  ~PieceWorkers() {
    piece_ = nullptr;
    if (!helpers_.empty()) barrier_.arrive_and_wait();
  }
  PieceWorkers(const PieceWorkers&) = delete;
  PieceWorkers& operator=(const PieceWorkers&) = delete;

  void Run(Piece& piece) {
    piece_ = &piece;
    if (!helpers_.empty()) barrier_.arrive_and_wait();
    WorkOnCards(work_, piece);
    if (!helpers_.empty()) barrier_.arrive_and_wait();
  }

 private:
  std::jthread Start(const ThreadStarter& start_thread) {
    std::function<void()> body = [this] {
      for (;;) {
        barrier_.arrive_and_wait();  // a piece is ready, or the batch is over
        if (piece_ == nullptr) return;
        WorkOnCards(work_, *piece_);
        barrier_.arrive_and_wait();
      }
    };
    return start_thread ? start_thread(std::move(body)) : std::jthread(std::move(body));
  }

  const CardWork& work_;
  std::barrier<> barrier_;
  Piece* piece_ = nullptr;
  std::vector<std::jthread> helpers_;
};

void AppendRecords(ReplacementFile& to, const RecordFile& from, std::int64_t last) {
  for (std::int64_t first = 1; first <= last; first += kPieceCards) {
    to.Append(from.ReadRecords(first, std::min(kPieceCards, last - first + 1)));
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

unsigned BatchThreads(unsigned threads) {
  if (threads > 0) return threads;
  return std::max(1u, std::thread::hardware_concurrency());
}

std::int64_t RewriteCards(CardFiles& files, const CardBatch& batch) {
  const auto step = [&batch](BatchStep next) {
    if (batch.hook) batch.hook(next);
  };
  files.data();  // throws when no year is open
  const std::filesystem::path folder = files.folder();
  const unsigned threads = BatchThreads(batch.threads);
  std::int64_t rewritten = 0;
  try {
    const std::int64_t cards = files.CardCount();
    const std::int64_t entries = files.index().Count();
    // Made at the first rewritten card: a batch that changes nothing writes nothing.
    std::optional<ReplacementFile> data;
    std::vector<std::pair<std::int64_t, CardIndexEntry>> index_changes;
    std::int64_t last_rewritten = 0;
    PieceWorkers workers(batch.work,
                         static_cast<unsigned>(std::clamp<std::int64_t>(
                             threads, 1, std::max<std::int64_t>(1, cards))),
                         batch.start_thread);
    for (std::int64_t first = 1; first <= cards; first += kPieceCards) {
      const std::int64_t count = std::min(kPieceCards, cards - first + 1);
      Piece piece;
      piece.first = first;
      piece.records = files.data().ReadRecords(first, count);
      piece.index_entries =
          files.index().ReadRecords(first, std::clamp<std::int64_t>(entries - first + 1, 0, count));
      piece.slots.resize(static_cast<std::size_t>(count));
      for (std::int64_t i = 0; i < count; ++i) step(BatchStep::kRewriteCard);
      workers.Run(piece);
      const Bytes& records = piece.records;
      const Bytes& index_entries = piece.index_entries;
      const std::vector<CardSlot>& slots = piece.slots;

      bool piece_rewritten = false;
      for (std::int64_t i = 0; i < count; ++i) {
        const CardSlot& slot = slots[static_cast<std::size_t>(i)];
        if (slot.error) std::rethrow_exception(slot.error);
        if (batch.report) batch.report(first + i, slot.outcome);
        const bool listed = first + i <= entries;
        if (slot.outcome.rewritten) {
          ++rewritten;
          piece_rewritten = true;
          last_rewritten = first + i;
        }
        // A card the index ends before gets its own key, rewritten or not, so that an index
        // lengthened up to a rewritten card holds no entry of no card's.
        if (!batch.index_follows_cards || (!slot.outcome.rewritten && listed)) continue;
        const ByteView record =
            ByteView(records).subspan(static_cast<std::size_t>(i) * kCardRecordSize, 4);
        const CardIndexEntry now = DecodeCardIndexEntry(record);
        if (!listed ||
            DecodeCardIndexEntry(ByteView(index_entries)
                                     .subspan(static_cast<std::size_t>(i) * kCardIndexEntrySize,
                                              kCardIndexEntrySize)) != now) {
          index_changes.emplace_back(first + i, now);
        }
      }
      if (piece_rewritten && !data) {
        // What writers cut off by a crash left beside the files goes first: the lock the caller
        // holds keeps every other writer out.
        RemoveLeftoverReplacements(folder / kCardDataFileName);
        RemoveLeftoverReplacements(folder / kCardIndexFileName);
        data.emplace(folder / kCardDataFileName);
        AppendRecords(*data, files.data(), first - 1);
      }
      if (data) data->Append(records);
    }
    if (!data) return 0;
    data->Append(files.data().PartialTail());

    std::optional<Bytes> index;
    if (!index_changes.empty() &&
        index_changes.front().first <= std::max(entries, last_rewritten)) {
      index = NewIndex(files.index(), index_changes, last_rewritten);
    }
    CommitCardFiles(folder, &*data, index ? &*index : nullptr, [&step](CardCommitStep commit) {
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
