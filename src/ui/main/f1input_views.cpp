// The main window's views: the daily pay summary, printed on the program's printer.

#include "reports/qt_printer.h"
#include "ui/main/card_panel.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/save_folder_proposal.h"
#include "ui/toolkit/session.h"
#include "ui/views/fnitibetu.h"

namespace rokuvane {

void F1input::OnDaySummary() {
  QtPrinter printer(*session_.op);
  printer.SetDefaultPdfPath(ProposedSavePath(session_, "日別給与集計.pdf"));
  printer.SetKeptFolders(KeptFoldersOf(session_));
  auto ask_csv_path = [this](const std::string& suggested_name) {
    const std::string chosen =
        session_.op
            ->ChooseSaveFile("CSVファイルに保存",
                             ProposedSavePath(session_, suggested_name).string(),
                             "CSVファイル (*.csv)")
            .value_or("");
    RememberSaveFolder(session_, chosen);
    return chosen;
  };
  // The summary reads the cards into copies of its own: the card shown here, its record number
  // and its changed state stay as they are.
  ShowDaySummaryWindow(session_, printer, panel_->Month(), ask_csv_path, this);
  RememberSaveFolder(session_, printer.ChosenPdfPath());
}

}  // namespace rokuvane
