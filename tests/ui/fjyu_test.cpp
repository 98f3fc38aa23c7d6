// The employee master window: opening, the list in code order and the ways between records,
// registration and its refusals, new employees and their codes, the code change across year
// folders, the time bands, the checks of the boxes, the holiday rates and the dialogs.

#include "ui/masters/fjyu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "store/card_files.h"
#include "store/clock.h"
#include "store/employee_details.h"
#include "store/employee_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/masters/fkoutu.h"
#include "ui/masters/fkyujitu.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

const DateTime kNow{{2024, 5, 10}, 9, 30, 0};

Message Plain(std::string text) {
  return {std::move(text), "", MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst};
}

Message RangeMessage(std::string text) {
  return {std::move(text), "入力エラー", MessageButtons::kOk, MessageIcon::kCritical,
          DefaultButton::kFirst};
}

CompanyRecord MakeCompany() {
  CompanyRecord company;
  company.Sya = "ロクバネ商事";
  company.Sime = 20;
  company.Dan = 15;
  company.Tea = {"皆勤手当", "役職手当", "", "通勤手当", ""};
  company.Kou = {"親睦会費", "", "", "", "住民税"};
  company.SajiNe = {"-着替え ", "", ""};
  company.SajiNeF = {5, 0, 0};
  company.TeiST = "09:00";
  company.TeiEN = "18:00";
  company.KyuST[0] = "12:00";
  company.KyuEN[0] = "13:00";
  company.KyujituWari = 25;
  company.KyujituTea = 500;
  company.Koutu = 1;
  company.KoutuNiti = 20;
  company.Gaso = 12.5f;
  company.Kinyu = 1;
  company.Ginkou = "ﾆﾎﾝ";
  company.SitenBan = 2;
  company.SitenMei = "ﾎﾝﾃﾝ";
  return company;
}

EmployeeRecord MakeEmployee(std::int16_t code, const std::string& name,
                            const CompanyRecord& company = MakeCompany()) {
  EmployeeRecord employee = NewEmployeeRecord(company);
  employee.Code = code;
  employee.Nama = name;
  employee.Kyu[0] = 1000;
  employee.KKyu[0] = 1250;
  return employee;
}

// A company folder with its employee master, and the session a window is opened with.
class Env {
 public:
  explicit Env(Operator& op, CompanyRecord company = MakeCompany()) : clock_(kNow) {
    session.op = &op;
    session.clock = &clock_;
    session.year.OpenCompany(dir_.path().string() + "/");
    session.year.ChangeYear(2024);
    session.year.SetCompany(std::move(company));
  }

  void Store(const std::vector<EmployeeRecord>& employees) {
    RecordFile file = OpenEmployeeFile(Path());
    for (std::size_t i = 0; i < employees.size(); ++i) {
      WriteEmployee(file, static_cast<std::int64_t>(i) + 1, employees[i]);
    }
  }
  std::filesystem::path Path() const { return EmployeeFilePath(session.year.CompanyPath()); }
  std::int64_t Count() const { return CountEmployees(OpenEmployeeFile(Path())); }
  Bytes RecordBytes(std::int64_t n) const { return OpenEmployeeFile(Path()).Read(n); }
  EmployeeRecord Read(std::int64_t n) const { return ReadEmployee(OpenEmployeeFile(Path()), n); }
  // What a registration writes: the record stamped with the session's clock.
  Bytes Stamped(EmployeeRecord employee) const {
    StampEmployee(employee, clock_);
    return EncodeEmployee(employee);
  }
  std::filesystem::path YearFolder(const std::string& year) const {
    std::filesystem::path folder = dir_.path() / year;
    std::filesystem::create_directories(folder);
    return folder;
  }

  Session session;

 private:
  testing::TempDir dir_;
  FixedClock clock_;
};

bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Text as an input method hands it over: how kana and kanji reach a box.
void Commit(QWidget* box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

QStringList ListTexts(const Fjyu& window) {
  QStringList texts;
  for (int i = 0; i < window.NamaKen->count(); ++i) texts << window.NamaKen->item(i)->text();
  return texts;
}

QStringList BandEnds(const Fjyu& window) {
  QStringList ends;
  for (const TimeBox* box : window.Ti) ends << box->text();
  return ends;
}

}  // namespace

class FjyuTest : public QObject {
  Q_OBJECT

 private slots:
  void EmptyMasterOpensWithDefaultsAndStoresTheFirstRecord() {
    TestOperator op;
    Env env(op);
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("従業員ﾏｽﾀｰ"));
    QCOMPARE(window.Lab->text(), QStringLiteral("0 / 0"));
    QVERIFY(window.Code->isEnabled());
    QVERIFY(window.Code->text().isEmpty());
    QCOMPARE(ListTexts(window), QStringList{"新規レコード"});
    QCOMPARE(window.ku->currentText(), QStringLiteral("時給"));
    QCOMPARE(BandEnds(window), (QStringList{"24:00", "", "", "", ""}));
    QCOMPARE(window.TeiST->text(), QStringLiteral("09:00"));
    QCOMPARE(window.KyuST[0]->text(), QStringLiteral("12:00"));
    QCOMPARE(window.Ginkou->text(), QStringLiteral("ﾆﾎﾝ"));
    QVERIFY(window.Option1[0]->isChecked());
    QCOMPARE(window.SSTab1->currentIndex(), int(Fjyu::kDeductionTab));
    QCOMPARE(QApplication::focusWidget(), window.Nama);

    Commit(window.Nama, "山田");
    op.ExpectMessage(Plain("コードを入力してください。"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), window.Code);
    QCOMPARE(env.Count(), 0);

