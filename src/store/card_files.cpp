#include "store/card_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "store/card_commit.h"
#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/narrowing.h"

namespace rokuvane {
namespace {

constexpr char kWrittenCardVersion[] = "131";

void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw FileErrorFromErrno(errno, to.string());
  SyncFolder(to.parent_path());
}

FileError FilesClosed() {
  return FileError(kErrPathFileAccess, "CardFiles", "no year folder is open");
}

// Cards read at a time: 2 MiB of records.
constexpr std::int64_t kPieceCards = 1024;

void AppendEntry(Bytes& index, const CardIndexEntry& entry) {
  const Bytes bytes = EncodeCardIndexEntry(entry);
  index.insert(index.end(), bytes.begin(), bytes.end());
}

CardIndexEntry OwnKey(ByteView card) {
  return DecodeCardIndexEntry(card.first(kCardIndexEntrySize));
}

void ReplaceIndex(const std::filesystem::path& folder, const Bytes& index) {
  CommitCardFiles(folder, nullptr, &index);
}

std::string WholeFile(const RecordFile& file) {
  const Bytes whole = file.ReadRecords(1, file.Count());
  const Bytes tail = file.PartialTail();
  return std::string(whole.begin(), whole.end()) + std::string(tail.begin(), tail.end());
}

}  // namespace

CardFiles::CardFiles(std::filesystem::path year_folder)
    : folder_(std::move(year_folder)),
      data_(std::in_place, folder_ / kCardDataFileName, kCardRecordSize),
      index_(std::in_place, folder_ / kCardIndexFileName, kCardIndexEntrySize) {}

CardFiles::CardFiles(std::filesystem::path year_folder, RecordFile data, RecordFile index)
    : folder_(std::move(year_folder)), data_(std::move(data)), index_(std::move(index)) {}

RecordFile& CardFiles::data() {
  if (!is_open()) throw FilesClosed();
  return *data_;
}
const RecordFile& CardFiles::data() const {
  if (!is_open()) throw FilesClosed();
  return *data_;
}
RecordFile& CardFiles::index() {
  if (!is_open()) throw FilesClosed();
  return *index_;
}
const RecordFile& CardFiles::index() const {
  if (!is_open()) throw FilesClosed();
  return *index_;
}

void CardFiles::Close() {
  // Both are let go even when closing the first one reports an error.
  std::optional<RecordFile> data = std::exchange(data_, std::nullopt);
  std::optional<RecordFile> index = std::exchange(index_, std::nullopt);
  if (data) data->Close();
  if (index) index->Close();
}

CardFiles OpenCardFiles(const std::filesystem::path& year_folder) {
  const std::filesystem::path data = year_folder / kCardDataFileName;
  const std::filesystem::path copy = year_folder / kCardRemovalFileName;
  std::error_code error;
  // Earlier releases deleted the card file before renaming its copy; a removal interrupted
  // between the two left the copy as the only one of the cards.
  if (!std::filesystem::exists(data, error) && !error &&
      std::filesystem::symlink_status(copy, error).type() == std::filesystem::file_type::regular) {
    RenameDurably(copy, data);
  }
  return CardFiles(year_folder);
}

void CloseCardFiles(CardFiles& files) { files.Close(); }

void ForEachCard(const RecordFile& data, const RecordFile& index, const CardVisit& visit) {
  const std::int64_t cards = data.Count();
  const std::int64_t entries = index.Count();
  Bytes records;
  Bytes index_entries;
  for (std::int64_t first = 1; first <= cards; first += kPieceCards) {
    const std::int64_t count = std::min(kPieceCards, cards - first + 1);
    data.ReadRecordsInto(first, count, records);
    index.ReadRecordsInto(first, std::clamp<std::int64_t>(entries - first + 1, 0, count),
                          index_entries);
    for (std::int64_t i = 0; i < count; ++i) {
      std::optional<CardIndexEntry> entry;
      if (i < entries - first + 1) {
        entry = DecodeCardIndexEntry(
            ByteView(index_entries)
                .subspan(static_cast<std::size_t>(i) * kCardIndexEntrySize, kCardIndexEntrySize));
      }
      const ByteView card =
          ByteView(records).subspan(static_cast<std::size_t>(i) * kCardRecordSize, kCardRecordSize);
      if (!visit(first + i, entry, card)) return;
    }
  }
}

std::vector<CardIndexEntry> ReadCardIndex(const RecordFile& index) {
  const Bytes bytes = index.ReadRecords(1, index.Count());
  std::vector<CardIndexEntry> entries;
  entries.reserve(bytes.size() / kCardIndexEntrySize);
  for (std::size_t at = 0; at < bytes.size(); at += kCardIndexEntrySize) {
    entries.push_back(DecodeCardIndexEntry(ByteView(bytes).subspan(at, kCardIndexEntrySize)));
  }
  return entries;
}

