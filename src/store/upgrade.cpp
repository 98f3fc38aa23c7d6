#include "store/upgrade.h"

#include <exception>
#include <fstream>
#include <string_view>
#include <vector>

#include "store/card_batch.h"
#include "store/card_commit.h"
#include "store/card_record.h"
#include "store/employee_record.h"
#include "store/file_error.h"
#include "store/record_file.h"

namespace rokuvane {
namespace {

// The offsets of `Ver` in the current layouts.
constexpr std::size_t kEmployeeStampOffset = 316;
constexpr std::size_t kCardStampOffset = 1443;
constexpr std::size_t kCopyPiece = 1 << 20;

void Step(const UpgradeContext& context, UpgradeStep step) {
  if (context.hook) context.hook(step);
}

double NowValue(const UpgradeContext& context) {
  const SystemClock system;
  const Clock& clock = context.clock != nullptr ? *context.clock : system;
  return DateTimeToSerial(clock.Now());
}

std::uintmax_t FileLength(const std::filesystem::path& path) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  if (error) throw FileErrorFromErrno(error.value(), path.string());
  return length;
}

bool FileIsThere(const std::filesystem::path& path) {
  std::error_code error;
  const bool there = std::filesystem::exists(path, error);
  if (error) throw FileErrorFromErrno(error.value(), path.string());
  return there;
}

// The stamp of the file's first record, read as a current record (bytes past the end read as
// zeros).
std::string FirstStamp(const std::filesystem::path& path, std::size_t record_size,
                       std::size_t offset) {
  const RecordFile file(path, record_size, FileAccess::kReadOnly);
  const Bytes first = file.Read(1);
  return GetRaw(first, offset, 3);
}

UpgradeOutcome Inspect(const std::filesystem::path& path, std::size_t record_size,
                       std::size_t stamp_offset, StampReading (*read_stamp)(std::string_view)) {
  UpgradeOutcome outcome;
  if (!FileIsThere(path)) return outcome;
  const std::uintmax_t length = FileLength(path);
  if (length == 0) return outcome;
  const StampReading reading = read_stamp(FirstStamp(path, record_size, stamp_offset));
  switch (reading.verdict) {
    case StampVerdict::kCurrent:
      return outcome;
    case StampVerdict::kCurrentSize:
      // Only whole records are cards: a file that holds less than one has nothing to bring up
      // to date (its partial record stays, as every reader leaves it out).
      if (length >= record_size) outcome.kind = UpgradeKind::kInPlace;
      return outcome;
    case StampVerdict::kOldestOrUnknown:
      if (length % reading.layout->record_size != 0) throw UnknownFileVersion(path);
      [[fallthrough]];
    case StampVerdict::kOlderLayout:
      outcome.kind = UpgradeKind::kConverted;
      outcome.layout = reading.layout;
      outcome.backup = path.parent_path() / reading.layout->backup_name;
      return outcome;
  }
  return outcome;
}

// The old file copied to its backup: complete and synced before it is renamed into place.
void WriteBackup(const std::filesystem::path& from, const std::filesystem::path& backup,
                 const UpgradeContext& context) {
  Step(context, UpgradeStep::kCopyBackup);
  std::ifstream in(from, std::ios::binary);
  if (!in) throw FileError(kErrFileNotFound, from.string(), "cannot read the file to back up");
  ReplacementFile copy(backup);
  std::vector<char> piece(kCopyPiece);
  for (;;) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) copy.Append(std::string_view(piece.data(), static_cast<std::size_t>(got)));
    if (!in) break;
  }
  if (in.bad())
    throw FileError(kErrPathFileAccess, from.string(), "cannot read the file to back up");
  copy.set_commit_hook([&](CommitStep step) {
    if (step == CommitStep::kSync) Step(context, UpgradeStep::kSyncBackup);
  });
  copy.Commit();
}

