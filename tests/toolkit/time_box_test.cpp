// The time box: its keystrokes and colon, and the time settled before its check and before a
// registration.

#include "ui/toolkit/time_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/check_list.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

using testing::CommitText;
using testing::TestWindow;

class TimeBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void timeBoxKeystrokes_data();
  void timeBoxKeystrokes();
  void timeBoxBackspaceEmpties();
  void timeBoxSettlesBeforeItsCheck_data();
  void timeBoxSettlesBeforeItsCheck();
  void timeBoxSettlesBeforeARegistration();
  void timeBoxSignalsCarryColonWithSecondDigit();
};

void TimeBoxTest::timeBoxKeystrokes_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("caret");
  QTest::newRow("0830") << "0830"
                        << "08:30" << 5;
  QTest::newRow("one digit") << "1"
                             << "1" << 1;
  QTest::newRow("two digits get the colon") << "17"
                                            << "17:" << 3;
  QTest::newRow("three") << "173"
                         << "17:3" << 4;
  QTest::newRow("at most five characters") << "173045"
                                           << "17:30" << 5;
  QTest::newRow("48-hour clock") << "3630"
                                 << "36:30" << 5;
  QTest::newRow("a one-digit hour with its colon") << "8:30"
                                                   << "8:30" << 4;
  QTest::newRow("a colon after the box's own") << "08:30"
                                               << "08:30" << 5;
}

void TimeBoxTest::timeBoxKeystrokes() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(int, caret);
  TimeBox box;
  QTest::keyClicks(&box, typed);
  QCOMPARE(box.text(), shown);
  QCOMPARE(box.cursorPosition(), caret);
}

void TimeBoxTest::timeBoxBackspaceEmpties() {
  TimeBox box;
  QTest::keyClicks(&box, "0830");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString());
  box.setText("12:45");
  box.setCursorPosition(1);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString());
  QTest::keyClicks(&box, "0900");  // and it starts afresh
  QCOMPARE(box.text(), QString("09:00"));
}

void TimeBoxTest::timeBoxSignalsCarryColonWithSecondDigit() {
  TimeBox box;
  QSignalSpy changes(&box, &QLineEdit::textChanged);
  QTest::keyClicks(&box, "0830");
  QStringList seen;
  for (const QList<QVariant>& change : changes) seen << change.at(0).toString();
  QCOMPARE(seen, (QStringList{"0", "08:", "08:3", "08:30"}));
}

void TimeBoxTest::timeBoxSettlesBeforeItsCheck_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("left");
  QTest::newRow("three digits") << "900"
                                << "09:00";
  QTest::newRow("four digits") << "0900"
                               << "09:00";
  QTest::newRow("one-digit hour and colon") << "9:00"
                                            << "09:00";
  QTest::newRow("hours alone") << "17"
                               << "17:00";
  QTest::newRow("full-width") << "９００"
                              << "09:00";
  QTest::newRow("no time stays for the check") << "9a"
                                               << "9a";
  QTest::newRow("empty stays empty") << ""
                                     << "";
}

// The check on leaving sees the time as it is stored, not as it was typed.
void TimeBoxTest::timeBoxSettlesBeforeItsCheck() {
  QFETCH(QString, typed);
  QFETCH(QString, left);
  TestWindow window;
  auto* time = window.Add(new TimeBox, "TeiST");
  auto* other = window.Add(new TextBox, "Other");
  QString checked = "(not run)";
  time->SetLeaveCheck([&] {
    checked = time->text();
    return true;
  });
  QVERIFY(window.ShowActive());
  time->setFocus();
  // Full-width digits come from the input method, not as keys.
  if (typed.toLatin1() == typed.toUtf8()) {
    QTest::keyClicks(time, typed);
  } else {
    CommitText(time, typed);
  }
  other->setFocus(Qt::TabFocusReason);
  QCOMPARE(checked, left);
  QCOMPARE(time->text(), left);
  // Another window taking the activation is no leaving: the text stays as typed.
  time->setFocus();
  time->clear();
  QTest::keyClicks(time, "900");
  TestWindow elsewhere;
  elsewhere.Add(new TextBox, "Elsewhere");
  QVERIFY(elsewhere.ShowActive());
  QCOMPARE(time->text(), QString("90:0"));
}

// "登録" with the focus still in the box: the registration's check sees the settled time.
void TimeBoxTest::timeBoxSettlesBeforeARegistration() {
  TestWindow window;
  auto* time = window.Add(new TimeBox, "TeiEN");
  CheckList checks(CheckList::RefusedOrder::kFirst);
  QString checked;
  checks.Add(
      *time,
      [&] {
        checked = time->text();
        return time->text() == "18:00";
      },
      [&] { return time->text() == "18:00"; });
  QVERIFY(window.ShowActive());
  time->setFocus();
  QTest::keyClicks(time, "180");
  QCOMPARE(time->text(), QString("18:0"));
  QVERIFY(checks.AllHold(time));
  QCOMPARE(checked, QString("18:00"));
  time->clear();
  QTest::keyClicks(time, "18:");
  QVERIFY(checks.AllHold(time));
  QCOMPARE(time->text(), QString("18:00"));
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::TimeBoxTest)

#include "time_box_test.moc"
