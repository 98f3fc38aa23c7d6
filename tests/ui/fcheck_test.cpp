// The data check window offscreen: the list of a sound and of a damaged year, the question and
// both answers, the copy, and a repair stopped or killed at each of its steps.

#include "ui/main/fcheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/file_error.h"
#include "store/record_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

std::string Entry(std::int16_t code, std::int16_t month) {
  const Bytes bytes = EncodeCardIndexEntry({code, month});
  return std::string(bytes.begin(), bytes.end());
}

std::string Card(std::int16_t code, std::int16_t month, const std::string& name,
                 std::int32_t base_pay) {
  CardRecord card = DecodeCardRecord(Bytes(kCardRecordSize, 0));
  card.Code = code;
  card.Tuki = month;
  card.Nama.text = name;
  card.KihonG = base_pay;
  const Bytes bytes = EncodeCardRecord(card);
  return std::string(bytes.begin(), bytes.end());
}

// A company folder with employees 1 to 3 and the year folder 2024.
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  Session session;

  Fixture() {
    session.op = &op;
    session.CompanyPath = dir.path().string() + "/";
    session.DataYear = "2024";
    fs::create_directories(Year());
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session.CompanyPath));
    for (std::int16_t code = 1; code <= 3; ++code) {
      Bytes record(kEmployeeRecordSize, 0);
      PutInt16(record, 0, code);
      employees.Write(code, record);
    }
  }

  fs::path Year() const { return dir.path() / "2024"; }
  fs::path DataPath() const { return Year() / kCardDataFileName; }
  fs::path IndexPath() const { return Year() / kCardIndexFileName; }

  void Write(const std::string& cards, const std::string& index) {
    session.card_files.Close();
    WriteFileBytes(DataPath(), cards);
    WriteFileBytes(IndexPath(), index);
    OpenYear();
  }
  // What the program's start-up does with the year folder.
  void OpenYear() {
    OpenYearFolder(session.card_files, session.CompanyPath, session.DataYear,
                   [](const MissingFolder&) {});
  }

  std::vector<std::string> YearFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Year())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Shows the window as the program's operator does and lets its load run; `then` acts on it
// once the load's messages are answered, and closes it unless the load did.
void ExpectCheckWindow(TestOperator& op, std::vector<CheckTableRow>* rows,
                       std::function<void(FCheck&)> then = {}) {
  op.ExpectModal("FCheck", [rows, then = std::move(then)](QDialog& dialog) {
    auto& window = static_cast<FCheck&>(dialog);
    window.show();
    // The load is posted by the first showing; it may end the window (after a repair).
    QCoreApplication::processEvents();
    if (rows != nullptr) *rows = window.GridRows();
    if (window.isVisible()) {
      if (then) then(window);
      if (window.isVisible()) window.Bt_Close->click();
    }
    return window.result();
  });
}

}  // namespace

class FCheckTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Fixture> f;

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void hasItsCaptionButtonsAndHeadings() {
    FCheck window(f->session);
    QCOMPARE(window.windowTitle(), QStringLiteral("カードデータのチェック"));
    QCOMPARE(window.Bt_Copy->text(), QStringLiteral("コピー(ｸﾘｯﾌﾟﾎﾞｰﾄﾞ)"));
    QCOMPARE(window.Bt_Close->text(), QStringLiteral("OK!　閉じる"));
    QCOMPARE(window.findChild<QTableWidget*>("Grid1"), window.Grid1);
    QCOMPARE(window.Grid1->columnCount(), 7);
    QCOMPARE(window.GridRows().size(), std::size_t{1});
    QCOMPARE(window.GridRows()[0], CheckHeadings());
  }

  void aSoundYearListsEveryCardAndChangesNoFile() {
    const std::string cards =
        Card(1, 4, "山田　太郎", 180000) + Card(2, 4, "佐藤", 0) + Card(1, 5, "山田　太郎", 175500);
    const std::string index = Entry(1, 4) + Entry(2, 4) + Entry(1, 5);
    f->Write(cards, index);
    std::vector<CheckTableRow> rows;
    ExpectCheckWindow(f->op, &rows);
    f->op.ExpectMessage("不正なデータは、ありませんでした。");
    QVERIFY(!RunDataCheck(f->session));
    QCOMPARE(rows.size(), std::size_t{4});
    QCOMPARE(rows[1], (CheckTableRow{"1", "4", "1", "4", "1", "山田　太郎", "180000"}));
    QCOMPARE(rows[3], (CheckTableRow{"3", "5", "1", "5", "1", "山田　太郎", "175500"}));
    QCOMPARE(ReadFileBytes(f->DataPath()), cards);
    QCOMPARE(ReadFileBytes(f->IndexPath()), index);
    QCOMPARE(f->YearFiles(), (std::vector<std::string>{kCardDataFileName, kCardIndexFileName}));
  }

  void damageIsFoundAndNoKeepsEveryFile_data() {
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("count");
    const QString good = QString::fromLatin1("1,4;2,4;3,4");
    QTest::newRow("index month 0 of a valid card") << good << "1,4;2,0;3,4" << 1;
    QTest::newRow("index month 13 of a valid card") << good << "1,13;2,4;3,4" << 1;
    QTest::newRow("index past the cards") << good << "1,4;2,4;3,4;4,4;5,4" << 1;
    QTest::newRow("card file of odd length") << good + ";tail"
                                             << "1,4;2,4;3,4" << 1;
    QTest::newRow("all at once") << good + ";tail"
                                 << "1,0;2,4;3,13;4,4" << 4;
  }

  void damageIsFoundAndNoKeepsEveryFile() {
    const auto [cards, index] = Files();
    f->Write(cards, index);
    QFETCH(int, count);
    ExpectCheckWindow(f->op, nullptr);
    f->op.ExpectMessage({std::to_string(count) + "件の不正なデータを検出しました。\r"
                                                 "不正なデータを削除しますか？",
                         "", MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst},
                        MessageAnswer::kNo);
    QVERIFY(!RunDataCheck(f->session));
    QCOMPARE(ReadFileBytes(f->DataPath()), cards);
    QCOMPARE(ReadFileBytes(f->IndexPath()), index);
    QCOMPARE(f->YearFiles(), (std::vector<std::string>{kCardDataFileName, kCardIndexFileName}));
  }

  void yesRepairsKeepingEveryGoodCardAndTheProgramEnds_data() {
    damageIsFoundAndNoKeepsEveryFile_data();
  }

  void yesRepairsKeepingEveryGoodCardAndTheProgramEnds() {
    const auto [cards, index] = Files();
    f->Write(cards, index);
    QFETCH(int, count);
    ExpectCheckWindow(f->op, nullptr);
    f->op.ExpectMessage(TextMatch::Containing("件の不正なデータを検出しました。"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(std::to_string(count) +
                        "件の不正なデータを削除しました。Rokuvaneを再起動してください。");
    QVERIFY(RunDataCheck(f->session));
    // Every card whose index month was valid is there, in its old order, indexed by itself.
    std::string kept;
    for (std::size_t n = 0; (n + 1) * kCardRecordSize <= cards.size(); ++n) {
      const std::int16_t month = GetInt16(
          ByteView(reinterpret_cast<const std::uint8_t*>(index.data()), index.size()), n * 4 + 2);
      if (month >= 1 && month <= 12) kept += cards.substr(n * kCardRecordSize, kCardRecordSize);
    }
    QCOMPARE(ReadFileBytes(f->DataPath()), kept);
    QCOMPARE(f->session.card_files.CardCount(),
             static_cast<std::int64_t>(kept.size() / kCardRecordSize));
    QCOMPARE(f->session.card_files.index().Count(), f->session.card_files.CardCount());
    QVERIFY(CheckCards(f->session.card_files, {1, 2, 3}).sound());
    QCOMPARE(f->YearFiles(), (std::vector<std::string>{kCardDataFileName, kCardIndexFileName}));
  }

  void threeCardsCopyAsFourLinesOfSevenCells() {
    f->Write(Card(1, 4, "山田", 1) + Card(2, 4, "佐藤", 2) + Card(3, 4, "鈴木", 3),
             Entry(1, 4) + Entry(2, 4) + Entry(3, 4));
    ExpectCheckWindow(f->op, nullptr, [](FCheck& window) { window.Bt_Copy->click(); });
    f->op.ExpectMessage("不正なデータは、ありませんでした。");
    f->op.ExpectMessage({"クリップボードにデータをコピーしました。", "", MessageButtons::kOk,
                         MessageIcon::kInformation, DefaultButton::kFirst});
    RunDataCheck(f->session);
    QCOMPARE(QString::fromStdString(f->op.clipboard_text()),
             QStringLiteral("No.\tId_月\tId_ｺｰﾄﾞ\tCa_月\tCa_ｺｰﾄﾞ\t名前\t基本給\r\n"
                            "1\t4\t1\t4\t1\t山田\t1\r\n"
                            "2\t4\t2\t4\t2\t佐藤\t2\r\n"
                            "3\t4\t3\t4\t3\t鈴木\t3"));
  }

  // The operator's Yes, then the process killed at a step of the repair; the program started
  // again opens the year and checks it once more: every good card is there.
  void aRepairKilledAtAnyStepLosesNoGoodCard_data() {
    QTest::addColumn<int>("pass");  // 0 the mending batch, 1 the removal
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("occurrence");
    QTest::newRow("mending, first card") << 0 << int(BatchStep::kRewriteCard) << 1;
    QTest::newRow("mending, before the sync") << 0 << int(BatchStep::kSyncReplacement) << 1;
    QTest::newRow("mending, before the rename") << 0 << int(BatchStep::kReplaceData) << 1;
    QTest::newRow("mending, before reopening") << 0 << int(BatchStep::kReopen) << 1;
    QTest::newRow("removal, first card") << 1 << int(RemovalStep::kCopyCard) << 1;
    QTest::newRow("removal, half-way") << 1 << int(RemovalStep::kCopyCard) << 3;
    QTest::newRow("removal, before the sync") << 1 << int(RemovalStep::kSyncCopy) << 1;
    QTest::newRow("removal, index not yet emptied") << 1 << int(RemovalStep::kClearIndex) << 1;
    QTest::newRow("removal, index emptied") << 1 << int(RemovalStep::kReplaceData) << 1;
    QTest::newRow("removal, new cards in place") << 1 << int(RemovalStep::kRebuildIndex) << 1;
    QTest::newRow("removal, before reopening") << 1 << int(RemovalStep::kReopen) << 1;
  }

  void aRepairKilledAtAnyStepLosesNoGoodCard() {
    QFETCH(int, pass);
    QFETCH(int, step);
    QFETCH(int, occurrence);
    // Card 2 has index month 13; card 3 lost its own month; the file ends in part of a card.
    const std::string good1 = Card(1, 4, "山田", 100);
    const std::string good3 = Card(3, 0, "鈴木", 300);
    const std::string good4 = Card(2, 5, "佐藤", 400);
    const std::string cards = good1 + Card(2, 4, "佐藤", 200) + good3 + good4 + "tail";
    f->Write(cards, Entry(1, 4) + Entry(2, 13) + Entry(3, 4) + Entry(2, 5));

    auto seen = std::make_shared<int>(0);
    RepairHooks hooks;
    if (pass == 0) {
      hooks.mend_keys = [=](BatchStep at) {
        if (int(at) == step && ++*seen == occurrence) _exit(0);
      };
    } else {
      hooks.remove = [=](RemovalStep at) {
        if (int(at) == step && ++*seen == occurrence) _exit(0);
      };
    }
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      // The child answers Yes and dies inside the repair, as a power cut would end it.
      ScriptedOperator op;
      op.ExpectModal("FCheck", [](QDialog& dialog) {
        static_cast<FCheck&>(dialog).RunCheck();
        return dialog.result();
      });
      op.ExpectMessage(TextMatch::Containing("件の不正なデータを検出しました。"),
                       MessageAnswer::kYes);
      f->session.op = &op;
      RunDataCheck(f->session, nullptr, hooks);
      _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // Started again: the year is opened as start-up opens it, and the check runs once more.
    f->session.card_files.Close();
    f->OpenYear();
    ExpectCheckWindow(f->op, nullptr);
    if (CheckCards(f->session.card_files, {1, 2, 3}).sound()) {
      f->op.ExpectMessage(kCheckSoundMessage);
      QVERIFY(!RunDataCheck(f->session));
    } else {
      f->op.ExpectMessage(TextMatch::Containing("件の不正なデータを検出しました。"),
                          MessageAnswer::kYes);
      f->op.ExpectMessage(TextMatch::Containing("件の不正なデータを削除しました。"));
      QVERIFY(RunDataCheck(f->session));
    }
    const std::string after = ReadFileBytes(f->DataPath());
    for (const std::string& good : {good1, good3, good4}) {
      bool found = false;
      for (std::size_t at = 0; at + kCardRecordSize <= after.size() && !found;
           at += kCardRecordSize) {
        found = after.compare(at + 4, kCardRecordSize - 4, good, 4, kCardRecordSize - 4) == 0;
      }
      QVERIFY(found);
    }
    QVERIFY(CheckCards(f->session.card_files, {1, 2, 3}).sound());
  }

 private:
  // The files of a data row: cards "code,month;..." (with "tail" for 1000 bytes of a partial
  // card) and index entries the same way.
  std::pair<std::string, std::string> Files() {
    QFETCH(QString, cards);
    QFETCH(QString, index);
    std::string card_bytes;
    for (const QString& part : cards.split(';')) {
      if (part == "tail") {
        card_bytes += std::string(1000, '\x33');
        continue;
      }
      const QStringList values = part.split(',');
      card_bytes += Card(static_cast<std::int16_t>(values[0].toInt()),
                         static_cast<std::int16_t>(values[1].toInt()), "名前", 1000);
    }
    std::string index_bytes;
    for (const QString& part : index.split(';')) {
      const QStringList values = part.split(',');
      index_bytes += Entry(static_cast<std::int16_t>(values[0].toInt()),
                           static_cast<std::int16_t>(values[1].toInt()));
    }
    return {card_bytes, index_bytes};
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FCheckTest)
#include "fcheck_test.moc"
