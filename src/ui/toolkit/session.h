#pragma once
// The values that several windows share for the whole run. The program makes one Session at
// start and hands it to every window it opens; a test builds its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/clock.h"
#include "store/company_record.h"
#include "store/kept_files.h"
#include "store/text_values.h"

namespace rokuvane {

class Operator;

struct Session {
  Operator* op = nullptr;        // who answers the questions
  const Clock* clock = nullptr;  // today and now

  std::filesystem::path program_dir;    // gensen.dat, Koyo0104.dat, help pages
  std::filesystem::path settings_path;  // rokuvane.ini

  std::string CompanyPath;  // ends with "/"
  std::string DataYear;     // four digits
  std::int16_t StartMonth = 0;
  int StartYear = 0;  // the year of StartMonth, chosen at start-up
  bool CardChanged = false;
  std::int16_t CardRecordNo = 0;
  std::int16_t MasterRecordToEdit = 0;
  bool EmployeeListStale = false;
  bool CompanyFolderChanged = false;
  std::string DefaultPrinterName;
  std::string DefaultPrinterPort;
  // The folder of the last report or table saved to a file in this run (ProposedSavePath).
  std::filesystem::path last_save_folder;

  CompanyRecord company;  // the shared company record
  CardRecord card;        // the card being edited
  CardFiles card_files;   // the open year's card files
};

// The folders whose files no output the operator names may replace: the program directory
// (with the settings file's folder) and the company folder with its year folders.
inline KeptFolders KeptFoldersOf(const Session& session) {
  return {{session.program_dir, session.settings_path.parent_path()},
          std::filesystem::path(session.CompanyPath)};
}

// DataYear as a number (its leading digits).
inline int DataYearNumber(const Session& session) {
  return static_cast<int>(NumericValue(session.DataYear, kLeadingWholeNumber));
}

}  // namespace rokuvane
