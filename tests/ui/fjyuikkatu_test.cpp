// The batch registration dialog of the company master.

#include "ui/masters/fjyuikkatu.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/toolkit/test_operator.h"

namespace rokuvane {

// Checks the batch registration dialog by itself and through ChooseBatchScope, which turns the
// operator's answer into an optional scope. Two tests build the dialog directly and read its
// widgets or result. The table-driven one lets a scripted operator answer the modal dialog, so the
// run needs no person at the screen.
class FJyuIkkatuTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensOnTheFirstOption();
  void ChoiceComesBack_data();
  void ChoiceComesBack();
  void EscapeCancels();
};

void FJyuIkkatuTest::OpensOnTheFirstOption() {
  FJyuIkkatu dialog;
  QCOMPARE(dialog.windowTitle(), QString("従業員マスターへ一括登録"));
  QCOMPARE(dialog.Label1->text(), QString("一括登録する項目の範囲を選択してください。"));
  QCOMPARE(dialog.Option1[0]->text(), QString("以前の規定値のままの項目のみ"));
  QCOMPARE(dialog.Label2->text(), QString("(規定値から変更されている項目は除く。)"));
  QCOMPARE(dialog.Option1[1]->text(), QString("全ての項目"));
  QVERIFY(dialog.Option1[0]->isChecked());
  QVERIFY(!dialog.Option1[1]->isChecked());
  QCOMPARE(dialog.Command1->text(), QString("一括登録する"));
  QVERIFY(dialog.Command1->isDefault());
  QCOMPARE(dialog.Command2->text(), QString("ｷｬﾝｾﾙ"));
  // The second option must also be findable under its indexed object name, and the lookup must
  // give the same widget as the array does.
  QCOMPARE(dialog.findChild<QRadioButton*>("Option1(1)"), dialog.Option1[1]);
  QCOMPARE(dialog.Scope(), BatchScope::kOnlyUnchanged);
  QVERIFY(!dialog.Confirmed());
}

void FJyuIkkatuTest::ChoiceComesBack_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<bool>("confirm");
  QTest::addColumn<int>("scope");  // -1: none
  QTest::newRow("only unchanged") << 0 << true << static_cast<int>(BatchScope::kOnlyUnchanged);
  QTest::newRow("all items") << 1 << true << static_cast<int>(BatchScope::kAll);
  QTest::newRow("cancelled") << 1 << false << -1;
}

void FJyuIkkatuTest::ChoiceComesBack() {
  QFETCH(int, option);
  QFETCH(bool, confirm);
  QFETCH(int, scope);
  TestOperator op;
  op.ExpectModal("FJyuIkkatu", [&](QDialog& dialog) {
    auto& batch = static_cast<FJyuIkkatu&>(dialog);
    // The option is clicked before the button. In the cancelled row this leaves option 1 selected
    // when the dialog closes, and the result must still hold no scope.
    batch.Option1[option]->click();
    (confirm ? batch.Command1 : batch.Command2)->click();
    return dialog.result();
  });
  const std::optional<BatchScope> chosen = ChooseBatchScope(op);
  // A scope of -1 makes the expected has_value() false. The value is compared only when there is
  // one, since an empty optional must not be dereferenced.
  QCOMPARE(chosen.has_value(), scope >= 0);
  if (chosen) QCOMPARE(static_cast<int>(*chosen), scope);
}

void FJyuIkkatuTest::EscapeCancels() {
  FJyuIkkatu dialog;
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(!dialog.Confirmed());
  QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
}

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FJyuIkkatuTest)
#include "fjyuikkatu_test.moc"
