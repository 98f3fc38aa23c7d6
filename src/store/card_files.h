#pragma once
// The time cards of one year folder: CaData.rkv (cards) and IdData.rkv (index), whose record n
// describes card n. Finding, reading, creating, refreshing, writing and removing cards.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "store/card_record.h"
#include "store/company_record.h"
#include "store/employee_record.h"
#include "store/folders.h"
#include "store/pay_period.h"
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

// Runs the upgrade of older card files on freshly opened, non-empty card files.
using CardFileUpgrade = std::function<void(CardFiles&)>;

// Closes `files` and opens those of the year folder `company_path` + `year`: the folder is
// created (after `announce`) when missing, the card files are opened, older card files are
// handed to `upgrade`, and an index lost by an interrupted removal is rebuilt.
void OpenYearFolder(CardFiles& files, const std::string& company_path, const std::string& year,
                    const AnnounceMissingFolder& announce, const CardFileUpgrade& upgrade = {});

// The first index entry with this code and month whose card lies inside the data file.
std::optional<std::int64_t> FindCard(const CardFiles& files, std::int16_t code, std::int16_t month);
// Card n, normalised (NormaliseCard). A number past the end reads as a zero card.
CardRecord ReadCard(const CardFiles& files, std::int64_t n);
// Older cards hold whole percents: `ZanWari` of 100 or less is multiplied by 100; a withholding
// column `CoGen` above 2 becomes 0.
void NormaliseCard(CardRecord& card);
// The record number a new card is written at.
std::int64_t NextCardRecordNo(const CardFiles& files);

// The holiday marks the employee's rules give the days of a card of `month` (in year `year`)
// whose period has closing day `sime` and `dan` first-table rows; a new card starts with them.
HolidayMarks RuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime,
                              int dan);
// A new card of `month` (in year `year`, the year folder's) for the employee as read from
// record `employee_record_no` of the employee master: the company's card settings, the
// holiday marks of the employee's rules and the employee's snapshot. Nothing is written.
CardRecord CreateCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                      const CompanyRecord& company, std::int16_t month, int year);
// Takes the employee's snapshot again: stamps, company settings, names, adjustments and computed
// results stay; holiday marks of the employee's rules are added, never removed. When the
// employee's number of first-table rows differs from the card's, the day lines move with it, so
// that every stamp and mark stays on its day.
void RefreshSnapshot(CardRecord& card, const EmployeeRecord& employee,
                     std::int64_t employee_record_no, int year);
// The employee record was saved after the card's snapshot was taken.
bool MasterChangedSince(const CardRecord& card, const EmployeeRecord& employee);

// What registering a card sets in it: `Ver` "131", `JyuRec`, `Code` and `Tuki`.
void StampRegisteredCard(CardRecord& card, std::int16_t code, std::int16_t month,
                         std::int64_t employee_record_no);

// Registers a card at record n (an existing card, or NextCardRecordNo): sets `Ver`, `JyuRec`,
// `Code` and `Tuki` in `card`, writes the card, then its index entry, and flushes both. Any
// other record number throws FileError before anything is written.
void WriteCard(CardFiles& files, std::int64_t n, CardRecord& card, std::int16_t code,
               std::int16_t month, std::int64_t employee_record_no);

// The card for an employee and month as the card window opens it: the stored card, or a new
// card when there is none or the stored one is blank (a blank card keeps its record number).
// Whether a stored card is blank is asked with the card CreateCard makes in its place, so that a
// card is rebuilt only when nothing the operator entered would be lost.
struct OpenedCard {
  CardRecord card;
  std::int64_t record_no = 0;
  bool stored = false;  // shown as stored, not made new from the masters
};
using CardIsBlankFn = std::function<bool(const CardRecord& stored, const CardRecord& rebuilt)>;
OpenedCard OpenCardForMonth(const CardFiles& files, const EmployeeRecord& employee,
                            std::int64_t employee_record_no, const CompanyRecord& company,
                            std::int16_t month, int year, const CardIsBlankFn& card_is_blank);

// Which cards a removal takes out: card number and card.
using CardPredicate = std::function<bool(std::int64_t record_no, const CardRecord& card)>;
CardPredicate CardAtRecord(std::int64_t record_no);
CardPredicate CardsOfMonth(std::int16_t month);

// Fraction of the cards gone through, after each card.
using RemovalProgress = std::function<void(double)>;
// The steps of a removal, in order; kCopyCard comes once before each card.
enum class RemovalStep { kCopyCard, kSyncCopy, kClearIndex, kReplaceData, kRebuildIndex, kReopen };
// Called before each step; tests use it to stop a removal there.
using RemovalHook = std::function<void(RemovalStep)>;

// Rewrites both files without the cards `remove` matches, keeping the order of the others, and
// rebuilds the index from the cards themselves. The new card file is complete on disk before it
// replaces the old one, and the index is emptied before and rebuilt after, so a crash leaves the
// old cards or the new ones, and an empty index is rebuilt when the year is opened. After a
// failure the files are opened again as the disk holds them and the error is passed on. Returns
// the number of cards removed.
std::int64_t RemoveCards(CardFiles& files, const CardPredicate& remove,
                         const RemovalProgress& progress = {}, const RemovalHook& hook = {});

// Rewrites the index from the cards' own `Code` and `Tuki`.
void RebuildCardIndex(CardFiles& files);
// Rebuilds an index that is empty while the data file holds cards; returns whether it did.
bool RepairEmptyCardIndex(CardFiles& files);

// After a rewrite of the year failed part way, the open files may no longer be those on disk:
// opens them again as they are now (an index the failure left empty is rebuilt), or leaves
// `files` closed when even that fails. Never throws.
void ReopenAsOnDisk(CardFiles& files, const std::filesystem::path& folder) noexcept;

}  // namespace rokuvane
