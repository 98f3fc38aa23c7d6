// The boxes that take numbers take the digits the input method types in its full-width mode.

#include "ui/toolkit/controls.h"

#include <QTest>

#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

using testing::CommitText;
using testing::TestWindow;

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void numberBoxesTakeFullWidthDigits();
};

// Digits typed with the input method in its full-width mode count as the ASCII ones.
void ControlsTest::numberBoxesTakeFullWidthDigits() {
  TestOperator op;
  TestWindow window;
  auto* digits = window.Add(new DigitsBox(op, 4, nullptr), "Kinyu");
  auto* amount = window.Add(new AmountBox, "Kyu");
  auto* number = window.Add(NumberBox("Fu", 40, nullptr), "Fu");
  auto* month = window.Add(new PatternBox("([1-9]|1[0-2])?", nullptr), "Tuki");
  auto* plain = window.Add(new TextBox, "Nama");
  QVERIFY(window.ShowActive());
  CommitText(digits, "０００５");
  QCOMPARE(digits->text(), QString("0005"));
  digits->clear();
  CommitText(digits, "１ａ");
  QCOMPARE(digits->text(), QString());
  QCOMPARE(op.beeps(), 1);
  CommitText(amount, "１２３４５");
  QCOMPARE(amount->text(), QString("12,345"));
  QCOMPARE(amount->Value(), 12345);
  CommitText(number, "１２");
  QCOMPARE(number->text(), QString("12"));
  CommitText(month, "１２");
  QCOMPARE(month->text(), QString("12"));
  month->clear();
  CommitText(month, "１３");
  QCOMPARE(month->text(), QString());
  auto* time = window.Add(new TimeBox, "TeiST");
  CommitText(time, "０８３０");
  QCOMPARE(time->text(), QString("08:30"));
  time->clear();
  CommitText(time, "９：");
  QCOMPARE(time->text(), QString("9:"));
  CommitText(plain, "１２");
  QCOMPARE(plain->text(), QString("１２"));  // a name keeps what was typed
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ControlsTest)

#include "controls_test.moc"
