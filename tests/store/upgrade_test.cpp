/*
 * Upgrades employee and card files of old layouts to the current record sizes, 768 and 2048 bytes,
 * and checks the bytes, the backups, the messages and the rebuilt card index. Old files are made
 * in a temporary folder by the old-layout writers, and a context records what the upgrade
 * announces and how often it asks for the bank. The same upgrades are then stopped at each listed
 * step, by an exception or by the process ending, and run again to show that the next start
 * completes them. The last tests compare results with files kept in the source tree.
 */
#include "store/upgrade.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/file_error.h"
#include "store/record_file.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/interruption.h"
#include "support/old_layouts.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::OldCard;
using testing::OldCardFile;
using testing::OldEmployee;
using testing::OldEmployeeFile;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A fixed time, so two upgrades of the same bytes cannot differ by the moment they ran. Contexts
// hold its address, so it has to outlive them all.
const FixedClock kClock(DateTime{{2024, 5, 1}, 10, 30, 0});

// Three employees, the second with an account number in its old free text.
std::vector<OldEmployee> ThreeEmployees() {
  std::vector<OldEmployee> employees(3);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    employees[i].code = static_cast<std::int16_t>(i + 1);
    // The first rate tells the records apart: 1000, 1100 and 1200.
    employees[i].kyu = {1000 + static_cast<std::int32_t>(i) * 100, 1500, 0, 0, 0, 0};
    employees[i].kyujitu_wari = 25.0f;
  }
  employees[0].name = "山田　太郎";
  employees[1].name = "鈴木　花子";
  employees[1].kouza = "口座 １２３４５６７";
  employees[1].siha = 1;
  employees[2].name = "佐藤　一郎";
  return employees;
}

// Codes 1 to 3 go with tuki 4 to 6, so each card has its own pair and a lookup by code and tuki
// can find only one record number.
std::vector<OldCard> ThreeCards() {
  std::vector<OldCard> cards(3);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i].code = static_cast<std::int16_t>(i + 1);
    cards[i].tuki = static_cast<std::int16_t>(4 + i);
    cards[i].kyujitu_wari = 25.0f;
  }
  return cards;
}

// Gives the stamp that goes with a layout's record size. Sizes without a case of their own, such
// as 1443 and 1544, get "097".
std::string StampOf(std::size_t size) {
  switch (size) {
    case 401:
    case 1524:
      return "096";
    default:
      return "097";
  }
}

// What the tests' upgrades saw: the messages in order and how often the bank was asked.
struct Seen {
  std::vector<std::string> messages;
  int bank_asked = 0;
};

// The callbacks write into `seen` by reference, so it must outlive the context. The bank is
// copied, which lets callers pass a temporary. Without a hook argument the hook stays empty and
// nothing interrupts the upgrade.
UpgradeContext Context(Seen& seen, BankData bank = {}, UpgradeHook hook = {}) {
  UpgradeContext context;
  context.announce = [&seen](const std::string& text) { seen.messages.push_back(text); };
  context.choose_bank = [&seen, bank] {
    ++seen.bank_asked;
    return bank;
  };
  context.clock = &kClock;
  context.hook = std::move(hook);
  return context;
}

class EmployeeUpgradeTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / kEmployeeFileName; }
  fs::path Beside(const char* name) const { return dir_.path() / name; }
  // Lists everything in the folder, so a temporary file left behind fails a test just as a missing
  // backup does. The names are sorted because directory order is unspecified.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempDir dir_;
};

TEST_F(EmployeeUpgradeTest, ThreeEmployeesOf316BytesBecome2304WithTheirOldBytesInFront) {
  const std::string old = OldEmployeeFile(ThreeEmployees(), 316);
  WriteFileBytes(File(), old);
  Seen seen;
  const UpgradeOutcome outcome = UpgradeEmployeeFile(File(), Context(seen));
  EXPECT_EQ(outcome.kind, UpgradeKind::kConverted);
  EXPECT_EQ(outcome.records, 3);
  const std::string upgraded = ReadFileBytes(File());
  // Three records of 768 bytes.
  ASSERT_EQ(upgraded.size(), 2304u);
  RecordFile file = OpenEmployeeFile(File());
  for (std::size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    // Record j moves from j * 316 to j * 768, so the third one, j = 2, goes from byte 632 to byte
    // 1536. The stamp follows directly after the 316 old bytes.
    EXPECT_EQ(upgraded.substr(j * 768, 316), old.substr(j * 316, 316));
    EXPECT_EQ(upgraded.substr(j * 768 + 316, 3), "131");
    const EmployeeRecord e = ReadEmployee(file, static_cast<std::int64_t>(j + 1));
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(e.KKyu[k], e.Kyu[k]);  // no premium yet
  }
  EXPECT_EQ(ReadFileBytes(Beside("Jyugyo.095")), old);
  EXPECT_EQ(seen.messages, std::vector<std::string>{
                               "従業員データファイルを新しいファイル形式に変換します。以前のデー"
                               "タは、[ Jyugyo.095 ]というファイル名でバックアップされます。"});
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Jyugyo.095", "Jyugyo.mas"}));

  // Once upgraded, the file is current: nothing happens again.
  Seen again;
  // A separate Seen is used here, so the message of the first upgrade cannot hide a second one.
  EXPECT_EQ(UpgradeEmployeeFile(File(), Context(again)).kind, UpgradeKind::kNone);
  EXPECT_TRUE(again.messages.empty());
  EXPECT_EQ(ReadFileBytes(File()), upgraded);
}

