#include "store/card_check.h"

#include <algorithm>
#include <set>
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

// Every card position judged; the codes are looked up in `master_codes` when there are some.
CardCheck Examine(const RecordFile& data, const RecordFile& index,
                  const std::vector<std::int16_t>* master_codes, CheckKeeps keeps) {
  CardCheck check;
  const std::int64_t cards = data.Count();
  const std::int64_t entries = index.Count();
  const bool rows = keeps == CheckKeeps::kRowsAndCards;
  // The key of each card kept, with its number: 16 bytes a card.
  std::vector<std::pair<CardIndexEntry, std::int64_t>> keys;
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
                if (key) keys.emplace_back(*key, row.record_no);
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
  // The duplicates in the order of their first card, each card in card order.
  std::sort(keys.begin(), keys.end());
  for (auto first = keys.begin(); first != keys.end();) {
    const auto end =
        std::find_if(first, keys.end(), [&](const auto& k) { return k.first != first->first; });
    if (end - first >= 2) {
      DuplicateCards duplicate;
      duplicate.key = first->first;
      for (auto k = first; k != end; ++k) duplicate.record_nos.push_back(k->second);
      if (rows) duplicate.cards = ReadDuplicateCards(data, duplicate);
      check.duplicates.push_back(std::move(duplicate));
    }
    first = end;
  }
  std::sort(check.duplicates.begin(), check.duplicates.end(),
            [](const DuplicateCards& a, const DuplicateCards& b) {
              return a.record_nos.front() < b.record_nos.front();
            });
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
