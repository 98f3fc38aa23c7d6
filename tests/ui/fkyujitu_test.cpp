// The holiday designation dialog, driven offscreen.

// clang-format off
// Before any Qt header: the pay period has a member named `slots`, which Qt defines away.
#include "cards/pay_period.h"
// clang-format on

#include "ui/masters/fkyujitu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "support/toolkit/test_operator.h"
#include "ui/toolkit/amount_box.h"

namespace rokuvane {
namespace {

void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

HolidaySettings Sample() {
  HolidaySettings settings;
  settings.Kyujitu[0] = {1, 1, 1, 1, 1, 1};
  settings.Kyujitu[1] = {7, 0, 1, 0, 1, 0};
  settings.CheckSyuku = 1;
  settings.KyujituWari = 25;
  settings.KyujituTea = 1500;
  return settings;
}

// Opens the dialog through the operator, as an opener does, and lets `drive` work it; the
// dialog's result is what closing it left.
HolidaySettings RunDialog(TestOperator& op, const HolidaySettings& settings,
                          const std::function<void(FKyujitu&)>& drive) {
  op.ExpectModal("FKyujitu", [&](QDialog& dialog) {
    auto& form = static_cast<FKyujitu&>(dialog);
    ShowActive(form);
    drive(form);
    return form.result();
  });
  return EditHolidays(op, settings);
}

// Days of June 2024 (month-end closing) that the rules make holidays.
std::vector<int> MarkedDaysOfJune2024(const HolidaySettings& settings) {
  const PayPeriod period = BuildPayPeriod(2024, 6, kMonthEndClosingDay, 16);
  HolidayMarks marks{};
  MarkHolidays(period, settings.Kyujitu, marks);
  std::vector<int> days;
  for (int table = 0; table < kCardTables; ++table) {
    for (int row = 0; row < kCardRows; ++row) {
      const PaySlot* slot = period.SlotAt(table, row);
      if (slot != nullptr && slot->date && marks[table][row] != 0) days.push_back(slot->date->day);
    }
  }
  return days;
}

}  // namespace

class FKyujituTest : public QObject {
  Q_OBJECT

 private slots:
  void NamesItsControls() {
    TestOperator op;
    FKyujitu dialog(op, HolidaySettings{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("休日指定"));
    for (int r = 0; r < kHolidayRules; ++r) {
      const QString index = QStringLiteral("(%1)").arg(r);
      QCOMPARE(dialog.findChild<QPushButton*>("CheckALL" + index), dialog.CheckALL[r]);
      QCOMPARE(dialog.CheckALL[r]->text(), QStringLiteral("毎週"));
      QCOMPARE(dialog.findChild<QComboBox*>("ComYou" + index), dialog.ComYou[r]);
      for (int n = 1; n <= kHolidayWeeks; ++n) {
        QCheckBox* box = dialog.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(n) + index);
        QCOMPARE(box, dialog.WeekBox(r, n));
        QCOMPARE(box->text(), QString("１２３４５").mid(n - 1, 1));
      }
      QStringList items;
      for (int i = 0; i < dialog.ComYou[r]->count(); ++i) items << dialog.ComYou[r]->itemText(i);
      QCOMPARE(items, QStringList({"", "日", "月", "火", "水", "木", "金", "土"}));
    }
    QCOMPARE(dialog.Check1[2], dialog.WeekBox(2, 1));
    QCOMPARE(dialog.Check5[4], dialog.WeekBox(4, 5));
    QCOMPARE(dialog.findChild<AmountBox*>("TextKuWa"), dialog.TextKuWa);
    QCOMPARE(dialog.findChild<AmountBox*>("TextKuTe"), dialog.TextKuTe);
    QCOMPARE(dialog.Command1->text(), QStringLiteral("登録"));
    QVERIFY(dialog.Command1->isDefault());
    QCOMPARE(dialog.Command2->text(), QStringLiteral("キャンセル"));
    QCOMPARE(dialog.CheckSyuku->text(), QStringLiteral("祝日も休日にする。"));
  }