// The backup's name goes with the layout and not with the stamp: 419-byte records stamped "098"
// are kept as Jyugyo.097 too.
TEST_F(EmployeeUpgradeTest, EachStampedLayoutHasItsBackupAndHolidayAmounts) {
  struct Case {
    std::size_t size;
    std::string stamp;
    const char* backup;
    float percent;
    std::int32_t kkyu0;
  };
  // The last column is the rate of 1000 raised by the percentage: 1000 + 25% = 1250 and 1000 +
  // 12.5% = 1125.
  const Case cases[] = {
      {419, "097", "Jyugyo.097", 25.0f, 1250},
      {419, "098", "Jyugyo.097", 12.5f, 1125},
      {401, "096", "Jyugyo.096", 25.0f, 1250},
      {401, "096", "Jyugyo.096", 12.5f, 1125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp + " " + std::to_string(c.percent));
    // Cases share backup names, so the folder is emptied first; otherwise a backup from the case
    // before could pass for this one's.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    std::vector<OldEmployee> employees(2);
    for (OldEmployee& e : employees) {
      e.stamp = c.stamp;
      e.kyujitu_wari = c.percent;
      // Both employees get the same rate, and only the codes differ, which shows below that the
      // records kept their order.
      e.kyu = {1000, 0, 0, 0, 0, 0};
    }
    employees[1].code = 2;
    const std::string old = OldEmployeeFile(employees, c.size);
    WriteFileBytes(File(), old);
    Seen seen;
    UpgradeEmployeeFile(File(), Context(seen));
    ASSERT_EQ(ReadFileBytes(File()).size(), 2 * 768u);
    EXPECT_EQ(ReadFileBytes(Beside(c.backup)), old);
    RecordFile file = OpenEmployeeFile(File());
    for (std::int64_t j = 1; j <= 2; ++j) {
      const EmployeeRecord e = ReadEmployee(file, j);
      EXPECT_EQ(e.Ver, "131");
      EXPECT_EQ(e.KKyu[0], c.kkyu0);
      EXPECT_EQ(e.Code, j);
    }
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_NE(seen.messages[0].find(std::string("[ ") + c.backup + " ]"), std::string::npos);
  }
}

// The record count is rounded to the nearest whole record, so a file cut short in its last record
// may still keep that employee.
TEST_F(EmployeeUpgradeTest, ThePartialLastRecordCountsWhenItIsMoreThanHalfARecord) {
  struct Case {
    std::size_t tail;
    std::int64_t records;
  };
  // Half of 419 is 209.5. A tail of 209 bytes is therefore dropped, leaving 2 records, while one
  // of 210 bytes counts as the third.
  for (const Case& c : {Case{100, 2}, Case{209, 2}, Case{210, 3}, Case{300, 3}}) {
    SCOPED_TRACE(c.tail);
    std::vector<OldEmployee> employees(3);
    // Two whole records and the first `tail` bytes of the third.
    const std::string old = OldEmployeeFile(employees, 419).substr(0, 2 * 419 + c.tail);
    WriteFileBytes(File(), old);
    Seen seen;
    EXPECT_EQ(UpgradeEmployeeFile(File(), Context(seen)).records, c.records);
    EXPECT_EQ(ReadFileBytes(File()).size(), static_cast<std::size_t>(c.records) * 768);
    EXPECT_EQ(ReadFileBytes(Beside("Jyugyo.097")), old);  // the whole old file, tail and all
  }
}

