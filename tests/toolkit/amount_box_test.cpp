// The amount box: thousands separators as typed, edits inside the number, and the program's text.

#include "ui/toolkit/amount_box.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

class AmountBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void amountBoxKeystrokes_data();
  void amountBoxKeystrokes();
  void amountBoxEditsInsideAndReadsBack();
  void amountBoxFormatsProgramText();
};

void AmountBoxTest::amountBoxKeystrokes_data() {
  QTest::addColumn<bool>("negative_allowed");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("value");
  QTest::newRow("thousands") << false << "1234567"
                             << "1,234,567" << 1234567;
  QTest::newRow("leading zero goes") << false << "05"
                                     << "5" << 5;
  QTest::newRow("point removed as typed") << false << "2.5"
                                          << "25" << 25;
  QTest::newRow("not a number stays") << false << "12a"
                                      << "12a" << 0;
  QTest::newRow("minus refused") << false << "-5"
                                 << "5" << 5;
  QTest::newRow("minus where asked") << true << "-1234"
                                     << "-1,234" << -1234;
  QTest::newRow("int32 at most") << false << "21474836479"
                                 << "2,147,483,647" << 2147483647;
  QTest::newRow("int32 least") << true << "-21474836489"
                               << "-2,147,483,648" << (-2147483647 - 1);
}

void AmountBoxTest::amountBoxKeystrokes() {
  QFETCH(bool, negative_allowed);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(int, value);
  AmountBox box;
  box.SetNegativeAllowed(negative_allowed);
  QTest::keyClicks(&box, typed);
  QCOMPARE(box.text(), shown);
  QCOMPARE(box.cursorPosition(), int(shown.size()));
  QCOMPARE(box.Value(), value);
}

void AmountBoxTest::amountBoxEditsInsideAndReadsBack() {
  AmountBox box;
  QTest::keyClicks(&box, "1234");
  box.setCursorPosition(1);  // after the "1"
  QTest::keyClicks(&box, "5");
  QCOMPARE(box.text(), QString("15,234"));
  QCOMPARE(box.cursorPosition(), 6);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString("1,523"));
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString("152"));
  QVERIFY(box.HoldsAmount());
  box.clear();
  QCOMPARE(box.Value(), 0);  // empty counts as 0
  QVERIFY(box.HoldsAmount());
  QTest::keyClicks(&box, "x");
  QVERIFY(!box.HoldsAmount());
  QCOMPARE(box.Value(), 0);
}

void AmountBoxTest::amountBoxFormatsProgramText() {
  AmountBox box;
  QSignalSpy changes(&box, &QLineEdit::textChanged);
  box.setText("1200");
  QCOMPARE(box.text(), QString("1,200"));
  QCOMPARE(changes.size(), 1);
  QCOMPARE(changes.at(0).at(0).toString(), QString("1,200"));
  box.SetNegativeAllowed(true);
  box.SetValue(-5000);
  QCOMPARE(box.text(), QString("-5,000"));
  QCOMPARE(box.Value(), -5000);
  // The operator's next keystroke still works from the program's text.
  box.SetNegativeAllowed(false);
  box.setText("0");
  box.selectAll();
  QTest::keyClicks(&box, "300");
  QCOMPARE(box.text(), QString("300"));
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::AmountBoxTest)

#include "amount_box_test.moc"
