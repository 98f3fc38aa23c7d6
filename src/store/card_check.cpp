#include "store/card_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "store/bytes.h"
#include "store/employee_record.h"

namespace rokuvane {
namespace {

// Cards read at a time.
constexpr std::int64_t kPieceCards = 1024;

void AddFinding(CardCheck& check, CardFinding finding) {
  if (finding.mended()) ++check.faults;
  check.findings.push_back(std::move(finding));
}

// The finding of one card position, and what the repair does with it; none when the card and
// its entry agree.
std::optional<CardFault> FaultOf(const CardCheckRow& row, const std::optional<CardIndexEntry>& key,
                                 RepairCounts& repair) {
  if (!key) {
    ++repair.removed_cards;
    return row.entry ? CardFault::kBadIndexMonth : CardFault::kMissingIndexEntry;
  }
  if (*key != row.card) {
    ++repair.mended_cards;
    return CardFault::kLostCardMonth;
  }
  if (!row.entry) {
    ++repair.reindexed_cards;
    return CardFault::kMissingIndexEntry;
  }
  if (*row.entry == row.card) return std::nullopt;
  if (!IsCardMonth(row.entry->Tuki)) {
    ++repair.reindexed_cards;
    return CardFault::kBadIndexMonth;
  }
  ++repair.aligned_entries;
  return CardFault::kIndexDiffersFromCard;
}

void CheckCard(CardCheck& check, const CardCheckRow& row, const std::optional<CardIndexEntry>& key,
               const std::vector<std::int16_t>* master_codes) {
  CardFinding finding;
  finding.record_no = row.record_no;
  finding.entry = row.entry;
  finding.card = row.card;
  finding.key = key.value_or(row.card);
  finding.removes_card = !key;
  if (const std::optional<CardFault> fault = FaultOf(row, key, check.repair)) {
    finding.fault = *fault;
    AddFinding(check, finding);
  }
  if (!key || master_codes == nullptr) return;
  if (!std::binary_search(master_codes->begin(), master_codes->end(), key->Code)) {
    finding.fault = CardFault::kCodeNotInMaster;
    finding.removes_card = false;
    AddFinding(check, finding);
  }
}

// Keys a card can be known by (CardKeyOf: any code, a month of 1-12), a bit each: 96 KiB
// whatever the year's size.
class KeySet {
 public:
  // Adds the key; false when it was there already.
  bool Insert(const CardIndexEntry& key) {
    const std::size_t bit = Bit(key);
    std::uint64_t& word = bits_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool added = (word & mask) == 0;
    word |= mask;
    return added;
  }
  bool Contains(const CardIndexEntry& key) const {
    const std::size_t bit = Bit(key);
    return (bits_[bit / 64] >> (bit % 64) & 1) != 0;
  }

 private:
  static constexpr std::size_t kMonths = 12;
  static constexpr std::size_t kCodes = std::size_t{1} << 16;

  static std::size_t Bit(const CardIndexEntry& key) {
    if (!IsCardMonth(key.Tuki)) throw std::logic_error("a card's key has a month of 1-12");
    return static_cast<std::size_t>(static_cast<std::uint16_t>(key.Code)) * kMonths +
           static_cast<std::size_t>(key.Tuki - 1);
  }

