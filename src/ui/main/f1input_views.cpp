// The main window's views: the daily pay summary, printed on the program's printer.

#include "reports/qt_printer.h"
#include "store/folders.h"
#include "ui/main/card_panel.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/views/fnitibetu.h"

namespace rokuvane {

void F1input::OnDaySummary() {
  QtPrinter printer(*session_.op);
  printer.SetDefaultPdfPath(InCompanyFolder(session_.year.CompanyPath(), "日別給与集計.pdf"));
  printer.SetKeptFolders(KeptFoldersOf(session_));
  auto ask_csv_path = [this](const std::string& suggested_name) {
    return session_.op
        ->ChooseSaveFile("CSVファイルに保存",
                         InCompanyFolder(session_.year.CompanyPath(), suggested_name).string(),
                         "CSVファイル (*.csv)")
        .value_or("");
  };
  // The summary reads the cards into copies of its own: the card shown here, its record number
  // and its changed state stay as they are.
  ShowDaySummaryWindow(session_, printer, panel_->Month(), ask_csv_path, this);
}

}  // namespace rokuvane
