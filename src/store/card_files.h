#pragma once
// The time cards of one year folder: CaData.rkv (cards) and IdData.rkv (index), whose record n
// describes card n. Finding, reading, writing and removing cards.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/card_record.h"
#include "store/folders.h"
#include "store/record_file.h"

namespace rokuvane {

inline constexpr char kCardDataFileName[] = "CaData.rkv";
inline constexpr char kCardIndexFileName[] = "IdData.rkv";
// The new card file while cards are removed.
inline constexpr char kCardRemovalFileName[] = "CaData.dum";

// The two open card files of a year folder. A default-made object has no year open; using its
// files throws FileError.
class CardFiles {
 public:
  CardFiles() = default;
  // Opens both files of the folder, creating missing ones empty.
  explicit CardFiles(std::filesystem::path year_folder);
  // The files of a year folder as opened by the caller (for reading only, or held in memory).
  CardFiles(std::filesystem::path year_folder, RecordFile data, RecordFile index);

  bool is_open() const { return data_.has_value() && index_.has_value(); }
  const std::filesystem::path& folder() const { return folder_; }
  RecordFile& data();
  const RecordFile& data() const;
  RecordFile& index();
  const RecordFile& index() const;
  // Whole cards in the data file.
  std::int64_t CardCount() const { return data().Count(); }
  void Close();

 private:
  std::filesystem::path folder_;
  std::optional<RecordFile> data_;
  std::optional<RecordFile> index_;
};

// Opens the card files of a year folder. A card file that a removal had not yet put in place
// (CaData.rkv missing beside a CaData.dum) is put in place first.
CardFiles OpenCardFiles(const std::filesystem::path& year_folder);
void CloseCardFiles(CardFiles& files);

// Hands every whole card of `data` to `visit` with its index entry (none when `index` ends
// before it), a piece of cards at a time, in card order; stops when `visit` returns false.
using CardVisit = std::function<bool(std::int64_t record_no,
                                     const std::optional<CardIndexEntry>& entry, ByteView card)>;
void ForEachCard(const RecordFile& data, const RecordFile& index, const CardVisit& visit);

// Every whole entry of the index, read in one piece (4 bytes a card).
std::vector<CardIndexEntry> ReadCardIndex(const RecordFile& index);

// The cards `record_nos` names, in that order, read a piece at a time: a run of consecutive
// numbers is one read of up to a piece of cards, so that a command going through many cards
// holds a piece of them at most. A number past the end of the file reads as a zero card, as
// RecordFile::Read reads it; a number below 1 throws FileError.
class ListedCards {
 public:
  ListedCards(const RecordFile& data, std::vector<std::int64_t> record_nos);
  // Moves to the next card of the list; false after the last. A card that cannot be read throws
  // FileError, and no card is moved to.
  bool Next();
  // The card moved to: its number and its bytes, valid until the next call of Next.
  std::int64_t record_no() const;
  ByteView card() const;

 private:
  std::size_t Position() const;