ListedCards::ListedCards(const RecordFile& data, std::vector<std::int64_t> record_nos)
    : data_(data), record_nos_(std::move(record_nos)) {}

bool ListedCards::Next() {
  at_.reset();
  if (next_ >= record_nos_.size()) return false;
  if (next_ >= piece_end_) {
    // The run of consecutive numbers from here, up to a piece.
    const std::int64_t first = record_nos_[next_];
    std::size_t end = next_ + 1;
    while (end < record_nos_.size() && end - next_ < static_cast<std::size_t>(kPieceCards) &&
           record_nos_[end] == first + static_cast<std::int64_t>(end - next_)) {
      ++end;
    }
    data_.ReadRecordsInto(first, static_cast<std::int64_t>(end - next_), piece_);
    piece_first_ = next_;
    piece_end_ = end;
  }
  at_ = next_++;
  return true;
}

std::size_t ListedCards::Position() const {
  if (!at_) throw std::logic_error("no card moved to");
  return *at_;
}

std::int64_t ListedCards::record_no() const { return record_nos_[Position()]; }

ByteView ListedCards::card() const {
  return ByteView(piece_).subspan((Position() - piece_first_) * kCardRecordSize, kCardRecordSize);
}

bool IsCardMonth(std::int16_t month) { return month >= 1 && month <= 12; }

bool IsCardKey(const CardIndexEntry& key) {
  return key.Code >= kLowestEmployeeCode && IsCardMonth(key.Tuki);
}

std::optional<CardIndexEntry> CardKeyOf(const std::optional<CardIndexEntry>& entry,
                                        const CardIndexEntry& own) {
  if (IsCardKey(own)) return own;
  if (entry && IsCardKey(*entry)) return entry;
  if (IsCardMonth(own.Tuki)) return own;
  if (entry && IsCardMonth(entry->Tuki)) return entry;
  return std::nullopt;
}

std::optional<std::int64_t> FindCard(const CardFiles& files, std::int16_t code,
                                     std::int16_t month) {
  std::optional<std::int64_t> found;
  const CardIndexEntry wanted{code, month};
  ForEachCard(files.data(), files.index(),
              [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView card) {
                if (CardKeyOf(entry, OwnKey(card)) != wanted) return true;
                found = n;
                return false;
              });
  return found;
}

CardRecord ReadCard(const CardFiles& files, std::int64_t n) {
  CardRecord card = DecodeCardRecord(files.data().Read(n));
  NormaliseCard(card);
  return card;
}

void NormaliseCard(CardRecord& card) {
  card.ZanWari = PremiumInHundredths(card.ZanWari);
  if (card.CoGen > 2) card.CoGen = 0;
}

std::int64_t NextCardRecordNo(const CardFiles& files) { return files.CardCount() + 1; }

void StampRegisteredCard(CardRecord& card, std::int16_t code, std::int16_t month,
                         std::int64_t employee_record_no) {
  card.Ver = kWrittenCardVersion;
  card.JyuRec = SaturateToInt16(employee_record_no);
  card.Code = code;
  card.Tuki = month;
}

void WriteCard(CardFiles& files, std::int64_t n, CardRecord& card, std::int16_t code,
               std::int16_t month, std::int64_t employee_record_no) {
  if (n < 1 || n > NextCardRecordNo(files)) {
    throw FileError(kErrBadRecordNumber, files.data().path().string(),
                    "bad record number " + std::to_string(n));
  }
  StampRegisteredCard(card, code, month, employee_record_no);
  const Bytes bytes = EncodeCardRecord(card);  // a text that cannot be written stops here
  // Writing entry n of an index that ends earlier would fill the gap with zero entries.
  if (files.index().Count() < n - 1) CompleteCardIndex(files);
  files.data().Write(n, bytes);
  files.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  files.data().Flush();
  files.index().Flush();
}

CardPredicate CardAtRecord(std::int64_t record_no) {
  return [record_no](std::int64_t n, const CardRecord&) { return n == record_no; };
}

CardPredicate CardsOfMonth(std::int16_t month) {
  return [month](std::int64_t, const CardRecord& card) { return card.Tuki == month; };
}

