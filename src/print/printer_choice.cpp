#include "print/printer_choice.h"

namespace rokuvane {

std::vector<PrinterEntry> ListedPrinters(const std::vector<PrinterEntry>& installed) {
  std::vector<PrinterEntry> listed;
  for (const PrinterEntry& entry : installed) {
    if (entry.DeviceName.find("Rendering") == std::string::npos) listed.push_back(entry);
  }
  return listed;
}

std::optional<std::size_t> PrinterPosition(const std::vector<PrinterEntry>& listed,
                                           const std::string& first_choice,
                                           const std::string& second_choice) {
  for (const std::string* name : {&first_choice, &second_choice}) {
    if (name->empty()) continue;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (listed[i].DeviceName == *name) return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SharedPortWarning(const PrinterEntry& chosen,
                                             const std::string& default_name,
                                             const std::string& default_port) {
  if (chosen.Port != default_port || chosen.DeviceName == default_name) return std::nullopt;
  return "選択された [" + chosen.DeviceName + "] は、現在の規定のプリンターと違います。\r" +
         "使用する場合は、[" + chosen.DeviceName + "] に接続を切り替えてください。\r" +
         "または、規定のプリンター [" + default_name + "] に設定を変えてください。";
}

}  // namespace rokuvane
