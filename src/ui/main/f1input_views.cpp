// The main window's views: the daily pay summary.

#include <algorithm>

#include "ui/main/f1input.h"
#include "ui/toolkit/session.h"
#include "ui/views/fnitibetu.h"

namespace rokuvane {

void F1input::SetReportPrinter(Printer* printer) {
  report_printer_ = printer;
  std::erase(unbuilt_, MNitiBetu);
  if (printer == nullptr) unbuilt_.push_back(MNitiBetu);
  ApplyMenuLock();
}

void F1input::OnDaySummary() {
  if (report_printer_ == nullptr) return;
  // The summary reads the cards into copies of its own: the card shown here, its record number
  // and its changed state stay as they are.
  ShowDaySummaryWindow(session_, *report_printer_, panel_->Month(), AskCsvPath, this);
}

}  // namespace rokuvane
