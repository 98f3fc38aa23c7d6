#include "store/card_periods.h"

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/record_file.h"
#include "store/sjis.h"
#include "store/upgrade.h"
#include "store/upgrade_records.h"

namespace rokuvane {
namespace {

constexpr int kFirstMonth = 1;
constexpr int kLastMonth = 12;

// The converted cards' change stamp plays no part here.
constexpr double kNoTime = 0;

bool IsCardMonth(int month) { return month >= kFirstMonth && month <= kLastMonth; }

StoredCardPeriod PeriodOf(const CardRecord& card, int year, int month) {
  return {year, month, card.Code, TrimFixed(card.Nama.text), card.Sime, card.Dan};
}

}  // namespace

std::vector<StoredCardPeriod> ReadCardPeriods(const std::filesystem::path& year_folder, int year) {
  std::vector<StoredCardPeriod> periods;
  const std::filesystem::path card_file = year_folder / kCardDataFileName;
  const UpgradeOutcome inspected = InspectCardFile(card_file);
  if (inspected.kind == UpgradeKind::kConverted) {
    const RecordFile old(card_file, inspected.layout->record_size, FileAccess::kReadOnly);
    for (std::int64_t n = 1; n <= old.Count(); ++n) {
      const Bytes converted = ConvertCardRecord(old.Read(n), *inspected.layout, kNoTime);
      const CardRecord card = DecodeCardFields(converted, CardTexts::kPersonTexts);
      if (IsCardMonth(card.Tuki)) periods.push_back(PeriodOf(card, year, card.Tuki));
    }
    return periods;
  }
  // Current cards (and "099" cards of the current size, whose months and closing days hold).
  const RecordFile cards(card_file, kCardRecordSize, FileAccess::kReadOnly);
  const RecordFile index(year_folder / kCardIndexFileName, kCardIndexEntrySize,
                         FileAccess::kReadOnly);
  for (std::int64_t n = 1; n <= cards.Count(); ++n) {
    const CardRecord card = DecodeCardFields(cards.Read(n), CardTexts::kPersonTexts);
    // Past the index's end (an index an interrupted removal emptied, which opening the year
    // rebuilds from the cards) a card goes by its own month.
    const int month = n <= index.Count() ? DecodeCardIndexEntry(index.Read(n)).Tuki : card.Tuki;
    if (IsCardMonth(month) && card.Tuki == month) periods.push_back(PeriodOf(card, year, month));
  }
  return periods;
}

}  // namespace rokuvane
