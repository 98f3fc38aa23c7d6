#pragma once
// The company and year the program has open, and the card being edited in it: what the windows
// share of the work beside the operator and the clock (the window shell, ui/toolkit/session.h).
// Each value has one way to change it, which keeps them together: another company or year
// closes the card files of the one before, a card is opened with its record number and the year
// it belongs to, and a card is registered only into the year it was read from.

#include <cstdint>
#include <optional>
#include <string>

#include "forms/folder_messages.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/year_opening.h"

namespace rokuvane {

class CompanyYear {
 public:
  // ---- The company ----

  // The company folder as the settings file names it, ending with "/" (its files are named with
  // InCompanyFolder, which also serves a path that lost it); empty until one is open.
  const std::string& CompanyPath() const { return company_path_; }
  // Opens the company folder `company_path`: the card files of the folder before are closed and
  // no card is left changed.
  void OpenCompany(std::string company_path);
  // The company record as the program last read or stored it.
  const CompanyRecord& company() const { return company_; }
  void SetCompany(const CompanyRecord& company) { company_ = company; }

  // ---- The year ----

  // The year of the open year folder (DataYear); 0 until one is chosen.
  int DataYear() const { return data_year_; }
  // DataYear as captions and file names show it ("2024"); empty until one is chosen.
  std::string DataYearText() const;
  // Another year folder: the card files of the one before are closed and no card is left
  // changed; OpenCardFiles opens the new one's. The card being edited stays, as a card of the
  // year it was opened in.
  void ChangeYear(int year);
  // The month the program opened on at start-up, the first unpaid one (StartMonth, 1..12, 0
  // before start-up chose it), and its year.
  std::int16_t StartMonth() const { return start_month_; }
  int StartYear() const { return start_year_; }
  void SetStart(int year, int month);

  // ---- The card files ----

  // Opens the card files of the year folder CompanyPath + DataYear (OpenYearFolder: made after
  // MissingFolderMessage when missing; older card files go to `upgrade`).
  void OpenCardFiles(const ShowMessage& show_message, const CardFileUpgrade& upgrade = {});
  void CloseCardFiles();
  // The open year's card files, to read and write cards in (closed when none are open).
  CardFiles& card_files() { return card_files_; }
  const CardFiles& card_files() const { return card_files_; }

  // ---- The card being edited ----

  // The card on the main window's surface; its texts and marks are edited in place.
  const CardRecord& card() const { return card_; }
  CardRecord& card() { return card_; }
  // The record the card is written at in the open year (CardRecordNo; 0 until a card is open).
  std::int64_t CardRecordNo() const { return card_record_no_; }
  // The card of the open year at record `record_no` (a stored card, or a new one at the next
  // record) becomes the card being edited, not changed.
  void OpenCard(CardRecord card, std::int64_t record_no);
  // Registers the card being edited at CardRecordNo (WriteCard). A card opened in another year
  // throws std::logic_error before anything is written: it is never registered into this one.
  void RegisterCard(std::int16_t code, std::int16_t month, std::int64_t employee_record_no);

  // The card has changes not registered yet (CardChanged). The main window owns the flag:
  // it sets it through its SetCardChanged, which locks the menus with it.
  bool CardChanged() const { return card_changed_; }
  // True when the flag changed.
  bool SetCardChanged(bool changed);

 private:
  std::string company_path_;
  CompanyRecord company_;
  int data_year_ = 0;
  std::int16_t start_month_ = 0;
  int start_year_ = 0;
  CardFiles card_files_;
  CardRecord card_;
  std::int64_t card_record_no_ = 0;
  std::optional<int> card_year_;  // the year the card being edited was opened in
  bool card_changed_ = false;
};

}  // namespace rokuvane
