// The checks before a registration: the box just refused first or every box in order, the
// controls checked only before a registration, and the focused control in its turn.

#include "ui/toolkit/check_list.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <vector>

#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/text_box.h"

Q_DECLARE_METATYPE(rokuvane::CheckList::RefusedOrder)

namespace rokuvane {

using testing::TestWindow;

class CheckListTest : public QObject {
  Q_OBJECT

 private slots:
  void checkListBeforeRegistration_data();
  void checkListBeforeRegistration();
  void checkListOnlyBeforeRegistrationAndFocusedInTurn();
};

// Boxes A, C and B in list order, each holding "ok"; a leave check mends "fix" into "ok" and
// says "bad" otherwise. B has just been refused when the registration comes, with A focused.
void CheckListTest::checkListBeforeRegistration_data() {
  QTest::addColumn<CheckList::RefusedOrder>("order");
  QTest::addColumn<QString>("c_text");
  QTest::addColumn<bool>("held");
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("messages");
  using Order = CheckList::RefusedOrder;
  QTest::newRow("first: the refused box, unsaid") << Order::kFirst << "bad" << false << "B" << 0;
  QTest::newRow("in order: the earlier box says it")
      << Order::kInOrder << "bad" << false << "C" << 1;
  QTest::newRow("in order: the refused box, unsaid")
      << Order::kInOrder << "ok" << false << "B" << 0;
}

void CheckListTest::checkListBeforeRegistration() {
  QFETCH(CheckList::RefusedOrder, order);
  QFETCH(QString, c_text);
  QFETCH(bool, held);
  QFETCH(QString, focused);
  QFETCH(int, messages);
  TestWindow window;
  int said = 0;
  std::vector<QWidget*> taken_back;
  CheckList checks(order, [&](QWidget& control) {
    taken_back.push_back(&control);
    control.setFocus(Qt::OtherFocusReason);
  });
  for (const char* name : {"A", "C", "B"}) {
    auto* box = window.Add(new TextBox, name);
    box->setText("ok");
    checks.Add(
        *box,
        [&said, box] {
          if (box->text() == "fix") box->setText("ok");
          if (box->text() == "ok") return true;
          ++said;
          return false;
        },
        [box] { return box->text() == "ok"; });
  }
  auto* a = window.findChild<TextBox*>("A");
  auto* b = window.findChild<TextBox*>("B");
  auto* c = window.findChild<TextBox*>("C");
  QVERIFY(window.ShowActive());
  b->setText("bad");
  QVERIFY(!checks.AllHold(b));  // the focused box's own check refuses it
  QCOMPARE(checks.RefusedControl(), b);
  QCOMPARE(said, 1);
  c->setText(c_text);
  a->setFocus();  // B's leave check refuses it again; its focus is on the way back
  said = 0;
  QCOMPARE(checks.AllHold(a), held);
  QCOMPARE(said, messages);
  QCOMPARE(QApplication::focusWidget()->objectName(), focused);
  QCOMPARE(taken_back.back(), QApplication::focusWidget());

  // A box whose leave check mends it passes where the refused box comes first, not in order.
  b->setText("ok");
  c->setText("fix");
  QCOMPARE(checks.AllHold(a), order == CheckList::RefusedOrder::kFirst);
}

// A control checked only before a registration has no leave check, is checked in its turn
// whether it has the focus or not, and says why each time. A focused control gone through in
// its turn has its leave check run only when its `holds` says so.
void CheckListTest::checkListOnlyBeforeRegistrationAndFocusedInTurn() {
  TestWindow window;
  int said = 0;
  CheckList registration(CheckList::RefusedOrder::kInOrder);
  auto* a = window.Add(new TextBox, "A");
  auto* b = window.Add(new TextBox, "B");
  auto* c = window.Add(new TextBox, "C");
  for (TextBox* box : {a, b}) {
    box->setText("bad");
    registration.AddBeforeRegistration(*box, [&said, box] {
      if (box->text() == "ok") return true;
      ++said;
      return false;
    });
  }
  QVERIFY(window.ShowActive());
  b->setFocus();
  a->setFocus();  // no leave check
  QTest::qWait(20);
  QCOMPARE(said, 0);
  b->setFocus();
  QVERIFY(!registration.AllHold(b));
  QCOMPARE(QApplication::focusWidget(), a);  // the first in order, not the focused one
  QVERIFY(!registration.AllHold(b));
  QCOMPARE(said, 2);
  QCOMPARE(registration.RefusedControl(), nullptr);
  a->setEnabled(false);
  QVERIFY(!registration.AllHold(a));
  QCOMPARE(QApplication::focusWidget(), b);
  b->setText("ok");
  QVERIFY(registration.AllHold(b));

  int leaves = 0;
  CheckList in_turn(CheckList::RefusedOrder::kFirst, {}, CheckList::FocusedControl::kInTurn);
  c->setText("taken");
  in_turn.Add(
      *c,
      [&leaves] {
        ++leaves;
        return false;
      },
      [c] { return c->text() == "taken"; });
  c->setFocus();
  QVERIFY(in_turn.AllHold(c));
  QCOMPARE(leaves, 0);
  c->setText("typed");
  QVERIFY(!in_turn.AllHold(c));
  QCOMPARE(leaves, 1);
  QCOMPARE(in_turn.RefusedControl(), c);
  in_turn.ForgetRefused();
  QCOMPARE(in_turn.RefusedControl(), nullptr);
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::CheckListTest)

#include "check_list_test.moc"
