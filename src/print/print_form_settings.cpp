#include "print/print_form_settings.h"

#include "store/profile.h"

namespace rokuvane {
namespace {

constexpr char kPrinterKey[] = "Printer";
constexpr char kOpPrnKey[] = "OpPrn";
constexpr char kFaxKey[] = "Fax";

std::string Read(const std::filesystem::path& path, const char* key) {
  return ReadIniString(path, kPrintFormSection, key, "");
}

// Only "1" checks a box: any other text (also a damaged one) leaves it clear.
bool Checked(const std::string& value) { return value == "1"; }
const char* BoxValue(bool checked) { return checked ? "1" : "0"; }

}  // namespace

PrintItemChoices LoadPrintItemChoices(const std::filesystem::path& settings_path) {
  PrintItemChoices choices;
  const std::string sheets = Read(settings_path, "5");
  if (!sheets.empty()) {
    choices.Keisan = Checked(sheets);
    choices.OpKeisan =
        Read(settings_path, "6") == "1" ? SheetScope::kSelected : SheetScope::kPayClasses;
  } else {
    WriteIniString(settings_path, kPrintFormSection, "5", "1");
    WriteIniString(settings_path, kPrintFormSection, "6", "0");
  }
  if (!Read(settings_path, "1").empty()) {
    for (int i = 0; i < 3; ++i) {
      choices.Check1[i] = Checked(Read(settings_path, std::to_string(i).c_str()));
    }
    choices.Itiran = Checked(Read(settings_path, "3"));
    choices.Daicho = Checked(Read(settings_path, "4"));
  }
  choices.Houtei = Checked(Read(settings_path, "7"));
  return choices;
}

void StorePrintItemChoices(const std::filesystem::path& settings_path,
                           const PrintItemChoices& choices) {
  for (int i = 0; i < 3; ++i) {
    WriteIniString(settings_path, kPrintFormSection, std::to_string(i),
                   BoxValue(choices.Check1[i]));
  }
  WriteIniString(settings_path, kPrintFormSection, "3", BoxValue(choices.Itiran));
  WriteIniString(settings_path, kPrintFormSection, "4", BoxValue(choices.Daicho));
  WriteIniString(settings_path, kPrintFormSection, "5", BoxValue(choices.Keisan));
  WriteIniString(settings_path, kPrintFormSection, "6",
                 choices.OpKeisan == SheetScope::kPayClasses ? "0" : "1");
  WriteIniString(settings_path, kPrintFormSection, "7", BoxValue(choices.Houtei));
}

PrinterChoice ReadPrinterChoice(const std::filesystem::path& settings_path) {
  return {Read(settings_path, kPrinterKey), Read(settings_path, kOpPrnKey) == "True"};
}

void WritePrinterChoice(const std::filesystem::path& settings_path, const PrinterChoice& choice) {
  WriteIniString(settings_path, kPrintFormSection, kPrinterKey, choice.Printer);
  WriteIniString(settings_path, kPrintFormSection, kOpPrnKey, choice.OpPrn ? "True" : "False");
}

std::string ReadFaxPrinter(const std::filesystem::path& settings_path) {
  return Read(settings_path, kFaxKey);
}

void WriteFaxPrinter(const std::filesystem::path& settings_path, const std::string& device_name) {
  WriteIniString(settings_path, kPrintFormSection, kFaxKey, device_name);
}

}  // namespace rokuvane