std::int64_t RewriteCardFiles(CardFiles& files, const CardFateFn& fate,
                              const RemovalProgress& progress, const RemovalHook& hook) {
  if (!files.is_open()) throw FilesClosed();
  const auto step = [&hook](RemovalStep next) {
    if (hook) hook(next);
  };
  const std::filesystem::path folder = files.folder();
  std::int64_t removed = 0;
  try {
    const std::int64_t count = files.CardCount();
    // Made at the first card that is not kept as it is: a rewrite that changes no card leaves
    // the card file alone.
    std::optional<ReplacementFile> data;
    Bytes index;
    Bytes kept(kCardRecordSize);
    ForEachCard(
        files.data(), files.index(),
        [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView card) {
          step(RemovalStep::kCopyCard);
          const CardFate decided = fate(n, entry, card);
          const bool changed =
              !decided.kept || (decided.takes_entry && decided.entry != OwnKey(card));
          if (changed && !data) {
            data.emplace(folder / kCardDataFileName);
            // Every card before this one was kept as it is.
            for (std::int64_t first = 1; first < n; first += kPieceCards) {
              data->Append(files.data().ReadRecords(first, std::min(kPieceCards, n - first)));
            }
          }
          if (!decided.kept) {
            ++removed;
          } else {
            AppendEntry(index, decided.entry);
            if (data) {
              kept.assign(card.begin(), card.end());
              if (decided.takes_entry) {
                const Bytes key = EncodeCardIndexEntry(decided.entry);
                std::copy(key.begin(), key.end(), kept.begin());
              }
              data->Append(ByteView(kept));
            }
          }
          if (progress) progress(static_cast<double>(n) / static_cast<double>(count));
          return true;
        });
    // A partial card at the end goes too.
    if (!data && !files.data().PartialTail().empty()) {
      data.emplace(folder / kCardDataFileName);
      for (std::int64_t first = 1; first <= count; first += kPieceCards) {
        data->Append(files.data().ReadRecords(first, std::min(kPieceCards, count - first + 1)));
      }
    }
    const bool index_changed = WholeFile(files.index()) != std::string(index.begin(), index.end());
    CommitCardFiles(folder, data ? &*data : nullptr, index_changed ? &index : nullptr,
                    [&step](CardCommitStep commit) {
                      switch (commit) {
                        case CardCommitStep::kSyncData:
                          return step(RemovalStep::kSyncCopy);
                        case CardCommitStep::kWriteJournal:
                          return step(RemovalStep::kWriteJournal);
                        case CardCommitStep::kReplaceData:
                          return step(RemovalStep::kReplaceData);
                        case CardCommitStep::kReplaceIndex:
                          return step(RemovalStep::kRebuildIndex);
                      }
                    });

    step(RemovalStep::kReopen);
    files.Close();
    files = OpenCardFiles(folder);
  } catch (...) {
    ReopenAsOnDisk(files, folder);
    throw;
  }
  return removed;
}

std::int64_t RemoveCards(CardFiles& files, const CardPredicate& remove,
                         const RemovalProgress& progress, const RemovalHook& hook) {
  return RewriteCardFiles(
      files,
      [&remove](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView bytes) {
        const CardRecord card = DecodeCardRecord(bytes);
        CardFate fate;
        fate.kept = !remove(n, card);
        fate.entry = CardKeyOf(entry, IndexEntryOf(card)).value_or(IndexEntryOf(card));
        return fate;
      },
      progress, hook);
}

void RebuildCardIndex(CardFiles& files) {
  Bytes index;
  ForEachCard(files.data(), files.index(),
              [&index](std::int64_t, const std::optional<CardIndexEntry>&, ByteView card) {
                AppendEntry(index, OwnKey(card));
                return true;
              });
  const std::filesystem::path folder = files.folder();
  ReplaceIndex(folder, index);
  files.Close();
  files = OpenCardFiles(folder);
}

Bytes CompletedCardIndex(const RecordFile& data, const RecordFile& index) {
  Bytes completed;
  ForEachCard(
      data, index,
      [&completed](std::int64_t, const std::optional<CardIndexEntry>& entry, ByteView card) {
        AppendEntry(completed, entry.value_or(OwnKey(card)));
        return true;
      });
  return completed;
}

std::int64_t CompleteCardIndex(CardFiles& files) {
  const std::int64_t missing = files.CardCount() - files.index().Count();
  if (missing <= 0) return 0;
  const std::filesystem::path folder = files.folder();
  ReplaceIndex(folder, CompletedCardIndex(files.data(), files.index()));
  files.Close();
  files = OpenCardFiles(folder);
  return missing;
}

void ReopenAsOnDisk(CardFiles& files, const std::filesystem::path& folder) noexcept {
  try {
    files.Close();
  } catch (...) {
  }
  try {
    FinishInterruptedCommit(folder);
  } catch (...) {
  }
  try {
    files = OpenCardFiles(folder);
    CompleteCardIndex(files);
  } catch (...) {
    files = CardFiles();
  }
}

}  // namespace rokuvane
