#pragma once
// The data check of a year folder: every card beside its index entry, what is wrong with the
// pair of files, and the repair that mends it.
//
// Every card is known by the key CardKeyOf gives it from its own code and month and its index
// entry. A card with a key is kept: its index entry becomes that key (an entry with a bad month,
// a missing entry and an entry that says another card are all made anew from the card), and a
// card whose own key is lost takes its entry's. Only a card that cannot say which month it is,
// from itself or from its index, is taken out. Two cards known by one employee's month are
// listed as duplicates, and both stay unless the operator chooses the one to keep.
//
// The repair is one rewrite of the year (RewriteCardFiles): the new files are complete and
// synced before they replace the old ones, and a journal lets the next opening of the year finish
// a repair that a crash cut short, or drop it while the old files are still in place.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/record_file.h"

namespace rokuvane {

// One card position as the check window lists it.
struct CardCheckRow {
  std::int64_t record_no = 0;
  std::optional<CardIndexEntry> entry;  // none when the index ends before the card
  CardIndexEntry card;                  // the card's own `Code` and `Tuki`
  std::string Nama;
  std::int32_t KihonG = 0;
  bool kept = true;  // the repair keeps the card
};

enum class CardFault {
  // Mended by the repair.
  kBadIndexMonth,         // the index entry's month is not 1-12: made anew from the card, or the
                          // card is taken out when its own month is not 1-12 either
  kMissingIndexEntry,     // the index ends before the card: made from the card, or the card is
                          // taken out when its own month is not 1-12
  kLostCardMonth,         // the card's own key is lost: it takes its index entry's
  kIndexDiffersFromCard,  // the entry says another card than the card's own key: it takes it
  kIndexPastCards,        // index entries beyond the last card
  kPartialCard,           // the card file ends in part of a card
  kPartialIndexEntry,     // the index ends in part of an entry
  // Listed only: the card is kept as it is.
  kCodeNotInMaster,  // no employee has the card's code (also a card from before a code change)
};

struct CardFinding {
  CardFault fault = CardFault::kBadIndexMonth;
  std::int64_t record_no = 0;  // the card; for kIndexPastCards the first entry past the cards
  std::int64_t count = 0;      // kIndexPastCards: entries; kPartial*: bytes
  std::optional<CardIndexEntry> entry;
  CardIndexEntry card;
  CardIndexEntry key;  // the key the card is known by (CardKeyOf), when it is kept
  bool removes_card = false;

  // Whether the repair mends it (the others are notes for the operator).
  bool mended() const;
};

// The cards known by one employee's month, in card order, each as stored.
struct DuplicateCards {
  CardIndexEntry key;
  std::vector<std::int64_t> record_nos;
  std::vector<CardRecord> cards;  // none when the check keeps its findings only
};

// What a repair does (RepairCards), or would do (PlannedRepair), each counted on its own.
struct RepairCounts {
  std::int64_t removed_cards = 0;       // cards that cannot say which month they are
  std::int64_t removed_duplicates = 0;  // duplicates the operator did not keep
  std::int64_t reindexed_cards = 0;     // entries made anew from their card (bad month, none)
  std::int64_t aligned_entries = 0;     // entries that said another card, set to their card's
  std::int64_t mended_cards = 0;        // cards that took the key of their index entry
  std::int64_t entries_past_cards = 0;  // entries beyond the last card, taken out
  bool partial_card = false;            // the part of a card at the end, taken out
  bool partial_entry = false;           // the part of an entry at the end, taken out

  // Whether the repair changes anything.
  bool any() const;
  // Whether all it does is take something out (cards, entries, partial records).
  bool only_removes() const;
  bool operator==(const RepairCounts&) const = default;
};

struct CardCheck {
  std::vector<CardCheckRow> rows;
  std::vector<CardFinding> findings;  // in card order, the file-level findings last
  std::vector<DuplicateCards> duplicates;
  std::int64_t faults = 0;  // findings the repair mends
  std::int64_t removed_cards = 0;
  RepairCounts repair;  // what a repair keeping every duplicate does

  // Nothing to mend and no duplicates.
  bool sound() const { return faults == 0 && duplicates.empty(); }
  // The faults and the duplicate cards beyond the first of their month.
  std::int64_t detected() const;
};

// The codes of every record of the employee master, active or not, in ascending order.
std::vector<std::int16_t> MasterCodes(const RecordFile& employees);

// What a check keeps beside its findings. The window lists every card (the rows) and shows the
// cards of each duplicate; a report of the findings alone keeps neither, its duplicates naming
// their cards by number only, and reads no more of a card than its code and month, so that a
// year of any size is checked in little memory.
enum class CheckKeeps { kRowsAndCards, kFindingsOnly };

// Reads both files and writes nothing; `master_codes` ascending (MasterCodes).
CardCheck CheckCards(const RecordFile& data, const RecordFile& index,
                     const std::vector<std::int16_t>& master_codes,
                     CheckKeeps keeps = CheckKeeps::kRowsAndCards);
CardCheck CheckCards(const CardFiles& files, const std::vector<std::int16_t>& master_codes,
                     CheckKeeps keeps = CheckKeeps::kRowsAndCards);

// The cards of a duplicate as the window shows them (normalised, NormaliseCard), read from the
// card file it was found in, for a duplicate that names them by number only.
std::vector<CardRecord> ReadDuplicateCards(const RecordFile& data, const DuplicateCards& duplicate);

// The operator's choice among duplicates: for each card numbered here, the other cards of its
// employee's month are taken out. A number that is no duplicate chooses nothing.
struct RepairChoice {
  std::vector<std::int64_t> keep;
};

// What RepairCards does with the files `check` was made of.
RepairCounts PlannedRepair(const CardCheck& check, const RepairChoice& choice);

// Rewrites the card files as the check's rules and the choice say, in one rewrite of the year
// (the decisions are taken again from the files as they are). `hook` stops it at a step
// (tests).
RepairCounts RepairCards(CardFiles& files, const RepairChoice& choice = {},
                         const RemovalHook& hook = {});

}  // namespace rokuvane
