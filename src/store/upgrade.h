#pragma once
// The upgrade of files written by earlier releases: the employee master once at start-up, the
// card files of a year folder whenever the folder is opened. The old file is copied to its
// backup (complete and synced) before the new file, written beside it and synced, is renamed
// over it, so a crash or a failing disk leaves the old file, or its backup and the new file.
// The caller holds the company's lock (CompanyLock) the whole time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/card_files.h"
#include "store/clock.h"
#include "store/upgrade_records.h"

namespace rokuvane {

// A file whose stamp no release this one knows has written.
inline constexpr char kUnknownFileVersionMessage[] =
    "このデータファイルは、このバージョンのRokuvaneでは、開くことができません。"
    "最新のバージョンで開いてください。";

// Thrown, before anything is written, for a file of an unknown version; what() is
// kUnknownFileVersionMessage. The program shows it and ends.
class UnknownFileVersion : public std::runtime_error {
 public:
  explicit UnknownFileVersion(std::filesystem::path file)
      : std::runtime_error(kUnknownFileVersionMessage), file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// The message shown before an old file is converted, naming its backup.
std::string EmployeeUpgradeMessage(const OldLayout& layout);
std::string CardUpgradeMessage(const OldLayout& layout);

// The steps of an upgrade, in order; kConvertRecord comes once before each record.
// kWriteJournal and kReplaceIndex come only for card files (card_commit.h); the in-place rewrite
// of "099" cards has no backup steps.
enum class UpgradeStep {
  kCopyBackup,
  kSyncBackup,
  kConvertRecord,
  kSyncNewFile,
  kWriteJournal,
  kReplaceFile,
  kReplaceIndex,
  kReopen,
};
using UpgradeHook = std::function<void(UpgradeStep)>;

struct UpgradeContext {
  // Shows the message before an old file is converted (not for "099" cards).
  std::function<void(const std::string&)> announce;
  // The bank data for the converted employees with an account number (the dialog FKouzaHen);
  // asked at most once per upgrade, at the first such employee, never when none has one.
  std::function<BankData()> choose_bank;
  const Clock* clock = nullptr;  // the moment of `Kousin`; the system clock when none
  UpgradeHook hook;              // tests stop an upgrade at a step with it
};

enum class UpgradeKind {
  kNone,       // empty or current: nothing was written
  kConverted,  // an older layout, converted with its backup
  kInPlace,    // "099" cards brought up to date in place, without a backup
};
struct UpgradeOutcome {
  UpgradeKind kind = UpgradeKind::kNone;
  std::optional<OldLayout> layout;
  std::filesystem::path backup;  // the backup written, for kConverted
  std::int64_t records = 0;      // records converted or rewritten
};

// What UpgradeEmployeeFile / UpgradeCardFile would do with the file as it is; throws
// UnknownFileVersion for a file it would refuse.
UpgradeOutcome InspectEmployeeFile(const std::filesystem::path& employee_file);
UpgradeOutcome InspectCardFile(const std::filesystem::path& card_file);

// Upgrades Jyugyo.mas of an older release (a missing or empty file is left alone). The backup
// lies beside it. Throws UnknownFileVersion (nothing written) or the FileError that stopped it
// (the old file, or the backup and the new file, are in place).
UpgradeOutcome UpgradeEmployeeFile(const std::filesystem::path& employee_file,
                                   const UpgradeContext& context);

// Upgrades the open card files of a year folder (the hook of OpenYearCards) and leaves them
// open in the current layout: the index is rebuilt from the cards. Throws as
// UpgradeEmployeeFile; after a failure the files are open again when the disk holds current
// cards, and closed while it still holds old ones, so nothing reads them as current cards.
UpgradeOutcome UpgradeCardFile(CardFiles& files, const UpgradeContext& context);

}  // namespace rokuvane
