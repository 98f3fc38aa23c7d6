// libFuzzer target: the record files and the card files of a year folder. An input is a card
// file, its index and any record file; the target opens the year folder as the card window does
// (putting back a card file an interrupted removal left as CaData.dum, rebuilding an empty
// index), finds, reads, writes and removes cards, and reads, writes and cuts the record file.
//
// Parts: 0 CaData.rkv, 1 IdData.rkv, 2 a record file, 3 numbers (bytes): code, month, a record
// number, a record size and switches, 4 the text of a year folder's name.
//
// Besides the sanitizers, it stops on a broken promise: a record that does not read as the
// bytes of the file (zeros past the end), a bad record number or length that is not refused
// with its error, a look-up that finds another entry than the first inside the card file, a
// write that lands elsewhere or changes the file when refused, or a removal that does not
// leave exactly the other cards, in order, with their index.

#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "fuzz_support.h"
#include "payroll/monthly.h"
#include "store/card_commit.h"
#include "store/card_files.h"
#include "store/employee_record.h"
#include "store/file_error.h"
#include "store/record_file.h"
#include "store/upgrade.h"
#include "store/year_opening.h"

namespace rokuvane::fuzz {
namespace {

struct Controls {
  std::int16_t code = 0;
  std::int16_t month = 0;
  std::uint8_t pick = 0;
  std::size_t record_size = 1;
  bool data_as_removal_copy = false;
  bool remove_month = false;
  bool write_card = false;
};

Controls ReadControls(const std::string& bytes) {
  Numbers numbers(bytes);
  Controls c;
  c.code = numbers.Take<std::int16_t>();
  c.month = numbers.Take<std::int16_t>();
  c.pick = numbers.Take<std::uint8_t>();
  c.record_size = 1 + numbers.Take<std::uint16_t>() % 300;
  const auto switches = numbers.Take<std::uint8_t>();
  c.data_as_removal_copy = (switches & 1) != 0;
  c.remove_month = (switches & 2) != 0;
  c.write_card = (switches & 4) != 0;
  return c;
}

// Record n (from 1) of `content`, zeros beyond its end.
Bytes RecordOf(const std::string& content, std::size_t size, std::int64_t n) {
  Bytes record(size, 0);
  const std::size_t from = static_cast<std::size_t>(n - 1) * size;
  for (std::size_t i = 0; i < size && from + i < content.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(content[from + i]);
  }
  return record;
}

template <typename Action>
void RequireFileError(Action action, int number, const char* what) {
  try {
    action();
  } catch (const FileError& error) {
    Require(error.number() == number, what);
    return;
  }
  Require(false, what);
}

void RecordFiles(const std::string& content, const Controls& c,
                 const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "records.dat";
  WriteFile(path, content);
  const std::size_t size = c.record_size;
  const auto count = static_cast<std::int64_t>(content.size() / size);
  {
    const RecordFile file(path, size, FileAccess::kReadOnly);
    Require(file.Count() == count, "the count is not the whole records");
    for (std::int64_t n : {std::int64_t{1}, count, count + 1, count + 2}) {
      if (n >= 1) Require(file.Read(n) == RecordOf(content, size, n), "a record read wrongly");
    }
    for (std::int64_t n :
         {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
      RequireFileError([&] { file.Read(n); }, kErrBadRecordNumber, "a bad record number read");
    }
    // The last record a file offset can address reads as zeros; the one after it is refused.
    const std::int64_t last =
        std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(size);
    Require(file.Read(last) == Bytes(size, 0), "the last addressable record read wrongly");
    if (last < std::numeric_limits<std::int64_t>::max()) {
      RequireFileError([&] { file.Read(last + 1); }, kErrBadRecordNumber,
                       "a record beyond what a file can address read");
    }
  }
  {
    RecordFile file(path, size, FileAccess::kReadOnly);
    RequireFileError([&] { file.Write(1, Bytes(size, 1)); }, kErrPathFileAccess,
                     "a read-only file written");
    RequireFileError([&] { file.Truncate(0); }, kErrPathFileAccess, "a read-only file cut");
  }
  Require(ReadFile(path) == content, "a read-only file changed");

  RecordFile file(path, size);
  RequireFileError([&] { file.Write(1, Bytes(size + 1, 1)); }, kErrBadRecordLength,
                   "a record of the wrong length written");
  if (size > 1) {
    RequireFileError([&] { file.Write(std::numeric_limits<std::int64_t>::max(), Bytes(size, 1)); },
                     kErrBadRecordNumber, "a record written beyond what a file can address");
  }
  Require(ReadFile(path) == content, "a refused write changed the file");

  // A record beyond the end: the gap reads as what the file held there (a partial record) and
  // zeros, the record as written.
  const std::int64_t n = count + 1 + c.pick % 3;
  const Bytes record(size, c.pick);
  file.Write(n, record);
  Require(file.Count() == n, "a write past the end did not extend the file");
  Require(file.Read(n) == record, "a written record does not read back");
  for (std::int64_t gap = count + 1; gap < n; ++gap) {
    Require(file.Read(gap) == RecordOf(content, size, gap), "the gap before a record changed");
  }
  file.Truncate(count);
  file.Flush();
  Require(ReadFile(path) == content.substr(0, static_cast<std::size_t>(count) * size),
          "cutting did not leave the whole records");
  file.Close();

  // A link in place of a record file is refused, and what it points to is left alone.
  const std::filesystem::path link = folder / "link.dat";
  std::filesystem::create_symlink(path, link);
  const std::string linked = ReadFile(path);
  RequireFileError([&] { RecordFile opened(link, size); }, kErrPathFileAccess,
                   "a record file opened through a link");
  Require(ReadFile(path) == linked, "a file behind a link changed");
}

std::vector<Bytes> WholeCards(const std::string& content) {
  std::vector<Bytes> cards;
  for (std::size_t n = 1; n * kCardRecordSize <= content.size(); ++n) {
    cards.push_back(RecordOf(content, kCardRecordSize, static_cast<std::int64_t>(n)));
  }
  return cards;
}

std::vector<CardIndexEntry> IndexEntries(const std::string& content) {
  std::vector<CardIndexEntry> entries;
  for (std::size_t n = 1; n * kCardIndexEntrySize <= content.size(); ++n) {
    entries.push_back(
        DecodeCardIndexEntry(RecordOf(content, kCardIndexEntrySize, static_cast<std::int64_t>(n))));
  }
  return entries;
}

CardIndexEntry OwnKey(const Bytes& card) { return IndexEntryOf(DecodeCardRecord(card)); }

std::optional<CardIndexEntry> EntryOf(const std::vector<CardIndexEntry>& entries, std::size_t i) {
  if (i < entries.size()) return entries[i];
  return std::nullopt;
}

// One entry per card: `expected` (the key each card is known by), or its own key.
void RequireIndexOfCards(const std::filesystem::path& year,
                         const std::vector<CardIndexEntry>& expected = {}) {
  const std::vector<Bytes> cards = WholeCards(ReadFile(year / kCardDataFileName));
  const std::vector<CardIndexEntry> entries = IndexEntries(ReadFile(year / kCardIndexFileName));
  Require(entries.size() == cards.size(), "an index of another length than the cards");
  Require(ReadFile(year / kCardIndexFileName).size() == entries.size() * kCardIndexEntrySize,
          "a partial index entry after a rewrite");
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardIndexEntry wanted = i < expected.size() ? expected[i] : OwnKey(cards[i]);
    Require(entries[i] == wanted, "an index entry of no card");
  }
}

// The index the opening leaves: an index that ends before the last card completed from the
// cards' own keys; any other kept as it is.
std::string CompletedIndex(const std::string& data, const std::string& index) {
  const std::vector<Bytes> cards = WholeCards(data);
  const std::vector<CardIndexEntry> entries = IndexEntries(index);
  if (entries.size() >= cards.size()) return index;
  std::string completed = index.substr(0, entries.size() * kCardIndexEntrySize);
  for (std::size_t i = entries.size(); i < cards.size(); ++i) {
    completed += std::string(reinterpret_cast<const char*>(cards[i].data()), kCardIndexEntrySize);
  }
  return completed;
}

// The first card known by the code and month: its own key, else its entry's (CardKeyOf).
std::optional<std::int64_t> FirstKnownBy(const std::vector<CardIndexEntry>& entries,
                                         const std::vector<Bytes>& cards, std::int16_t code,
                                         std::int16_t month) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (CardKeyOf(EntryOf(entries, i), OwnKey(cards[i])) == CardIndexEntry{code, month}) {
      return static_cast<std::int64_t>(i) + 1;
    }
  }
  return std::nullopt;
}

