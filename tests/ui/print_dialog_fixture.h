#pragma once
// What the print windows' tests share: a session on a temporary company with its settings file
// and card files, a recording printer with a list that includes a rendering driver and two
// printers on one port, the main window's employee list, and report bodies that log their calls.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "print/print_runs.h"
#include "print/print_selection.h"
#include "print/recording_printer.h"
#include "store/card_files.h"
#include "store/profile.h"
#include "support/temp_dir.h"
#include "ui/print/printer_properties.h"
#include "ui/toolkit/session.h"

namespace rokuvane::testing {

// The first entry is the system default printer.
inline std::vector<PrinterEntry> InstalledPrinters() {
  return {{"Office", "ipp://office"},
          {"Microsoft XPS Document Rendering", "XPSPort:"},
          {"Office copy", "ipp://office"},
          {"Label", "usb://label"},
          {std::string(kPdfPrinterName), "file:"}};
}

inline std::vector<EmployeeEntry> Employees() {
  return {{3, "3 : 山田　花子"}, {12, "12 : 鈴木　一郎"}, {105, "105 : 佐藤　次郎"}};
}

struct PrintDialogWorld {
  TempDir dir;
  Session session;
  RecordingPrinter printer{InstalledPrinters()};
  std::vector<std::string> calls;          // report bodies and properties dialogs, in order
  std::vector<std::string> printers_used;  // the current printer when a body ran

  PrintDialogWorld() {
    session.settings_path = dir / "rokuvane.ini";
    session.year.OpenCompany(dir.path().string() + "/");
    session.year.ChangeYear(2024);
    session.SetDefaultPrinter("Office", "ipp://office");
    session.year.OpenCardFiles([](const std::string&) {});
  }

  void SetKey(const char* key, const std::string& value) {
    WriteIniString(session.settings_path, "PrintForm", key, value);
  }
  std::string Key(const char* key) const {
    return ReadIniString(session.settings_path, "PrintForm", key, "<missing>");
  }

  void AddCard(std::int16_t code, std::int16_t month, std::int16_t ku) {
    CardRecord card;
    card.Code = code;
    card.Tuki = month;
    card.ku = ku;
    const std::int64_t n = session.year.card_files().index().Count() + 1;
    session.year.card_files().data().Write(n, EncodeCardRecord(card));
    session.year.card_files().index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  }

  ReportBodies Bodies() {
    ReportBodies bodies;
    bodies.PrintPaySheet = [this](const CardRecord& card, MonthlyRun&) {
      Called("sheet " + std::to_string(card.Code));
    };
    bodies.PrintPaymentList = [this](MonthlyRun& run) { Called("list " + run.month_text); };
    bodies.PrintPayLedger = [this](std::int16_t month, MonthlyRun&) {
      Called("ledger " + std::to_string(month));
    };
    bodies.PrintPersonalLedger = [this](std::int16_t code) {
      Called("personal " + std::to_string(code));
    };
    bodies.PrintLegalLedger = [this](std::int16_t month, MonthlyRun&) {
      Called("legal ledger " + std::to_string(month));
    };
    bodies.PrintLegalPersonalLedger = [this](std::int16_t code) {
      Called("legal personal " + std::to_string(code));
    };
    return bodies;
  }

  ShowPrinterProperties Properties() {
    return [this](QWidget* owner, const std::string& device_name) {
      calls.push_back("properties " + device_name + " of " +
                      (owner != nullptr ? owner->objectName().toStdString() : "nobody"));
    };
  }

 private:
  void Called(const std::string& call) {
    calls.push_back(call);
    printers_used.push_back(printer.DeviceName());
  }
};

}  // namespace rokuvane::testing