// An account number is recognised by digits in the old free text, full-width or ASCII. The answer
// to the one question is then used for each employee who has such a number.
TEST_F(EmployeeUpgradeTest, TheBankIsAskedOnceAndOnlyWhenSomeoneHasAnAccountNumber) {
  const BankData bank{9, "ﾐｽﾞﾎ", 123, "ｼﾝｼﾞｭｸ", 1};
  struct Case {
    std::vector<const char*> kouza;
    int asked;
  };
  // Three numbers still mean one question, words without digits mean none, and a single digit in
  // the last record is enough to ask.
  const Case cases[] = {
      {{"口座 １２３４５６７", "7654321", "普通 111"}, 1},
      {{"", "口座", "なし"}, 0},
      {{"", "", "1"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<OldEmployee> employees(c.kouza.size());
    for (std::size_t i = 0; i < employees.size(); ++i) employees[i].kouza = c.kouza[i];
    // The folder is not emptied between cases, so from the second case on a Jyugyo.095 is already
    // there and must not stop the upgrade.
    WriteFileBytes(File(), OldEmployeeFile(employees, 316));
    Seen seen;
    UpgradeEmployeeFile(File(), Context(seen, bank));
    EXPECT_EQ(seen.bank_asked, c.asked);
    RecordFile file = OpenEmployeeFile(File());
    for (std::size_t i = 0; i < employees.size(); ++i) {
      const EmployeeRecord e = ReadEmployee(file, static_cast<std::int64_t>(i + 1));
      // Bank and branch are filled in only beside an account number; the others keep zeros and
      // empty names. The deposit kind is 1 and the depositor empty either way.
      const bool has_account = e.KouzaBan != 0;
      EXPECT_EQ(e.Kinyu, has_account ? 9 : 0);
      EXPECT_EQ(e.Ginkou, has_account ? "ﾐｽﾞﾎ" : "");
      EXPECT_EQ(e.SitenBan, has_account ? 123 : 0);
      EXPECT_EQ(e.SitenMei, has_account ? "ｼﾝｼﾞｭｸ" : "");
      EXPECT_EQ(e.YokinSyu, 1);
      EXPECT_EQ(e.YokinSya, "");
    }
  }
}

// Covers the inputs for which the upgrade must do nothing: no file, a file of no bytes, and
// records whose stamp is already a current one. One Seen serves them all, as no message may come
// from any of them.
TEST_F(EmployeeUpgradeTest, CurrentEmptyAndMissingFilesAreLeftAlone) {
  Seen seen;
  EXPECT_EQ(UpgradeEmployeeFile(File(), Context(seen)).kind, UpgradeKind::kNone);
  EXPECT_FALSE(fs::exists(File()));  // not created
  WriteFileBytes(File(), "");
  EXPECT_EQ(UpgradeEmployeeFile(File(), Context(seen)).kind, UpgradeKind::kNone);
  for (const char* stamp : {"099", "100", "131"}) {
    SCOPED_TRACE(stamp);
    // A blank record of the current size with just the stamp at byte 316, where the upgrade looks
    // for it.
    Bytes record(768, 0);
    PutRaw(record, 316, 3, stamp);
    const std::string bytes = testing::AsString(record) + testing::AsString(record);
    WriteFileBytes(File(), bytes);
    // A file replaced by an identical copy would pass the comparison of bytes. The inode number
    // changes when a new file takes the name, so it shows that the file was not rewritten that
    // way.
    struct stat before {};
    ASSERT_EQ(stat(File().c_str(), &before), 0);
    EXPECT_EQ(UpgradeEmployeeFile(File(), Context(seen)).kind, UpgradeKind::kNone);
    struct stat after {};
    ASSERT_EQ(stat(File().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(File()), bytes);
  }
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"Jyugyo.mas"});
}

// A stamp that is newer than the current one or not a number must stop the upgrade before it
// announces, backs up or writes anything.
TEST_F(EmployeeUpgradeTest, AnUnknownStampIsRefusedWithTheFileUnchanged) {
  for (const char* stamp : {"132", "999", "A00"}) {
    SCOPED_TRACE(stamp);
    // Five records' worth of filler, 3840 bytes, in which the stamp at byte 316 is the only
    // meaningful content.
    std::string bytes(768 * 5, '\x11');
    bytes.replace(316, 3, stamp);
    WriteFileBytes(File(), bytes);
    Seen seen;
    // Caught by hand and not with EXPECT_THROW, because the text shown to the user and the file
    // named are checked as well.
    try {
      UpgradeEmployeeFile(File(), Context(seen));
      ADD_FAILURE() << "not refused";
    } catch (const UnknownFileVersion& refused) {
      EXPECT_STREQ(refused.what(),
                   "このデータファイルは、このバージョンのRokuvaneでは、開くことができません。"
                   "最新のバージョンで開いてください。");
      EXPECT_EQ(refused.file(), File());
    }
    EXPECT_EQ(ReadFileBytes(File()), bytes);
    EXPECT_TRUE(seen.messages.empty());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Jyugyo.mas"});
  }
}

// --- card files -------------------------------------------------------------------------------

class CardUpgradeTest : public ::testing::Test {
 protected:
  fs::path Year() const { return dir_.path() / "2024"; }
  fs::path Data() const { return Year() / kCardDataFileName; }
  fs::path Index() const { return Year() / kCardIndexFileName; }

  // Writes the cards and their index with no check that they agree. By default the index is empty,
  // as if no card had been entered in it.
  void PutOldCards(const std::string& bytes, const std::string& index = "") {
    fs::create_directories(Year());
    WriteFileBytes(Data(), bytes);
    WriteFileBytes(Index(), index);
  }

  // Opens the year as the program does, with the upgrade as its hook.
  void Open(const UpgradeContext& context) {
    // The hook refers to the caller's context, often a temporary that lives only until this call
    // returns, so the hook may run only while the year is being opened. A missing folder is passed
    // over in silence.
    OpenYearFolder(
        files_, company_, "2024", [](const MissingFolder&) {},
        [&context](CardFiles& files) { UpgradeCardFile(files, context); });
  }

  std::vector<std::string> YearNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Year())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: company_ is built from dir_, and files_, declared last, is
  // destroyed first, before the folder it has files open in.
  testing::TempDir dir_;
  const std::string company_ = dir_.path().string() + "/";
  CardFiles files_;
};