  void LoadsTheSettings() {
    TestOperator op;
    HolidaySettings settings = Sample();
    settings.KyujituTea = 123456;
    FKyujitu dialog(op, settings);
    ShowActive(dialog);
    QCOMPARE(dialog.ComYou[0]->currentText(), QStringLiteral("日"));
    QCOMPARE(dialog.ComYou[1]->currentText(), QStringLiteral("土"));
    QCOMPARE(dialog.ComYou[2]->currentIndex(), 0);
    for (int n = 1; n <= kHolidayWeeks; ++n) {
      QVERIFY(dialog.WeekBox(0, n)->isChecked());
      QCOMPARE(dialog.WeekBox(1, n)->isChecked(), n == 2 || n == 4);
      QVERIFY(!dialog.WeekBox(2, n)->isChecked());
    }
    QCOMPARE(dialog.TextKuWa->text(), QStringLiteral("25"));
    QCOMPARE(dialog.TextKuTe->text(), QStringLiteral("123,456"));
    QVERIFY(dialog.CheckSyuku->isChecked());
    QVERIFY(dialog.CheckSyuku->isHidden());
  }

  void EveryWeekTicksAllFiveBoxes() {
    TestOperator op;
    HolidaySettings settings;
    settings.Kyujitu[3] = {4, 0, 1, 0, 0, 0};
    FKyujitu dialog(op, settings);
    ShowActive(dialog);
    QTest::mouseClick(dialog.CheckALL[3], Qt::LeftButton);
    for (int n = 1; n <= kHolidayWeeks; ++n) QVERIFY(dialog.WeekBox(3, n)->isChecked());
    // Other rules are left alone.
    for (int n = 1; n <= kHolidayWeeks; ++n) QVERIFY(!dialog.WeekBox(2, n)->isChecked());
    // Unticking one box changes nothing else.
    QTest::mouseClick(dialog.WeekBox(3, 3), Qt::LeftButton);
    QVERIFY(!dialog.WeekBox(3, 3)->isChecked());
    for (int n : {1, 2, 4, 5}) QVERIFY(dialog.WeekBox(3, n)->isChecked());
  }

