// The box of a fixed-width text: what does not fit or cannot be written is refused, typed or
// pasted, and a damaged text can still be shortened.

#include "ui/toolkit/fixed_text_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

using testing::CommitText;
using testing::MakeMessage;
using testing::TestWindow;

class FixedTextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void fixedTextBoxRefusesBeyondWidth();
  void fixedTextBoxRefusesUnwritableCharacter();
  void fixedTextBoxPaste();
  void fixedTextBoxContextMenuPaste();
  void fixedTextBoxDamagedTextCanBeShortened();
};

void FixedTextBoxTest::fixedTextBoxRefusesBeyondWidth() {
  TestOperator op;
  FixedTextBox box(op, 6);
  op.ExpectMessage(MakeMessage(
      "入力できる文字数を超えています。\r半角6文字（全角3文字）まで入力できます。",
      MessageButtons::kOk, MessageIcon::kExclamation, DefaultButton::kFirst, "入力エラー"));
  QTest::keyClicks(&box, "abcd");
  CommitText(&box, "山田");  // two bytes each: 8 in all
  QCOMPARE(box.text(), QString("abcd"));
  QCOMPARE(box.cursorPosition(), 4);
  CommitText(&box, "山");  // exactly 6 bytes
  QCOMPARE(box.text(), QString("abcd山"));
}

void FixedTextBoxTest::fixedTextBoxRefusesUnwritableCharacter() {
  TestOperator op;
  FixedTextBox box(op, 30);
  op.ExpectMessage(MakeMessage("この文字は使用できません。\r「😀」", MessageButtons::kOk,
                               MessageIcon::kExclamation, DefaultButton::kFirst, "入力エラー"));
  QSignalSpy changes(&box, &QLineEdit::textChanged);
  CommitText(&box, "山田");
  CommitText(&box, "😀");
  QCOMPARE(box.text(), QString("山田"));
  QCOMPARE(changes.size(), 1);  // the refused text never showed
}

void FixedTextBoxTest::fixedTextBoxPaste() {
  TestOperator op;
  FixedTextBox box(op, 10);
  op.ExpectMessage(TextMatch::Containing("入力できる文字数を超えています。"))
      .ExpectMessage(TextMatch::Containing("この文字は使用できません。"));
  QApplication::clipboard()->setText("株式会社ロクベイン");  // 18 bytes: refused whole
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text(), QString());
  QApplication::clipboard()->setText("ab🍣");
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text(), QString());
  QApplication::clipboard()->setText("株式会社");  // 8 bytes
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text(), QString("株式会社"));
  // Replacing the selection counts what remains: "株式会社" selected and replaced by 10 bytes.
  box.selectAll();
  QApplication::clipboard()->setText("abcdefghij");
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text(), QString("abcdefghij"));
}

void FixedTextBoxTest::fixedTextBoxContextMenuPaste() {
  TestOperator op;
  TestWindow window;
  auto* box = window.Add(new FixedTextBox(op, 4), "Ginkou");
  QVERIFY(window.ShowActive());
  op.ExpectMessage(TextMatch::Containing("入力できる文字数を超えています。"));
  QApplication::clipboard()->setText("abcdef");
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(box, &event);
  QMenu* menu = nullptr;
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
  }
  QVERIFY(paste != nullptr);
  paste->trigger();
  menu->close();
  QCOMPARE(box->text(), QString());
  QCOMPARE(op.messages().size(), std::size_t{1});
}

void FixedTextBoxTest::fixedTextBoxDamagedTextCanBeShortened() {
  TestOperator op;  // no message expected
  FixedTextBox box(op, 4);
  box.setText("abcdef");  // a field longer than its width, read from a damaged file
  QCOMPARE(box.text(), QString("abcdef"));
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString("abcde"));
  FixedTextBox wide(op, 30);
  wide.setText(QString::fromUtf8("a\uFFFDb"));  // a byte that was not code page 932
  QTest::keyClick(&wide, Qt::Key_End);
  QTest::keyClicks(&wide, "c");
  QCOMPARE(wide.text(), QString::fromUtf8("a\uFFFDbc"));
  QTest::keyClick(&wide, Qt::Key_Home);
  QTest::keyClick(&wide, Qt::Key_Delete);
  QTest::keyClick(&wide, Qt::Key_Delete);
  QCOMPARE(wide.text(), QString("bc"));
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::FixedTextBoxTest)

#include "fixed_text_box_test.moc"