TEST_F(CardUpgradeTest, EachOldLayoutIsConvertedWithItsBackupAndANewIndex) {
  struct Case {
    std::size_t size;
    const char* backup;
  };
  for (const Case& c :
       {Case{1443, "CaData.095"}, Case{1524, "CaData.096"}, Case{1544, "CaData.097"}}) {
    SCOPED_TRACE(c.size);
    // The files of the case before are still open and have to be closed before their folder is
    // removed.
    files_.Close();
    fs::remove_all(Year());
    std::vector<OldCard> cards = ThreeCards();
    for (OldCard& card : cards) card.stamp = StampOf(c.size);
    const std::string old = OldCardFile(cards, c.size);
    // Index entries take four bytes, so these twelve make three entries, the right number for
    // three cards. A check of the count alone would not notice a stale index; the lookups below
    // do.
    PutOldCards(old, std::string(12, '\x7f'));  // an index of the old release, not to be kept
    Seen seen;
    const UpgradeContext context = Context(seen);
    Open(context);
    ASSERT_TRUE(files_.is_open());
    EXPECT_EQ(ReadFileBytes(Data()).size(), 3 * 2048u);
    EXPECT_EQ(ReadFileBytes(Year() / c.backup), old);
    ASSERT_EQ(files_.CardCount(), 3);
    ASSERT_EQ(files_.index().Count(), 3);
    for (std::int64_t n = 1; n <= 3; ++n) {
      const CardRecord card = ReadCard(files_, n);
      EXPECT_EQ(card.Ver, "131");
      EXPECT_EQ(card.Code, n);
      // Looks the card up through the index, which proves that entry n belongs to record n.
      EXPECT_EQ(FindCard(files_, card.Code, card.Tuki), n);
      // The first 1443 bytes are common to the three old layouts and must come through unchanged,
      // whatever the size of the record they came from.
      EXPECT_EQ(ReadFileBytes(Data()).substr((n - 1) * 2048, 1443),
                old.substr((n - 1) * c.size, 1443));
    }
    ASSERT_EQ(seen.messages.size(), 1u);
    EXPECT_EQ(seen.messages[0],
              std::string("タイムカードデータファイルを新しいファイル形式に変換します。以前のデ"
                          "ータは、[ ") +
                  c.backup + " ]というファイル名でバックアップされます。");
    EXPECT_EQ(YearNames(), (std::vector<std::string>{c.backup, "CaData.rkv", "IdData.rkv"}));
  }
}

// Card files round down, unlike employee files: the 1000 bytes left of a 1544-byte card are more
// than half of it and still do not become a card.
TEST_F(CardUpgradeTest, APartialOldCardAtTheEndIsLeftInTheBackupOnly) {
  std::vector<OldCard> cards = ThreeCards();
  for (OldCard& card : cards) card.stamp = "097";
  const std::string old = OldCardFile(cards, 1544).substr(0, 2 * 1544 + 1000);
  PutOldCards(old);
  Seen seen;
  Open(Context(seen));
  EXPECT_EQ(files_.CardCount(), 2);
  EXPECT_EQ(ReadFileBytes(Data()).size(), 2 * 2048u);
  EXPECT_EQ(ReadFileBytes(Year() / "CaData.097"), old);
}

