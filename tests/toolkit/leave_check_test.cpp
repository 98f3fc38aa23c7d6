// The check run when the focus leaves a control: once, the focus given back when it refuses,
// never two refusing boxes in turn, and quiet when the program disables the box.

#include "ui/toolkit/leave_check.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/qt_operator.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {

using testing::TestWindow;

class LeaveCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void leaveCheckRunsOnceAndReturnsFocus();
  void leaveCheckThatPassesLetsFocusGo();
  void twoFailingBoxesDoNotPingPong();
  void leaveCheckWithRealMessageBox();
  void leaveCheckQuietWhenProgramDisablesBox();
  void leaveCheckOnAnyControlAndRemoval();
};

void LeaveCheckTest::leaveCheckRunsOnceAndReturnsFocus() {
  TestOperator op;
  TestWindow window;
  auto* code = window.Add(new TextBox, "Code");
  auto* nama = window.Add(new TextBox, "Nama");
  int runs = 0;
  code->SetLeaveCheck([&] {
    ++runs;
    op.Inform("コードを入力してください。");
    return false;
  });
  op.ExpectMessage("コードを入力してください。");
  code->setText("x");
  QVERIFY(window.ShowActive());
  code->setFocus();
  nama->setFocus(Qt::TabFocusReason);
  QCOMPARE(runs, 1);
  QTRY_COMPARE(QApplication::focusWidget(), code);
  QCOMPARE(code->selectedText(), QString("x"));
  QTest::qWait(20);
  QCOMPARE(runs, 1);
  QCOMPARE(QApplication::focusWidget(), code);
}

void LeaveCheckTest::leaveCheckThatPassesLetsFocusGo() {
  TestWindow window;
  auto* code = window.Add(new TextBox, "Code");
  auto* nama = window.Add(new TextBox, "Nama");
  int runs = 0;
  code->SetLeaveCheck([&] {
    ++runs;
    return true;
  });
  QVERIFY(window.ShowActive());
  code->setFocus();
  QTest::mouseClick(nama, Qt::LeftButton);
  QCOMPARE(runs, 1);
  QTest::qWait(20);
  QCOMPARE(QApplication::focusWidget(), nama);
}

void LeaveCheckTest::twoFailingBoxesDoNotPingPong() {
  TestWindow window;
  auto* first = window.Add(new TextBox, "TeiST");
  auto* second = window.Add(new TextBox, "TeiEN");
  int first_runs = 0;
  int second_runs = 0;
  first->SetLeaveCheck([&] {
    ++first_runs;
    return false;
  });
  second->SetLeaveCheck([&] {
    ++second_runs;
    return false;
  });
  QVERIFY(window.ShowActive());
  first->setFocus();
  second->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), first);
  QTest::qWait(50);
  QCOMPARE(QApplication::focusWidget(), first);
  QCOMPARE(first_runs, 1);
  QCOMPARE(second_runs, 0);  // the focus only passed through it on its way back
  // Afterwards the second box's own check runs again when the operator leaves it.
  second->setFocus(Qt::TabFocusReason);
  QCOMPARE(first_runs, 2);
  QTRY_COMPARE(QApplication::focusWidget(), first);
  QCOMPARE(second_runs, 0);
}

void LeaveCheckTest::leaveCheckWithRealMessageBox() {
  // The message box takes the activation while the focus is on its way: neither that nor the
  // return of the focus may run the other box's check.
  testing::TempDir dir;
  QtOperator op(dir.path());
  TestWindow window;
  auto* start = window.Add(new TimeBox, "TeiST");
  auto* end = window.Add(new TimeBox, "TeiEN");
  int start_runs = 0;
  int end_runs = 0;
  start->SetLeaveCheck([&] {
    ++start_runs;
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    op.Inform("[ 25:00 ] は無効な値です。");
    return false;
  });
  end->SetLeaveCheck([&] {
    ++end_runs;
    return false;
  });
  start->setText("25:00");
  QVERIFY(window.ShowActive());
  start->setFocus();
  end->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(window.focusWidget(), start);
  // A window manager gives the activation back when the box closes; offscreen, the test does.
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::qWait(50);
  QCOMPARE(QApplication::focusWidget(), start);
  QCOMPARE(start_runs, 1);
  QCOMPARE(end_runs, 0);
  QCOMPARE(start->selectedText(), QString("25:00"));
}

void LeaveCheckTest::leaveCheckQuietWhenProgramDisablesBox() {
  TestWindow window;
  auto* code = window.Add(new TextBox, "Code");
  window.Add(new TextBox, "Nama");
  int runs = 0;
  code->SetLeaveCheck([&] {
    ++runs;
    return false;
  });
  QVERIFY(window.ShowActive());
  code->setFocus();
  code->setEnabled(false);  // registration disables the code box
  QTest::qWait(20);
  QCOMPARE(runs, 0);
  QVERIFY(QApplication::focusWidget() != code);
}

void LeaveCheckTest::leaveCheckOnAnyControlAndRemoval() {
  TestWindow window;
  auto* button = window.Add(new QPushButton("Co"), "Co");
  auto* box = window.Add(new TextBox, "Nama");
  button->setFocusPolicy(Qt::StrongFocus);
  int runs = 0;
  LeaveCheck::Install(*button, [&] {
    ++runs;
    return false;
  });
  QVERIFY(window.ShowActive());
  button->setFocus();
  box->setFocus(Qt::TabFocusReason);
  QCOMPARE(runs, 1);
  QTRY_COMPARE(QApplication::focusWidget(), button);
  LeaveCheck::Install(*button, {});
  box->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  QCOMPARE(runs, 1);
  QCOMPARE(QApplication::focusWidget(), box);
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::LeaveCheckTest)

#include "leave_check_test.moc"
