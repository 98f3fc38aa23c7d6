#pragma once
// What a change of the company master does to the cards: which of its items the cards copy,
// whether to ask about them, and the push of those items into the cards already registered.

#include <cstdint>
#include <functional>

#include "store/card_batch.h"
#include "store/card_files.h"
#include "store/company_record.h"
#include "store/record_file.h"

namespace rokuvane {

// The company's card items on `card`, but the closing day, which may move the card's days: the
// graces, the rounding, the deductions, commuting, and the names of the pay items whose amount
// on the card is 0 (a name in use stays). A new card takes them all.
void TakeCardItems(const CompanyRecord& company, CardRecord& card);

// Whether two records differ in an item that new cards copy: closing day, grace minutes,
// rounding settings, names of deductions, allowances and unconditional deductions, the
// unconditional deduction minutes, `Koutu` and the commuting defaults.
bool CardItemsDiffer(const CompanyRecord& a, const CompanyRecord& b);
// Whether to ask kCardUpdateQuestion after a registration: the operator edited a card item
// (`card_items_edited`, the window's own flag) or the stored record differs from the one the
// window opened in a card item, and the company existed before the window opened.
bool CardUpdateQuestionNeeded(bool card_items_edited, const CompanyRecord& opened,
                              const CompanyRecord& stored, bool file_was_empty);

// Fraction of the index gone through, after each entry.
using CardUpdateProgress = std::function<void(double)>;

// The month after December: every card month of the year is paid, no card is updated.
inline constexpr int kNoMonthToUpdate = 13;

struct CardUpdateResult {
  std::int64_t rewritten = 0;    // cards written back
  std::int64_t period_kept = 0;  // of those, cards that kept their own closing day
  bool operator==(const CardUpdateResult&) const = default;
};

// Pushes the card items of `company` into the registered cards of the open year (`year`, the
// year folder's) whose month (both the index entry's and the card's own) lies in
// `start_month`..12; cards of earlier months were paid already and stay as they are. A card
// takes `TeyuST`, `TeyuEN`, `KijyuF`, `KuriFS`, `KuriFE`, `Gaso`, `Koutu`, the unconditional
// deduction names and minutes (`Saji` = `SajiNeF`), and the names of the deductions and
// allowances whose amount on that card is 0.
// A closing day that moves the card's pay period is taken only by a card whose day lines hold
// nothing of the operator's: no stamp, and exactly the holiday marks that its employee's rules
// (`employees`, the employee master) give the card's present period. Such a card gets the marks
// of the new period; any other card keeps its `Sime`, since its stamps and marks would show
// under other dates, and so does a card whose employee is not in the master.
// Every other byte of a card stays. Index entries without a card, and cards of an impossible
// month, are left alone. `start_month` kNoMonthToUpdate writes nothing; any other value outside
// 1..12 throws std::invalid_argument.
// The cards are rewritten as one batch (RewriteCards, which `hook` may stop at its steps): a
// crash leaves all of them as they were or all of them updated. `files` is open again on the
// year folder afterwards.
CardUpdateResult ApplyCompanyToCards(const CompanyRecord& company, CardFiles& files,
                                     const RecordFile& employees, int year, int start_month,
                                     const CardUpdateProgress& progress = {},
                                     const BatchHook& hook = {});

}  // namespace rokuvane