// These cards already have the current size, so their contents change but the length of the file
// does not, and the user is neither told nor given a backup.
TEST_F(CardUpgradeTest, CardsStamped099AreRewrittenInPlaceWithoutMessageOrBackup) {
  std::vector<OldCard> cards = ThreeCards();
  for (OldCard& card : cards) {
    card.stamp = "099";
    card.zan_wari = 30;
    card.kyu_si = 1;
  }
  const std::string old = OldCardFile(cards, 2048);
  // An index with a wrong entry and one too many: the upgrade rebuilds it from the cards.
  std::string index;
  // The cards are {1, 4}, {2, 5} and {3, 6}: here the second entry is wrong and the fourth has no
  // card.
  for (const CardIndexEntry entry :
       {CardIndexEntry{1, 4}, CardIndexEntry{9, 9}, CardIndexEntry{3, 6}, CardIndexEntry{8, 8}}) {
    index += testing::AsString(EncodeCardIndexEntry(entry));
  }
  PutOldCards(old, index);
  Seen seen;
  Open(Context(seen));
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(YearNames(), (std::vector<std::string>{"CaData.rkv", "IdData.rkv"}));
  const std::string upgraded = ReadFileBytes(Data());
  ASSERT_EQ(upgraded.size(), old.size());
  for (std::size_t n = 0; n < 3; ++n) {
    // The expected bytes come from running the single-card conversion on each old record, so this
    // checks that the file upgrade applies it to every card, at the right offset and with nothing
    // else changed.
    Bytes expected(old.begin() + n * 2048, old.begin() + (n + 1) * 2048);
    UpgradeCurrentSizeCard(expected);
    EXPECT_EQ(upgraded.substr(n * 2048, 2048), testing::AsString(expected));
  }
  ASSERT_EQ(files_.index().Count(), 3);
  for (std::int64_t n = 1; n <= 3; ++n) {
    const CardRecord card = ReadCard(files_, n);
    // The comparison above takes the conversion itself as its measure, so these fixed values pin
    // down what it does: cards written with zan_wari 30 and kyu_si 1 read back as 2500 and 0.
    EXPECT_EQ(card.ZanWari, 2500);
    EXPECT_EQ(card.KyuSi[0], 0);
    EXPECT_EQ(DecodeCardIndexEntry(files_.index().Read(n)), IndexEntryOf(card));
  }
}

TEST_F(CardUpgradeTest, APartialRecordStamped099AloneIsNoCardToUpgrade) {
  // Less than one record, its bytes at the stamp saying "099": readers leave the partial record
  // out, so no upgrade may be asked for that could never take place.
  std::string bytes(1670, '\0');
  // The stamp ends at byte 1446, inside the 1670 bytes present, so it can be read although the
  // 2048 bytes of a whole record are not there.
  bytes.replace(1443, 3, "099");
  PutOldCards(bytes);
  EXPECT_EQ(InspectCardFile(Data()).kind, UpgradeKind::kNone);
  // Opening for reading must accept the file as well, and leave the partial record in place.
  EXPECT_NO_THROW(OpenYearCardsForReading(Year()));
  EXPECT_EQ(ReadFileBytes(Data()), bytes);
}

