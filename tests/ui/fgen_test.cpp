// The tax table editor offscreen, on a program directory of its own: navigation through the
// versions, a new version, registration, the refusals that write nothing, and the note on the
// built-in rules.

#include "ui/masters/fgen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "payroll/current_law.h"
#include "store/clock.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;

const FixedClock kToday(CalendarDate{2026, 5, 10});

// The shipped version of January 2007.
TaxTableRecord Shipped2007() {
  const RecordFile file(fs::path(ROKUVANE_BINARY_DIR) / kTaxTableFileName, kTaxTableRecordSize,
                        FileAccess::kReadOnly);
  return ReadTaxTable(file, 1);
}

TaxTableRecord VersionFrom(std::int32_t nen_tuki, std::int32_t basic_deduction) {
  TaxTableRecord record = Shipped2007();
  record.NenTuki = nen_tuki;
  record.Text4[2] = basic_deduction;  // tells the versions apart in the boxes
  return record;
}

// A program directory with gensen.dat of `versions` and the built-in rules.
struct ProgramDir {
  TempDir dir;
  explicit ProgramDir(const std::vector<TaxTableRecord>& versions) {
    RecordFile file = OpenTaxTableFile(gensen());
    for (std::size_t i = 0; i < versions.size(); ++i) {
      WriteTaxTable(file, static_cast<std::int64_t>(i + 1), versions[i]);
    }
    fs::copy(fs::path(ROKUVANE_SOURCE_DIR) / "data" / kWithholdingFolderName,
             dir / kWithholdingFolderName);
  }
  fs::path path() const { return dir.path(); }
  fs::path gensen() const { return dir / kTaxTableFileName; }
  std::vector<TaxTableRecord> Stored() const {
    const RecordFile file(gensen(), kTaxTableRecordSize, FileAccess::kReadOnly);
    std::vector<TaxTableRecord> records;
    for (std::int64_t n = 1; n <= TaxTableCount(file); ++n)
      records.push_back(ReadTaxTable(file, n));
    return records;
  }
};

const std::vector<TaxTableRecord> kThree = {VersionFrom(200701, 31667), VersionFrom(200204, 32000),
                                            VersionFrom(201501, 33000)};

void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

QString TextOf(const FGen& window, const char* name) { return window.Box(name)->text(); }

}  // namespace

class FGenTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheNewestVersionAndTheBarGoesBack() {
    ProgramDir program(kThree);
    TestOperator op;
    FGen window(op, kToday, program.path());
    QCOMPARE(window.windowTitle(), QStringLiteral("源泉徴収税"));
    QVERIFY(!window.isModal());
    QVERIFY(window.FileOpen());
    QCOMPARE(window.VersionShown(), std::size_t{3});
    QCOMPARE(window.Rec->text(), QStringLiteral("3"));
    QCOMPARE(window.VSc->minimum(), 1);
    QCOMPARE(window.VSc->maximum(), 3);
    QCOMPARE(TextOf(window, "Text4(2)"), QStringLiteral("33,000"));
    QCOMPARE(TextOf(window, "Nen"), QStringLiteral("2015"));
    QCOMPARE(TextOf(window, "Tuki"), QStringLiteral("1"));