void Look(const CardFiles& files, const std::string& data, const std::string& index,
          const Controls& c) {
  const std::vector<Bytes> cards = WholeCards(data);
  const std::vector<CardIndexEntry> entries = IndexEntries(index);
  Require(files.CardCount() == static_cast<std::int64_t>(cards.size()), "a wrong card count");
  Require(NextCardRecordNo(files) == files.CardCount() + 1, "a new card not after the last");

  std::vector<std::pair<std::int16_t, std::int16_t>> wanted = {{c.code, c.month}};
  if (!entries.empty()) {
    const CardIndexEntry& some = entries[c.pick % entries.size()];
    wanted.emplace_back(some.Code, some.Tuki);
  }
  for (const auto& [code, month] : wanted) {
    Require(FindCard(files, code, month) == FirstKnownBy(entries, cards, code, month),
            "not the first card known by the code and month");
  }

  for (std::int64_t n = 1; n <= static_cast<std::int64_t>(cards.size()) + 1 && n <= 4; ++n) {
    // Compared as bytes: a damaged card may hold NaN, which equals nothing.
    Require(files.data().Read(n) == RecordOf(data, kCardRecordSize, n), "a card read wrongly");
    const CardRecord card = ReadCard(files, n);
    Require(card.CoGen <= 2, "a card read with a withholding column above 2");
  }

  EmployeeRecord employee = DecodeEmployee(Bytes(kEmployeeRecordSize, 0));
  employee.Code = c.code;
  const CompanyRecord company = DecodeCompany(Bytes(kCompanyRecordSize, 0));
  const std::int16_t month = static_cast<std::int16_t>(1 + (c.month & 0x7FFF) % 12);
  const OpenedCard opened = OpenCardForMonth(files, employee, 1, company, month, 2024, CardIsBlank);
  const std::optional<std::int64_t> found = FindCard(files, c.code, month);
  Require(opened.record_no == found.value_or(NextCardRecordNo(files)),
          "a card opened at another record");
  Require(!opened.stored || found.has_value(), "a stored card that is not found");
}

