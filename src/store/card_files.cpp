#include "store/card_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "store/employee_file.h"
#include "store/file_error.h"
#include "store/pay_period.h"

namespace rokuvane {
namespace {

constexpr char kWrittenCardVersion[] = "131";

std::int16_t SaturateInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A rename is durable only once its folder is on disk. File systems that cannot sync a folder
// say EINVAL; the rename stands there all the same.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileErrorFromErrno(errno, folder.string());
  const int synced = fsync(fd);
  const int sync_error = errno;
  ::close(fd);
  if (synced != 0 && sync_error != EINVAL) throw FileErrorFromErrno(sync_error, folder.string());
}

void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw FileErrorFromErrno(errno, to.string());
  SyncFolder(to.parent_path());
}

void RemoveIfPresent(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) throw FileErrorFromErrno(error.value(), path.string());
}

FileError FilesClosed() {
  return FileError(kErrPathFileAccess, "CardFiles", "no year folder is open");
}

void WriteIndex(const std::filesystem::path& folder, const std::vector<CardIndexEntry>& entries) {
  ReplacementFile index(folder / kCardIndexFileName);
  for (const CardIndexEntry& entry : entries) index.Append(EncodeCardIndexEntry(entry));
  index.Commit();
}

CardRecord ZeroCard() { return DecodeCardRecord(Bytes(kCardRecordSize, 0)); }

// The snapshot of the employee's settings that every card carries.
void CopyEmployeeSnapshot(const EmployeeRecord& e, std::int64_t employee_record_no,
                          CardRecord& card) {
  card.Code = e.Code;
  card.Nama = e.Nama;
  card.Dan = e.Dan;
  for (int i = 0; i < 5; ++i) {
    card.Kyu[i] = e.Kyu[i];
    card.KKyu[i] = e.KKyu[i];
    card.Ti[i] = e.Ti[i];
    card.KouG[i] = e.KouG[i];
    card.TeaG[i] = e.TeaG[i];
  }
  card.ku = e.ku;
  card.TeiST = e.TeiST;
  card.TeiEN = e.TeiEN;
  card.Fu = e.Fu;
  card.KenG = e.KenG;
  card.NenG = e.NenG;
  card.Koyo = SaturateInt16(e.Koyo);
  card.Saji = e.Saji;
  card.KyuST = e.KyuST;
  card.KyuEN = e.KyuEN;
  card.Siha = e.Siha;
  card.Kouza = e.Kouza;
  card.KyujituWari = e.KyujituWari;
  card.KyujituTea = e.KyujituTea;
  card.koutuKei = e.koutuKei;
  card.KoutuDay = e.KoutuDay;
  card.koutuTei = e.koutuTei;
  card.KoutuNiti = e.KoutuNiti;
  card.Kousin = e.Kousin;
  card.ZanWariCHK = e.ZanWariCHK;
  card.ZanWari = PremiumInHundredths(e.ZanWari);
  card.ZanWariOP = e.ZanWariOP;
  card.ZanJitu = e.ZanJitu;
  card.ZanFun = e.ZanFun;
  card.SinWariCHK = e.SinWariCHK;
  card.SinWari = e.SinWari;
  card.SinWariST = e.SinWariST;
  card.SinWariEN = e.SinWariEN;
  card.TuKM = e.TuKM;
  card.Op = e.Op;
  card.KyuSi = e.KyuSi;
  card.CoGen = e.CoGen > 2 ? 0 : e.CoGen;
  card.JyuRec = SaturateInt16(employee_record_no);
}

void AddRuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime, int dan,
                         HolidayMarks& marks) {
  MarkHolidays(BuildPayPeriod(year, month, sime, dan), employee.Kyujitu, marks);
}

// The marks follow the employee's table rows; the card takes them over with the snapshot.
void MarkEmployeeHolidays(CardRecord& card, const EmployeeRecord& employee, int year) {
  AddRuleHolidayMarks(employee, year, card.Tuki, card.Sime, employee.Dan, card.KyuHi);
}

// Where slot i of the period lies with `rows` rows in the first table. The one row of the 32
// that is no slot counts as slot 31, so moving between layouts loses nothing.
std::pair<int, int> SlotPosition(int i, int rows) {
  if (i == kPaySlots) return rows == 15 ? std::pair{0, 16} : std::pair{1, 16};
  return i < rows ? std::pair{0, i + 1} : std::pair{1, i - rows + 1};
}

void MoveDayLines(CardRecord& card, int old_rows, int new_rows) {
  const auto dakoku = card.Dakoku;
  const auto marks = card.KyuHi;
  for (int i = 0; i <= kPaySlots; ++i) {
    const auto [old_table, old_row] = SlotPosition(i, old_rows);
    const auto [new_table, new_row] = SlotPosition(i, new_rows);
    card.Dakoku[new_table][new_row] = dakoku[old_table][old_row];
    card.KyuHi[new_table][new_row] = marks[old_table][old_row];
  }
}

}  // namespace