    QTest::keyClicks(window.Code, "1");
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(env.Count(), 1);
    EmployeeRecord expected = NewEmployeeRecord(env.session.year.company());
    expected.Code = 1;
    expected.Nama = "山田";
    QCOMPARE(env.RecordBytes(1), env.Stamped(expected));
    QCOMPARE(ListTexts(window), (QStringList{"新規レコード", "1 : 山田"}));
    QCOMPARE(window.CurRecord(), 1);
    QVERIFY(!window.Code->isEnabled());
    QCOMPARE(window.Lab->text(), QStringLiteral("1/1"));
    QCOMPARE(QApplication::focusWidget(), window.Nama);
  }

  void OpensOnTheRecordToEdit_data() {
    QTest::addColumn<int>("to_edit");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("counter");
    QTest::newRow("none chosen") << 0 << 1 << "3"
                                 << "3/3";
    QTest::newRow("second record") << 2 << 2 << "1"
                                   << "1/3";
    // Past the end: the next record number, never a gap of unwritten records.
    QTest::newRow("past the end") << 9 << 4 << ""
                                  << "4/4";
  }
  void OpensOnTheRecordToEdit() {
    QFETCH(int, to_edit);
    QFETCH(int, record);
    QFETCH(QString, code);
    QFETCH(QString, counter);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(3, "佐藤"), MakeEmployee(1, "鈴木"), MakeEmployee(2, "高橋")});
    Fjyu window(env.session);
    window.Load(to_edit);
    QCOMPARE(window.CurRecord(), std::int64_t{record});
    QCOMPARE(window.Code->text(), code);
    QCOMPARE(window.Code->isEnabled(), code.isEmpty());
    QCOMPARE(window.Lab->text(), counter);
  }

  void ListIsInCodeOrderAndRegisterNextWraps() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(3, "佐藤"), MakeEmployee(1, " 鈴木 "), MakeEmployee(2, "高橋")});
    Fjyu window(env.session);
    window.Load(1);
    QVERIFY(ShowActive(window));
    QCOMPARE(ListTexts(window), (QStringList{"新規レコード", "1 : 鈴木", "2 : 高橋", "3 : 佐藤"}));
    QCOMPARE(window.ListRecords(), (std::vector<std::int64_t>{0, 2, 3, 1}));
    QCOMPARE(window.NamaKen->currentRow(), 3);
    QCOMPARE(window.HS1->value(), 3);

    // Code 3 is the last position: the next one is code 1.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(window.CurRecord(), 2);
    QCOMPARE(window.Code->text(), QStringLiteral("1"));
    QCOMPARE(window.Lab->text(), QStringLiteral("1/3"));
    QCOMPARE(window.NamaKen->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), window.Nama);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(window.CurRecord(), 3);
    QCOMPARE(window.Lab->text(), QStringLiteral("2/3"));
    QVERIFY(op.messages().empty());
  }

  void NavigationRegistersTheRecordFirst() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤"), MakeEmployee(2, "鈴木")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    const Bytes stored = env.RecordBytes(1);

    window.Nama->clear();
    op.ExpectMessage(Plain("氏名を入力してください。"));
    window.NamaKen->setCurrentRow(2);
    QTRY_COMPARE(window.NamaKen->currentRow(), 1);
    QCOMPARE(window.CurRecord(), 1);
    QCOMPARE(env.RecordBytes(1), stored);
    QTRY_COMPARE(QApplication::focusWidget(), window.Nama);

    Commit(window.Nama, "伊藤");
    window.HS1->setValue(2);
    QCOMPARE(window.CurRecord(), 2);
    QCOMPARE(window.Lab->text(), QStringLiteral("2/2"));
    QCOMPARE(window.NamaKen->currentRow(), 2);
    QCOMPARE(env.Read(1).Nama.text, std::string("伊藤"));
    QCOMPARE(window.Nama->text(), QStringLiteral("鈴木"));
  }

  void BrowsingLeavesTheMasterAsItWas() {
    TestOperator op;
    Env env(op);
    EmployeeRecord hourly = MakeEmployee(3, "佐藤");
    hourly.Ti[0] = "10:00";
    hourly.Ti[1] = "24:00";
    hourly.Kyu[1] = 1200;
    hourly.KKyu[1] = 1500;
    hourly.KyuSi[0] = 1;
    EmployeeRecord older = MakeEmployee(1, "鈴木");
    older.Ver = "097";
    older.Kousin = 36526.5;
    older.ZanWari = 25;  // a whole percent of an older file, shown as 25 %
    older.Roudo = 2;
    older.Kouza = "口座 1234567";
    older.Spare1.fill(0x41);
    older.Spare2.fill(0x5A);
    EmployeeRecord monthly = MakeEmployee(2, "高橋");
    monthly.ku = kPayFixed;
    monthly.Kyu[0] = 250000;
    monthly.Siha = 1;
    monthly.KouzaBan = 7654321;
    monthly.Ginkou = "ﾐﾅﾐ";
    monthly.TeaG[0] = 5000;
    monthly.KouG[4] = 3500;
    monthly.Need = 1;
    env.Store({hourly, older, monthly});
    const std::vector<Bytes> before = {env.RecordBytes(1), env.RecordBytes(2), env.RecordBytes(3)};

    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.NamaKen->setCurrentRow(2);  // code 2
    QTRY_COMPARE(window.CurRecord(), 3);
    window.HS1->setValue(1);  // code 1
    QCOMPARE(window.CurRecord(), 2);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(window.CurRecord(), 3);
    QVERIFY(op.messages().empty());
    QCOMPARE(env.RecordBytes(1), before[0]);
    QCOMPARE(env.RecordBytes(2), before[1]);
    QCOMPARE(env.RecordBytes(3), before[2]);

    // A record that did change is still registered on the way to the next one.
    window.Fu->setText("1");
    window.NamaKen->setCurrentRow(3);
    QTRY_COMPARE(window.CurRecord(), 1);
    EmployeeRecord changed = monthly;
    changed.Fu = 1;
    QCOMPARE(env.RecordBytes(3), env.Stamped(changed));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(env.RecordBytes(1), before[0]);
    QCOMPARE(env.RecordBytes(2), before[1]);
  }

  void NewEmployeeProposesTheNextCode() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(5, "佐藤"), MakeEmployee(9, "鈴木")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));

    const Message question{"新しいレコードを追加しますか？", "", MessageButtons::kOkCancel,
                           MessageIcon::kQuestion, DefaultButton::kFirst};
    op.ExpectMessage(question, MessageAnswer::kOk);
    QTest::mouseClick(window.ComSin, Qt::LeftButton);
    QCOMPARE(window.CurRecord(), 3);
    QCOMPARE(window.Code->text(), QStringLiteral("10"));
    QVERIFY(window.Code->isEnabled());
    QVERIFY(window.NewRecord());
    QVERIFY(!window.NamaKen->isEnabled());
    QVERIFY(!window.HS1->isEnabled());
    QCOMPARE(window.Lab->text(), QStringLiteral("3/3"));
    QCOMPARE(QApplication::focusWidget(), window.Nama);

    // A code already used is answered with the proposal.
    window.Code->setFocus();
    QTest::keyClicks(window.Code, "5");
    op.ExpectMessage(
        {"ｺｰﾄﾞ[  5 ]は、すでに使われています。最終レコードの次のｺｰﾄﾞNo.[  10 ]をセットします。", "",
         MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    window.Nama->setFocus();
    QCOMPARE(window.Code->text(), QStringLiteral("10"));
    QTRY_COMPARE(QApplication::focusWidget(), window.Code);

    // A code beyond the record's 16 bits is refused with the range that applies.
    QTest::keyClicks(window.Code, "40000");
    op.ExpectMessage(
        RangeMessage("[ 40000 ] は無効な値です。\r1から32767までの範囲で入力してください。"));
    window.Nama->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window.Code);

    QTest::keyClicks(window.Code, "7");
    window.Nama->setFocus();
    Commit(window.Nama, "高橋");
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(env.Count(), 3);
    QCOMPARE(env.Read(3).Code, std::int16_t{7});
    QVERIFY(env.session.EmployeeListStale());
  }

  void RegisterNextGoesOnFromTheNewRecordsCode() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(5, "佐藤"), MakeEmployee(9, "鈴木")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    op.ExpectMessage(TextMatch("新しいレコードを追加しますか？"), MessageAnswer::kOk);
    QTest::mouseClick(window.ComSin, Qt::LeftButton);
    window.Code->setText("7");
    Commit(window.Nama, "高橋");
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(ListTexts(window), (QStringList{"新規レコード", "5 : 佐藤", "7 : 高橋", "9 : 鈴木"}));
    QCOMPARE(env.Read(3).Code, std::int16_t{7});
    // Code 7 stands at position 2; the next position holds code 9.
    QCOMPARE(window.CurRecord(), 2);
    QCOMPARE(window.Lab->text(), QStringLiteral("3/3"));
    QVERIFY(window.NamaKen->isEnabled());
    QVERIFY(window.HS1->isEnabled());
    QVERIFY(!window.Code->isEnabled());
    QVERIFY(!window.NewRecord());
  }

  void ABoxWhoseCheckFailsIsNotRegistered_data() {
    QTest::addColumn<bool>("enter_key");
    QTest::newRow("button clicked") << false;
    QTest::newRow("Enter in the box") << true;
  }
  void ABoxWhoseCheckFailsIsNotRegistered() {
    QFETCH(bool, enter_key);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    const Bytes stored = env.RecordBytes(1);
    window.Fu->setFocus();
    QTest::keyClicks(window.Fu, "101");
    // One message only: the refused box has said it, the registration says nothing more.
    op.ExpectMessage(
        RangeMessage("[ 101 ] は無効な値です。\r0から100までの範囲で入力してください。"));
    if (enter_key) {
      QTest::keyClick(window.Fu, Qt::Key_Return);
    } else {
      QTest::mouseClick(window.Command3, Qt::LeftButton);
    }
    QTRY_COMPARE(QApplication::focusWidget(), window.Fu);
    QVERIFY(window.isVisible());
    QCOMPARE(env.RecordBytes(1), stored);
    QCOMPARE(op.messages().size(), std::size_t{1});
  }

  void NewEmployeeCancelledStaysOnTheRecord() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(5, "佐藤"), MakeEmployee(9, "鈴木")});
    Fjyu window(env.session);
    window.Load(2);
    QVERIFY(ShowActive(window));
    op.ExpectMessage(TextMatch("新しいレコードを追加しますか？"), MessageAnswer::kCancel);
    window.NamaKen->setCurrentRow(0);  // the list's entry 0 is "新規作成" too
    QTRY_COMPARE(window.NamaKen->currentRow(), 2);
    QCOMPARE(window.CurRecord(), 2);
    QVERIFY(!window.NewRecord());
    QVERIFY(window.NamaKen->isEnabled());
    QCOMPARE(window.Code->text(), QStringLiteral("9"));
    QCOMPARE(env.Count(), 2);
  }

  void NewEmployeeTakesOverTheShownRecordsCommuting() {
    TestOperator op;
    Env env(op);
    EmployeeRecord shown = MakeEmployee(1, "佐藤");
    shown.Op = 1;
    shown.CheckSyuku = 1;
    shown.Need = 1;
    shown.Sei = 1;
    env.Store({shown});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QVERIFY(window.Need->isChecked());
    op.ExpectMessage(TextMatch("新しいレコードを追加しますか？"), MessageAnswer::kOk);
    QTest::mouseClick(window.ComSin, Qt::LeftButton);
    QVERIFY(!window.Need->isChecked());
    QVERIFY(window.Nama->isEnabled());
    QCOMPARE(window.Sei->currentIndex(), 0);
    Commit(window.Nama, "鈴木");
    QTest::mouseClick(window.Command3, Qt::LeftButton);

    EmployeeRecord expected = NewEmployeeRecord(env.session.year.company(), shown);
    expected.Code = 2;
    expected.Nama = "鈴木";
    QCOMPARE(env.RecordBytes(2), env.Stamped(expected));
    QCOMPARE(env.Read(2).Op, std::int16_t{1});
    QCOMPARE(env.Read(2).CheckSyuku, std::int16_t{1});
  }

  void CodeChangeRewritesTheOpenYearOnly_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("range_message");  // empty: the answer is a code
    QTest::addColumn<QString>("taken_message");  // empty: no question
    QTest::addColumn<bool>("take_suggestion");
    QTest::addColumn<int>("code");
    const QString range = " ] は無効な値です。\r1から32767までの範囲で入力してください。";
    QTest::newRow("free code") << "7"
                               << ""
                               << "" << false << 7;
    QTest::newRow("own code, cancelled")
        << "5"
        << ""
        << "ｺｰﾄﾞ[  5 ]は、すでに使われています。最終コードの次のｺｰﾄﾞNo.[ 10 ]をセットします。"
        << false << 5;
    QTest::newRow("taken, suggestion taken")
        << "9"
        << ""
        << "ｺｰﾄﾞ[  9 ]は、すでに使われています。最終コードの次のｺｰﾄﾞNo.[ 10 ]をセットします。"
        << true << 10;
    QTest::newRow("input cancelled") << ""
                                     << ""
                                     << "" << false << 5;
    QTest::newRow("zero") << "0"
                          << "[ 0" + range << "" << false << 5;
    QTest::newRow("negative") << "-3"
                              << "[ -3" + range << "" << false << 5;
    QTest::newRow("beyond 16 bits") << "40000"
                                    << "[ 40000" + range << "" << false << 5;
    QTest::newRow("not a number") << "abc"
                                  << "[ abc" + range << "" << false << 5;
    QTest::newRow("highest code") << "32767"
                                  << ""
                                  << "" << false << 32767;
  }
  void CodeChangeRewritesTheOpenYearOnly() {
    QFETCH(QString, answer);
    QFETCH(QString, range_message);
    QFETCH(QString, taken_message);
    QFETCH(bool, take_suggestion);
    QFETCH(int, code);
    TestOperator op;
    Env env(op);
    const EmployeeRecord employee = MakeEmployee(5, "佐藤");
    env.Store({employee, MakeEmployee(9, "鈴木")});
    for (const char* year : {"2023", "2024"}) {
      CardFiles files = OpenCardFiles(env.YearFolder(year));
      CardRecord card = CreateCard(employee, 1, env.session.year.company(), 4, std::stoi(year));
      WriteCard(files, NextCardRecordNo(files), card, 5, 4, 1);
    }
    env.session.year.OpenCardFiles([](const std::string&) {});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));

    const Bytes stored = env.RecordBytes(1);
    op.ExpectInput("　今のコード:[ 5 ]を入力されたコードに変更します。", answer.toStdString());
    if (!range_message.isEmpty()) op.ExpectMessage(RangeMessage(range_message.toStdString()));
    if (!taken_message.isEmpty()) {
      op.ExpectMessage({taken_message.toStdString(), "", MessageButtons::kOkCancel,
                        MessageIcon::kCritical, DefaultButton::kFirst},
                       take_suggestion ? MessageAnswer::kOk : MessageAnswer::kCancel);
    }
    window.MCode->trigger();
    QCOMPARE(op.inputs().size(), std::size_t{1});
    QCOMPARE(op.inputs()[0].title, std::string("コードNo.の変更"));
    QCOMPARE(op.inputs()[0].default_text, std::string("5"));

    QCOMPARE(window.Code->text(), QString::number(code));
    QCOMPARE(env.Read(1).Code, std::int16_t(code));
    if (code == 5) QCOMPARE(env.RecordBytes(1), stored);
    QVERIFY(ListTexts(window).contains(QStringLiteral("%1 : 佐藤").arg(code)));
    QCOMPARE(window.NamaKen->currentRow(), window.ListPositions()[1]);
    const CardFiles& open_year = env.session.year.card_files();
    QCOMPARE(ReadCard(open_year, 1).Code, std::int16_t(code));
    QCOMPARE(DecodeCardIndexEntry(open_year.index().Read(1)).Code, std::int16_t(code));
    CardFiles other_year = OpenCardFiles(env.YearFolder("2023"));
    QCOMPARE(ReadCard(other_year, 1).Code, std::int16_t{5});
    QCOMPARE(DecodeCardIndexEntry(other_year.index().Read(1)).Code, std::int16_t{5});
  }

  void RegistrationWritesTheRecordByteForByte() {
    TestOperator op;
    Env env(op);
    EmployeeRecord stored = MakeEmployee(4, "佐藤");
    stored.Spare1.fill(0x41);
    stored.Spare2.fill(0x5A);
    stored.Kouza = "口座 1234567";
    stored.Roudo = 2;
    stored.ZanWari = 25;  // a whole percent of an older file
    env.Store({stored});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QCOMPARE(window.Roudo->checkState(), Qt::PartiallyChecked);
    QCOMPARE(window.Kouza->text(), QStringLiteral("口座 1234567"));

    window.Fu->setText("2");
    window.TeaG[0]->setText("12000");
    window.KouG[4]->setText("3,500");
    window.KyuSi[0]->setChecked(true);
    window.CoGen->setCurrentIndex(1);
    window.Siha[1]->setChecked(true);
    window.KouzaBan->setText("1234567");
    window.YokinSyu->setCurrentIndex(1);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QVERIFY(!window.isVisible());

    EmployeeRecord expected = env.Read(1);
    NormaliseEmployee(expected);
    expected.Fu = 2;
    expected.TeaG[0] = 12000;
    expected.KouG[4] = 3500;
    expected.KyuSi[0] = 1;
    expected.CoGen = 1;
    expected.Siha = 1;
    expected.KouzaBan = 1234567;
    expected.YokinSyu = 2;
    QCOMPARE(env.RecordBytes(1), env.Stamped(expected));
  }

  // The record list shows the longest entry whole, even with the window at its smallest.
  void TheRecordListShowsWholeEntries() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(32767, "山田山田山田山田山田山田山田山"), MakeEmployee(1, "佐藤花子")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.resize(window.minimumSizeHint());
    QCoreApplication::processEvents();
    const QFontMetrics metrics(window.NamaKen->font());
    for (int i = 0; i < window.NamaKen->count(); ++i) {
      const QString text = window.NamaKen->item(i)->text();
      QVERIFY2(metrics.horizontalAdvance(text) <= window.NamaKen->viewport()->width(),
               qPrintable(text));
    }
    QCOMPARE(window.NamaKen->item(2)->text(),
             QStringLiteral("32767 : 山田山田山田山田山田山田山田山"));
  }

  // Bank codes are written with their zeros; what was typed comes back as typed.
  void BankNumbersKeepTheirZeros() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    {
      Fjyu window(env.session);
      window.Load();
      QVERIFY(ShowActive(window));
      window.Siha[1]->setChecked(true);
      window.Kinyu->setText("0005");
      window.SitenBan->setText("009");
      window.KouzaBan->setText("0012345");
      QTest::mouseClick(window.Command3, Qt::LeftButton);
      QVERIFY(!window.isVisible());
    }
    const EmployeeRecord stored = env.Read(1);
    QCOMPARE(stored.Kinyu, std::int16_t{5});
    QCOMPARE(stored.SitenBan, std::int16_t{9});
    QCOMPARE(stored.KouzaBan, std::int32_t{12345});
    Fjyu window(env.session);
    window.Load();
    QCOMPARE(window.Kinyu->text(), QStringLiteral("0005"));
    QCOMPARE(window.SitenBan->text(), QStringLiteral("009"));
    QCOMPARE(window.KouzaBan->text(), QStringLiteral("0012345"));
  }

  void RefusedTransferKeepsTheWindowOnThePaymentTab() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    const Bytes stored = env.RecordBytes(1);
    window.Siha[1]->setChecked(true);
    QCOMPARE(window.KouzaBan->text(), QStringLiteral("0"));
    op.ExpectMessage(Plain("口座番号を入力してください。"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QVERIFY(window.isVisible());
    QCOMPARE(window.SSTab1->currentIndex(), int(Fjyu::kPaymentTab));
    QCOMPARE(QApplication::focusWidget(), window.KouzaBan);
    QVERIFY(!window.StoreRefused());
    QCOMPARE(env.RecordBytes(1), stored);
    QVERIFY(!env.session.EmployeeListStale());
  }

  void EveryClosingMarksTheListStale_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("written");
    QTest::newRow("登録 > 閉じる") << 0 << true;
    QTest::newRow("ｷｬﾝｾﾙ") << 1 << false;
    QTest::newRow("close box") << 2 << false;
    QTest::newRow("escape") << 3 << false;
  }
  void EveryClosingMarksTheListStale() {
    QFETCH(int, way);
    QFETCH(bool, written);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.Nama->setText("鈴木");
    switch (way) {
      case 0:
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        break;
      case 1:
        QTest::mouseClick(window.Command2, Qt::LeftButton);
        break;
      case 2:
        window.close();
        break;
      case 3:
        QTest::keyClick(&window, Qt::Key_Escape);
        break;
    }
    QVERIFY(!window.isVisible());
    QVERIFY(env.session.EmployeeListStale());
    QCOMPARE(env.Read(1).Nama.text, std::string(written ? "鈴木" : "佐藤"));
  }

  void SettingTheFirstBandToTheDayEndClosesTheOthers() {
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.Ti[0] = "10:00";
    employee.Ti[1] = "24:00";
    employee.Kyu[1] = 1200;
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QCOMPARE(BandEnds(window), (QStringList{"10:00", "24:00", "", "", ""}));
    QCOMPARE(window.Label1[1]->text(), QStringLiteral("10:00～"));
    QVERIFY(window.Ti[1]->isEnabled());
    QVERIFY(window.Kyu[1]->isEnabled());

    window.Ti[0]->setFocus();
    QTest::keyClicks(window.Ti[0], "2400");
    QCOMPARE(BandEnds(window), (QStringList{"24:00", "", "", "", ""}));
    for (std::size_t i = 1; i < kTimeBands; ++i) {
      QVERIFY(!window.Ti[i]->isEnabled());
      QVERIFY(!window.Kyu[i]->isEnabled());
      QVERIFY(!window.KKyu[i]->isEnabled());
    }
    QVERIFY(window.Kyu[0]->isEnabled());
  }

  void TypingABandEnd_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("ends");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a new band") << 1 << "1800" << QStringList{"10:00", "18:00", "24:00", "", ""}
                                << 0;
    QTest::newRow("before the band's start")
        << 1 << "0900" << QStringList{"10:00", "", "", "", ""} << 1;
    QTest::newRow("past the day end")
        << 1 << "3000" << QStringList{"10:00", "24:00", "", "", ""} << 0;
    QTest::newRow("first band moved")
        << 0 << "1200" << QStringList{"12:00", "24:00", "", "", ""} << 0;
  }
  void TypingABandEnd() {
    QFETCH(int, band);
    QFETCH(QString, typed);
    QFETCH(QStringList, ends);
    QFETCH(int, beeps);
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.Ti[0] = "10:00";
    employee.Ti[1] = "24:00";
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    TimeBox* box = window.Ti[static_cast<std::size_t>(band)];
    box->setFocus();
    QTest::keyClicks(box, typed);
    QCOMPARE(BandEnds(window), ends);
    QCOMPARE(op.beeps(), beeps);
    if (!ends[band + 1].isEmpty()) {
      QCOMPARE(window.Label1[static_cast<std::size_t>(band) + 1]->text(), ends[band] + "～");
    }
  }

  // A band end typed as "9:00" or "930" becomes a whole time when it is left, and the next band
  // starts there.
  void ABandEndTypedAnotherWayIsSettledOnLeaving() {
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.Ti[0] = "10:00";
    employee.Ti[1] = "24:00";
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.Ti[0]->setFocus();
    window.Ti[0]->selectAll();
    QTest::keyClicks(window.Ti[0], "9:30");
    window.Kyu[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(BandEnds(window), (QStringList{"09:30", "24:00", "", "", ""}));
    QCOMPARE(window.Label1[1]->text(), QStringLiteral("09:30～"));
    window.Ti[1]->setFocus();
    window.Ti[1]->selectAll();
    QTest::keyClicks(window.Ti[1], "180");
    window.Kyu[1]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(BandEnds(window), (QStringList{"09:30", "18:00", "24:00", "", ""}));
    QCOMPARE(QApplication::focusWidget(), window.Kyu[1]);
    QCOMPARE(op.beeps(), 0);
  }

  void TimeBoxesTakeAColonAndBackspaceEmpties() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.TeiST->setFocus();
    QTest::keyClicks(window.TeiST, "0800");
    QCOMPARE(window.TeiST->text(), QStringLiteral("08:00"));
    QTest::keyClick(window.TeiST, Qt::Key_Backspace);
    QVERIFY(window.TeiST->text().isEmpty());
  }

  void BreakChecks_data() {
    QTest::addColumn<bool>("shinya");
    QTest::addColumn<bool>("end_box");
    QTest::addColumn<QString>("start");  // put into KyuST(1) before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::newRow("start inside the first break") << false << false << ""
                                                  << "1230"
                                                  << "重複した時間は、入力できません。";
    QTest::newRow("start at the first break's end") << false << false << ""
                                                    << "1300"
                                                    << "";
    QTest::newRow("start past midnight, shinya off") << false << false << ""
                                                     << "2500"
                                                     << "[ 25:00 ] は無効な値です。";
    QTest::newRow("start past midnight, shinya on") << true << false << ""
                                                    << "2500"
                                                    << "";
    QTest::newRow("a day later, shinya on") << true << false << ""
                                            << "3630"
                                            << "";
    QTest::newRow("overlap, shinya on") << true << false << ""
                                        << "1230"
                                        << "重複した時間は、入力できません。";
    QTest::newRow("end inside the first break") << false << true << "11:00"
                                                << "1230"
                                                << "重複した時間は、入力できません。";
    QTest::newRow("end at the first break's start") << false << true << "11:00"
                                                    << "1200"
                                                    << "";
    QTest::newRow("end before its start") << false << true << "14:00"
                                          << "1330"
                                          << "入力エラー(終了時間のほうが小さいです。)";
    QTest::newRow("end past midnight, shinya on") << true << true << "23:00"
                                                  << "2530"
                                                  << "";
  }
  void BreakChecks() {
    QFETCH(bool, shinya);
    QFETCH(bool, end_box);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestOperator op;
    CompanyRecord company = MakeCompany();
    company.Shinya = shinya ? 1 : 0;
    Env env(op, company);
    env.Store({MakeEmployee(1, "佐藤", company)});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QCOMPARE(window.DayEnd(), std::string(shinya ? "48:00" : "24:00"));
    window.KyuST[1]->setText(start);
    TimeBox* box = end_box ? window.KyuEN[1] : window.KyuST[1];
    box->setFocus();
    QTest::keyClicks(box, typed);
    if (!message.isEmpty()) op.ExpectMessage(Plain(message.toStdString()));
    window.Nama->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(),
                 message.isEmpty() ? static_cast<QWidget*>(window.Nama) : box);
  }

  void BreakEndWithoutStartSendsTheFocusToTheStart() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.KyuEN[2]->setFocus();
    QTest::keyClicks(window.KyuEN[2], "1500");
    op.ExpectMessage(Plain("[  ] は無効な値です。"));
    window.Nama->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window.KyuST[2]);
  }

  void StandardEndChecks_data() {
    QTest::addColumn<bool>("shinya");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("after the start") << false << "1800"
                                     << "";
    QTest::newRow("before the start") << false << "0800"
                                      << "入力エラー(終了時間のほうが小さいです。)";
    QTest::newRow("midnight") << false << "2400"
                              << "";
    QTest::newRow("past midnight, shinya off") << false << "2600"
                                               << "[ 26:00 ] は無効な値です。";
    QTest::newRow("past midnight, shinya on") << true << "2600"
                                              << "";
  }
  void StandardEndChecks() {
    QFETCH(bool, shinya);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestOperator op;
    CompanyRecord company = MakeCompany();
    company.Shinya = shinya ? 1 : 0;
    Env env(op, company);
    env.Store({MakeEmployee(1, "佐藤", company)});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.TeiEN->setFocus();
    QTest::keyClicks(window.TeiEN, typed);
    if (!message.isEmpty()) op.ExpectMessage(Plain(message.toStdString()));
    window.Nama->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(),
                 message.isEmpty() ? static_cast<QWidget*>(window.Nama) : window.TeiEN);
  }

  void RangeChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::newRow("Fu 100") << "Fu"
                            << "100"
                            << "";
    QTest::newRow("Fu 101") << "Fu"
                            << "101"
                            << "[ 101 ] は無効な値です。\r0から100までの範囲で入力してください。";
    QTest::newRow("Saji 61") << "Saji(0)"
                             << "61"
                             << "[ 61 ] は無効な値です。\r0から60までの範囲で入力してください。";
    QTest::newRow("amount not a number")
        << "KenG"
        << "1a"
        << "[ 1a ] は無効な値です。\r0から上限なしまでの範囲で入力してください。";
    QTest::newRow("empty amount") << "NenG"
                                  << ""
                                  << "";
  }
  void RangeChecks() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    auto* control = window.findChild<TextBox*>(box);
    QVERIFY(control != nullptr);
    control->setFocus();
    control->clear();
    QTest::keyClicks(control, typed);
    if (!message.isEmpty()) op.ExpectMessage(RangeMessage(message.toStdString()));
    window.Nama->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(),
                 message.isEmpty() ? static_cast<QWidget*>(window.Nama) : control);
    if (typed.isEmpty()) QCOMPARE(control->text(), QStringLiteral("0"));
  }

  void HolidayRateFollowsAChangedWeekdayRate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("holiday");
    QTest::newRow("1,000 to 1,200") << "1200"
                                    << "1,500";
    QTest::newRow("999") << "999"
                         << "1,249";
    QTest::newRow("unchanged keeps the hand-made rate") << "1000"
                                                        << "777";
  }
  void HolidayRateFollowsAChangedWeekdayRate() {
    QFETCH(QString, typed);
    QFETCH(QString, holiday);
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.KKyu[0] = 777;
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QCOMPARE(window.Kyu[0]->text(), QStringLiteral("1,000"));
    window.Kyu[0]->setFocus();
    QTest::keyClicks(window.Kyu[0], typed);
    window.Nama->setFocus();
    QCOMPARE(window.KKyu[0]->text(), holiday);
  }

  void HolidayDialogRecomputesTheHolidayRates_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("holiday");
    QTest::newRow("premium changed to 50") << true << "1,500";
    QTest::newRow("cancelled") << false << "777";
  }
  void HolidayDialogRecomputesTheHolidayRates() {
    QFETCH(bool, registered);
    QFETCH(QString, holiday);
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.KKyu[0] = 777;
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    op.ExpectModal("FKyujitu", [registered](QDialog& shown) {
      auto& dialog = static_cast<FKyujitu&>(shown);
      dialog.TextKuWa->setText("50");
      (registered ? dialog.Command1 : dialog.Command2)->click();
      return dialog.result();
    });
    QTest::mouseClick(window.Comkyujitu, Qt::LeftButton);
    QCOMPARE(window.KKyu[0]->text(), holiday);
    QCOMPARE(window.Employee().KyujituWari, registered ? 50.0f : 25.0f);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(env.Read(1).KyujituWari, registered ? 50.0f : 25.0f);
  }

  void PremiumDialogForAnHourlyEmployee() {
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.ZanWari = 2500;
    employee.ZanJitu = 480;
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.TeiEN->clear();
    QString title;
    bool standard_end_option = true;
    QString rate;
    op.ExpectModal("FZanSin", [&](QDialog& shown) {
      auto& dialog = static_cast<FZanSin&>(shown);
      title = dialog.windowTitle();
      standard_end_option = dialog.ZanWariOP[2]->isEnabled();
      rate = dialog.ZanWari->text();
      dialog.ZanWari->setText("37.5");
      dialog.ZanJituM->setText("30");
      dialog.Command1->click();
      return dialog.result();
    });
    QTest::mouseClick(window.CoZanSin, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("[従業員マスター] 残業・深夜割増設定(時給計算用)"));
    QVERIFY(!standard_end_option);  // no standard end
    QCOMPARE(rate, QStringLiteral("25"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(env.Read(1).ZanWari, std::int16_t{3750});
    QCOMPARE(env.Read(1).ZanJitu, std::int16_t{510});
  }

  void CommutingDialog_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("per_day");
    QTest::newRow("registered") << true << 640;
    QTest::newRow("cancelled") << false << 0;
  }
  void CommutingDialog() {
    QFETCH(bool, registered);
    QFETCH(int, per_day);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QVERIFY(window.Comkoutu->isEnabled());
    bool price_enabled = true;
    QString price;
    op.ExpectModal("FKoutu", [&](QDialog& shown) {
      auto& dialog = static_cast<FKoutu&>(shown);
      price_enabled = dialog.Gaso->isEnabled();
      price = dialog.Gaso->text();
      dialog.KoutuDay->setText("640");
      (registered ? dialog.ComTou : dialog.ComCan)->click();
      return dialog.result();
    });
    QTest::mouseClick(window.Comkoutu, Qt::LeftButton);
    QVERIFY(!price_enabled);
    QCOMPARE(price, QStringLiteral("12.5"));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(env.Read(1).KoutuDay, per_day);
  }

  void CompanySwitchesShowAndHideButtons() {
    TestOperator op;
    CompanyRecord company = MakeCompany();
    company.Koutu = 0;
    company.Shinya = 1;
    Env env(op, company);
    env.Store({MakeEmployee(1, "佐藤", company)});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QVERIFY(!window.Comkoutu->isEnabled());
    QVERIFY(window.CoJikan->isVisible());
    op.ExpectMessage(
        {"　　☆　従業員ﾏｽﾀｰの時間指定について　☆\r\r"
         "勤務時間・休憩時間の設定は、48時間制となります。\r"
         "1日目の深夜11時は、[23:00]その1時間後の深夜12時は[24:00]\r"
         "そのまた12時間後、つまり2日目の昼12時は[36:00]となります。\r\r"
         "つまり毎日12:00～13:00まで休憩がある場合は、\r"
         "休憩時間に[12:00～13:00]と[36:00～37:00]と\r"
         "２回の設定をしてください。\r"
         "勤務時間についても同様に48時間を１サイクルと考えて\r"
         "時間設定をしてください。\r",
         "従業員ﾏｽﾀｰの時間設定をご注意ください。", MessageButtons::kOk, MessageIcon::kInformation,
         DefaultButton::kFirst});
    QTest::mouseClick(window.CoJikan, Qt::LeftButton);

    Env plain(op);
    Fjyu other(plain.session);
    other.Load();
    QVERIFY(other.Comkoutu->isEnabled());
    QVERIFY(other.CoJikan->isHidden());
  }

  void CompanyNamesLabelTheBoxes() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QCOMPARE(window.Tea[0]->text(), QStringLiteral("皆勤手当"));
    QCOMPARE(window.Tea[2]->text(), QStringLiteral("=未設定="));
    QVERIFY(window.TeaG[0]->isEnabled());
    QVERIFY(!window.TeaG[2]->isEnabled());
    QCOMPARE(window.Kou[4]->text(), QStringLiteral("住民税"));
    QVERIFY(!window.KouG[1]->isEnabled());
    QCOMPARE(window.SajiNe[0]->text(), QStringLiteral("着替え"));
    QCOMPARE(window.SajiNe[1]->text(), QStringLiteral("=未設定="));
    QVERIFY(window.Saji[0]->isEnabled());
    QVERIFY(!window.Saji[1]->isEnabled());
    QCOMPARE(window.Saji[0]->text(), QStringLiteral("5"));
  }

  void PayClassLayout_data() {
    QTest::addColumn<int>("pay_class");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("holiday_column");
    QTest::addColumn<bool>("bands");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("固定") << 0 << 1 << false << false << QStringList{"固定月給"};
    QTest::newRow("日給") << 1 << 3 << true << false
                          << QStringList{"基本日給", "早出残業時給", "遅刻早退差引時給"};
    QTest::newRow("時給") << 2 << 5 << true << true << QStringList{};
  }
  void PayClassLayout() {
    QFETCH(int, pay_class);
    QFETCH(int, rows);
    QFETCH(bool, holiday_column);
    QFETCH(bool, bands);
    QFETCH(QStringList, captions);
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.Ti[0] = "10:00";
    employee.Ti[1] = "24:00";
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.ku->setCurrentIndex(pay_class);
    for (std::size_t i = 0; i < kTimeBands; ++i) {
      const bool shown = static_cast<int>(i) < rows;
      QCOMPARE(window.Kyu[i]->isVisible(), shown);
      QCOMPARE(window.KKyu[i]->isVisible(), shown && holiday_column);
      QCOMPARE(window.Ti[i]->isVisible(), bands);
      QCOMPARE(window.Label1[i]->isVisible(), bands);
      if (static_cast<int>(i) < captions.size()) {
        QVERIFY(window.Label2[i]->isVisible());
        QCOMPARE(window.Label2[i]->text(), captions[static_cast<int>(i)]);
      }
    }
    QCOMPARE(window.Label5->isVisible(), holiday_column);
    QCOMPARE(window.CoZanSin->isEnabled(), pay_class == 2);
    // Rates of a band without an end are only for the hourly class closed.
    QCOMPARE(window.Kyu[2]->isEnabled(), !bands);
  }

  void SecondHalfLabel_data() {
    QTest::addColumn<int>("sime");
    QTest::addColumn<int>("dan");
    QTest::addColumn<QString>("label");
    QTest::newRow("closing day 20, 15 rows") << 20 << 15 << "後半始まり：5日";
    QTest::newRow("closing day 16, 15 rows") << 16 << 15 << "後半始まり：1日";
    QTest::newRow("month end, 16 rows") << 31 << 16 << "後半始まり：17日";
  }
  void SecondHalfLabel() {
    QFETCH(int, sime);
    QFETCH(int, dan);
    QFETCH(QString, label);
    TestOperator op;
    CompanyRecord company = MakeCompany();
    company.Sime = static_cast<std::int16_t>(sime);
    Env env(op, company);
    EmployeeRecord employee = MakeEmployee(1, "佐藤", company);
    employee.Dan = static_cast<std::int16_t>(dan == 15 ? 16 : 15);  // the other one first
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QTest::mouseClick(window.Option1[dan == 15 ? 0 : 1], Qt::LeftButton);
    QCOMPARE(window.Label7[1]->text(), label);
    QCOMPARE(window.Dan->text(), QString::number(dan));
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    QCOMPARE(env.Read(1).Dan, std::int16_t(dan));
  }

  void BankTexts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("refused");
    QTest::newRow("hiragana") << "みずほ"
                              << "ﾐｽﾞﾎ" << false;
    QTest::newRow("full-width katakana") << "サクラ"
                                         << "ｻｸﾗ" << false;
    QTest::newRow("kanji") << "山田"
                           << "山田" << true;
  }
  void BankTexts() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(bool, refused);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.SSTab1->setCurrentIndex(Fjyu::kPaymentTab);
    window.YokinSya->setFocus();
    Commit(window.YokinSya, typed);
    if (refused) op.ExpectMessage(Plain("半角ｶﾀｶﾅで入力してください。"));
    window.Nama->setFocus();
    QCOMPARE(window.YokinSya->text(), result);
    QTRY_COMPARE(QApplication::focusWidget(), refused ? window.YokinSya : window.Nama);
  }

  void NameIsRefusedWhereItIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message_part");
    QTest::newRow("longer than 30 bytes") << QString(16, QChar(0x5C71))  // 山 × 16
                                          << "入力できる文字数を超えています。";
    QTest::newRow("emoji") << QString::fromUtf8("山田\xF0\x9F\x98\x80")
                           << "この文字は使用できません。";
  }
  void NameIsRefusedWhereItIsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, message_part);
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.Nama->setFocus();
    op.ExpectMessage(TextMatch::Containing(message_part.toStdString()));
    Commit(window.Nama, typed);
    QCOMPARE(window.Nama->text(), QStringLiteral("佐藤"));
  }

  void OldAccountIsShownOnly() {
    TestOperator op;
    Env env(op);
    EmployeeRecord employee = MakeEmployee(1, "佐藤");
    employee.Kouza = "旧口座 123";
    env.Store({employee});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.SSTab1->setCurrentIndex(Fjyu::kPaymentTab);
    op.ExpectMessage(Plain("以前のバージョンの項目です。参照のみで変更できません。"));
    QTest::mouseClick(window.Kouza, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), window.KouzaBan);
    QVERIFY(window.Kouza->isReadOnly());
  }

  void NeedTickedDisablesTheName() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    QVERIFY(window.Nama->isEnabled());
    window.Need->click();
    QVERIFY(!window.Nama->isEnabled());
    window.Need->click();
    QVERIFY(window.Nama->isEnabled());
  }

  void FocusShowsTheTabOfItsControl_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("tab");
    QTest::newRow("last deduction to the payment tab") << "KouG(3)" << false << "Siha(0)" << 2;
    QTest::newRow("last break to the allowances") << "KyuEN(7)" << false << "TeaG(0)" << 0;
    QTest::newRow("back from the payment tab") << "Siha(0)" << true << "KouG(3)" << 1;
    QTest::newRow("last payment box to the insurance tab")
        << "YokinSya" << false << "HokenKei(0)" << 3;
    QTest::newRow("back from the insurance tab") << "HokenKei(0)" << true << "YokinSya" << 2;
  }
  void FocusShowsTheTabOfItsControl() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    QFETCH(int, tab);
    TestOperator op;
    CompanyRecord company = MakeCompany();
    company.Tea = {"皆勤手当", "役職手当", "資格手当", "通勤手当", "食事手当"};
    company.Kou = {"親睦会費", "積立金", "寮費", "旅行積立", "住民税"};
    Env env(op, company);
    env.Store({MakeEmployee(1, "佐藤", company)});
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    auto* start = window.findChild<QWidget*>(from);
    auto* target = window.findChild<QWidget*>(to);
    QVERIFY(start != nullptr && target != nullptr);
    // The start's own tab first, as focusing it would show.
    for (int i = 0; i < window.SSTab1->count(); ++i) {
      if (window.SSTab1->widget(i)->isAncestorOf(start)) window.SSTab1->setCurrentIndex(i);
    }
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QCOMPARE(window.SSTab1->currentIndex(), tab);
  }

  // The tab 社会保険 by keyboard: the mode, a month with both 標準報酬月額, registered into
  // Jyugyo.ini and not into the record, shown again when the window opens again.
  void InsuranceSettingsRoundTripThroughJyugyoIni() {
    TestOperator op;
    Env env(op);
    env.session.program_dir = std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data";
    env.Store({MakeEmployee(1, "佐藤")});
    const Bytes record = env.RecordBytes(1);
    const std::filesystem::path ini = EmployeeDetailsPath(env.session.year.CompanyPath());
    {
      Fjyu window(env.session);
      window.Load();
      QVERIFY(ShowActive(window));
      // An employee of an older release: typed amounts, insured in both.
      QVERIFY(window.HokenKei[1]->isChecked());
      QVERIFY(window.KenKanyu->isChecked() && window.NenKanyu->isChecked());
      QVERIFY(!window.KaiJogai->isChecked());
      QVERIFY(window.KenG->isEnabled());
      window.YokinSya->setFocus(Qt::TabFocusReason);
      QTest::keyClick(window.YokinSya, Qt::Key_Tab);
      QTRY_COMPARE(QApplication::focusWidget(), window.HokenKei[0]);
      QCOMPARE(window.SSTab1->currentIndex(), int{Fjyu::kInsuranceTab});
      QTest::keyClick(window.HokenKei[0], Qt::Key_Space);
      QVERIFY(window.HokenKei[0]->isChecked());
      QVERIFY(!window.KenG->isEnabled());  // computed: the typed amounts are not deducted
      QVERIFY(!window.NenG->isEnabled());
      QTest::keyClick(window.HokenKei[0], Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), window.KenKanyu);
      QTest::keyClick(window.KenKanyu, Qt::Key_Tab);
      QTest::keyClick(window.NenKanyu, Qt::Key_Tab);
      QTest::keyClick(window.KaiJogai, Qt::Key_Space);
      QTest::keyClick(window.KaiJogai, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), window.HoTuki);
      QTest::keyClicks(window.HoTuki, "2026/9");
      QTest::keyClick(window.HoTuki, Qt::Key_Tab);
      QCOMPARE(window.HoTuki->text(), QString("2026/09"));
      QCOMPARE(QApplication::focusWidget(), window.KenHyo);
      QTest::keyClicks(window.KenHyo, "300000");
      QTest::keyClick(window.KenHyo, Qt::Key_Tab);
      QTest::keyClicks(window.NenHyo, "300000");
      QTest::keyClick(window.NenHyo, Qt::Key_Tab);
      QCOMPARE(window.LabKenTou->text(), QString("22等級"));
      QCOMPARE(window.LabNenTou->text(), QString("19等級"));
      // Enter is "登録 > 次"; with one employee the list starts again at it.
      QTest::keyClick(window.Hosyu, Qt::Key_Return);
      QCOMPARE(testing::ReadFileBytes(ini),
               std::string("[1]\r\nInsurance=computed\r\nHealthStandard.2026-09=300000\r\n"
                           "PensionStandard.2026-09=300000\r\nCareExempt=yes\r\n"));
      QCOMPARE(env.RecordBytes(1), record);
      QCOMPARE(window.Insurance().health.size(), std::size_t{1});
    }
    {
      Fjyu window(env.session);
      window.Load();
      QVERIFY(ShowActive(window));
      QVERIFY(window.HokenKei[0]->isChecked());
      QVERIFY(window.KaiJogai->isChecked());
      QCOMPARE(window.HoTuki->text(), QString("2026/09"));
      QCOMPARE(window.KenHyo->Value(), 300000);
      QCOMPARE(window.Rireki->count(), 1);
      QCOMPARE(window.Rireki->item(0)->text(),
               QString("2026/09月分から　健保 300,000　厚年 300,000"));
      // The next September from the grade of a 報酬月額; the earlier month is kept.
      window.HoTuki->setFocus(Qt::TabFocusReason);
      window.HoTuki->selectAll();
      QTest::keyClicks(window.HoTuki, "2027/09");
      QTest::keyClick(window.HoTuki, Qt::Key_Tab);
      window.Hosyu->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(window.Hosyu, "315000");
      op.ExpectMessage(Plain("報酬月額 315,000 円は、健保 23等級　厚年 20等級です。"));
      QTest::keyClick(window.Hosyu, Qt::Key_Tab);
      QTest::keyClick(window.Bt_Tokyu, Qt::Key_Space);
      QCOMPARE(window.KenHyo->Value(), 320000);
      QCOMPARE(window.NenHyo->Value(), 320000);
      window.Command3->click();
      QCOMPARE(testing::ReadFileBytes(ini),
               std::string("[1]\r\nInsurance=computed\r\nHealthStandard.2026-09=300000\r\n"
                           "PensionStandard.2026-09=300000\r\nCareExempt=yes\r\n"
                           "HealthStandard.2027-09=320000\r\nPensionStandard.2027-09=320000\r\n"));
    }
    {
      // Opened and registered unchanged, the file keeps its bytes; "削除" takes a month out.
      const std::string before = testing::ReadFileBytes(ini);
      Fjyu window(env.session);
      window.Load();
      QCOMPARE(window.Rireki->count(), 2);
      window.Command1->click();
      QCOMPARE(testing::ReadFileBytes(ini), before);
      window.Rireki->setCurrentRow(1);
      window.Bt_RiDel->click();
      QCOMPARE(window.Rireki->count(), 1);
      QCOMPARE(window.HoTuki->text(), QString("2026/09"));
      window.Command3->click();
      QCOMPARE(testing::ReadFileBytes(ini),
               std::string("[1]\r\nInsurance=computed\r\nHealthStandard.2026-09=300000\r\n"
                           "PensionStandard.2026-09=300000\r\nCareExempt=yes\r\n"));
    }
  }

  void AStandardThatIsNoGradeOrAMissingMonthIsRefused() {
    TestOperator op;
    Env env(op);
    env.session.program_dir = std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data";
    env.Store({MakeEmployee(1, "佐藤")});
    const std::filesystem::path ini = EmployeeDetailsPath(env.session.year.CompanyPath());
    Fjyu window(env.session);
    window.Load();
    QVERIFY(ShowActive(window));
    window.HokenKei[0]->click();
    window.HoTuki->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window.HoTuki, "2026/09");
    window.KenHyo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window.KenHyo, "295000");
    op.ExpectMessage(
        RangeMessage("[ 295,000 ] は健康保険の標準報酬月額にありません。\r"
                     "58,000から1,390,000までの等級の金額を入力してください。"));
    QTest::keyClick(window.KenHyo, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), window.KenHyo);
    window.KenHyo->selectAll();
    QTest::keyClicks(window.KenHyo, "300000");
    window.HoTuki->setFocus(Qt::TabFocusReason);
    window.HoTuki->selectAll();
    QTest::keyClick(window.HoTuki, Qt::Key_Delete);
    window.NenHyo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window.NenHyo, "58000");
    op.ExpectMessage(
        RangeMessage("[ 58,000 ] は厚生年金の標準報酬月額にありません。\r"
                     "88,000から650,000までの等級の金額を入力してください。"));
    QTest::keyClick(window.NenHyo, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), window.NenHyo);
    window.NenHyo->selectAll();
    QTest::keyClicks(window.NenHyo, "300000");
    // The amounts need their month: the registration is refused on it, nothing written.
    op.ExpectMessage(Plain("適用開始月を入力してください。"));
    window.Command3->click();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), window.HoTuki);
    QVERIFY(!std::filesystem::exists(ini));
  }

  // The settings are keyed by the code: a changed code takes them along, the other details stay.
  void ACodeChangeTakesTheInsuranceSettingsAlong() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(5, "佐藤")});
    const std::filesystem::path ini = EmployeeDetailsPath(env.session.year.CompanyPath());
    testing::WriteFileBytes(ini,
                            "[5]\r\nKana=ｻﾄｳ\r\nInsurance=computed\r\n"
                            "HealthStandard.2026-09=300000\r\nPensionInsured=no\r\n");
    Fjyu window(env.session);
    window.Load();
    QVERIFY(window.HokenKei[0]->isChecked());
    op.ExpectInput("　今のコード:[ 5 ]を入力されたコードに変更します。", "7");
    window.MCode->trigger();
    QCOMPARE(env.Read(1).Code, std::int16_t{7});
    QCOMPARE(testing::ReadFileBytes(ini),
             std::string("[5]\r\nKana=ｻﾄｳ\r\n"
                         "[7]\r\nInsurance=computed\r\nHealthStandard.2026-09=300000\r\n"
                         "PensionInsured=no\r\n"));
  }

  // An entry the window cannot read is reported; the tab cannot be used and the file keeps it.
  void ADamagedInsuranceEntryIsReportedAndLeftAlone() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    const std::filesystem::path ini = EmployeeDetailsPath(env.session.year.CompanyPath());
    const std::string damaged = "[1]\r\nInsurance=computed\r\nHealthStandard.2026-09=3000x\r\n";
    testing::WriteFileBytes(ini, damaged);
    Fjyu window(env.session);
    op.ExpectMessage(TextMatch::Containing("HealthStandard.2026-09"));
    window.Load();
    QVERIFY(!window.HokenKei[0]->isEnabled());
    QVERIFY(window.KenG->isEnabled());
    window.Command3->click();
    QCOMPARE(testing::ReadFileBytes(ini), damaged);
  }

  void HelpOpensTopicSeven() {
    TestOperator op;
    Env env(op);
    env.Store({MakeEmployee(1, "佐藤")});
    Fjyu window(env.session);
    window.Load();
    QTest::mouseClick(window.CoHelp, Qt::LeftButton);
    QCOMPARE(op.help_topics(), std::vector<std::string>{"7"});
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FjyuTest)
#include "fjyu_test.moc"