    window.VSc->setValue(1);
    QCOMPARE(window.VersionShown(), std::size_t{1});
    QCOMPARE(window.Rec->text(), QStringLiteral("1"));
    QCOMPARE(TextOf(window, "Text4(2)"), QStringLiteral("31,667"));
    QCOMPARE(TextOf(window, "Nen"), QStringLiteral("2007"));
    window.VSc->setValue(2);
    QCOMPARE(TextOf(window, "Tuki"), QStringLiteral("4"));
    QCOMPARE(TextOf(window, "Text4(2)"), QStringLiteral("32,000"));
  }

  void aNewVersionRegisteredUnchangedCopiesTheShownOneFromThisMonth() {
    ProgramDir program(kThree);
    TestOperator op;
    FGen window(op, kToday, program.path());
    ShowActive(window);
    window.CNew->click();
    QVERIFY(window.NewVersion());
    QCOMPARE(window.Rec->text(), QStringLiteral("4"));
    QCOMPARE(window.VSc->maximum(), 4);
    QCOMPARE(window.VSc->value(), 4);
    QCOMPARE(TextOf(window, "Nen"), QStringLiteral("2026"));
    QCOMPARE(TextOf(window, "Tuki"), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), window.Box("Text1(0)"));
    // Until it is registered the new version cannot be left for another nor doubled.
    QVERIFY(!window.VSc->isEnabled());
    QVERIFY(!window.CNew->isEnabled());

    window.Command1->click();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.FileOpen());
    std::vector<TaxTableRecord> expected = kThree;
    TaxTableRecord copy = kThree[2];
    copy.NenTuki = 202605;
    expected.push_back(copy);
    QVERIFY(program.Stored() == expected);
  }

  void theValidityEnteredIsYearTimes100PlusMonth() {
    ProgramDir program(kThree);
    TestOperator op;
    FGen window(op, kToday, program.path());
    ShowActive(window);
    window.CNew->click();
    window.Box("Nen")->setText("2002");
    window.Box("Tuki")->setText("4");
    window.Command1->click();
    const std::vector<TaxTableRecord> stored = program.Stored();
    QCOMPARE(stored.size(), std::size_t{4});
    QCOMPARE(stored[3].NenTuki, 200204);
  }

  void changingVersionTwoOverwritesItAlone() {
    ProgramDir program(kThree);
    TestOperator op;
    FGen window(op, kToday, program.path());
    ShowActive(window);
    window.VSc->setValue(2);
    QLineEdit* basic = window.Box("Text4(2)");
    basic->setFocus();
    basic->selectAll();
    QTest::keyClicks(basic, "380000");
    QCOMPARE(basic->text(), QStringLiteral("380,000"));  // grouped while typed
    QLineEdit* percent = window.Box("Text6(1)");
    percent->setText("");
    percent->setFocus();
    QTest::keyClick(percent, Qt::Key_Tab);  // an empty box left shows 0
    QCOMPARE(percent->text(), QStringLiteral("0"));
    window.Command1->click();

    std::vector<TaxTableRecord> expected = kThree;
    expected[1].Text4[2] = 380000;
    expected[1].Text6[1] = 0;
    QVERIFY(program.Stored() == expected);
  }

  void anEntryThatIsNoNumberIsRefusedAndNothingIsWritten_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("amount") << "Text3(2)"
                            << "12a"
                            << "[ 12a ] は無効な値です。\r金額を数字で入力してください。";
    // A full-width digit is a digit (it becomes "5" as it is typed); a kanji numeral is none.
    QTest::newRow("percent") << "Text2(1)"
                             << "五"
                             << "[ 五 ] は無効な値です。\r0から100までの範囲で入力してください。";
    QTest::newRow("percent fraction") << "Text6(3)"
                                      << "33.3"
                                      << "[ 33.3 ] は無効な値です。\r整数で入力してください。";
    QTest::newRow("no year") << "Nen"
                             << ""
                             << "有効となる年と月を入力してください。";
    QTest::newRow("month") << "Tuki"
                           << "13"
                           << "[ 13 ] は無効な値です。\r1から12までの範囲で入力してください。";
  }
  void anEntryThatIsNoNumberIsRefusedAndNothingIsWritten() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ProgramDir program(kThree);
    const std::string before = ReadFileBytes(program.gensen());
    TestOperator op;
    FGen window(op, kToday, program.path());
    ShowActive(window);
    for (bool new_version : {false, true}) {
      if (new_version) window.CNew->click();
      window.Box(box.toStdString())->setText(text);
      op.ExpectMessage(Message{message.toStdString(), "入力エラー", MessageButtons::kOk,
                               MessageIcon::kCritical, DefaultButton::kFirst});
      window.Command1->click();
      QVERIFY(op.VerifyAllUsed());
      QVERIFY(window.isVisible());
      QVERIFY(window.FileOpen());
      QCOMPARE(QApplication::focusWidget(), window.Box(box.toStdString()));
      QCOMPARE(ReadFileBytes(program.gensen()), before);
    }
  }

  void cancelClosesTheFileWithoutWriting() {
    ProgramDir program(kThree);
    const std::string before = ReadFileBytes(program.gensen());
    TestOperator op;
    FGen window(op, kToday, program.path());
    ShowActive(window);
    window.Box("Text1(1)")->setText("1");
    window.Command2->click();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.FileOpen());
    QCOMPARE(ReadFileBytes(program.gensen()), before);
  }

  void anEmptyFileStartsTheFirstVersion() {
    ProgramDir program({});
    TestOperator op;
    FGen window(op, kToday, program.path());
    QVERIFY(window.NewVersion());
    QCOMPARE(window.Rec->text(), QStringLiteral("1"));
    QCOMPARE(TextOf(window, "Text1(3)"), QStringLiteral("0"));
    window.Command1->click();
    const std::vector<TaxTableRecord> stored = program.Stored();
    QCOMPARE(stored.size(), std::size_t{1});
    QCOMPARE(stored[0].NenTuki, 202605);
  }

  void theNoteSaysWhichMonthsTheBuiltInRulesDecide() {
    ProgramDir program(kThree);
    TestOperator op;
    FGen window(op, kToday, program.path());
    // Version 3 starts in January 2015; the period of 2016 takes over from then.
    QCOMPARE(
        window.Note->text(),
        QStringLiteral("2016年1月以降は、この版ではなく組み込みの税額表（平成28年分から）が"
                       "適用されます。\nこの版が適用されるのは2015年1月から2015年12月までです。"));
    QCOMPARE(window.Setting->text(), QStringLiteral("税額表の選択: rokuvane.ini [Main] "
                                                    "TaxRules=auto（組み込みの税額表を優先）"));
    // Version 1 is followed by version 2 of 2002, which starts earlier: it is never used.
    window.VSc->setValue(1);
    QCOMPARE(
        window.Note->text(),
        QStringLiteral("後の版が同じ月かそれより前から有効なため、この版は計算に使われません。"));
    // A new version follows the month typed: from this month the built-in period of 2027 follows.
    window.VSc->setValue(3);
    window.CNew->click();
    QCOMPARE(
        window.Note->text(),
        QStringLiteral("2027年1月以降は、この版ではなく組み込みの税額表（令和9年分から）が"
                       "適用されます。\nこの版が適用されるのは2026年5月から2026年12月までです。"));
    window.Box("Nen")->setText("2027");
    QCOMPARE(window.Note->text(), QStringLiteral("この版が有効な月には、この版が適用されます。"));
    window.Box("Nen")->setText("2019");
    QVERIFY(window.Note->text().startsWith(QStringLiteral("2020年1月以降は")));
    window.Box("Nen")->setText("");
    QCOMPARE(window.Note->text(), QStringLiteral("有効となる年と月を入力してください。"));
  }

  void theGensenSettingIsShownAndKeepsTheVersion() {
    ProgramDir program(kThree);
    WriteIniString(program.dir / kProgramSettingsFileName, "Main", kTaxRulesKey, "gensen");
    TestOperator op;
    FGen window(op, kToday, program.path());
    QCOMPARE(window.Setting->text(), QStringLiteral("税額表の選択: rokuvane.ini [Main] "
                                                    "TaxRules=gensen（源泉税額表だけを使う）"));
    QCOMPARE(window.Note->text(),
             QStringLiteral("組み込みの税額表は使わず、この版が有効な月すべてに適用されます。"));
  }

  void openedBesideTheMainWindowItDeletesItselfWhenClosed() {
    ProgramDir program(kThree);
    TestOperator op;
    Session session;
    session.op = &op;
    session.clock = &kToday;
    session.program_dir = program.path();
    QWidget main_window;
    QPointer<FGen> window = OpenTaxTableEditor(session, &main_window);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(op.modals().size(), std::size_t{0});
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  void aFileThatCannotBeOpenedShowsTheErrorBoxAndNoWindow() {
    ProgramDir program(kThree);
    fs::remove(program.gensen());
    fs::create_directory(program.gensen());  // a folder where the file should be
    TestOperator op;
    Session session;
    session.op = &op;
    session.clock = &kToday;
    session.program_dir = program.path();
    op.ExpectMessage(TextMatch::Containing("エラー番号"));
    QCOMPARE(OpenTaxTableEditor(session, nullptr), static_cast<FGen*>(nullptr));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FGenTest)
#include "fgen_test.moc"