// The index written here already agrees with the cards, so opening the year has no reason to touch
// either file.
TEST_F(CardUpgradeTest, CurrentCardsAreLeftAlone) {
  for (const char* stamp : {"100", "120", "131"}) {
    SCOPED_TRACE(stamp);
    files_.Close();
    std::vector<OldCard> cards = ThreeCards();
    for (OldCard& card : cards) card.stamp = stamp;
    std::string index;
    for (const OldCard& card : cards) {
      index += testing::AsString(EncodeCardIndexEntry({card.code, card.tuki}));
    }
    const std::string current = OldCardFile(cards, 2048);
    PutOldCards(current, index);
    // As with employee files, the inode shows a replacement that equal bytes would hide.
    struct stat before {};
    ASSERT_EQ(stat(Data().c_str(), &before), 0);
    Seen seen;
    Open(Context(seen));
    struct stat after {};
    ASSERT_EQ(stat(Data().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(Data()), current);
    EXPECT_EQ(ReadFileBytes(Index()), index);
    EXPECT_TRUE(seen.messages.empty());
  }
}

TEST_F(CardUpgradeTest, AnUnknownStampIsRefusedWithTheFilesUnchanged) {
  // The length, 2891 bytes, is no multiple of a card size, and the stamp at byte 1443 matches no
  // known one. The refusal has to come before anything is done about the odd length or the
  // meaningless index.
  std::string bytes(1443 * 2 + 5, '\x22');
  bytes.replace(1443, 3, "200");
  PutOldCards(bytes, "abcd");
  Seen seen;
  EXPECT_THROW(Open(Context(seen)), UnknownFileVersion);
  // Lets go of whatever the refused opening may still hold before the files are compared.
  files_.Close();
  EXPECT_EQ(ReadFileBytes(Data()), bytes);
  EXPECT_EQ(ReadFileBytes(Index()), "abcd");
  EXPECT_TRUE(seen.messages.empty());
  EXPECT_EQ(YearNames(), (std::vector<std::string>{"CaData.rkv", "IdData.rkv"}));
}

// --- an upgrade interrupted at each step -------------------------------------------------------

using Interruption = testing::Interruption<UpgradeStep>;

// Each row gives the step, which occurrence of it to stop at, whether the new data file is in
// place by then, and a name for the trace. A stop comes before the step is carried out, so the old
// file is still there even at kReplaceFile. The third kConvertRecord is the last of three
// employees.
const Interruption kEmployeeInterruptions[] = {
    {UpgradeStep::kCopyBackup, 1, false, "before the backup"},
    {UpgradeStep::kSyncBackup, 1, false, "before the backup is synced"},
    {UpgradeStep::kConvertRecord, 1, false, "before the first record"},
    {UpgradeStep::kConvertRecord, 3, false, "at the last record"},
    {UpgradeStep::kSyncNewFile, 1, false, "before the new file is synced"},
    {UpgradeStep::kReplaceFile, 1, false, "before the new file replaces the old"},
};

// Cards and index are two files and cannot be replaced in one move, so a journal is written before
// the first replacement. From kReplaceIndex on the new cards are in place while the index may
// still be the old one.
const Interruption kCardInterruptions[] = {
    {UpgradeStep::kCopyBackup, 1, false, "before the backup"},
    {UpgradeStep::kSyncBackup, 1, false, "before the backup is synced"},
    {UpgradeStep::kConvertRecord, 1, false, "before the first card"},
    {UpgradeStep::kConvertRecord, 2, false, "half-way through the cards"},
    {UpgradeStep::kSyncNewFile, 1, false, "before the new file is synced"},
    {UpgradeStep::kWriteJournal, 1, false, "before the journal is written"},
    {UpgradeStep::kReplaceFile, 1, false, "with the journal written"},
    {UpgradeStep::kReplaceIndex, 1, true, "with the new cards in place"},
    {UpgradeStep::kReopen, 1, true, "before the files are opened again"},
};

// Has no backup steps, because cards of the current size are rewritten without a backup.
const Interruption kInPlaceInterruptions[] = {
    {UpgradeStep::kConvertRecord, 2, false, "half-way through the cards"},
    {UpgradeStep::kSyncNewFile, 1, false, "before the new file is synced"},
    {UpgradeStep::kWriteJournal, 1, false, "before the journal is written"},
    {UpgradeStep::kReplaceFile, 1, false, "with the journal written"},
    {UpgradeStep::kReplaceIndex, 1, true, "with the new cards in place"},
    {UpgradeStep::kReopen, 1, true, "before the files are opened again"},
};

using testing::StopAt;

// Stands for a write that fails: the exception unwinds through the upgrade, so its clean-up runs,
// unlike at a crash.
void ThrowDiskFull() { throw FileError(kErrDiskFull, "test", "disk full"); }

TEST_F(EmployeeUpgradeTest, AnInterruptedUpgradeLeavesTheOldFileOrTheBackupAndTheNewOne) {
  const std::string old = OldEmployeeFile(ThreeEmployees(), 316);
  WriteFileBytes(File(), old);
  // An upgrade without interruption gives the bytes that every interrupted and resumed one must
  // reach.
  Seen reference_seen;
  UpgradeEmployeeFile(File(), Context(reference_seen));
  const std::string upgraded = ReadFileBytes(File());

  for (bool crash : {false, true}) {
    for (const Interruption& at : kEmployeeInterruptions) {
      SCOPED_TRACE(std::string(crash ? "crash " : "failure ") + at.name);
      // Starts from the old file alone, so that nothing left by the stop before can help or hinder
      // this one.
      fs::remove_all(dir_.path());
      fs::create_directories(dir_.path());
      WriteFileBytes(File(), old);
      Seen seen;
      // The child works on the same folder, so its half-done files are there for the checks that
      // follow. Exit code 0 can come only from the stop; if the step is never reached, the child
      // runs on to _exit(1) and the test fails.
      if (crash) {
        // The child ends at once at the step, as a power cut would: no clean-up runs.
        EXPECT_EXIT(
            {
              UpgradeEmployeeFile(File(), Context(seen, {}, StopAt(at, [] { _exit(0); })));
              _exit(1);
            },
            ::testing::ExitedWithCode(0), "");
      } else {
        EXPECT_THROW(UpgradeEmployeeFile(File(), Context(seen, {}, StopAt(at, ThrowDiskFull))),
                     FileError);
        // Checked only after a failure, since a process that ends at once has no chance to remove
        // its unfinished replacement.
        EXPECT_EQ(LeftoverReplacements(File()), std::vector<fs::path>{});
      }
      EXPECT_EQ(ReadFileBytes(File()), at.new_file ? upgraded : old);
      if (at.new_file) {
        EXPECT_EQ(ReadFileBytes(Beside("Jyugyo.095")), old);
      }
      if (fs::exists(Beside("Jyugyo.095"))) {
        // A backup in place is always whole.
        EXPECT_EQ(ReadFileBytes(Beside("Jyugyo.095")), old);
      }
      // The next start finishes the upgrade over whatever was left beside the file.
      Seen next;
      UpgradeEmployeeFile(File(), Context(next));
      EXPECT_EQ(ReadFileBytes(File()), upgraded);
      EXPECT_EQ(ReadFileBytes(Beside("Jyugyo.095")), old);
      // The resumed upgrade also has to clear away what a crash left, so just the file and its
      // backup remain.
      EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Jyugyo.095", "Jyugyo.mas"}));
    }
  }
}

// Each test runs twice, the parameter being true for a crash and false for a failure. A null
// backup stands for cards rewritten in place, which have none.
class CardUpgradeInterruptedTest : public CardUpgradeTest,
                                   public ::testing::WithParamInterface<bool> {
 protected:
  // Runs the year's opening, stopped at `at` by a failure or a crash, then the next opening.
  void Interrupt(const Interruption& at, const std::string& old, const std::string& old_index,
                 const std::string& upgraded, const char* backup) {
    const bool crash = GetParam();
    files_.Close();
    fs::remove_all(Year());
    PutOldCards(old, old_index);
    Seen seen;
    // After a crash only the files on disk can be checked: the child opened its own copy of
    // files_, and the one here stays closed.
    if (crash) {
      EXPECT_EXIT(
          {
            Open(Context(seen, {}, StopAt(at, [] { _exit(0); })));
            _exit(1);
          },
          ::testing::ExitedWithCode(0), "");
    } else {
      EXPECT_THROW(Open(Context(seen, {}, StopAt(at, ThrowDiskFull))), FileError);
      // Cards of an old layout are never left open as if they were current ones; "099" cards
      // have the current size and are opened again either way.
      EXPECT_EQ(files_.is_open(), at.new_file || backup == nullptr);
      // Cards that are open again after a failure must already have an index that matches them in
      // number, even when the stop came between the two replacements.
      if (files_.is_open()) {
        EXPECT_EQ(files_.index().Count(), files_.CardCount());
      }
      EXPECT_EQ(LeftoverReplacements(Data()), std::vector<fs::path>{});
      EXPECT_EQ(LeftoverReplacements(Index()), std::vector<fs::path>{});
    }
    // Compared as a bool, so a mismatch does not print whole binary files.
    EXPECT_EQ(ReadFileBytes(Data()) == (at.new_file ? upgraded : old), true);
    // Once the new cards are in place, the old ones exist only in the backup, so it has to be
    // there and complete. Before that point it may be missing, but it may not be partial.
    if (at.new_file && backup != nullptr) {
      EXPECT_EQ(ReadFileBytes(Year() / backup), old);
    }
    if (backup != nullptr && fs::exists(Year() / backup)) {
      EXPECT_EQ(ReadFileBytes(Year() / backup), old);
    }

    // Closing and opening again plays the next start of the program, this time with no stop, which
    // has to finish or repeat the upgrade.
    files_.Close();
    Seen next;
    Open(Context(next));
    EXPECT_EQ(ReadFileBytes(Data()) == upgraded, true);
    ASSERT_EQ(files_.index().Count(), files_.CardCount());
    // Equal counts do not prove that the index belongs to these cards; finding each card at its
    // own number does.
    for (std::int64_t n = 1; n <= files_.CardCount(); ++n) {
      const CardRecord card = ReadCard(files_, n);
      EXPECT_EQ(FindCard(files_, card.Code, card.Tuki), n);
    }
  }
};

TEST_P(CardUpgradeInterruptedTest, AnOldLayoutLeavesTheOldCardsOrTheBackupAndTheNewOnes) {
  const std::string old = OldCardFile(ThreeCards(), 1443);
  PutOldCards(old);
  Seen reference_seen;
  // This first, undisturbed opening supplies the bytes that each interrupted one is measured
  // against.
  Open(Context(reference_seen));
  const std::string upgraded = ReadFileBytes(Data());
  for (const Interruption& at : kCardInterruptions) {
    SCOPED_TRACE(at.name);
    Interrupt(at, old, "", upgraded, "CaData.095");
  }
}

TEST_P(CardUpgradeInterruptedTest, CardsStamped099AreTheOldOnesOrTheNewOnes) {
  std::vector<OldCard> cards = ThreeCards();
  for (OldCard& card : cards) {
    card.stamp = "099";
    card.spare = 0x55;
  }
  const std::string old = OldCardFile(cards, 2048);
  std::string index;
  for (const OldCard& card : cards) {
    index += testing::AsString(EncodeCardIndexEntry({card.code, card.tuki}));
  }
  // With four bytes to an entry, bytes 4 to 7 are the second card's, so {2, 5} becomes {9, 9}.
  index.replace(4, 4, testing::AsString(EncodeCardIndexEntry({9, 9})));  // so the index changes
  PutOldCards(old, index);
  Seen reference_seen;
  Open(Context(reference_seen));
  const std::string upgraded = ReadFileBytes(Data());
  for (const Interruption& at : kInPlaceInterruptions) {
    SCOPED_TRACE(at.name);
    Interrupt(at, old, index, upgraded, nullptr);
  }
}

// Names the runs by their parameter, so a failed test reads "Failure" or "Crash" and not an index.
INSTANTIATE_TEST_SUITE_P(FailureOrCrash, CardUpgradeInterruptedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Crash" : "Failure";
                         });