  void TypingReformatsTheAmounts_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("point removed as typed") << "TextKuWa"
                                            << "2.5"
                                            << "25";
    QTest::newRow("premium grouped") << "TextKuWa"
                                     << "1500"
                                     << "1,500";
    QTest::newRow("allowance grouped") << "TextKuTe"
                                       << "1234567"
                                       << "1,234,567";
    QTest::newRow("allowance point") << "TextKuTe"
                                     << "12.34"
                                     << "1,234";
    QTest::newRow("no minus") << "TextKuTe"
                              << "-50"
                              << "50";
  }
  void TypingReformatsTheAmounts() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestOperator op;
    FKyujitu dialog(op, HolidaySettings{});
    ShowActive(dialog);
    auto* amount = dialog.findChild<AmountBox*>(box);
    amount->setFocus(Qt::TabFocusReason);
    QCOMPARE(amount->selectedText(), amount->text());  // entering selects the whole text
    QTest::keyClicks(amount, typed);
    QCOMPARE(amount->text(), shown);
    QCOMPARE(amount->cursorPosition(), shown.size());
  }

  void RegisterTakesTheControls() {
    TestOperator op;
    const HolidaySettings result = RunDialog(op, Sample(), [](FKyujitu& dialog) {
      dialog.ComYou[2]->setCurrentIndex(4);  // 水
      QTest::mouseClick(dialog.WeekBox(2, 1), Qt::LeftButton);
      QTest::mouseClick(dialog.WeekBox(2, 3), Qt::LeftButton);
      QTest::mouseClick(dialog.WeekBox(0, 5), Qt::LeftButton);
      dialog.ComYou[1]->setCurrentIndex(0);
      dialog.TextKuWa->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(dialog.TextKuWa, "35");
      dialog.TextKuTe->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(dialog.TextKuTe, "2000");
      QTest::mouseClick(dialog.Command1, Qt::LeftButton);
      QVERIFY(dialog.Registered());
    });
    HolidaySettings expected = Sample();
    expected.Kyujitu[0] = {1, 1, 1, 1, 1, 0};
    expected.Kyujitu[1] = {0, 0, 1, 0, 1, 0};
    expected.Kyujitu[2] = {4, 1, 0, 1, 0, 0};
    expected.KyujituWari = 35;
    expected.KyujituTea = 2000;
    QCOMPARE(result, expected);
  }

  void EnterRegisters() {
    TestOperator op;
    const HolidaySettings result = RunDialog(op, HolidaySettings{}, [](FKyujitu& dialog) {
      dialog.TextKuTe->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(dialog.TextKuTe, "800");
      QTest::keyClick(dialog.TextKuTe, Qt::Key_Return);
    });
    QCOMPARE(result.KyujituTea, 800);
  }

  void EmptyBoxesRegisterAsZero() {
    TestOperator op;
    const HolidaySettings result = RunDialog(op, Sample(), [](FKyujitu& dialog) {
      for (AmountBox* box : {dialog.TextKuWa, dialog.TextKuTe}) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString());
      }
      QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    });
    QCOMPARE(result.KyujituWari, 0.0f);
    QCOMPARE(result.KyujituTea, 0);
  }

  void CancelLeavesTheSettingsAsTheyCame_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("キャンセル") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void CancelLeavesTheSettingsAsTheyCame() {
    QFETCH(int, how);
    TestOperator op;
    const HolidaySettings result = RunDialog(op, Sample(), [how](FKyujitu& dialog) {
      QTest::mouseClick(dialog.CheckALL[4], Qt::LeftButton);
      dialog.ComYou[4]->setCurrentIndex(2);
      dialog.ComYou[0]->setCurrentIndex(0);
      dialog.TextKuWa->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(dialog.TextKuWa, "50");
      if (how == 0) QTest::mouseClick(dialog.Command2, Qt::LeftButton);
      if (how == 1) QTest::keyClick(dialog.TextKuWa, Qt::Key_Escape);
      if (how == 2) dialog.close();
      QVERIFY(!dialog.isVisible());
      QVERIFY(!dialog.Registered());
    });
    QCOMPARE(result, Sample());
  }

  void NationalHolidayFlagKeepsItsValue_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("off") << 0;
    QTest::newRow("on") << 1;
  }
  void NationalHolidayFlagKeepsItsValue() {
    QFETCH(int, flag);
    TestOperator op;
    HolidaySettings settings = Sample();
    settings.CheckSyuku = static_cast<std::int16_t>(flag);
    const HolidaySettings result = RunDialog(
        op, settings, [](FKyujitu& dialog) { QTest::mouseClick(dialog.Command1, Qt::LeftButton); });
    QCOMPARE(result.CheckSyuku, settings.CheckSyuku);
  }

  void RegisteredRulesMarkTheirDays_data() {
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QList<int>>("weeks");
    QTest::addColumn<bool>("every_week");
    QTest::addColumn<QList<int>>("days");
    QTest::newRow("Sunday every week") << 1 << QList<int>{} << true << QList<int>{2, 9, 16, 23, 30};
    QTest::newRow("second and fourth Saturday")
        << 7 << QList<int>{2, 4} << false << QList<int>{8, 22};
    QTest::newRow("empty weekday, boxes ticked") << 0 << QList<int>{} << true << QList<int>{};
  }
  void RegisteredRulesMarkTheirDays() {
    QFETCH(int, weekday);
    QFETCH(QList<int>, weeks);
    QFETCH(bool, every_week);
    QFETCH(QList<int>, days);
    TestOperator op;
    const HolidaySettings result = RunDialog(op, HolidaySettings{}, [&](FKyujitu& dialog) {
      dialog.ComYou[5]->setCurrentIndex(weekday);
      if (every_week) QTest::mouseClick(dialog.CheckALL[5], Qt::LeftButton);
      for (int n : weeks) QTest::mouseClick(dialog.WeekBox(5, n), Qt::LeftButton);
      QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    });
    const std::vector<int> marked = MarkedDaysOfJune2024(result);
    QCOMPARE(QList<int>(marked.begin(), marked.end()), days);
  }

  void TextThatIsNoNumberIsRefusedAtRegister_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("premium") << "TextKuWa";
    QTest::newRow("allowance") << "TextKuTe";
  }
  void TextThatIsNoNumberIsRefusedAtRegister() {
    QFETCH(QString, box);
    TestOperator op;
    op.ExpectMessage(
        Message{"[ 1a ] は無効な値です。\r0から2147483647までの範囲で入力してください。",
                "入力エラー", MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    FKyujitu dialog(op, Sample());
    ShowActive(dialog);
    auto* amount = dialog.findChild<AmountBox*>(box);
    amount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(amount, "1a");
    QCOMPARE(amount->text(), QStringLiteral("1a"));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Registered());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(amount));
    QCOMPARE(dialog.Settings(), Sample());
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FKyujituTest)
#include "fkyujitu_test.moc"
