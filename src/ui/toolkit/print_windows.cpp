#include "ui/toolkit/print_windows.h"

#include "ui/toolkit/program_module.h"

namespace rokuvane {

PrintWindows& ProgramPrintWindows() {
  return *static_cast<PrintWindows*>(LoadModuleObject(kPrintModuleFile, kPrintModuleEntry));
}

}  // namespace rokuvane