// --- frozen files --------------------------------------------------------------------------
// Old files written once by the test writer and kept, with what they became: a change of the
// writer cannot hide a change of the reader. ROKUVANE_UPDATE_REFERENCES=1 writes them anew.

fs::path Frozen(const std::string& name) {
  // The path starts at the source tree, so the files are found from any working directory, and
  // updating changes the kept copies themselves.
  return fs::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" / "upgrade" / name;
}

// Only the exact value "1" turns updating on; an unset variable or any other value leaves the kept
// files alone.
bool Updating() {
  const char* update = std::getenv("ROKUVANE_UPDATE_REFERENCES");
  return update != nullptr && std::string(update) == "1";
}

// The frozen old file; written from `made` when updating.
std::string FrozenInput(const std::string& name, const std::string& made) {
  // Without updating, `made` is ignored and the kept bytes are used, which is what separates these
  // tests from the present state of the writer.
  if (Updating()) {
    fs::create_directories(Frozen(name).parent_path());
    WriteFileBytes(Frozen(name), made);
  }
  return ReadFileBytes(Frozen(name));
}

void ExpectFrozen(const std::string& name, const std::string& actual) {
  // When updating, the actual bytes become the reference before the comparison, so such a run
  // always agrees with itself and proves nothing about the upgrade.
  if (Updating()) WriteFileBytes(Frozen(name), actual);
  const std::string expected = ReadFileBytes(Frozen(name));
  // An absent or empty reference fails here with its path. An ASSERT leaves only this function, so
  // the calling test goes on with its next case.
  ASSERT_FALSE(expected.empty()) << "no frozen file " << Frozen(name);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Bytes are compared as numbers from 0 to 255, so a failure shows the first differing offset
    // and readable values, not unprintable or negative characters.
    ASSERT_EQ(static_cast<int>(static_cast<unsigned char>(actual[i])),
              static_cast<int>(static_cast<unsigned char>(expected[i])))
        << name << " differs at byte " << i;
  }
}

