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
  card.Ver = "131";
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
    session.year.OpenCompany(dir.path().string() + "/");
    session.year.ChangeYear(2024);
    fs::create_directories(Year());
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session.year.CompanyPath()));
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
    session.year.CloseCardFiles();
    WriteFileBytes(DataPath(), cards);
    WriteFileBytes(IndexPath(), index);
    OpenYear();
  }
  // What the program's start-up does with the year folder.
  void OpenYear() {
    session.year.OpenCardFiles([](const std::string&) {});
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
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<QString>("kept");  // the cards the repair keeps, as "cards" is written
    const QString good = QString::fromLatin1("1,4;2,4;3,4");
    // A card that can say its month is indexed again, never taken out.
    QTest::newRow("index month 0 of a valid card")
        << good << "1,4;2,0;3,4"
        << "1件の不正なデータを検出しました。\r1件の索引をカードから作り直します。\r修復しますか？"
        << "1件の索引をカードから作り直しました。Rokuvaneを再起動してください。" << good;
    QTest::newRow("index month 13 of a valid card")
        << good << "1,13;2,4;3,4"
        << "1件の不正なデータを検出しました。\r1件の索引をカードから作り直します。\r修復しますか？"
        << "1件の索引をカードから作り直しました。Rokuvaneを再起動してください。" << good;
    QTest::newRow("index that says another card")
        << good << "1,4;4,4;3,4"
        << "1件の不正なデータを検出しました。\r1件の索引をカードに合わせます。\r修復しますか？"
        << "1件の索引をカードに合わせました。Rokuvaneを再起動してください。" << good;
    QTest::newRow("a card that can say no month")
        << "1,4;2,0;3,4"
        << "1,4;2,13;3,4"
        << "1件の不正なデータを検出しました。\r不正なデータを削除しますか？"
        << "1件の不正なデータを削除しました。Rokuvaneを再起動してください。"
        << "1,4;3,4";
    QTest::newRow("index past the cards")
        << good << "1,4;2,4;3,4;4,4;5,4"
        << "1件の不正なデータを検出しました。\r不正なデータを削除しますか？"
        << "カードのない索引2件を削除しました。Rokuvaneを再起動してください。" << good;
    QTest::newRow("card file of odd length")
        << good + ";tail"
        << "1,4;2,4;3,4"
        << "1件の不正なデータを検出しました。\r不正なデータを削除しますか？"
        << "ファイルの終わりの半端なデータを削除しました。Rokuvaneを再起動してください。" << good;
    QTest::newRow("all at once")
        << "1,4;2,0;3,4;tail"
        << "1,0;2,13;3,4;4,4"
        << "4件の不正なデータを検出しました。\r1件の不正なデータを削除します。\r"
           "1件の索引をカードから作り直します。\rカードのない索引1件を削除します。\r"
           "ファイルの終わりの半端なデータを削除します。\r修復しますか？"
        << "1件の不正なデータを削除しました。\r1件の索引をカードから作り直しました。\r"
           "カードのない索引1件を削除しました。\rファイルの終わりの半端なデータを削除しました。"
           "Rokuvaneを再起動してください。"
        << "1,4;3,4";
  }

  void damageIsFoundAndNoKeepsEveryFile() {
    const auto [cards, index] = Files();
    f->Write(cards, index);
    QFETCH(QString, question);
    ExpectCheckWindow(f->op, nullptr);
    f->op.ExpectMessage({question.toStdString(), "", MessageButtons::kYesNo, MessageIcon::kQuestion,
                         DefaultButton::kFirst},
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
    QFETCH(QString, repaired);
    QFETCH(QString, kept);
    ExpectCheckWindow(f->op, nullptr);
    f->op.ExpectMessage(TextMatch::Containing("件の不正なデータを検出しました。"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(repaired.toStdString());
    QVERIFY(RunDataCheck(f->session));
    // Every card that can say its month is there, in its old order, indexed by itself.
    const std::string kept_cards = CardBytes(kept);
    QCOMPARE(ReadFileBytes(f->DataPath()), kept_cards);
    QCOMPARE(f->session.year.card_files().CardCount(),
             static_cast<std::int64_t>(kept_cards.size() / kCardRecordSize));
    QCOMPARE(f->session.year.card_files().index().Count(),
             f->session.year.card_files().CardCount());
    QVERIFY(CheckCards(f->session.year.card_files(), {1, 2, 3}).sound());
    QCOMPARE(f->YearFiles(), (std::vector<std::string>{kCardDataFileName, kCardIndexFileName}));
  }

  // Two cards of employee 2's April: the window names both with their totals and keeps the one
  // the operator types; an empty answer keeps both, and with nothing else to mend the window
  // only lists them.
  void theOperatorChoosesWhichCardOfAMonthToKeep_data() {
    QTest::addColumn<QString>("answers");  // typed in turn, "|" between
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("kept");  // the card of April kept; 0 for both
    QTest::newRow("the second") << "3" << 0 << 3;
    QTest::newRow("a wrong number, then the first") << "9|2" << 1 << 2;
    QTest::newRow("both") << "" << 0 << 0;
  }

  void theOperatorChoosesWhichCardOfAMonthToKeep() {
    QFETCH(QString, answers);
    QFETCH(int, beeps);
    QFETCH(int, kept);
    const std::string older = Card(2, 4, "佐藤", 150000);
    const std::string newer = Card(2, 4, "佐藤", 160000);
    const std::string cards = Card(1, 4, "山田", 100) + older + newer;
    const std::string index = Entry(1, 4) + Entry(2, 4) + Entry(2, 4);
    f->Write(cards, index);
    std::vector<CheckTableRow> rows;
    ExpectCheckWindow(f->op, &rows);
    for (const QString& answer : answers.split('|')) {
      f->op.ExpectInput(
          "コード 2 の 4月分のカードが 2枚あります。\r"
          "No.2　佐藤　総支給額 150,000　差引支給額 150,000\r"
          "No.3　佐藤　総支給額 160,000　差引支給額 160,000\r"
          "残すカードのNo.を入力してください。空欄のときは、すべて残します。",
          answer.toStdString());
    }
    if (kept == 0) {
      QVERIFY(!RunDataCheck(f->session));
      QCOMPARE(ReadFileBytes(f->DataPath()), cards);
      QCOMPARE(ReadFileBytes(f->IndexPath()), index);
      QCOMPARE(rows.size(), std::size_t{4});
      return;
    }
    f->op.ExpectMessage("1件の不正なデータを検出しました。\r不正なデータを削除しますか？",
                        MessageAnswer::kYes);
    f->op.ExpectMessage("1枚の重複したカードを削除しました。Rokuvaneを再起動してください。");
    QVERIFY(RunDataCheck(f->session));
    QCOMPARE(f->op.beeps(), beeps);
    const std::string chosen = kept == 3 ? newer : older;
    QCOMPARE(ReadFileBytes(f->DataPath()), Card(1, 4, "山田", 100) + chosen);
    QCOMPARE(ReadFileBytes(f->IndexPath()), Entry(1, 4) + Entry(2, 4));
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
  // again opens the year and checks it once more: the repair is finished or undone, both files
  // together, and every good card is there.
  void aRepairKilledAtAnyStepIsFinishedOrUndone_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("occurrence");
    QTest::newRow("first card") << int(RemovalStep::kCopyCard) << 1;
    QTest::newRow("half-way") << int(RemovalStep::kCopyCard) << 3;
    QTest::newRow("before the sync") << int(RemovalStep::kSyncCopy) << 1;
    QTest::newRow("before the journal") << int(RemovalStep::kWriteJournal) << 1;
    QTest::newRow("journal written") << int(RemovalStep::kReplaceData) << 1;
    QTest::newRow("new cards in place") << int(RemovalStep::kRebuildIndex) << 1;
    QTest::newRow("before reopening") << int(RemovalStep::kReopen) << 1;
  }

  void aRepairKilledAtAnyStepIsFinishedOrUndone() {
    QFETCH(int, step);
    QFETCH(int, occurrence);
    // Card 2 has index month 13; card 3 lost its own month; card 5 can say no month; the file
    // ends in part of a card.
    const std::string good1 = Card(1, 4, "山田", 100);
    const std::string good2 = Card(2, 4, "佐藤", 200);
    const std::string good3 = Card(3, 0, "鈴木", 300);
    const std::string good4 = Card(2, 5, "佐藤", 400);
    const std::string cards = good1 + good2 + good3 + good4 + Card(0, 0, "", 0) + "tail";
    const std::string index = Entry(1, 4) + Entry(2, 13) + Entry(3, 4) + Entry(2, 5) + Entry(0, 0);
    f->Write(cards, index);

    auto seen = std::make_shared<int>(0);
    const RemovalHook hook = [=](RemovalStep at) {
      if (int(at) == step && ++*seen == occurrence) _exit(0);
    };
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
      RunDataCheck(f->session, nullptr, hook);
      _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // Started again: the year is opened as start-up opens it.
    f->session.year.CloseCardFiles();
    f->OpenYear();
    std::string repaired = good1 + good2 + good3 + good4;
    repaired.replace(2 * kCardRecordSize, 4, Entry(3, 4));
    const std::string repaired_index = Entry(1, 4) + Entry(2, 4) + Entry(3, 4) + Entry(2, 5);
    const std::string after = ReadFileBytes(f->DataPath());
    const std::string after_index = ReadFileBytes(f->IndexPath());
    QVERIFY((after == cards && after_index == index) ||
            (after == repaired && after_index == repaired_index));

    // The check runs once more and ends on the repaired year.
    ExpectCheckWindow(f->op, nullptr);
    if (after == repaired) {
      f->op.ExpectMessage(kCheckSoundMessage);
      QVERIFY(!RunDataCheck(f->session));
    } else {
      f->op.ExpectMessage(TextMatch::Containing("件の不正なデータを検出しました。"),
                          MessageAnswer::kYes);
      f->op.ExpectMessage(TextMatch::Containing("Rokuvaneを再起動してください。"));
      QVERIFY(RunDataCheck(f->session));
    }
    QCOMPARE(ReadFileBytes(f->DataPath()), repaired);
    QCOMPARE(ReadFileBytes(f->IndexPath()), repaired_index);
    QVERIFY(CheckCards(f->session.year.card_files(), {1, 2, 3}).sound());
  }

 private:
  // The files of a data row: cards "code,month;..." (with "tail" for 1000 bytes of a partial
  // card) and index entries the same way.
  std::pair<std::string, std::string> Files() {
    QFETCH(QString, cards);
    QFETCH(QString, index);
    std::string index_bytes;
    for (const QString& part : index.split(';')) {
      const QStringList values = part.split(',');
      index_bytes += Entry(static_cast<std::int16_t>(values[0].toInt()),
                           static_cast<std::int16_t>(values[1].toInt()));
    }
    return {CardBytes(cards), index_bytes};
  }

  static std::string CardBytes(const QString& cards) {
    std::string card_bytes;
    for (const QString& part : cards.split(';', Qt::SkipEmptyParts)) {
      if (part == "tail") {
        card_bytes += std::string(1000, '\x33');
        continue;
      }
      const QStringList values = part.split(',');
      card_bytes += Card(static_cast<std::int16_t>(values[0].toInt()),
                         static_cast<std::int16_t>(values[1].toInt()), "名前", 1000);
    }
    return card_bytes;
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FCheckTest)
#include "fcheck_test.moc"
