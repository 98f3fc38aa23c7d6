#pragma once
// The print dialog's remembered choices in section "PrintForm" of the settings file: the items
// of the monthly print (keys "0" to "6"), the program's own printer ("Printer", "OpPrn") and the
// FAX driver ("Fax"). Every value is text; a check box is "0" or "1".

#include <array>
#include <filesystem>
#include <string>

namespace rokuvane {

inline constexpr char kPrintFormSection[] = "PrintForm";

// OpKeisan: the calculation sheets of every employee of the checked pay classes, or of the
// selected employees only.
enum class SheetScope { kPayClasses = 0, kSelected = 1 };

// The item choices of a monthly print. The defaults are the dialog's own: every pay class
// ("固定給", "日給", "時給"), "給与計算表", "給与支払　一覧表" and "給与台帳" checked, so that
// fixed-wage staff get their sheets too until the operator stores other defaults.
struct PrintItemChoices {
  std::array<bool, 3> Check1{true, true, true};  // by pay class: fixed, daily, hourly
  bool Itiran = true;                            // the payment list
  bool Daicho = true;                            // the pay ledger of the month
  bool Keisan = true;                            // the calculation sheets
  SheetScope OpKeisan = SheetScope::kPayClasses;
  // Both ledgers (of the month and the personal ones) as wage ledgers with the items the law
  // asks for, rather than in the pay ledger's own layout.
  bool Houtei = false;

  bool operator==(const PrintItemChoices&) const = default;
};

// The choices as the dialog loads them. Key "5" decides the sheets and their scope (key "6");
// when it is empty the sheets are checked for every pay class and "5" = "1", "6" = "0" are
// written at once. The pay classes and the two lists come from keys "0" to "4" only when key
// "1" holds a value; otherwise the defaults stand. Key "7" is the ledgers' layout ("1" the wage
// ledger with the items the law asks for).
PrintItemChoices LoadPrintItemChoices(const std::filesystem::path& settings_path);

// "規定値にする。": writes keys "0" to "7" from the choices.
void StorePrintItemChoices(const std::filesystem::path& settings_path,
                           const PrintItemChoices& choices);

// The program's own printer: the device name shown in the list and whether it (rather than the
// system default printer) is the one chosen.
struct PrinterChoice {
  std::string Printer;
  bool OpPrn = false;  // exactly "True" in the file
};
PrinterChoice ReadPrinterChoice(const std::filesystem::path& settings_path);
// Written when the print dialog closes.
void WritePrinterChoice(const std::filesystem::path& settings_path, const PrinterChoice& choice);

// The device name of the FAX driver; empty when none was chosen.
std::string ReadFaxPrinter(const std::filesystem::path& settings_path);
void WriteFaxPrinter(const std::filesystem::path& settings_path, const std::string& device_name);

}  // namespace rokuvane
