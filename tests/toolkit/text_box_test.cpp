// A text box entered by the keyboard, by the program or by a click selects its whole text.

#include "ui/toolkit/text_box.h"

#include <QApplication>
#include <QTest>

#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

using testing::TestWindow;

class TextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void enteringSelectsWholeText_data();
  void enteringSelectsWholeText();
  void clickSelectsWholeText();
};

void TextBoxTest::enteringSelectsWholeText_data() {
  QTest::addColumn<Qt::FocusReason>("reason");
  QTest::newRow("tab") << Qt::TabFocusReason;
  QTest::newRow("back tab") << Qt::BacktabFocusReason;
  QTest::newRow("by the program") << Qt::OtherFocusReason;
}

void TextBoxTest::enteringSelectsWholeText() {
  QFETCH(Qt::FocusReason, reason);
  TestWindow window;
  auto* first = window.Add(new TextBox, "First");
  auto* box = window.Add(new TextBox, "Nama");
  box->setText("山田 太郎");
  QVERIFY(window.ShowActive());
  first->setFocus();
  box->setFocus(reason);
  QCOMPARE(QApplication::focusWidget(), box);
  QCOMPARE(box->selectedText(), QString("山田 太郎"));
}

void TextBoxTest::clickSelectsWholeText() {
  TestWindow window;
  auto* first = window.Add(new TextBox, "First");
  auto* box = window.Add(new TextBox, "Nama");
  box->setText("1234567890");
  QVERIFY(window.ShowActive());
  first->setFocus();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  QCOMPARE(QApplication::focusWidget(), box);
  QCOMPARE(box->selectedText(), QString("1234567890"));
  // A second click in a box that has the focus places the caret as usual.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  QVERIFY(!box->hasSelectedText());
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::TextBoxTest)

#include "text_box_test.moc"