// Old records in a file of `length` bytes: the quotient rounded to the nearest whole number,
// halves to even, as the older release counted them.
std::int64_t RoundedRecordCount(std::uintmax_t length, std::size_t record_size) {
  const std::uintmax_t whole = length / record_size;
  const std::uintmax_t rest = length % record_size;
  if (2 * rest > record_size || (2 * rest == record_size && whole % 2 == 1)) {
    return static_cast<std::int64_t>(whole + 1);
  }
  return static_cast<std::int64_t>(whole);
}

UpgradeOutcome UpgradeCurrentSizeCards(CardFiles& files, const UpgradeContext& context) {
  CardBatch batch;
  batch.work = [](std::int64_t, const std::optional<CardIndexEntry>&, Bytes& record) {
    UpgradeCurrentSizeCard(record);
    return CardOutcome{true, {}};
  };
  batch.index_follows_cards = true;
  batch.hook = [&context](BatchStep step) {
    switch (step) {
      case BatchStep::kRewriteCard:
        return Step(context, UpgradeStep::kConvertRecord);
      case BatchStep::kSyncReplacement:
        return Step(context, UpgradeStep::kSyncNewFile);
      case BatchStep::kWriteJournal:
        return Step(context, UpgradeStep::kWriteJournal);
      case BatchStep::kReplaceData:
        return Step(context, UpgradeStep::kReplaceFile);
      case BatchStep::kReplaceIndex:
        return Step(context, UpgradeStep::kReplaceIndex);
      case BatchStep::kReopen:
        return Step(context, UpgradeStep::kReopen);
    }
  };
  UpgradeOutcome outcome;
  outcome.kind = UpgradeKind::kInPlace;
  outcome.records = RewriteCards(files, batch);
  // The batch keeps index entries past the last card; the index is rebuilt whole instead.
  if (files.index().Count() != files.CardCount()) RebuildCardIndex(files);
  return outcome;
}

void ConvertCards(CardFiles& files, const UpgradeOutcome& outcome, const UpgradeContext& context,
                  std::int64_t& converted) {
  const std::filesystem::path folder = files.folder();
  const OldLayout& layout = *outcome.layout;
  const double now = NowValue(context);
  const RecordFile old(outcome.backup, layout.record_size, FileAccess::kReadOnly);
  ReplacementFile data(folder / kCardDataFileName);
  Bytes index;
  for (std::int64_t i = 1; i <= old.Count(); ++i) {
    Step(context, UpgradeStep::kConvertRecord);
    const Bytes card = ConvertCardRecord(old.Read(i), layout, now);
    data.Append(card);
    index.insert(index.end(), card.begin(), card.begin() + kCardIndexEntrySize);
    ++converted;
  }
  // A crash before the new cards are in place leaves the old ones, which the next opening
  // converts again; after, the next opening puts the new index beside them.
  CommitCardFiles(folder, &data, &index, [&context](CardCommitStep step) {
    switch (step) {
      case CardCommitStep::kSyncData:
        return Step(context, UpgradeStep::kSyncNewFile);
      case CardCommitStep::kWriteJournal:
        return Step(context, UpgradeStep::kWriteJournal);
      case CardCommitStep::kReplaceData:
        return Step(context, UpgradeStep::kReplaceFile);
      case CardCommitStep::kReplaceIndex:
        return Step(context, UpgradeStep::kReplaceIndex);
    }
  });
}

}  // namespace

std::string EmployeeUpgradeMessage(const OldLayout& layout) {
  return std::string("従業員データファイルを新しいファイル形式に変換します。以前のデータは、[ ") +
         layout.backup_name + " ]というファイル名でバックアップされます。";
}

std::string CardUpgradeMessage(const OldLayout& layout) {
  return std::string(
             "タイムカードデータファイルを新しいファイル形式に変換します。以前のデータは、[ ") +
         layout.backup_name + " ]というファイル名でバックアップされます。";
}

