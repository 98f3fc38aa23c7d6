// The focus entering and leaving the controls of a window, as the operator moves it.

#include "ui/toolkit/focus_entry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {

using testing::TestWindow;

class FocusEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void focusEntryFollowsControlsAndHandlerMoves();
};

void FocusEntryTest::focusEntryFollowsControlsAndHandlerMoves() {
  TestWindow window;
  auto* code = window.Add(new TextBox, "Code");
  auto* list = window.Add(new QComboBox, "List");
  list->setEditable(true);
  auto* month = window.Add(new TextBox, "Month");
  auto* skip = window.Add(new TextBox, "Skip");
  QStringList log;
  auto* focus = new FocusEntry(window);
  focus->On(
      code, [&] { log << "in Code"; }, [&] { log << "out Code"; });
  focus->On(
      list, [&] { log << "in List"; }, [&] { log << "out List"; });
  focus->On(month, [&] { log << "in Month"; });
  // Entering Skip goes on to Month at once, and the moves this makes are not the operator's.
  focus->On(
      skip,
      [&] {
        log << "in Skip";
        focus->MoveFocus(month);
      },
      [&] { log << "out Skip"; });
  QVERIFY(window.ShowActive());
  code->setFocus();
  list->lineEdit()->setFocus();  // a part of the list is the list
  QCOMPARE(log, QStringList({"in Code", "out Code", "in List"}));
  log.clear();
  skip->setFocus(Qt::TabFocusReason);
  QCOMPARE(log, QStringList({"out List", "in Skip", "out Skip", "in Month"}));
  QCOMPARE(QApplication::focusWidget(), month);
  QCOMPARE(focus->Focused(), month);
  log.clear();
  // Another window taking the focus and giving it back is no leaving and no entering.
  TestWindow other;
  other.Add(new TextBox, "Other");
  QVERIFY(other.ShowActive());
  QVERIFY(window.ShowActive());
  QCOMPARE(QApplication::focusWidget(), month);
  QVERIFY(log.isEmpty());
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::FocusEntryTest)

#include "focus_entry_test.moc"
