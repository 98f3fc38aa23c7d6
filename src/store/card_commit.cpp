#include "store/card_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "store/card_files.h"
#include "store/file_error.h"

namespace rokuvane {
namespace {

constexpr std::string_view kJournalMagic = "RKVJNL1\n";
// Magic, card file length, card file checksum, index length; then the index; then the
// journal's own checksum.
constexpr std::size_t kJournalHeadSize = 8 + 3 * 8;
constexpr std::int64_t kChecksumPiece = 1 << 20;

// FNV-1a: enough to tell the card file a rewrite wrote from the one it replaced.
constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325ULL;
std::uint64_t AddToChecksum(std::uint64_t sum, ByteView bytes) {
  for (const std::uint8_t byte : bytes) sum = (sum ^ byte) * 0x100000001b3ULL;
  return sum;
}

void PutUint64(Bytes& bytes, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetUint64(ByteView bytes, std::size_t offset) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

struct FileSum {
  std::uint64_t length = 0;
  std::uint64_t checksum = kChecksumStart;
  bool operator==(const FileSum&) const = default;
};

// A missing file sums as an empty one.
FileSum SumOfFile(const std::filesystem::path& path) {
  const RecordFile file(path, 1, FileAccess::kReadOnly);
  FileSum sum;
  const std::int64_t length = file.Count();
  for (std::int64_t first = 1; first <= length; first += kChecksumPiece) {
    sum.checksum = AddToChecksum(
        sum.checksum, file.ReadRecords(first, std::min(kChecksumPiece, length - first + 1)));
  }
  sum.length = static_cast<std::uint64_t>(length);
  return sum;
}

Bytes JournalBytes(const FileSum& data, const Bytes& index) {
  Bytes journal(kJournalMagic.begin(), kJournalMagic.end());
  PutUint64(journal, data.length);
  PutUint64(journal, data.checksum);
  PutUint64(journal, index.size());
  journal.insert(journal.end(), index.begin(), index.end());
  PutUint64(journal, AddToChecksum(kChecksumStart, journal));
  return journal;
}

struct Journal {
  FileSum data;
  Bytes index;
};

// None when there is no journal, or one that is not whole (it is renamed into place whole, so
// that means a journal someone else wrote or damaged).
std::optional<Journal> ReadJournal(const std::filesystem::path& path) {
  const RecordFile file(path, 1, FileAccess::kReadOnly);
  const std::int64_t length = file.Count();
  if (length < static_cast<std::int64_t>(kJournalHeadSize + 8)) return std::nullopt;
  // An index of 32767 cards a month for twelve months is 1.5 MB; more is no journal of ours.
  if (length > 16 * kChecksumPiece) return std::nullopt;
  const Bytes bytes = file.ReadRecords(1, length);
  const ByteView view(bytes);
  if (!std::equal(kJournalMagic.begin(), kJournalMagic.end(), bytes.begin())) return std::nullopt;
  const std::uint64_t index_length = GetUint64(view, 24);
  if (index_length != bytes.size() - kJournalHeadSize - 8 ||
      index_length % kCardIndexEntrySize != 0) {
    return std::nullopt;
  }
  const std::size_t body = bytes.size() - 8;
  if (GetUint64(view, body) != AddToChecksum(kChecksumStart, view.first(body))) return std::nullopt;
  Journal journal;
  journal.data.length = GetUint64(view, 8);
  journal.data.checksum = GetUint64(view, 16);
  journal.index.assign(bytes.begin() + kJournalHeadSize, bytes.begin() + body);
  return journal;
}

void ReplaceWith(const std::filesystem::path& path, ByteView content) {
  ReplacementFile file(path);
  file.Append(content);
  file.Commit();
}

void RemoveJournal(const std::filesystem::path& year_folder) {
  const std::filesystem::path path = year_folder / kCardJournalFileName;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw FileErrorFromErrno(errno, path.string());
  }
  SyncFolder(year_folder);
}

// The journal's index when the card file it was written for is the one in place.
std::optional<Bytes> IndexToPutInPlace(const std::filesystem::path& year_folder,
                                       const Journal& journal) {
  if (SumOfFile(year_folder / kCardDataFileName) != journal.data) return std::nullopt;
  return journal.index;
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileErrorFromErrno(errno, folder.string());
  const int synced = fsync(fd);
  const int sync_error = errno;
  ::close(fd);
  if (synced != 0 && sync_error != EINVAL) throw FileErrorFromErrno(sync_error, folder.string());
}

void CommitCardFiles(const std::filesystem::path& year_folder, ReplacementFile* data,
                     const Bytes* index, const CardCommitHook& hook) {
  const auto step = [&hook](CardCommitStep next) {
    if (hook) hook(next);
  };
  const bool journal = data != nullptr && index != nullptr;
  if (data != nullptr) {
    data->set_commit_hook([&](CommitStep commit) {
      if (commit == CommitStep::kSync) step(CardCommitStep::kSyncData);
      if (commit != CommitStep::kRename) return;
      if (journal) {
        // The new card file is complete and synced: from the journal on, the next opening
        // finishes the work once that file is in place.
        step(CardCommitStep::kWriteJournal);
        ReplaceWith(year_folder / kCardJournalFileName,
                    JournalBytes(SumOfFile(data->temporary_path()), *index));
      }
      step(CardCommitStep::kReplaceData);
    });
    data->Commit();
  }
  if (index != nullptr) {
    ReplacementFile new_index(year_folder / kCardIndexFileName);
    new_index.Append(ByteView(*index));
    new_index.set_commit_hook([&](CommitStep commit) {
      if (commit == CommitStep::kSync) step(CardCommitStep::kReplaceIndex);
    });
    new_index.Commit();
  }
  if (journal) RemoveJournal(year_folder);
}

InterruptedCommit FinishInterruptedCommit(const std::filesystem::path& year_folder) {
  const std::filesystem::path path = year_folder / kCardJournalFileName;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return InterruptedCommit::kNone;
  }
  std::optional<Journal> journal;
  // A link in place of the journal is no journal of ours: it is dropped, never followed.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) {
    journal = ReadJournal(path);
  }
  const std::optional<Bytes> index =
      journal ? IndexToPutInPlace(year_folder, *journal) : std::nullopt;
  if (index) ReplaceWith(year_folder / kCardIndexFileName, *index);
  RemoveJournal(year_folder);
  return index ? InterruptedCommit::kFinished : InterruptedCommit::kDropped;
}

std::optional<Bytes> PendingCommitIndex(const std::filesystem::path& year_folder) {
  const std::filesystem::path path = year_folder / kCardJournalFileName;
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (!std::filesystem::is_regular_file(status)) return std::nullopt;
  const std::optional<Journal> journal = ReadJournal(path);
  if (!journal) return std::nullopt;
  return IndexToPutInPlace(year_folder, *journal);
}

}  // namespace rokuvane