void Write(CardFiles& files, const std::filesystem::path& year, const Controls& c) {
  const std::int64_t n = 1 + c.pick % (files.CardCount() + 1);
  CardRecord card = ReadCard(files, n);
  const std::string data_before = ReadFile(year / kCardDataFileName);
  const std::string index_before = ReadFile(year / kCardIndexFileName);
  try {
    WriteCard(files, n, card, c.code, c.month, c.pick);
  } catch (const FileError&) {
    // A text of the card that cannot be written: nothing may have been.
    Require(ReadFile(year / kCardDataFileName) == data_before &&
                ReadFile(year / kCardIndexFileName) == index_before,
            "a refused card changed the card files");
    return;
  }
  Require(files.data().Read(n) == EncodeCardRecord(card), "a card written elsewhere");
  Require(DecodeCardIndexEntry(files.index().Read(n)) == CardIndexEntry{c.code, c.month},
          "an index entry written elsewhere");
  RequireFileError([&] { WriteCard(files, files.CardCount() + 2, card, 1, 1, 1); },
                   kErrBadRecordNumber, "a card written beyond the next record");
  RequireFileError([&] { WriteCard(files, 0, card, 1, 1, 1); }, kErrBadRecordNumber,
                   "a card written at record 0");
}

void Remove(CardFiles& files, const std::filesystem::path& year, const Controls& c) {
  const std::vector<Bytes> cards = WholeCards(ReadFile(year / kCardDataFileName));
  const std::vector<CardIndexEntry> entries = IndexEntries(ReadFile(year / kCardIndexFileName));
  const std::int16_t month = c.month;
  const std::int64_t record_no = 1 + c.pick % (cards.size() + 1);
  std::vector<Bytes> kept;
  std::vector<CardIndexEntry> kept_keys;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const bool match = c.remove_month ? DecodeCardRecord(cards[i]).Tuki == month
                                      : static_cast<std::int64_t>(i) + 1 == record_no;
    if (match) continue;
    kept.push_back(cards[i]);
    kept_keys.push_back(
        CardKeyOf(EntryOf(entries, i), OwnKey(cards[i])).value_or(OwnKey(cards[i])));
  }
  const std::int64_t removed =
      RemoveCards(files, c.remove_month ? CardsOfMonth(month) : CardAtRecord(record_no));
  Require(removed == static_cast<std::int64_t>(cards.size() - kept.size()),
          "a wrong count of removed cards");
  Require(files.is_open(), "the card files are not open after a removal");
  Require(WholeCards(ReadFile(year / kCardDataFileName)) == kept, "not exactly the other cards");
  Require(ReadFile(year / kCardDataFileName).size() == kept.size() * kCardRecordSize,
          "a partial card after a removal");
  Require(!std::filesystem::exists(year / kCardRemovalFileName), "the removal copy was left");
  Require(!std::filesystem::exists(year / kCardJournalFileName), "the journal was left");
  RequireIndexOfCards(year, kept_keys);
}