  std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(kCodes * kMonths / 64);
};

// The cards known by the keys of `repeated`, in the order of their first card, each with its
// cards in card order (and the cards themselves when `with_cards`).
std::vector<DuplicateCards> DuplicatesOf(const RecordFile& data, const RecordFile& index,
                                         const KeySet& repeated, bool with_cards) {
  std::map<CardIndexEntry, std::vector<std::int64_t>> by_key;
  ForEachCard(data, index,
              [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView record) {
                const std::optional<CardIndexEntry> key =
                    CardKeyOf(entry, DecodeCardIndexEntry(record.first(kCardIndexEntrySize)));
                if (key && repeated.Contains(*key)) by_key[*key].push_back(n);
                return true;
              });
  std::vector<DuplicateCards> duplicates;
  for (auto& [key, record_nos] : by_key) {
    if (record_nos.size() < 2) continue;
    DuplicateCards duplicate;
    duplicate.key = key;
    duplicate.record_nos = std::move(record_nos);
    if (with_cards) duplicate.cards = ReadDuplicateCards(data, duplicate);
    duplicates.push_back(std::move(duplicate));
  }
  std::sort(duplicates.begin(), duplicates.end(),
            [](const DuplicateCards& a, const DuplicateCards& b) {
              return a.record_nos.front() < b.record_nos.front();
            });
  return duplicates;
}

// Every card position judged; the codes are looked up in `master_codes` when there are some.
CardCheck Examine(const RecordFile& data, const RecordFile& index,
                  const std::vector<std::int16_t>* master_codes, CheckKeeps keeps) {
  CardCheck check;
  const std::int64_t cards = data.Count();
  const std::int64_t entries = index.Count();
  const bool rows = keeps == CheckKeeps::kRowsAndCards;
  // The keys of the cards kept, and those more than one card is known by.
  KeySet seen;
  KeySet repeated;
  bool any_repeated = false;
  if (rows) check.rows.reserve(static_cast<std::size_t>(cards));
  ForEachCard(data, index,
              [&](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView record) {
                CardCheckRow row;
                row.record_no = n;
                row.entry = entry;
                row.card = DecodeCardIndexEntry(record.first(kCardIndexEntrySize));
                const std::optional<CardIndexEntry> key = CardKeyOf(row.entry, row.card);
                row.kept = key.has_value();
                if (!row.kept) ++check.removed_cards;
                if (key && !seen.Insert(*key)) {
                  repeated.Insert(*key);
                  any_repeated = true;
                }
                CheckCard(check, row, key, master_codes);
                if (rows) {
                  const CardRecord card = DecodeCardFields(record, CardTexts::kPersonTexts);
                  row.Nama = card.Nama.text;
                  row.KihonG = card.KihonG;
                  check.rows.push_back(std::move(row));
                }
                return true;
              });
  if (entries > cards) {
    CardFinding past;
    past.fault = CardFault::kIndexPastCards;
    past.record_no = cards + 1;
    past.count = entries - cards;
    check.repair.entries_past_cards = past.count;
    AddFinding(check, past);
  }
  if (const auto tail = static_cast<std::int64_t>(data.PartialTail().size()); tail > 0) {
    CardFinding partial;
    partial.fault = CardFault::kPartialCard;
    partial.count = tail;
    check.repair.partial_card = true;
    AddFinding(check, partial);
  }
  if (const auto tail = static_cast<std::int64_t>(index.PartialTail().size()); tail > 0) {
    CardFinding partial;
    partial.fault = CardFault::kPartialIndexEntry;
    partial.count = tail;
    check.repair.partial_entry = true;
    AddFinding(check, partial);
  }
  // Looked for again only in a year that has them.
  if (any_repeated) check.duplicates = DuplicatesOf(data, index, repeated, rows);
  return check;
}

bool Chosen(const RepairChoice& choice, std::int64_t record_no) {
  return std::find(choice.keep.begin(), choice.keep.end(), record_no) != choice.keep.end();
}

// The duplicates the choice takes out.
std::set<std::int64_t> DuplicatesToRemove(const CardCheck& check, const RepairChoice& choice) {
  std::set<std::int64_t> removed;
  for (const DuplicateCards& duplicate : check.duplicates) {
    const bool any_chosen = std::any_of(duplicate.record_nos.begin(), duplicate.record_nos.end(),
                                        [&](std::int64_t n) { return Chosen(choice, n); });
    if (!any_chosen) continue;
    for (const std::int64_t n : duplicate.record_nos) {
      if (!Chosen(choice, n)) removed.insert(n);
    }
  }
  return removed;
}

}  // namespace

bool CardFinding::mended() const { return fault != CardFault::kCodeNotInMaster; }

bool RepairCounts::any() const {
  return removed_cards > 0 || removed_duplicates > 0 || reindexed_cards > 0 ||
         aligned_entries > 0 || mended_cards > 0 || entries_past_cards > 0 || partial_card ||
         partial_entry;
}

bool RepairCounts::only_removes() const {
  return reindexed_cards == 0 && aligned_entries == 0 && mended_cards == 0;
}

std::int64_t CardCheck::detected() const {
  std::int64_t extra = 0;
  for (const DuplicateCards& duplicate : duplicates) {
    extra += static_cast<std::int64_t>(duplicate.record_nos.size()) - 1;
  }
  return faults + extra;
}

std::vector<std::int16_t> MasterCodes(const RecordFile& employees) {
  std::vector<std::int16_t> codes;
  const std::int64_t count = employees.Count();
  for (std::int64_t first = 1; first <= count; first += kPieceCards) {
    const std::int64_t pieces = std::min(kPieceCards, count - first + 1);
    const Bytes records = employees.ReadRecords(first, pieces);
    for (std::int64_t i = 0; i < pieces; ++i) {
      // The code is the record's first field.
      codes.push_back(GetInt16(records, static_cast<std::size_t>(i) * kEmployeeRecordSize));
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

CardCheck CheckCards(const RecordFile& data, const RecordFile& index,
                     const std::vector<std::int16_t>& master_codes, CheckKeeps keeps) {
  return Examine(data, index, &master_codes, keeps);
}

CardCheck CheckCards(const CardFiles& files, const std::vector<std::int16_t>& master_codes,
                     CheckKeeps keeps) {
  return CheckCards(files.data(), files.index(), master_codes, keeps);
}

std::vector<CardRecord> ReadDuplicateCards(const RecordFile& data,
                                           const DuplicateCards& duplicate) {
  std::vector<CardRecord> cards;
  ListedCards listed(data, duplicate.record_nos);
  while (listed.Next()) {
    CardRecord card = DecodeCardRecord(listed.card());
    NormaliseCard(card);
    cards.push_back(std::move(card));
  }
  return cards;
}

RepairCounts PlannedRepair(const CardCheck& check, const RepairChoice& choice) {
  RepairCounts counts = check.repair;
  counts.removed_duplicates = static_cast<std::int64_t>(DuplicatesToRemove(check, choice).size());
  return counts;
}

RepairCounts RepairCards(CardFiles& files, const RepairChoice& choice, const RemovalHook& hook) {
  const CardCheck check = Examine(files.data(), files.index(), nullptr, CheckKeeps::kFindingsOnly);
  const std::set<std::int64_t> duplicates = DuplicatesToRemove(check, choice);
  RewriteCardFiles(
      files,
      [&duplicates](std::int64_t n, const std::optional<CardIndexEntry>& entry, ByteView card) {
        const CardIndexEntry own = DecodeCardIndexEntry(card.first(kCardIndexEntrySize));
        const std::optional<CardIndexEntry> key = CardKeyOf(entry, own);
        CardFate fate;
        fate.kept = key.has_value() && !duplicates.contains(n);
        fate.entry = key.value_or(own);
        fate.takes_entry = true;
        return fate;
      },
      {}, hook);
  return PlannedRepair(check, choice);
}

}  // namespace rokuvane
