#pragma once
// The pay calculation sheet ("<<給与計算表>>"): one A4 page per card with the same sheet in the
// upper and the lower half and a dotted cut line between them.

#include <string>

#include "print/printer.h"
#include "store/card_record.h"
#include "store/datetime.h"

namespace rokuvane {

// What the monthly print run hands every sheet.
struct PaySheetRun {
  PageMeasurements page;
  int MonthDays = 31;  // days of the month the pay period starts in
  int DataYear = 0;
  std::string company_name;  // the company record's Sya
  CalendarDate pay_date;     // of the printed month, as the payment list has it
};

// Days of the month the printed cards' period starts in: the cards' month itself when the card
// being edited closes at the month end, else the month before (December of the year before for
// January). The closing day is taken as the card window takes it, so 0 or 29..30 of a damaged
// record count as the month end. 0 for a month outside 1..12.
int SheetMonthDays(int edited_card_sime, int month, int data_year);

// Prints both copies of the card's sheet and the cut line, and starts a new page. The printer is
// set up as the run leaves it: millimetres, line width 3, font "ＭＳ ゴシック".
void PrintPaySheet(Printer& printer, const PaySheetRun& run, const CardRecord& card);

}  // namespace rokuvane
