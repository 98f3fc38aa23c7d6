#pragma once
// The data check of a year folder: every card beside its index entry, what is wrong with the
// pair of files, and the repair that takes out what cannot be kept.
//
// A card is kept when its index entry's month is 1 to 12, or, when the index ends before it,
// when its own month is. The repair goes through the store's two rewrite paths, each crash-safe
// on its own: first the batch rewrite (RewriteCards) gives a kept card whose own month is lost
// the key of its index entry, so that the cards alone say which month each is; then the card
// removal (RemoveCards) writes the kept cards into a new card file, complete and synced before
// it replaces the old one, and rebuilds the index from them. A crash leaves the old files, the
// old ones with those keys mended, or the new ones; the next opening of the year rebuilds an
// index that a crash left empty, and no kept card is lost on any of the ways.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/card_batch.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/record_file.h"

namespace rokuvane {

bool IsCardMonth(std::int16_t month);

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
  kBadIndexMonth,      // the index entry's month is not 1-12: the card is taken out
  kMissingIndexEntry,  // the index ends before the card: indexed again, or taken out when its
                       // own month is not 1-12 either
  kLostCardMonth,      // the card's own month is not 1-12: it takes its index entry's key
  kIndexPastCards,     // index entries beyond the last card
  kPartialCard,        // the card file ends in part of a card
  kPartialIndexEntry,  // the index ends in part of an entry
  // Listed only: the card is kept as it is.
  kCodeNotInMaster,  // no employee has the card's code (also a card from before a code change)
  kIndexDiffersFromCard,
};

struct CardFinding {
  CardFault fault = CardFault::kBadIndexMonth;
  std::int64_t record_no = 0;  // the card; for kIndexPastCards the first entry past the cards
  std::int64_t count = 0;      // kIndexPastCards: entries; kPartial*: bytes
  std::optional<CardIndexEntry> entry;
  CardIndexEntry card;
  bool removes_card = false;

  // Whether the repair mends it (the others are notes for the operator).
  bool mended() const;
};

struct CardCheck {
  std::vector<CardCheckRow> rows;
  std::vector<CardFinding> findings;  // in card order, the file-level findings last
  std::int64_t faults = 0;            // findings the repair mends
  std::int64_t removed_cards = 0;

  bool sound() const { return faults == 0; }
};

// The codes of every record of the employee master, active or not, in ascending order.
std::vector<std::int16_t> MasterCodes(const RecordFile& employees);

// Reads both files and writes nothing; `master_codes` ascending (MasterCodes).
CardCheck CheckCards(const RecordFile& data, const RecordFile& index,
                     const std::vector<std::int16_t>& master_codes);
CardCheck CheckCards(const CardFiles& files, const std::vector<std::int16_t>& master_codes);

// Where a repair may be stopped: tests stop it at each step of either pass.
struct RepairHooks {
  BatchHook mend_keys;  // the batch that gives lost keys back
  RemovalHook remove;   // the removal
};

// Rewrites the card files as the check's rules say (the decisions are taken again from the
// files as they are): a kept card whose own month is lost takes its index entry's code and
// month, the cards not kept are taken out, partial records and entries past the cards go, and
// the index is rebuilt from the cards. Returns the number of cards taken out.
std::int64_t RepairCards(CardFiles& files, const RepairHooks& hooks = {});

}  // namespace rokuvane
