#pragma once
// The printer's own settings dialog for a device name, owned by a window. The print windows are
// given it, so the program hands them the real one and a test records the calls.

#include <functional>
#include <string>

class QWidget;

namespace rokuvane {

using ShowPrinterProperties = std::function<void(QWidget* owner, const std::string& device_name)>;

}  // namespace rokuvane