CardFiles::CardFiles(std::filesystem::path year_folder)
    : folder_(std::move(year_folder)),
      data_(std::in_place, folder_ / kCardDataFileName, kCardRecordSize),
      index_(std::in_place, folder_ / kCardIndexFileName, kCardIndexEntrySize) {}

RecordFile& CardFiles::data() {
  if (!is_open()) throw FilesClosed();
  return *data_;
}
const RecordFile& CardFiles::data() const {
  if (!is_open()) throw FilesClosed();
  return *data_;
}
RecordFile& CardFiles::index() {
  if (!is_open()) throw FilesClosed();
  return *index_;
}
const RecordFile& CardFiles::index() const {
  if (!is_open()) throw FilesClosed();
  return *index_;
}

void CardFiles::Close() {
  // Both are let go even when closing the first one reports an error.
  std::optional<RecordFile> data = std::exchange(data_, std::nullopt);
  std::optional<RecordFile> index = std::exchange(index_, std::nullopt);
  if (data) data->Close();
  if (index) index->Close();
}

CardFiles OpenCardFiles(const std::filesystem::path& year_folder) {
  const std::filesystem::path data = year_folder / kCardDataFileName;
  const std::filesystem::path copy = year_folder / kCardRemovalFileName;
  std::error_code error;
  // Earlier releases deleted the card file before renaming its copy; a removal interrupted
  // between the two left the copy as the only one of the cards.
  if (!std::filesystem::exists(data, error) && !error &&
      std::filesystem::symlink_status(copy, error).type() == std::filesystem::file_type::regular) {
    RenameDurably(copy, data);
  }
  return CardFiles(year_folder);
}

void CloseCardFiles(CardFiles& files) { files.Close(); }

void OpenYearFolder(CardFiles& files, const std::string& company_path, const std::string& year,
                    const AnnounceMissingFolder& announce, const CardFileUpgrade& upgrade) {
  CloseCardFiles(files);
  const std::filesystem::path folder = EnsureYearFolder(company_path, year, announce);
  files = OpenCardFiles(folder);
  std::error_code error;
  const auto length = std::filesystem::file_size(folder / kCardDataFileName, error);
  if (error) throw FileErrorFromErrno(error.value(), (folder / kCardDataFileName).string());
  // Hook point of the upgrade of older card files: it needs the files open and not empty.
  if (length > 0 && upgrade) upgrade(files);
  RepairEmptyCardIndex(files);
}

std::optional<std::int64_t> FindCard(const CardFiles& files, std::int16_t code,
                                     std::int16_t month) {
  // An entry past the end of the data file describes no card.
  const std::int64_t limit = std::min(files.index().Count(), files.CardCount());
  for (std::int64_t n = 1; n <= limit; ++n) {
    const CardIndexEntry entry = DecodeCardIndexEntry(files.index().Read(n));
    if (entry.Code == code && entry.Tuki == month) return n;
  }
  return std::nullopt;
}

CardRecord ReadCard(const CardFiles& files, std::int64_t n) {
  CardRecord card = DecodeCardRecord(files.data().Read(n));
  NormaliseCard(card);
  return card;
}

void NormaliseCard(CardRecord& card) {
  card.ZanWari = PremiumInHundredths(card.ZanWari);
  if (card.CoGen > 2) card.CoGen = 0;
}

std::int64_t NextCardRecordNo(const CardFiles& files) { return files.CardCount() + 1; }

HolidayMarks RuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime,
                              int dan) {
  HolidayMarks marks{};
  AddRuleHolidayMarks(employee, year, month, sime, dan, marks);
  return marks;
}

CardRecord CreateCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                      const CompanyRecord& company, std::int16_t month, int year) {
  CardRecord card = ZeroCard();
  card.Tuki = month;

  card.Sime = company.Sime;
  card.TeyuST = company.TeyuST;
  card.TeyuEN = company.TeyuEN;
  card.Kou = company.Kou;
  card.Tea = company.Tea;
  card.SajiNe = company.SajiNe;
  card.Saji = company.SajiNeF;
  card.KijyuF = company.KijyuF;
  card.KuriFS = company.KuriFS;
  card.KuriFE = company.KuriFE;
  card.Gaso = company.Gaso;
  card.Koutu = company.Koutu;

  MarkEmployeeHolidays(card, employee, year);
  CopyEmployeeSnapshot(employee, employee_record_no, card);
  return card;
}

void RefreshSnapshot(CardRecord& card, const EmployeeRecord& employee,
                     std::int64_t employee_record_no, int year) {
  const int old_rows = EffectiveFirstTableRows(card.Dan);
  const int new_rows = EffectiveFirstTableRows(employee.Dan);
  if (old_rows != new_rows) MoveDayLines(card, old_rows, new_rows);
  MarkEmployeeHolidays(card, employee, year);
  CopyEmployeeSnapshot(employee, employee_record_no, card);
}