void YearFolder(const std::string& data, const std::string& index, const std::string& year_name,
                const Controls& c, const std::filesystem::path& folder) {
  const std::filesystem::path company = folder / "company";
  std::filesystem::create_directory(company);
  const std::string company_path = company.string() + "/";
  const bool four_digits =
      year_name.size() == 4 && year_name.find_first_not_of("0123456789") == std::string::npos;
  const std::string year_text = four_digits ? year_name : "2024";
  const std::filesystem::path year = company / year_text;
  RequireInsideScratch(year);
  std::filesystem::create_directory(year);
  WriteFile(year / (c.data_as_removal_copy ? kCardRemovalFileName : kCardDataFileName), data);
  WriteFile(year / kCardIndexFileName, index);

  CardFiles files;
  if (!four_digits) {
    try {
      OpenYearFolder(files, company_path, year_name, [](const MissingFolder&) {});
      Require(false, "a year folder opened by a name that is not four digits");
    } catch (const std::invalid_argument&) {
    }
  }
  int messages = 0;
  try {
    OpenYearFolder(files, company_path, year_text, [&](const MissingFolder&) { ++messages; });
  } catch (const OlderCardFiles&) {
  } catch (const UnknownFileVersion&) {
  }
  Require(messages == 0, "an existing year folder was reported missing");
  if (!files.is_open()) {
    // Cards of another layout are refused before anything is written; the readers below are
    // fuzzed over them all the same.
    const std::filesystem::path stays =
        year / (c.data_as_removal_copy ? kCardRemovalFileName : kCardDataFileName);
    Require(ReadFile(stays) == data && ReadFile(year / kCardIndexFileName) == index,
            "refused cards were written");
    files = OpenCardFiles(year);
    CompleteCardIndex(files);
  }
  Require(!std::filesystem::exists(year / kCardRemovalFileName) &&
              ReadFile(year / kCardDataFileName) == data,
          "the card file was not put back from the removal copy");
  const std::string opened_index = ReadFile(year / kCardIndexFileName);
  Require(opened_index == CompletedIndex(data, index), "an index was not completed on opening");

  Look(files, data, opened_index, c);
  if (c.write_card) Write(files, year, c);
  Remove(files, year, c);
  files.Close();
}

void Run(const std::vector<std::string>& parts) {
  const std::filesystem::path folder = FreshScratchFolder();
  const Controls c = ReadControls(parts[3]);
  RecordFiles(parts[2], c, folder);
  YearFolder(parts[0], parts[1], parts[4], c, folder);
}

}  // namespace
}  // namespace rokuvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rokuvane::fuzz::Run(rokuvane::fuzz::SplitParts(data, size, 5));
  return 0;
}
