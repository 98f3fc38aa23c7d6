#include "store/year_opening.h"

#include <system_error>
#include <utility>

#include "store/record_file.h"
#include "store/upgrade.h"

namespace rokuvane {
namespace {

void RefuseOlderLayout(const std::filesystem::path& card_file) {
  if (InspectCardFile(card_file).kind != UpgradeKind::kNone) throw OlderCardFiles(card_file);
}

// The card file of the folder: CaData.rkv, or the copy an earlier release's removal left in its
// place, which OpenCardFiles puts there.
std::filesystem::path CardFileInPlace(const std::filesystem::path& year_folder) {
  const std::filesystem::path card_file = year_folder / kCardDataFileName;
  const std::filesystem::path copy = year_folder / kCardRemovalFileName;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(card_file, error)) &&
      std::filesystem::is_regular_file(std::filesystem::symlink_status(copy, error))) {
    return copy;
  }
  return card_file;
}

}  // namespace

YearOpening OpenYearCards(CardFiles& files, const std::filesystem::path& year_folder,
                          const CardFileUpgrade& upgrade) {
  CloseCardFiles(files);
  YearOpening opening;
  // Refused before anything is written.
  if (!upgrade) RefuseOlderLayout(CardFileInPlace(year_folder));
  opening.commit = FinishInterruptedCommit(year_folder);
  // What a crash left of a rewrite is no use any more: the commit above needs none of it, and
  // the opening for writing holds the company's lock, so no other writer is at work.
  RemoveLeftoverReplacements(year_folder / kCardDataFileName);
  RemoveLeftoverReplacements(year_folder / kCardIndexFileName);
  files = OpenCardFiles(year_folder);
  // The upgrade needs the files open and not empty; after a failure it leaves them open only
  // when the disk holds current cards.
  if (upgrade && (files.CardCount() > 0 || !files.data().PartialTail().empty())) upgrade(files);
  opening.index_entries_added = CompleteCardIndex(files);
  return opening;
}

CardFiles OpenYearCardsForReading(const std::filesystem::path& year_folder, YearOpening* opening) {
  YearOpening found;
  const std::filesystem::path card_file = CardFileInPlace(year_folder);
  RefuseOlderLayout(card_file);
  RecordFile data(card_file, kCardRecordSize, FileAccess::kReadOnly);
  const std::filesystem::path index_file = year_folder / kCardIndexFileName;
  RecordFile index(index_file, kCardIndexEntrySize, FileAccess::kReadOnly);
  if (std::optional<Bytes> pending = PendingCommitIndex(year_folder)) {
    found.commit = InterruptedCommit::kFinished;
    index = RecordFile::Held(index_file, kCardIndexEntrySize, std::move(*pending));
  }
  if (index.Count() < data.Count()) {
    found.index_entries_added = data.Count() - index.Count();
    index = RecordFile::Held(index_file, kCardIndexEntrySize, CompletedCardIndex(data, index));
  }
  if (opening != nullptr) *opening = found;
  return CardFiles(year_folder, std::move(data), std::move(index));
}

YearOpening OpenYearFolder(CardFiles& files, const std::string& company_path,
                           const std::string& year, const AnnounceMissingFolder& announce,
                           const CardFileUpgrade& upgrade) {
  CloseCardFiles(files);
  const std::filesystem::path folder = EnsureYearFolder(company_path, year, announce);
  return OpenYearCards(files, folder, upgrade);
}

}  // namespace rokuvane
