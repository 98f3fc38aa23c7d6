#include "ui/main/fcho.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "forms/card_adjustments.h"
#include "store/card_insurance.h"
#include "store/card_record.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

const Message kKoyoGMessage{kKoyoGFixedMessage, "", MessageButtons::kOk, MessageIcon::kNone,
                            DefaultButton::kFirst};

CardRecord SampleCard() {
  CardRecord card;
  card.Tea = {"皆勤手当", "役職手当", "", "通勤手当", "住宅手当"};
  card.Kou = {"親睦会費", "旅行積立", "", "", "財形"};
  card.TeaG = {5000, 10000, 0, 3000, 0};
  card.KouG = {1000, 2000, 0, 0, 1500};
  card.KenG = 12345;
  card.NenG = 23456;
  card.KoyoG = 789;
  card.Koyo = 1;
  card.ChoKa = 100;
  card.ChoHi = 200;
  return card;
}

bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

AmountBox* BoxNamed(FCho& dialog, const QString& name) {
  return dialog.findChild<AmountBox*>(name);
}

}  // namespace

class FChoTest : public QObject {
  Q_OBJECT

 private slots:
  void LoadShowsTheCard() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("手当・控除・調整額"));
    QCOMPARE(dialog.SSTab1->tabText(dialog.SSTab1->currentIndex()), QStringLiteral("控除項目"));
    QCOMPARE(dialog.SSTab1->tabText(0), QStringLiteral("各種手当"));
    QCOMPARE(dialog.SSTab1->tabText(2), QStringLiteral("調整額"));
    QCOMPARE(dialog.Command1->text(), QStringLiteral("登　録"));
    QCOMPARE(dialog.Command2->text(), QStringLiteral("キャンセル"));
    QCOMPARE(dialog.Frame1[0]->title(), QStringLiteral("課税扱い"));
    QCOMPARE(dialog.Frame1[1]->title(), QStringLiteral("非課税扱い"));
    QCOMPARE(dialog.Frame1[2]->title(), QStringLiteral("非課税扱い"));
    QCOMPARE(dialog.Frame1[3]->title(), QStringLiteral("課税扱い"));
    QCOMPARE(dialog.KenG->text(), QStringLiteral("12,345"));
    QCOMPARE(dialog.NenG->text(), QStringLiteral("23,456"));
    QCOMPARE(dialog.KoyoG->text(), QStringLiteral("789"));
    QVERIFY(dialog.Koyo->isChecked());
    QCOMPARE(dialog.ChoKa->text(), QStringLiteral("100"));
    QCOMPARE(dialog.ChoHi->text(), QStringLiteral("200"));
    QCOMPARE(BoxNamed(dialog, "TeaG(1)"), dialog.TeaG[1]);
    QCOMPARE(dialog.TeaG[1]->text(), QStringLiteral("10,000"));
    QCOMPARE(dialog.findChild<QLabel*>("Kou(4)")->text(), QStringLiteral("財形"));
  }

  void ABlankNameIsUnsetAndItsBoxCannotBeEntered_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("allowance 0") << "Tea(0)"
                                 << "TeaG(0)"
                                 << "皆勤手当" << true;
    QTest::newRow("allowance 2") << "Tea(2)"
                                 << "TeaG(2)"
                                 << "=未設定=" << false;
    QTest::newRow("deduction 2") << "Kou(2)"
                                 << "KouG(2)"
                                 << "=未設定=" << false;
    QTest::newRow("deduction 3") << "Kou(3)"
                                 << "KouG(3)"
                                 << "=未設定=" << false;
    QTest::newRow("deduction 4") << "Kou(4)"
                                 << "KouG(4)"
                                 << "財形" << true;
  }
  void ABlankNameIsUnsetAndItsBoxCannotBeEntered() {
    QFETCH(QString, label);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QCOMPARE(dialog.findChild<QLabel*>(label)->text(), shown);
    QCOMPARE(BoxNamed(dialog, box)->isEnabled(), enabled);
  }

  void TypingFormatsWithTheCaretAtTheEnd_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four digits") << "1234"
                                 << "1,234";
    QTest::newRow("seven digits") << "1234567"
                                  << "1,234,567";
    QTest::newRow("not a number") << "12a"
                                  << "12a";
  }
  void TypingFormatsWithTheCaretAtTheEnd() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(CardRecord{}));
    QVERIFY(ShowActive(dialog));
    dialog.KenG->setFocus();
    dialog.KenG->clear();
    QTest::keyClicks(dialog.KenG, typed);
    QCOMPARE(dialog.KenG->text(), shown);
    QCOMPARE(dialog.KenG->cursorPosition(), int(shown.size()));
  }

  void EnteringAnAmountBoxSelectsItsText() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QVERIFY(ShowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.KenG);
    QTest::keyClick(dialog.KenG, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.NenG);
    QCOMPARE(dialog.NenG->selectedText(), QStringLiteral("23,456"));
  }

  void RegisterReadsTheBoxes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("separated") << "1234" << 1234;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("emptied") << "" << 0;
  }
  void RegisterReadsTheBoxes() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    TestOperator op;
    CardRecord card = SampleCard();
    op.ExpectModal("FCho", [&](QDialog& shown) {
      auto& dialog = static_cast<FCho&>(shown);
      for (AmountBox* box : {dialog.NenG, dialog.TeaG[0], dialog.KouG[4], dialog.ChoHi}) {
        box->selectAll();
        box->del();
        QTest::keyClicks(box, typed);
      }
      dialog.Command1->click();
      return dialog.result();
    });
    QVERIFY(EditCardAdjustments(op, card));
    QCOMPARE(card.NenG, stored);
    QCOMPARE(card.TeaG[0], stored);
    QCOMPARE(card.KouG[4], stored);
    QCOMPARE(card.ChoHi, stored);
    QCOMPARE(card.KenG, 12345);  // untouched boxes keep their amounts
    QCOMPARE(card.TeaG[1], 10000);
  }

  void RegisterStoresEveryAmountButTheInsuranceAmount() {
    TestOperator op;
    CardRecord card = SampleCard();
    op.ExpectModal("FCho", [&](QDialog& shown) {
      auto& dialog = static_cast<FCho&>(shown);
      for (int i = 0; i < kAdjustmentSlots; ++i) {
        dialog.TeaG[i]->SetValue(10 + i);
        dialog.KouG[i]->SetValue(20 + i);
      }
      dialog.KenG->SetValue(30);
      dialog.NenG->SetValue(31);
      dialog.KoyoG->SetValue(32);
      dialog.ChoKa->SetValue(-33);
      dialog.ChoHi->SetValue(34);
      dialog.Command1->click();
      return dialog.result();
    });
    QVERIFY(EditCardAdjustments(op, card));
    QCOMPARE(card.TeaG, (Int32x5{10, 11, 12, 13, 14}));
    QCOMPARE(card.KouG, (Int32x5{20, 21, 22, 23, 24}));
    QCOMPARE(card.KenG, 30);
    QCOMPARE(card.NenG, 31);
    QCOMPARE(card.KoyoG, 789);  // the computation works it out
    QCOMPARE(card.ChoKa, -33);
    QCOMPARE(card.ChoHi, 34);
    QCOMPARE(card.Tea[0].text, std::string("皆勤手当"));
  }

  void TabbingIntoTheInsuranceAmountLandsOnTheCheckBox() {
    TestOperator op;
    CardRecord card = SampleCard();
    op.ExpectModal("FCho", [&](QDialog& shown) {
      auto& dialog = static_cast<FCho&>(shown);
      if (!ShowActive(dialog)) return int(QDialog::Rejected);
      dialog.NenG->setFocus();
      op.ExpectMessage(kKoyoGMessage);
      QTest::keyClick(dialog.NenG, Qt::Key_Tab);
      if (QApplication::focusWidget() != dialog.Koyo) return int(QDialog::Rejected);
      QTest::keyClick(dialog.Koyo, Qt::Key_Space);  // unticks it
      dialog.Command1->click();
      return dialog.result();
    });
    QVERIFY(EditCardAdjustments(op, card));
    QCOMPARE(card.Koyo, std::int16_t{0});
    QCOMPARE(op.messages().size(), std::size_t{1});
  }

  void ClickingTheInsuranceAmountLandsOnTheCheckBox() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QVERIFY(ShowActive(dialog));
    op.ExpectMessage(kKoyoGMessage);
    QTest::mouseClick(dialog.KoyoG, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), dialog.Koyo);
    QCOMPARE(dialog.KoyoG->text(), QStringLiteral("789"));
  }

  void AComputedCardShowsItsInsuranceWithoutTakingIt() {
    TestOperator op;
    CardRecord card = SampleCard();
    CardInsurance insurance;
    insurance.premium_month = {2026, 4};
    insurance.health_standard = 300000;
    SetCardInsurance(card, insurance);
    FCho dialog(op, AdjustmentsOf(card));
    QVERIFY(ShowActive(dialog));
    QCOMPARE(dialog.KenG->text(), QStringLiteral("12,345"));
    QVERIFY(!dialog.KenG->isEnabled());
    QVERIFY(!dialog.NenG->isEnabled());
    QCOMPARE(QApplication::focusWidget(), dialog.Koyo);
    QCOMPARE(dialog.Adjustments().KenG, 12345);
    QCOMPARE(dialog.Adjustments().NenG, 23456);
  }

  void MinusOnlyInTheAdjustments() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(CardRecord{}));
    QVERIFY(ShowActive(dialog));
    dialog.KenG->setFocus();
    dialog.KenG->clear();
    QTest::keyClicks(dialog.KenG, "-5");
    QCOMPARE(dialog.KenG->text(), QStringLiteral("5"));
    dialog.SSTab1->setCurrentIndex(2);
    dialog.ChoKa->setFocus();
    dialog.ChoKa->clear();
    QTest::keyClicks(dialog.ChoKa, "-5000");
    QCOMPARE(dialog.ChoKa->text(), QStringLiteral("-5,000"));
  }

  void CancelLeavesTheCardUnchanged_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel button") << false;
    QTest::newRow("escape") << true;
  }
  void CancelLeavesTheCardUnchanged() {
    QFETCH(bool, escape);
    TestOperator op;
    CardRecord card = SampleCard();
    op.ExpectModal("FCho", [&](QDialog& shown) {
      auto& dialog = static_cast<FCho&>(shown);
      dialog.KenG->SetValue(1);
      dialog.Koyo->setChecked(false);
      dialog.TeaG[0]->SetValue(2);
      if (escape) {
        QTest::keyClick(dialog.KenG, Qt::Key_Escape);
      } else {
        dialog.Command2->click();
      }
      return dialog.result();
    });
    QVERIFY(!EditCardAdjustments(op, card));
    QCOMPARE(card, SampleCard());
  }

  void EnterDoesNotRegister() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QVERIFY(ShowActive(dialog));
    QTest::keyClick(dialog.KenG, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
  }
  void OpensCentred() {
    TestOperator op;
    FCho dialog(op, AdjustmentsOf(SampleCard()));
    QVERIFY(ShowActive(dialog));
    QCOMPARE(dialog.pos(),
             CentredTopLeft(dialog.screen()->availableGeometry(), dialog.frameGeometry().size()));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FChoTest)
#include "fcho_test.moc"