TEST_F(EmployeeUpgradeTest, FrozenOldEmployeeFilesUpgradeAsBefore) {
  struct Case {
    const char* input;
    const char* output;
    std::size_t size;
  };
  for (const Case& c : {Case{"Jyugyo-316.mas", "Jyugyo-316-upgraded.mas", 316},
                        Case{"Jyugyo-419.mas", "Jyugyo-419-upgraded.mas", 419}}) {
    SCOPED_TRACE(c.input);
    std::vector<OldEmployee> employees = ThreeEmployees();
    for (OldEmployee& e : employees) e.stamp = "098";
    // Gives the third employee another percentage than the first two, so the kept output covers
    // both 25 and 12.5.
    employees[2].kyujitu_wari = 12.5f;
    const std::string old = FrozenInput(c.input, OldEmployeeFile(employees, c.size));
    ASSERT_EQ(old.size(), 3 * c.size);
    WriteFileBytes(File(), old);
    Seen seen;
    // The second employee has an account number, so this bank data ends up in the kept output.
    // Changing it means writing the references anew.
    UpgradeEmployeeFile(File(), Context(seen, {1, "ﾆﾎﾝ", 2, "ﾎﾝﾃﾝ", 2}));
    ExpectFrozen(c.output, ReadFileBytes(File()));
  }
}

TEST_F(CardUpgradeTest, FrozenOldCardFilesUpgradeAsBefore) {
  struct Case {
    const char* input;
    const char* output;
    std::size_t size;
  };
  for (const Case& c : {Case{"CaData-1443.rkv", "CaData-1443-upgraded.rkv", 1443},
                        Case{"CaData-1524.rkv", "CaData-1524-upgraded.rkv", 1524},
                        Case{"CaData-099.rkv", "CaData-099-upgraded.rkv", 2048}}) {
    SCOPED_TRACE(c.input);
    files_.Close();
    fs::remove_all(Year());
    std::vector<OldCard> cards = ThreeCards();
    for (OldCard& card : cards) {
      // The 2048-byte cards need "099", the stamp that asks for a rewrite in place; the two
      // smaller layouts are converted because of their size.
      card.stamp = c.size == 2048 ? "099" : "096";
      card.first_holiday = 1;
      card.zan_wari = 25;
      card.kyu_si = 1;
    }
    const std::string old = FrozenInput(c.input, OldCardFile(cards, c.size));
    ASSERT_EQ(old.size(), 3 * c.size);
    // No index is supplied and only the cards are compared with a kept file; other tests check the
    // rebuilt index.
    PutOldCards(old);
    Seen seen;
    Open(Context(seen));
    ExpectFrozen(c.output, ReadFileBytes(Data()));
  }
}

}  // namespace
}  // namespace rokuvane
