#pragma once
// What the program asks of its help: the help window at a topic, and whether the collection
// opens. The program's own are in the help module (program_module.h), which brings Qt Help and
// its SQLite driver with it and is loaded when the help is first opened.

#include <filesystem>
#include <string>

#include "ui/toolkit/operator.h"

namespace rokuvane {

inline constexpr char kHelpMessageTitle[] = "ヘルプ";
inline constexpr char kHelpMissingMessage[] = "ヘルプファイルが見つかりません。";
// "ヘルプファイルを開けません。", the file and why, titled "ヘルプ": a collection that does not
// open, or a help module that cannot be loaded.
Message HelpUnreadableMessage(const std::string& file, const std::string& error);

// help/rokuvane.qhc in the program directory.
std::filesystem::path HelpCollectionPath(const std::filesystem::path& program_dir);

class HelpPages {
 public:
  virtual ~HelpPages() = default;

  // Opens the help window at a topic (OpenHelpAt, ui/help/help_window.h).
  virtual void Open(Operator& op, const std::filesystem::path& program_dir,
                    const std::string& topic) = 0;
  // Whether the collection opens as the help window opens it (read only); `error` says why not.
  virtual bool CheckCollection(const std::filesystem::path& collection, std::string& error) = 0;
};

// The help module's, loaded on the first call. Throws FileError when it cannot be loaded.
HelpPages& ProgramHelpPages();

}  // namespace rokuvane
