#pragma once
// Putting a rewritten year in place: a new CaData.rkv and the IdData.rkv that goes with it.
//
// Two files cannot be renamed at once. When both change, a journal (CaData.jnl) is put in place
// first, holding the new index and the length and checksum of the new card file; then the card
// file is renamed over the old one, the index after it, and the journal is removed. The next
// opening of the year finds a journal left by a crash and either finishes the work (the new
// card file is in place: the journal's index goes beside it) or drops it (the old card file is
// still there, and with it the old index, which nothing touched). So a crash leaves the old
// year or the new one, never new cards beside an index that says something else, and never an
// empty index.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "store/bytes.h"
#include "store/record_file.h"

namespace rokuvane {

inline constexpr char kCardJournalFileName[] = "CaData.jnl";

// The steps of a commit, in order; a step comes only when its file changes (kWriteJournal only
// when both do).
enum class CardCommitStep { kSyncData, kWriteJournal, kReplaceData, kReplaceIndex };
// Called before each step; the rewrites hand it on to their own fault-injection hooks.
using CardCommitHook = std::function<void(CardCommitStep)>;

// Puts in place `data` (the new card file, written but not committed; none when the card file
// stays as it is) and `index` (the bytes of the new index; none when it stays), in the order
// and with the journal described above. Throws the FileError that stopped it; the open card
// files of the folder are then to be opened again as the disk holds them.
void CommitCardFiles(const std::filesystem::path& year_folder, ReplacementFile* data,
                     const Bytes* index, const CardCommitHook& hook = {});

// Makes the renames in `folder` durable (fsync of the folder). File systems that cannot sync a
// folder say EINVAL; a rename stands there all the same.
void SyncFolder(const std::filesystem::path& folder);

// What the opening of a year did with a journal that a crash left.
enum class InterruptedCommit {
  kNone,      // no journal
  kFinished,  // the new card file was in place: its index was put beside it
  kDropped,   // the old card file was still in place (or the journal could not be read)
};

// Finishes or drops the commit a crash cut short; the caller holds the company's lock and has
// no card file of the folder open.
InterruptedCommit FinishInterruptedCommit(const std::filesystem::path& year_folder);

// The index that FinishInterruptedCommit would put in place, without writing anything: for a
// reader that cannot wait for the writer.
std::optional<Bytes> PendingCommitIndex(const std::filesystem::path& year_folder);

}  // namespace rokuvane
