// The employment-insurance rate periods dialog, driven offscreen against a Koyo.dat of its own.

#include "ui/masters/fkoyo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "store/clock.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

using testing::TempDir;

const char kDefaultFile[] = "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"\",6\r\n";
const char kThreePeriods[] =
    "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"2002/03/31\",6\r\n\"2002/04/01\",\"\",8\r\n";

const FixedClock kToday(CalendarDate{2003, 5, 10});

using testing::ReadFileBytes;
using testing::WriteFileBytes;

void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Types as the operator does: plain keys, and the input method for what no key gives, as a
// Japanese keyboard commits full-width characters.
void TypeText(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(c);
      QApplication::sendEvent(box, &commit);
    }
  }
}

// Puts the focus on a box as the operator does, which selects its whole text; the start box may
// hold the focus already.
void Enter(QLineEdit* box) {
  box->clearFocus();
  box->setFocus(Qt::TabFocusReason);
  QCOMPARE(box->selectedText(), box->text());
}

// Types into a box the way the operator does and leaves it with Tab.
void TypeAndLeave(QLineEdit* box, const QString& text) {
  Enter(box);
  TypeText(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

struct Shown {
  QString start;
  bool start_enabled;
  QString end;
  QString rate;
};

void ExpectShown(const FKoyo& dialog, const Shown& shown) {
  QCOMPARE(dialog.T_Kai->text(), shown.start);
  QCOMPARE(dialog.T_Kai->isEnabled(), shown.start_enabled);
  QCOMPARE(dialog.T_Syu->text(), shown.end);
  QCOMPARE(dialog.T_Ryou->text(), shown.rate);
}

// Enabled state of "最古 |<", "<", ">", ">| 最新" and "削除".
QString ButtonStates(const FKoyo& dialog) {
  QString states;
  for (const QPushButton* button :
       {dialog.Bt_First, dialog.Bt_Down, dialog.Bt_Up, dialog.Bt_New, dialog.Bt_Del}) {
    states += button->isEnabled() ? '1' : '0';
  }
  return states;
}

// Opens the dialog through the operator, as its openers do, and lets `drive` work it.
bool RunDialog(TestOperator& op, const std::filesystem::path& path,
               const std::function<void(FKoyo&)>& drive) {
  op.ExpectModal("FKoyo", [&](QDialog& dialog) {
    auto& form = static_cast<FKoyo&>(dialog);
    ShowActive(form);
    drive(form);
    return form.result();
  });
  return EditRatePeriods(op, kToday, path);
}

}  // namespace

class FKoyoTest : public QObject {
  Q_OBJECT

 private slots:
  void NamesItsControls() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("雇用保険　被保険者負担率の設定"));
    QCOMPARE(dialog.findChild<TextBox*>("T_Kai"), dialog.T_Kai);
    QCOMPARE(dialog.findChild<QLineEdit*>("T_Syu"), dialog.T_Syu);
    QVERIFY(dialog.T_Syu->isReadOnly());
    QCOMPARE(dialog.findChild<TextBox*>("T_Ryou"), dialog.T_Ryou);
    const std::pair<const char*, const char*> buttons[] = {
        {"Bt_First", "最古 |<"}, {"Bt_Down", "<"},   {"Bt_Up", ">"},    {"Bt_New", ">| 最新"},
        {"Bt_Add", "新規料率"},  {"Bt_Del", "削除"}, {"Bt_OK", "OK！"}, {"Bt_Can", "キャンセル"}};
    for (const auto& [name, caption] : buttons) {
      QPushButton* button = dialog.findChild<QPushButton*>(name);
      QVERIFY2(button != nullptr, name);
      QCOMPARE(button->text(), QString::fromUtf8(caption));
    }
  }

  void OpensOnTheNewestPeriodAndGoesToTheFirst() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    QCOMPARE(dialog.PeriodCount(), 2u);
    QCOMPARE(dialog.PeriodShown(), 2u);
    ExpectShown(dialog, {"2001/04/01", true, "現　在", "6"});
    QCOMPARE(ButtonStates(dialog), QStringLiteral("11001"));
    QTest::mouseClick(dialog.Bt_First, Qt::LeftButton);
    QCOMPARE(dialog.PeriodShown(), 1u);
    ExpectShown(dialog, {"初期日", false, "2001/03/31", "4"});
    QCOMPARE(ButtonStates(dialog), QStringLiteral("00110"));
  }

  void ShowsThePublishedRateBesideEachPeriod() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat",
                   "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"2026/03/31\",6\r\n"
                   "\"2026/04/01\",\"\",5\r\n");
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QVERIFY(dialog.Lab_Kouhyou->text().isEmpty());  // none given yet
      PublishedInsurance published;
      published.periods = {
          PublishedPeriod{{2023, 4, 1}, {6, 7, 7}, "令和5年度"},
          PublishedPeriod{{2025, 4, 1},
                          {RatePerMille::FromTenths(55), RatePerMille::FromTenths(65),
                           RatePerMille::FromTenths(65)},
                          "令和7年度"},
          PublishedPeriod{{2026, 4, 1}, {5, 6, 6}, "令和8年度"}};
      dialog.ShowPublishedRates({published, BusinessType::kConstruction});
      QCOMPARE(dialog.Lab_Kouhyou->text(), QStringLiteral("公表料率 1000分の6（建設の事業）"));
      // The company kept 6 in 令和7年度, where the published share of its type was 6.5.
      QTest::mouseClick(dialog.Bt_Down, Qt::LeftButton);
      QCOMPARE(dialog.Lab_Kouhyou->text(), QStringLiteral("公表料率 1000分の6.5（建設の事業）"));
      QTest::mouseClick(dialog.Bt_First, Qt::LeftButton);
      QCOMPARE(dialog.Lab_Kouhyou->text(), QStringLiteral("公表料率 1000分の7（建設の事業）"));
      // A new period shows none until its start is given, then the share of that day.
      QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
      QVERIFY(dialog.Lab_Kouhyou->text().isEmpty());
      TypeAndLeave(dialog.T_Kai, "2022/04/01");
      TypeAndLeave(dialog.T_Ryou, "6");
      QVERIFY(dialog.Lab_Kouhyou->text().isEmpty());  // before the first published period
      TypeAndLeave(dialog.T_Kai, "2027/04/01");
      QCOMPARE(dialog.Lab_Kouhyou->text(), QStringLiteral("公表料率 1000分の6（建設の事業）"));
      QTest::mouseClick(dialog.Bt_Can, Qt::LeftButton);
    });
    QVERIFY(!written);
  }

  void NavigatesThroughThePeriods_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("states");
    QTest::newRow("< from the newest") << "Bt_Down" << 3 << 2 << "11110";
    QTest::newRow("< to the first") << "Bt_Down" << 2 << 1 << "00110";
    QTest::newRow("> to the middle") << "Bt_Up" << 1 << 2 << "11110";
    QTest::newRow("> to the newest") << "Bt_Up" << 2 << 3 << "11001";
    QTest::newRow(">| from the first") << "Bt_New" << 1 << 3 << "11001";
    QTest::newRow("|< from the newest") << "Bt_First" << 3 << 1 << "00110";
  }
  void NavigatesThroughThePeriods() {
    QFETCH(QString, button);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, states);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kThreePeriods);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    if (from == 1) QTest::mouseClick(dialog.Bt_First, Qt::LeftButton);
    if (from == 2) QTest::mouseClick(dialog.Bt_Down, Qt::LeftButton);
    QCOMPARE(dialog.PeriodShown(), static_cast<std::size_t>(from));
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(dialog.PeriodShown(), static_cast<std::size_t>(to));
    QCOMPARE(ButtonStates(dialog), states);
    if (to == 2) ExpectShown(dialog, {"2001/04/01", true, "2002/03/31", "6"});
  }

  void NewPeriodIsWrittenAndEndsThePreviousOne() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
      QCOMPARE(dialog.PeriodCount(), 3u);
      QCOMPARE(dialog.PeriodShown(), 3u);
      ExpectShown(dialog, {"", true, "現　在", "0"});
      TypeAndLeave(dialog.T_Kai, "2002/04/01");
      TypeAndLeave(dialog.T_Ryou, "8");
      QTest::mouseClick(dialog.Bt_Down, Qt::LeftButton);
      ExpectShown(dialog, {"2001/04/01", true, "2002/03/31", "6"});
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(kThreePeriods));
  }

  void DeletingTheNewestMakesThePreviousCurrent() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kThreePeriods);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
      QCOMPARE(dialog.PeriodCount(), 2u);
      QCOMPARE(dialog.PeriodShown(), 2u);
      ExpectShown(dialog, {"2001/04/01", true, "現　在", "6"});
      QCOMPARE(ButtonStates(dialog), QStringLiteral("11001"));
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(kDefaultFile));
  }

  void OnlyTheNewestCanBeDeleted() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kThreePeriods);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    QTest::mouseClick(dialog.Bt_Down, Qt::LeftButton);
    QVERIFY(!dialog.Bt_Del->isEnabled());
    QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
    QCOMPARE(dialog.PeriodCount(), 3u);
  }

  void TenPeriodsTakeNoMore() {
    TempDir dir;
    std::string ten = "\"\",\"2001/03/31\",4\r\n";
    for (int year = 2001; year < 2010; ++year) {
      ten += "\"" + std::to_string(year) + "/04/01\",\"" +
             (year == 2009 ? std::string() : std::to_string(year + 1) + "/03/31") + "\"," +
             std::to_string(year - 1995) + "\r\n";
    }
    WriteFileBytes(dir / "Koyo.dat", ten);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QCOMPARE(dialog.PeriodCount(), 10u);
      QTest::mouseClick(dialog.Bt_First, Qt::LeftButton);
      QTest::mouseClick(dialog.Bt_Up, Qt::LeftButton);
      QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
      QCOMPARE(dialog.PeriodCount(), 10u);
      QCOMPARE(dialog.PeriodShown(), 2u);
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), ten);
  }

  void StartAcceptsAnyDateForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("previous_end");
    QTest::newRow("month and day unpadded") << "2002/4/1"
                                            << "2002/04/01"
                                            << "2002/03/31";
    QTest::newRow("dashes") << "2002-4-1"
                            << "2002/04/01"
                            << "2002/03/31";
    QTest::newRow("full width") << "２００２／４／１"
                                << "2002/04/01"
                                << "2002/03/31";
    QTest::newRow("era") << "H14.4.1"
                         << "2002/04/01"
                         << "2002/03/31";
    QTest::newRow("kanji") << "2002年4月1日"
                           << "2002/04/01"
                           << "2002/03/31";
    QTest::newRow("this year") << "4/1"
                               << "2003/04/01"
                               << "2003/03/31";
    QTest::newRow("leap day before") << "2004/3/1"
                                     << "2004/03/01"
                                     << "2004/02/29";
    QTest::newRow("new year") << "2005/1/1"
                              << "2005/01/01"
                              << "2004/12/31";
  }
  void StartAcceptsAnyDateForm() {
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(QString, previous_end);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    TypeAndLeave(dialog.T_Kai, typed);
    QCOMPARE(dialog.T_Kai->text(), start);
    QCOMPARE(QString::fromStdString(dialog.Periods()[1].start), start);
    QCOMPARE(QString::fromStdString(dialog.Periods()[0].end), previous_end);
    QTest::mouseClick(dialog.Bt_First, Qt::LeftButton);
    QCOMPARE(dialog.T_Syu->text(), previous_end);
  }

  void StartThatIsNoDateIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("no such day") << "2002/2/30";
    QTest::newRow("empty") << "";
    QTest::newRow("month 13") << "2002/13/1";
  }
  void StartThatIsNoDateIsRefused() {
    QFETCH(QString, typed);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    op.ExpectMessage("日付の入力形式で入力してください。");
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    Enter(dialog.T_Kai);
    QTest::keyClick(dialog.T_Kai, Qt::Key_Delete);
    TypeText(dialog.T_Kai, typed);
    QTest::keyClick(dialog.T_Kai, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.T_Kai));
    QCOMPARE(dialog.T_Kai->text(), typed);
    QCOMPARE(dialog.Periods()[1].start, std::string("2001/04/01"));
    QCOMPARE(dialog.Periods()[0].end, std::string("2001/03/31"));
  }

  void RateMustBeGiven_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tenths");  // of a per mille; 0: refused
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << "0" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("letters") << "x" << 0 << "";
    QTest::newRow("negative") << "-5" << 0 << "";
    QTest::newRow("two decimals") << "5.55" << 0 << "";
    QTest::newRow("seven") << "7" << 70 << "7";
    QTest::newRow("full-width seven") << "７" << 70 << "7";
    QTest::newRow("one decimal") << "5.5" << 55 << "5.5";
    QTest::newRow("full-width decimal") << "５．５" << 55 << "5.5";
    QTest::newRow("a zero decimal") << "7.0" << 70 << "7";
  }
  void RateMustBeGiven() {
    QFETCH(QString, typed);
    QFETCH(int, tenths);
    QFETCH(QString, shown);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    if (tenths == 0) op.ExpectMessage("負担率を入力してください。");
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    Enter(dialog.T_Ryou);
    QTest::keyClick(dialog.T_Ryou, Qt::Key_Delete);
    TypeText(dialog.T_Ryou, typed);
    QTest::keyClick(dialog.T_Ryou, Qt::Key_Tab);
    if (tenths == 0) {
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.T_Ryou));
      QCOMPARE(dialog.Periods()[1].rate.Tenths(), 60);
    } else {
      QCOMPARE(dialog.Periods()[1].rate.Tenths(), tenths);
      QCOMPARE(dialog.T_Ryou->text(), shown);
    }
  }

  void RateWithADecimalIsShownAndKept() {
    const char file[] = "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"\",5.5\r\n";
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", file);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      ExpectShown(dialog, {"2025/04/01", true, "現　在", "5.5"});
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(file));
  }

  void RefusedBoxKeepsTheDialogFromWriting() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    op.ExpectMessage("日付の入力形式で入力してください。");
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    Enter(dialog.T_Kai);
    TypeText(dialog.T_Kai, "2002/99/99");
    // The click takes the focus from the box, whose check refuses it: one message, no writing.
    QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    QVERIFY(!dialog.Written());
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.T_Kai));
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(kDefaultFile));
  }

  void BoxNotYetLeftIsTakenAtOk_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    QTest::newRow("start") << "T_Kai"
                           << "2001/10/1"
                           << ""
                           << "\"\",\"2001/09/30\",4\r\n\"2001/10/01\",\"\",6\r\n";
    QTest::newRow("rate") << "T_Ryou"
                          << "7"
                          << ""
                          << "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"\",7\r\n";
    QTest::newRow("rate with a decimal") << "T_Ryou"
                                         << "5.5"
                                         << ""
                                         << "\"\",\"2001/03/31\",4\r\n\"2001/04/01\",\"\",5.5\r\n";
    QTest::newRow("refused start") << "T_Kai"
                                   << "x"
                                   << "日付の入力形式で入力してください。" << kDefaultFile;
    QTest::newRow("refused rate") << "T_Ryou"
                                  << "0"
                                  << "負担率を入力してください。" << kDefaultFile;
    QTest::newRow("refused second decimal") << "T_Ryou"
                                            << "5.55"
                                            << "負担率を入力してください。" << kDefaultFile;
  }
  void BoxNotYetLeftIsTakenAtOk() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, file);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    if (!message.isEmpty()) op.ExpectMessage(message.toStdString());
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    auto* typed_into = dialog.findChild<TextBox*>(box);
    Enter(typed_into);
    TypeText(typed_into, typed);
    dialog.Bt_OK->click();  // as by a key that does not move the focus
    QCOMPARE(dialog.Written(), message.isEmpty());
    QCOMPARE(QString::fromStdString(ReadFileBytes(dir / "Koyo.dat")), file);
  }

  void NewPeriodWithoutRateIsNotWritten() {
    // Its start gave the previous period an end; without the period that end goes too, so the
    // rate before it goes on applying.
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
      Enter(dialog.T_Kai);
      TypeText(dialog.T_Kai, "2002/04/01");
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
      QCOMPARE(dialog.Periods()[1].end, std::string("2002/03/31"));
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(kDefaultFile));
  }

  void DeletingEveryPeriodLeavesAnEmptyFile() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kDefaultFile);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
      ExpectShown(dialog, {"初期日", false, "現　在", "4"});
      QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
      QCOMPARE(dialog.PeriodCount(), 0u);
      QCOMPARE(dialog.PeriodShown(), 0u);
      // An empty slot: nothing to edit, go to or delete; a new period can still be added.
      ExpectShown(dialog, {"", false, "", ""});
      QVERIFY(!dialog.T_Ryou->isEnabled());
      QCOMPARE(ButtonStates(dialog), QStringLiteral("00000"));
      QVERIFY(dialog.Bt_Add->isEnabled());
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QVERIFY(std::filesystem::exists(dir / "Koyo.dat"));
    QCOMPARE(std::filesystem::file_size(dir / "Koyo.dat"), 0u);
  }

  void NewPeriodAfterDeletingEveryPeriod() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", "\"\",\"\",4\r\n");
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
      QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
      QCOMPARE(dialog.PeriodShown(), 1u);
      ExpectShown(dialog, {"", true, "現　在", "0"});
      QCOMPARE(ButtonStates(dialog), QStringLiteral("00001"));
      TypeAndLeave(dialog.T_Kai, "2010/4/1");
      TypeAndLeave(dialog.T_Ryou, "5");
      QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    });
    QVERIFY(written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string("\"2010/04/01\",\"\",5\r\n"));
  }

  void CancelWritesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("キャンセル") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void CancelWritesNothing() {
    QFETCH(int, how);
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kThreePeriods);
    TestOperator op;
    const bool written = RunDialog(op, dir / "Koyo.dat", [how](FKoyo& dialog) {
      QTest::mouseClick(dialog.Bt_Del, Qt::LeftButton);
      TypeAndLeave(dialog.T_Kai, "2001/5/1");
      TypeAndLeave(dialog.T_Ryou, "9");
      if (how == 0) QTest::mouseClick(dialog.Bt_Can, Qt::LeftButton);
      if (how == 1) QTest::keyClick(&dialog, Qt::Key_Escape);
      if (how == 2) dialog.close();
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!written);
    QCOMPARE(ReadFileBytes(dir / "Koyo.dat"), std::string(kThreePeriods));
  }

  void EnterDoesNotPressAButton() {
    TempDir dir;
    WriteFileBytes(dir / "Koyo.dat", kThreePeriods);
    TestOperator op;
    FKoyo dialog(op, kToday, dir / "Koyo.dat");
    ShowActive(dialog);
    Enter(dialog.T_Ryou);
    QTest::keyClick(dialog.T_Ryou, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.PeriodShown(), 3u);
    QVERIFY(!dialog.Written());
  }

  void FileThatCannotBeReadOpensNoDialog() {
    TempDir dir;
    TestOperator op;
    op.ExpectMessage(TextMatch::Containing("エラー番号  53"));
    QVERIFY(!EditRatePeriods(op, kToday, dir / "Koyo.dat"));
    QCOMPARE(op.modals().size(), 0u);
    QCOMPARE(op.messages().at(0).title, std::string("エラー"));
  }

  void FailedWriteKeepsTheDialogOpen() {
    TempDir dir;
    std::filesystem::create_directories(dir / "company");
    const std::filesystem::path path = dir / "company" / "Koyo.dat";
    WriteFileBytes(path, kDefaultFile);
    TestOperator op;
    op.ExpectMessage(TextMatch::Containing("エラー番号"));
    FKoyo dialog(op, kToday, path);
    ShowActive(dialog);
    std::filesystem::remove_all(dir / "company");
    QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    QVERIFY(!dialog.Written());
    QVERIFY(dialog.isVisible());
    QCOMPARE(op.messages().at(0).title, std::string("エラー"));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FKoyoTest)
#include "fkoyo_test.moc"
