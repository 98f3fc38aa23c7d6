#pragma once
// The printer lists of the print dialog and the FAX setting: which printers are offered, which
// one is chosen first, and the warning for a printer on the default printer's port.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "print/printer.h"

namespace rokuvane {

// The installed printers in their order, without those whose device name contains "Rendering"
// (drivers that only render for another printer). Entry i keeps its port, so the port of list
// position i is ListedPrinters(...)[i].Port.
std::vector<PrinterEntry> ListedPrinters(const std::vector<PrinterEntry>& installed);

// The first position whose name equals `first_choice`, else the first equal to `second_choice`,
// else none. An empty choice matches nothing.
std::optional<std::size_t> PrinterPosition(const std::vector<PrinterEntry>& listed,
                                           const std::string& first_choice,
                                           const std::string& second_choice = "");

// The three lines (joined by a CR) shown when `chosen` shares the default printer's port under
// another name; none otherwise.
std::optional<std::string> SharedPortWarning(const PrinterEntry& chosen,
                                             const std::string& default_name,
                                             const std::string& default_port);

}  // namespace rokuvane
