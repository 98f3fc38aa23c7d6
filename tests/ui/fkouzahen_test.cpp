// The bank-account batch setting of the employee master's upgrade.

#include "ui/masters/fkouzahen.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/toolkit/test_operator.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/fixed_text_box.h"

Q_DECLARE_METATYPE(rokuvane::BankData)

namespace rokuvane {
namespace {

CompanyRecord CompanyWithBank() {
  CompanyRecord company;
  company.Kinyu = 1234;
  company.Ginkou = "ﾆﾎﾝ";
  company.SitenBan = 56;
  company.SitenMei = "ﾎﾝﾃﾝ";
  return company;
}

// Typing as an input method delivers it, then the focus moves on.
void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(box, &commit);
  next->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

}  // namespace

class FKouzaHenTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensOnTheCompanysBank();
  void ButtonsGiveTheValuesOrTheEmptySet_data();
  void ButtonsGiveTheValuesOrTheEmptySet();
  void BankNamesBecomeHalfWidthKanaWhenLeft();
  void SettingChecksTheBoxNotYetLeft();
};

void FKouzaHenTest::OpensOnTheCompanysBank() {
  TestOperator op;
  FKouzaHen dialog(op, CompanyWithBank());
  QCOMPARE(dialog.windowTitle(), QString("口座情報一括変換"));
  QVERIFY(dialog.Label1->text().startsWith("　従業員マスターの口座情報のデータ形式が、"));
  QVERIFY(dialog.Label1->text().endsWith("（すべての人が同じデータになります。)"));
  QCOMPARE(dialog.Frame1->title(), QString("銀行情報"));
  QCOMPARE(dialog.Kinyu->text(), QString("1234"));
  QCOMPARE(dialog.Ginkou->text(), QString("ﾆﾎﾝ"));
  QCOMPARE(dialog.SitenBan->text(), QString("056"));
  QCOMPARE(dialog.SitenMei->text(), QString("ﾎﾝﾃﾝ"));
  QCOMPARE(dialog.YokinSyu->currentText(), QString("普通"));
  QCOMPARE(dialog.YokinSyu->count(), 2);
  QCOMPARE(dialog.YokinSyu->itemText(1), QString("当座"));
  QCOMPARE(dialog.Command1->text(), QString("一括セットする。"));
  QCOMPARE(dialog.Command2->text(), QString("一括セットしない"));
  QCOMPARE(dialog.findChild<QLineEdit*>("Ginkou"), static_cast<QLineEdit*>(dialog.Ginkou));
  QVERIFY(!dialog.Chosen().has_value());
}

void FKouzaHenTest::ButtonsGiveTheValuesOrTheEmptySet_data() {
  QTest::addColumn<bool>("set");
  QTest::addColumn<int>("account_type");
  QTest::addColumn<QString>("kinyu");  // empty: left as proposed
  QTest::addColumn<BankData>("expected");
  QTest::newRow("the company's bank at once")
      << true << 0 << QString() << BankData{1234, "ﾆﾎﾝ", 56, "ﾎﾝﾃﾝ", 1};
  QTest::newRow("current account, another bank code")
      << true << 1 << QString("9") << BankData{9, "ﾆﾎﾝ", 56, "ﾎﾝﾃﾝ", 2};
  QTest::newRow("an emptied bank code reads as 0")
      << true << 0 << QString("") << BankData{0, "ﾆﾎﾝ", 56, "ﾎﾝﾃﾝ", 1};
  QTest::newRow("not set") << false << 1 << QString() << BankData{};
}

void FKouzaHenTest::ButtonsGiveTheValuesOrTheEmptySet() {
  QFETCH(bool, set);
  QFETCH(int, account_type);
  QFETCH(QString, kinyu);
  QFETCH(BankData, expected);
  TestOperator op;
  op.ExpectModal("FKouzaHen", [&](QDialog& shown) {
    auto& dialog = static_cast<FKouzaHen&>(shown);
    dialog.YokinSyu->setCurrentIndex(account_type);
    if (!kinyu.isNull()) dialog.Kinyu->setText(kinyu);
    (set ? dialog.Command1 : dialog.Command2)->click();
    return shown.result();
  });
  const BankData chosen = ChooseUpgradeBank(op, CompanyWithBank());
  QCOMPARE(chosen.Kinyu, expected.Kinyu);
  QCOMPARE(QString::fromStdString(chosen.Ginkou), QString::fromStdString(expected.Ginkou));
  QCOMPARE(chosen.SitenBan, expected.SitenBan);
  QCOMPARE(QString::fromStdString(chosen.SitenMei), QString::fromStdString(expected.SitenMei));
  QCOMPARE(chosen.YokinSyu, expected.YokinSyu);
}

void FKouzaHenTest::BankNamesBecomeHalfWidthKanaWhenLeft() {
  TestOperator op;
  FKouzaHen dialog(op, CompanyRecord{});
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  TypeAndLeave(dialog.Ginkou, "ぎんこう", dialog.Kinyu);
  QCOMPARE(dialog.Ginkou->text(), QString("ｷﾞﾝｺｳ"));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.Kinyu));

  // A text without a half-width form is refused and the focus goes back.
  op.ExpectMessage("半角ｶﾀｶﾅで入力してください。");
  TypeAndLeave(dialog.SitenMei, "本店", dialog.Kinyu);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.SitenMei));
  TypeAndLeave(dialog.SitenMei, "ほんてん", dialog.Kinyu);
  QCOMPARE(dialog.SitenMei->text(), QString("ﾎﾝﾃﾝ"));

  dialog.Command1->click();
  QVERIFY(dialog.Chosen().has_value());
  QCOMPARE(QString::fromStdString(dialog.Chosen()->Ginkou), QString("ｷﾞﾝｺｳ"));
  QCOMPARE(QString::fromStdString(dialog.Chosen()->SitenMei), QString("ﾎﾝﾃﾝ"));
}

void FKouzaHenTest::SettingChecksTheBoxNotYetLeft() {
  TestOperator op;
  FKouzaHen dialog(op, CompanyRecord{});
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  dialog.Ginkou->setFocus(Qt::TabFocusReason);
  QInputMethodEvent commit;
  commit.setCommitString("銀行");
  QApplication::sendEvent(dialog.Ginkou, &commit);
  op.ExpectMessage("半角ｶﾀｶﾅで入力してください。");
  dialog.Command1->click();
  QVERIFY(!dialog.Chosen().has_value());
  QVERIFY(dialog.isVisible());
}

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FKouzaHenTest)
#include "fkouzahen_test.moc"
