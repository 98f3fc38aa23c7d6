#pragma once
// The one way to open a year's card files, for the program's windows and for every command of
// the tool. Before anything reads or writes the cards it
//   1. puts in place a card file that an earlier release's removal left as its copy,
//   2. finishes or drops a commit of new card files that a crash cut short (card_commit.h),
//   3. hands card files of an older release to the upgrade, or refuses them until they are
//      upgraded,
//   4. completes an index that ends before the last card, from the cards' own keys.
// Opened for writing, it does each on disk; the caller holds the company's lock (CompanyLock).
// Opened for reading, it writes nothing and shows the year as the next writing opening will
// leave it: the index a pending commit puts in place, or the completed index, is held in
// memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "store/card_commit.h"
#include "store/card_files.h"
#include "store/folders.h"

namespace rokuvane {

// Runs the upgrade of older card files on freshly opened, non-empty card files.
using CardFileUpgrade = std::function<void(CardFiles&)>;

// Thrown, before anything is written, for card files of an earlier release when there is no
// upgrade to hand them to: read as current cards they would be taken for other cards.
class OlderCardFiles : public std::runtime_error {
 public:
  explicit OlderCardFiles(std::filesystem::path file)
      : std::runtime_error(file.string() + " holds cards of an older release"),
        file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// What the opening found to do.
struct YearOpening {
  InterruptedCommit commit = InterruptedCommit::kNone;
  std::int64_t index_entries_added = 0;  // entries of a short index made from the cards
};

// Opens the card files of an existing year folder for writing, into `files` (closed first), under
// the company's lock: an interrupted commit is finished or dropped and the temporary files a
// crash left are removed.
// Card files of an older release go to `upgrade`, or throw OlderCardFiles without one; a file
// of a version no release wrote throws UnknownFileVersion.
YearOpening OpenYearCards(CardFiles& files, const std::filesystem::path& year_folder,
                          const CardFileUpgrade& upgrade = {});

// Opens the card files of an existing year folder for reading only, as the next opening for
// writing will leave them; writes nothing. Throws OlderCardFiles or UnknownFileVersion for
// card files that are not in the current layout.
CardFiles OpenYearCardsForReading(const std::filesystem::path& year_folder,
                                  YearOpening* opening = nullptr);

// The program's opening: closes `files` and opens those of the year folder `company_path` +
// `year`, the folder created (after `announce`) when it is missing.
YearOpening OpenYearFolder(CardFiles& files, const std::string& company_path,
                           const std::string& year, const AnnounceMissingFolder& announce,
                           const CardFileUpgrade& upgrade = {});

}  // namespace rokuvane