bool MasterChangedSince(const CardRecord& card, const EmployeeRecord& employee) {
  return employee.Kousin > card.Kousin;
}

void StampRegisteredCard(CardRecord& card, std::int16_t code, std::int16_t month,
                         std::int64_t employee_record_no) {
  card.Ver = kWrittenCardVersion;
  card.JyuRec = SaturateInt16(employee_record_no);
  card.Code = code;
  card.Tuki = month;
}

void WriteCard(CardFiles& files, std::int64_t n, CardRecord& card, std::int16_t code,
               std::int16_t month, std::int64_t employee_record_no) {
  if (n < 1 || n > NextCardRecordNo(files)) {
    throw FileError(kErrBadRecordNumber, files.data().path().string(),
                    "bad record number " + std::to_string(n));
  }
  StampRegisteredCard(card, code, month, employee_record_no);
  const Bytes bytes = EncodeCardRecord(card);  // a text that cannot be written stops here
  files.data().Write(n, bytes);
  files.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  files.data().Flush();
  files.index().Flush();
}

OpenedCard OpenCardForMonth(const CardFiles& files, const EmployeeRecord& employee,
                            std::int64_t employee_record_no, const CompanyRecord& company,
                            std::int16_t month, int year, const CardIsBlankFn& card_is_blank) {
  OpenedCard opened;
  CardRecord rebuilt = CreateCard(employee, employee_record_no, company, month, year);
  if (const auto found = FindCard(files, employee.Code, month)) {
    opened.record_no = *found;
    opened.card = ReadCard(files, *found);
    if (!card_is_blank(opened.card, rebuilt)) {
      opened.stored = true;
      return opened;
    }
  } else {
    opened.record_no = NextCardRecordNo(files);
  }
  opened.card = std::move(rebuilt);
  return opened;
}

CardPredicate CardAtRecord(std::int64_t record_no) {
  return [record_no](std::int64_t n, const CardRecord&) { return n == record_no; };
}

CardPredicate CardsOfMonth(std::int16_t month) {
  return [month](std::int64_t, const CardRecord& card) { return card.Tuki == month; };
}

std::int64_t RemoveCards(CardFiles& files, const CardPredicate& remove,
                         const RemovalProgress& progress, const RemovalHook& hook) {
  if (!files.is_open()) throw FilesClosed();
  const auto step = [&hook](RemovalStep next) {
    if (hook) hook(next);
  };
  const std::filesystem::path folder = files.folder();
  const std::filesystem::path copy_path = folder / kCardRemovalFileName;
  std::int64_t removed = 0;
  try {
    std::vector<CardIndexEntry> entries;
    {
      const std::int64_t count = files.CardCount();
      // A leftover copy, or a link someone put there, is replaced rather than written through.
      RemoveIfPresent(copy_path);
      RecordFile copy(copy_path, kCardRecordSize);
      for (std::int64_t n = 1; n <= count; ++n) {
        step(RemovalStep::kCopyCard);
        const Bytes bytes = files.data().Read(n);
        const CardRecord card = DecodeCardRecord(bytes);
        if (remove(n, card)) {
          ++removed;
        } else {
          entries.push_back(IndexEntryOf(card));
          copy.Write(static_cast<std::int64_t>(entries.size()), bytes);
        }
        if (progress) progress(static_cast<double>(n) / static_cast<double>(count));
      }
      step(RemovalStep::kSyncCopy);
      copy.Flush();
      copy.Close();
    }
    // From here on the index may not match the cards; an empty index is rebuilt on opening.
    step(RemovalStep::kClearIndex);
    files.index().Truncate(0);
    files.index().Flush();

    step(RemovalStep::kReplaceData);
    RenameDurably(copy_path, folder / kCardDataFileName);

    step(RemovalStep::kRebuildIndex);
    WriteIndex(folder, entries);

    step(RemovalStep::kReopen);
    files.Close();
    files = OpenCardFiles(folder);
  } catch (...) {
    ReopenAsOnDisk(files, folder);
    throw;
  }
  return removed;
}

void RebuildCardIndex(CardFiles& files) {
  std::vector<CardIndexEntry> entries;
  const std::int64_t count = files.CardCount();
  for (std::int64_t n = 1; n <= count; ++n) {
    entries.push_back(IndexEntryOf(DecodeCardRecord(files.data().Read(n))));
  }
  const std::filesystem::path folder = files.folder();
  WriteIndex(folder, entries);
  files.Close();
  files = OpenCardFiles(folder);
}

void ReopenAsOnDisk(CardFiles& files, const std::filesystem::path& folder) noexcept {
  try {
    files.Close();
  } catch (...) {
  }
  try {
    files = OpenCardFiles(folder);
    RepairEmptyCardIndex(files);
  } catch (...) {
    files = CardFiles();
  }
}

bool RepairEmptyCardIndex(CardFiles& files) {
  if (files.index().Count() > 0 || files.CardCount() == 0) return false;
  RebuildCardIndex(files);
  return true;
}

}  // namespace rokuvane