  const RecordFile& data_;
  std::vector<std::int64_t> record_nos_;
  std::size_t next_ = 0;           // the position in record_nos_ of the card Next moves to
  std::optional<std::size_t> at_;  // the position of the card moved to
  std::size_t piece_first_ = 0;    // the positions of the cards held in piece_
  std::size_t piece_end_ = 0;
  Bytes piece_;
};

bool IsCardMonth(std::int16_t month);
// A code an employee can have and a month of 1-12.
bool IsCardKey(const CardIndexEntry& key);

// The code and month card n is known by, from its own `Code` and `Tuki` (`own`) and its index
// entry (none when the index ends before it): its own when they are a card's key, else the
// entry's when that is, else whichever of the two has a month of 1-12 (the card's first). None
// when neither has a month: the card cannot say which month it is.
std::optional<CardIndexEntry> CardKeyOf(const std::optional<CardIndexEntry>& entry,
                                        const CardIndexEntry& own);

// The first card of the file known by this code and month (CardKeyOf): an index entry that
// disagrees with a card that has its own key never leads to that card, and a card is found by
// its own key when its entry says something else.
std::optional<std::int64_t> FindCard(const CardFiles& files, std::int16_t code, std::int16_t month);
// Card n, normalised (NormaliseCard). A number past the end reads as a zero card.
CardRecord ReadCard(const CardFiles& files, std::int64_t n);
// Older cards hold whole percents: `ZanWari` of 100 or less is multiplied by 100; a withholding
// column `CoGen` above 2 becomes 0.
void NormaliseCard(CardRecord& card);
// The record number a new card is written at.
std::int64_t NextCardRecordNo(const CardFiles& files);

// What registering a card sets in it: `Ver` "131", `JyuRec`, `Code` and `Tuki`.
void StampRegisteredCard(CardRecord& card, std::int16_t code, std::int16_t month,
                         std::int64_t employee_record_no);

// Registers a card at record n (an existing card, or NextCardRecordNo): sets `Ver`, `JyuRec`,
// `Code` and `Tuki` in `card`, writes the card, then its index entry, and flushes both. An index
// that ends before card n is first completed from the cards (CompleteCardIndex), so no entry is
// ever made up. Any other record number throws FileError before anything is written.
void WriteCard(CardFiles& files, std::int64_t n, CardRecord& card, std::int16_t code,
               std::int16_t month, std::int64_t employee_record_no);

// Which cards a removal takes out: card number and card.
using CardPredicate = std::function<bool(std::int64_t record_no, const CardRecord& card)>;
CardPredicate CardAtRecord(std::int64_t record_no);
CardPredicate CardsOfMonth(std::int16_t month);

// Fraction of the cards gone through, after each card.
using RemovalProgress = std::function<void(double)>;
// The steps of a removal, in order; kCopyCard comes once before each card. kSyncCopy and
// kReplaceData come only when the card file changes, kRebuildIndex only when the index does,
// kWriteJournal only when both do.
enum class RemovalStep {
  kCopyCard,
  kSyncCopy,
  kWriteJournal,
  kReplaceData,
  kRebuildIndex,
  kReopen
};
// Called before each step; tests use it to stop a removal there.
using RemovalHook = std::function<void(RemovalStep)>;

// What a rewrite of the year's files makes of one card.
struct CardFate {
  bool kept = true;
  CardIndexEntry entry;      // its index entry in the new files
  bool takes_entry = false;  // `entry` becomes the card's own `Code` and `Tuki`
};
// Card n's bytes and its index entry (none when the index ends before it) → its fate.
using CardFateFn = std::function<CardFate(
    std::int64_t record_no, const std::optional<CardIndexEntry>& entry, ByteView card)>;

// Rewrites both files as `fate` says, keeping the order of the cards kept: a partial card at
// the end of the card file and entries past the last card go, and the index holds one entry per
// card. A file is replaced only when it changes, through a replacement that is complete and
// synced first (CommitCardFiles), so a crash leaves the old files or the new ones, and the next
// opening finishes or drops a commit cut short. After a failure the files are opened again as
// the disk holds them and the error is passed on. Returns the number of cards taken out.
std::int64_t RewriteCardFiles(CardFiles& files, const CardFateFn& fate,
                              const RemovalProgress& progress = {}, const RemovalHook& hook = {});

// Rewrites both files without the cards `remove` matches (RewriteCardFiles): each card kept
// keeps its bytes, and its index entry is the key it is known by (CardKeyOf, else its own), so
// a damaged index is mended by any removal. Returns the number of cards removed.
std::int64_t RemoveCards(CardFiles& files, const CardPredicate& remove,
                         const RemovalProgress& progress = {}, const RemovalHook& hook = {});

// Rewrites the index from the cards' own `Code` and `Tuki`.
void RebuildCardIndex(CardFiles& files);

// The index with an entry for every card: the entries of `index` up to the last card, then the
// own `Code` and `Tuki` of each card the index ends before (a partial entry at its end goes).
Bytes CompletedCardIndex(const RecordFile& data, const RecordFile& index);
// Puts the completed index in place when the index ends before the last card (an index emptied
// or cut by a crash of an earlier release, or left short by a writer); returns the number of
// entries added.
std::int64_t CompleteCardIndex(CardFiles& files);

// After a rewrite of the year failed part way, the open files may no longer be those on disk:
// opens them again as they are now (a commit cut short finished or dropped, a short index
// completed), or leaves `files` closed when even that fails. Never throws.
void ReopenAsOnDisk(CardFiles& files, const std::filesystem::path& folder) noexcept;

}  // namespace rokuvane
