#pragma once
// The program's run as its windows share it: who answers, the clock, the program's folders, the
// open company and year (CompanyYear, plain: forms/company_year.h) and what one window leaves
// for the main window to do. The program makes one Session at start and hands it to every
// window it opens; a test builds its own.

#include <filesystem>
#include <string>
#include <utility>

#include "forms/company_year.h"
#include "store/clock.h"
#include "store/kept_files.h"

namespace rokuvane {

class Operator;

class Session {
 public:
  // Set where the session is made (the program's start, a test), then only read.
  Operator* op = nullptr;               // who answers the questions
  const Clock* clock = nullptr;         // today and now
  std::filesystem::path program_dir;    // gensen.dat, Koyo0104.dat, help pages
  std::filesystem::path settings_path;  // rokuvane.ini
  // The shipped data that is only read where it was installed: the year-end rules (year_end).
  std::filesystem::path shipped_dir;

  // The company and year the windows work in, with the card being edited.
  CompanyYear year;

  // The print system's default printer and its port (DefaultPrinterName, DefaultPrinterPort), as
  // the print dialog offers them: asked once the main window shows its first card, and set
  // again by the print dialog's choice.
  const std::string& DefaultPrinterName() const { return default_printer_name_; }
  const std::string& DefaultPrinterPort() const { return default_printer_port_; }
  void SetDefaultPrinter(std::string name, std::string port) {
    default_printer_name_ = std::move(name);
    default_printer_port_ = std::move(port);
  }

  // The employee master changed since the main window built its list (EmployeeListStale): the
  // main window builds it again when it is next active.
  bool EmployeeListStale() const { return employee_list_stale_; }
  void MarkEmployeeListStale() { employee_list_stale_ = true; }
  void ClearEmployeeListStale() { employee_list_stale_ = false; }

  // The company master switched the company folder (CompanyFolderChanged): the new folder is
  // open, and the main window stores it in the settings file and starts over.
  bool CompanyFolderChanged() const { return company_folder_changed_; }
  void ChangeCompanyFolder(std::string company_path) {
    year.OpenCompany(std::move(company_path));
    company_folder_changed_ = true;
  }
  // Whether the folder was switched since the last call.
  bool TakeCompanyFolderChange() { return std::exchange(company_folder_changed_, false); }
  // The folder of the last report or table saved to a file in this run (ProposedSavePath).
  const std::filesystem::path& LastSaveFolder() const { return last_save_folder_; }
  void SetLastSaveFolder(std::filesystem::path folder) { last_save_folder_ = std::move(folder); }

 private:
  std::string default_printer_name_;
  std::string default_printer_port_;
  bool employee_list_stale_ = false;
  bool company_folder_changed_ = false;
  std::filesystem::path last_save_folder_;
};

// The folders whose files no output the operator names may replace: the program directory
// (with the settings file's folder) and the company folder with its year folders.
inline KeptFolders KeptFoldersOf(const Session& session) {
  return {{session.program_dir, session.settings_path.parent_path()},
          std::filesystem::path(session.year.CompanyPath())};
}

}  // namespace rokuvane
