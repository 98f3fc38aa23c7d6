// What the main window prints, through the print module: the print dialog with the report bodies
// of the open year and the company, the daily pay summary of the hourly cards and the year-end
// adjustment window, each on the module's printer.

#include <QComboBox>
#include <vector>

#include "print/print_selection.h"
#include "ui/main/card_panel.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/save_folder_proposal.h"
#include "ui/toolkit/session.h"
#include "ui/views/fnenchokei.h"
#include "ui/views/fnitibetu.h"

namespace rokuvane {

void F1input::OnPrint() {
  // The dialog lists the employees of the name box, without its first entry.
  std::vector<EmployeeEntry> employees;
  for (int i = 1; i < panel_->NamaKen->count(); ++i) {
    const std::size_t list_index = static_cast<std::size_t>(i);
    if (list_index >= record_by_list_index_.size()) break;
    const std::size_t record = static_cast<std::size_t>(record_by_list_index_[list_index]);
    if (record >= code_by_record_.size()) continue;
    employees.push_back({code_by_record_[record], StdText(panel_->NamaKen->itemText(i))});
  }
  ProgramPrintWindows().ShowPrintDialog(session_, panel_->Month(), employees, this);
}

std::string F1input::AskCsvSavePath(const std::string& suggested_name) {
  const std::string chosen =
      session_.op
          ->ChooseSaveFile("CSVファイルに保存", ProposedSavePath(session_, suggested_name).string(),
                           "CSVファイル (*.csv)")
          .value_or("");
  RememberSaveFolder(session_, chosen);
  return chosen;
}

void F1input::OnDaySummary() {
  auto ask_csv_path = [this](const std::string& suggested_name) {
    return AskCsvSavePath(suggested_name);
  };
  // The summary reads the cards into copies of its own: the card shown here, its record number
  // and its changed state stay as they are.
  ProgramPrintWindows().WithPrinter(session_, "日別給与集計.pdf", [&](Printer& printer) {
    ShowDaySummaryWindow(session_, printer, panel_->Month(), ask_csv_path, this);
  });
}

void F1input::OnYearEnd() {
  auto ask_csv_path = [this](const std::string& suggested_name) {
    return AskCsvSavePath(suggested_name);
  };
  // A settlement rewrites the cards it goes on: the shown card (unchanged, as the menus are
  // open) is read again, so that it is never registered without it.
  ProgramPrintWindows().WithPrinter(session_, "年末調整.pdf", [&](Printer& printer) {
    if (ShowYearEndWindow(session_, printer, ask_csv_path, this)) panel_->ReenterCard();
  });
}

}  // namespace rokuvane
