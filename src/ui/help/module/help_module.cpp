// The help module: the help window behind HelpPages, for the main program to load when the help
// is first opened (ui/toolkit/program_module.h).

#include "ui/help/help_window.h"
#include "ui/toolkit/help_pages.h"

namespace rokuvane {
namespace {

class QtHelpPages : public HelpPages {
 public:
  void Open(Operator& op, const std::filesystem::path& program_dir,
            const std::string& topic) override {
    OpenHelpAt(op, program_dir, topic);
  }
  bool CheckCollection(const std::filesystem::path& collection, std::string& error) override {
    return HelpWindow::Open(collection, error) != nullptr;
  }
};

}  // namespace
}  // namespace rokuvane

// kHelpModuleEntry.
extern "C" __attribute__((visibility("default"))) void* rokuvane_help_pages_v1() {
  static rokuvane::QtHelpPages pages;
  return &pages;
}
