#include "store/card_check.h"

#include <algorithm>
#include <utility>

#include "store/bytes.h"
#include "store/employee_record.h"

namespace rokuvane {
namespace {

// Cards read at a time.
constexpr std::int64_t kPieceCards = 1024;

// What the rules make of one card position.
struct Verdict {
  bool kept = true;
  bool takes_index_key = false;  // the card's own month is lost: it takes its entry's
};

Verdict Judge(const std::optional<CardIndexEntry>& entry, const CardIndexEntry& card) {
  if (!entry) return {IsCardMonth(card.Tuki), false};
  if (!IsCardMonth(entry->Tuki)) return {false, false};
  return {true, !IsCardMonth(card.Tuki)};
}

std::optional<CardIndexEntry> EntryAt(const Bytes& entries, std::int64_t i) {
  const auto offset = static_cast<std::size_t>(i) * kCardIndexEntrySize;
  if (offset + kCardIndexEntrySize > entries.size()) return std::nullopt;
  return DecodeCardIndexEntry(ByteView(entries).subspan(offset, kCardIndexEntrySize));
}

void AddFinding(CardCheck& check, CardFinding finding) {
  if (finding.mended()) ++check.faults;
  check.findings.push_back(std::move(finding));
}

void CheckCard(CardCheck& check, const CardCheckRow& row,
               const std::vector<std::int16_t>& master_codes) {
  const Verdict verdict = Judge(row.entry, row.card);
  CardFinding finding;
  finding.record_no = row.record_no;
  finding.entry = row.entry;
  finding.card = row.card;
  finding.removes_card = !verdict.kept;
  if (!row.entry) {
    finding.fault = CardFault::kMissingIndexEntry;
    AddFinding(check, finding);
  } else if (!verdict.kept) {
    finding.fault = CardFault::kBadIndexMonth;
    AddFinding(check, finding);
  } else if (verdict.takes_index_key) {
    finding.fault = CardFault::kLostCardMonth;
    AddFinding(check, finding);
  } else if (*row.entry != row.card) {
    finding.fault = CardFault::kIndexDiffersFromCard;
    AddFinding(check, finding);
  }
  if (!verdict.kept) return;
  const std::int16_t code = verdict.takes_index_key ? row.entry->Code : row.card.Code;
  if (!std::binary_search(master_codes.begin(), master_codes.end(), code)) {
    finding.fault = CardFault::kCodeNotInMaster;
    finding.removes_card = false;
    AddFinding(check, finding);
  }
}

}  // namespace

bool IsCardMonth(std::int16_t month) { return month >= 1 && month <= 12; }

bool CardFinding::mended() const {
  return fault != CardFault::kCodeNotInMaster && fault != CardFault::kIndexDiffersFromCard;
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
                     const std::vector<std::int16_t>& master_codes) {
  CardCheck check;
  const std::int64_t cards = data.Count();
  const std::int64_t entries = index.Count();
  check.rows.reserve(static_cast<std::size_t>(cards));
  for (std::int64_t first = 1; first <= cards; first += kPieceCards) {
    const std::int64_t count = std::min(kPieceCards, cards - first + 1);
    const Bytes records = data.ReadRecords(first, count);
    const Bytes index_entries =
        index.ReadRecords(first, std::clamp<std::int64_t>(entries - first + 1, 0, count));
    for (std::int64_t i = 0; i < count; ++i) {
      const ByteView record =
          ByteView(records).subspan(static_cast<std::size_t>(i) * kCardRecordSize, kCardRecordSize);
      const CardRecord card = DecodeCardRecord(record);
      CardCheckRow row;
      row.record_no = first + i;
      row.entry = EntryAt(index_entries, i);
      row.card = IndexEntryOf(card);
      row.Nama = card.Nama.text;
      row.KihonG = card.KihonG;
      row.kept = Judge(row.entry, row.card).kept;
      if (!row.kept) ++check.removed_cards;
      CheckCard(check, row, master_codes);
      check.rows.push_back(std::move(row));
    }
  }
  if (entries > cards) {
    CardFinding past;
    past.fault = CardFault::kIndexPastCards;
    past.record_no = cards + 1;
    past.count = entries - cards;
    AddFinding(check, past);
  }
  if (const auto tail = static_cast<std::int64_t>(data.PartialTail().size()); tail > 0) {
    CardFinding partial;
    partial.fault = CardFault::kPartialCard;
    partial.count = tail;
    AddFinding(check, partial);
  }
  if (const auto tail = static_cast<std::int64_t>(index.PartialTail().size()); tail > 0) {
    CardFinding partial;
    partial.fault = CardFault::kPartialIndexEntry;
    partial.count = tail;
    AddFinding(check, partial);
  }
  return check;
}

CardCheck CheckCards(const CardFiles& files, const std::vector<std::int16_t>& master_codes) {
  return CheckCards(files.data(), files.index(), master_codes);
}

std::int64_t RepairCards(CardFiles& files, const RepairHooks& hooks) {
  CardBatch mend;
  mend.work = [](std::int64_t, const std::optional<CardIndexEntry>& entry, Bytes& record) {
    const CardIndexEntry own = DecodeCardIndexEntry(ByteView(record).first(kCardIndexEntrySize));
    if (!Judge(entry, own).takes_index_key) return CardOutcome{};
    const Bytes key = EncodeCardIndexEntry(*entry);
    std::copy(key.begin(), key.end(), record.begin());
    return CardOutcome{true, {}};
  };
  mend.hook = hooks.mend_keys;
  RewriteCards(files, mend);

  // Every kept card now carries its own key, so the index the removal rebuilds from the cards
  // (and the one an opening rebuilds after a crash) keeps each of them. The entries are read
  // while the removal copies the cards, before it empties the index.
  const RecordFile& index = files.index();
  const std::int64_t entries = index.Count();
  const CardPredicate remove = [&index, entries](std::int64_t n, const CardRecord& card) {
    std::optional<CardIndexEntry> entry;
    if (n <= entries) entry = DecodeCardIndexEntry(index.Read(n));
    return !Judge(entry, IndexEntryOf(card)).kept;
  };
  return RemoveCards(files, remove, {}, hooks.remove);
}

}  // namespace rokuvane