UpgradeOutcome InspectEmployeeFile(const std::filesystem::path& employee_file) {
  return Inspect(employee_file, kEmployeeRecordSize, kEmployeeStampOffset, ReadEmployeeStamp);
}

UpgradeOutcome InspectCardFile(const std::filesystem::path& card_file) {
  return Inspect(card_file, kCardRecordSize, kCardStampOffset, ReadCardStamp);
}

UpgradeOutcome UpgradeEmployeeFile(const std::filesystem::path& employee_file,
                                   const UpgradeContext& context) {
  UpgradeOutcome outcome = InspectEmployeeFile(employee_file);
  if (outcome.kind != UpgradeKind::kConverted) return outcome;
  const OldLayout& layout = *outcome.layout;
  if (context.announce) context.announce(EmployeeUpgradeMessage(layout));

  // Under the caller's lock: what an upgrade cut off by a crash left is no writer's any more.
  RemoveLeftoverReplacements(employee_file);
  RemoveLeftoverReplacements(outcome.backup);
  WriteBackup(employee_file, outcome.backup, context);
  const double now = NowValue(context);
  const RecordFile old(outcome.backup, layout.record_size, FileAccess::kReadOnly);
  const std::int64_t count = RoundedRecordCount(FileLength(outcome.backup), layout.record_size);
  ReplacementFile converted(employee_file);
  std::optional<BankData> chosen;
  for (std::int64_t j = 1; j <= count; ++j) {
    Step(context, UpgradeStep::kConvertRecord);
    const Bytes record = old.Read(j);  // a last partial record reads with zeros after its end
    BankData bank;
    if (OldEmployeeAccountNumber(record) != 0) {
      if (!chosen) chosen = context.choose_bank ? context.choose_bank() : BankData{};
      bank = *chosen;
    }
    converted.Append(ConvertEmployeeRecord(record, layout, bank, now));
  }
  converted.set_commit_hook([&](CommitStep step) {
    if (step == CommitStep::kSync) Step(context, UpgradeStep::kSyncNewFile);
    if (step == CommitStep::kRename) Step(context, UpgradeStep::kReplaceFile);
  });
  converted.Commit();
  outcome.records = count;
  return outcome;
}

UpgradeOutcome UpgradeCardFile(CardFiles& files, const UpgradeContext& context) {
  const std::filesystem::path folder = files.folder();
  UpgradeOutcome outcome = InspectCardFile(folder / kCardDataFileName);
  if (outcome.kind == UpgradeKind::kNone) return outcome;
  if (outcome.kind == UpgradeKind::kInPlace) return UpgradeCurrentSizeCards(files, context);

  if (context.announce) context.announce(CardUpgradeMessage(*outcome.layout));
  bool new_cards_in_place = false;
  try {
    for (const char* name : {kCardDataFileName, kCardIndexFileName}) {
      RemoveLeftoverReplacements(folder / name);
    }
    RemoveLeftoverReplacements(outcome.backup);
    WriteBackup(folder / kCardDataFileName, outcome.backup, context);
    ConvertCards(files, outcome, context, outcome.records);
    new_cards_in_place = true;
    Step(context, UpgradeStep::kReopen);
    files.Close();
    files = OpenCardFiles(folder);
  } catch (...) {
    try {
      files.Close();
    } catch (...) {
    }
    files = CardFiles();
    // The open files may no longer be those on disk. Current cards are opened again (a commit
    // cut short finished, a short index completed); old ones stay closed until the next open
    // converts them.
    try {
      FinishInterruptedCommit(folder);
      if (new_cards_in_place ||
          InspectCardFile(folder / kCardDataFileName).kind == UpgradeKind::kNone) {
        files = OpenCardFiles(folder);
        CompleteCardIndex(files);
      }
    } catch (...) {
      files = CardFiles();
    }
    throw;
  }
  return outcome;
}

}  // namespace rokuvane
