// The commuting allowance dialog, driven offscreen.

#include "ui/masters/fkoutu.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <limits>
#include <optional>

#include "store/company_record.h"
#include "store/employee_record.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/text_box.h"

// Drives the commuting allowance dialog with simulated keys, clicks and focus changes and checks
// what it shows, refuses and hands back. Some tests build the dialog directly and look at its
// controls. Others go through RunDialog, which registers a callback with the operator before the
// dialog opens, so that the whole path from record to settings, dialog and back to the record is
// run. Tests that type need an active window first, because the checks on leaving a box hang on
// real focus changes. The metatype declared here lets the opener stand as a column in a test data
// table.
Q_DECLARE_METATYPE(rokuvane::CommutingDialogOpener)

namespace rokuvane {
namespace {

// Focus events reach a widget only in the active window, so tests that type or leave a box call
// this first. The wait is needed because activation may arrive later, through the event loop.
void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Filled by position: daily amount, monthly amount, mode, day count, fare or gasoline, distance,
// price. Tests rely on the daily mode here to see the mode switch once the day count is touched.
CommutingSettings Sample() {
  return CommutingSettings{480, 12000, kCommutingDaily, 15, kCommutingByFare, 7.5f, 14.5f};
}

// Returns the index of the checked mode button, which equals the value of the kCommuting mode
// constants, or -1 when none is checked.
int CheckedMode(const FKoutu& dialog) {
  for (int i = 0; i < kCommutingModes; ++i) {
    if (dialog.koutuKei[i]->isChecked()) return i;
  }
  return -1;
}

// Types `text` into `box` as the operator does: the focus first, which selects the whole text.
void TypeInto(QLineEdit* box, const QString& text) {
  box->clearFocus();  // the first box may hold the focus already
  // QLineEdit selects its text on focus by Tab, but not when focus is set for just any reason.
  box->setFocus(Qt::TabFocusReason);
  // Proves that the old text is selected, so that the keys below replace it instead of adding to
  // it.
  QCOMPARE(box->selectedText(), box->text());
  QTest::keyClicks(box, text);
}

// Opens the dialog through the operator, as an opener does, and lets `drive` work it.
std::optional<CommutingSettings> RunDialog(TestOperator& op, CommutingDialogOpener opener,
                                           const CommutingSettings& settings,
                                           const std::function<void(FKoutu&)>& drive) {
  // Must be registered before EditCommuting runs, since that call blocks until the dialog closes.
  // The reference captures stay valid because the callback runs inside that call.
  op.ExpectModal("FKoutu", [&](QDialog& dialog) {
    auto& form = static_cast<FKoutu&>(dialog);
    ShowActive(form);
    drive(form);
    // By now `drive` has closed the dialog, so this passes on the code it closed with.
    return form.result();
  });
  // Holds the registered settings, or nothing when the dialog was cancelled.
  return EditCommuting(op, opener, settings);
}

}  // namespace

// Each test function builds its own operator and dialog, so no state passes between them. A
// function ending in _data fills the table for its namesake, which then runs once per row.
class FKoutuTest : public QObject {
  Q_OBJECT

 private slots:
  void NamesItsControls() {
    TestOperator op;
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, Sample());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("交通費設定"));
    // The position in this list is the mode number, so reordering the captions would break the
    // match with the stored values. The wide spaces are part of the compared text.
    const QStringList modes = {"計算しない。(支給なし)", "常に日額",
                               "　　　　　日以上出勤の場合月額", "常に月額"};
    for (int i = 0; i < kCommutingModes; ++i) {
      // The object name carries the index in brackets, koutuKei(0) to koutuKei(3), and must lead
      // to the same widget as the array member.
      QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("koutuKei(%1)").arg(i)),
               dialog.koutuKei[i]);
      QCOMPARE(dialog.koutuKei[i]->text(), modes[i]);
    }
    QCOMPARE(dialog.findChild<QRadioButton*>("Op(0)")->text(), QStringLiteral("運賃で支給"));
    QCOMPARE(dialog.findChild<QRadioButton*>("Op(1)")->text(), QStringLiteral("ガソリン代で支給"));
    QCOMPARE(dialog.findChild<AmountBox*>("KoutuDay"), dialog.KoutuDay);
    QCOMPARE(dialog.findChild<AmountBox*>("koutuTei"), dialog.koutuTei);
    QCOMPARE(dialog.findChild<TextBox*>("KoutuNiti"), dialog.KoutuNiti);
    QCOMPARE(dialog.findChild<TextBox*>("TuKM"), dialog.TuKM);
    QCOMPARE(dialog.findChild<TextBox*>("Gaso"), dialog.Gaso);
    QCOMPARE(dialog.findChild<QScrollBar*>("VSc1"), dialog.VSc1);
    QCOMPARE(dialog.VSc1->minimum(), 1);
    QCOMPARE(dialog.VSc1->maximum(), 31);
    QCOMPARE(dialog.findChild<QPushButton*>("ComTou")->text(), QStringLiteral("登録"));
    QCOMPARE(dialog.findChild<QPushButton*>("ComCan")->text(), QStringLiteral("キャンセル"));
  }

  void LoadsTheSettings() {
    TestOperator op;
    // Differs from Sample in mode, day count and payment kind, and the daily amount has four
    // digits so that the thousands comma shows.
    const CommutingSettings settings{1480, 12000, kCommutingMonthly, 22, kCommutingByGasoline,
                                     7.5f, 14.5f};
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, settings);
    QCOMPARE(dialog.KoutuDay->text(), QStringLiteral("1,480"));
    QCOMPARE(dialog.koutuTei->text(), QStringLiteral("12,000"));
    QCOMPARE(dialog.KoutuNiti->text(), QStringLiteral("22"));
    QCOMPARE(dialog.VSc1->value(), 22);
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingMonthly));
    QVERIFY(dialog.Op[1]->isChecked());
    QCOMPARE(dialog.TuKM->text(), QStringLiteral("7.5"));
    QCOMPARE(dialog.Gaso->text(), QStringLiteral("14.5"));
  }

  // Changing the day count by hand switches the mode to "monthly from days". Filling the box while
  // loading must not do so, and the rows for modes 0, 1 and 3 would catch it.
  void StoredModeStaysChosenAfterLoading_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("shown_days");
    QTest::newRow("daily, 15 days") << 1 << 15 << "15";
    QTest::newRow("none, 15 days") << 0 << 15 << "15";
    QTest::newRow("monthly, 15 days") << 3 << 15 << "15";
    QTest::newRow("from days, 15 days") << 2 << 15 << "15";
    // A stored day count of 0 is shown as 20, and even this replacement leaves the mode at daily.
    QTest::newRow("daily, unset days") << 1 << 0 << "20";
  }
  void StoredModeStaysChosenAfterLoading() {
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(QString, shown_days);
    TestOperator op;
    CommutingSettings settings = Sample();
    settings.koutuKei = static_cast<std::int16_t>(mode);
    settings.KoutuNiti = static_cast<std::int16_t>(days);
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, settings);
    QCOMPARE(CheckedMode(dialog), mode);
    QCOMPARE(dialog.KoutuNiti->text(), shown_days);
  }

  // The distance belongs to the employee and the price to the company, so each opener can edit
  // just one of them.
  void OpenerKeepsOneGasolineBoxOutOfReach_data() {
    QTest::addColumn<CommutingDialogOpener>("opener");
    QTest::addColumn<bool>("distance_enabled");
    QTest::addColumn<QString>("distance");
    QTest::newRow("employee") << CommutingDialogOpener::kEmployeeMaster << true << "7.5";
    // Sample carries a distance of 7.5, yet the company's opener shows 0 in the box it cannot
    // edit.
    QTest::newRow("company") << CommutingDialogOpener::kCompanyMaster << false << "0";
  }
  void OpenerKeepsOneGasolineBoxOutOfReach() {
    QFETCH(CommutingDialogOpener, opener);
    QFETCH(bool, distance_enabled);
    QFETCH(QString, distance);
    TestOperator op;
    FKoutu dialog(op, opener, Sample());
    QCOMPARE(dialog.TuKM->isEnabled(), distance_enabled);
    // The two boxes are opposites: exactly one of them is enabled for either opener.
    QCOMPARE(dialog.Gaso->isEnabled(), !distance_enabled);
    QCOMPARE(dialog.TuKM->text(), distance);
    QCOMPARE(dialog.Gaso->text(), QStringLiteral("14.5"));
  }

  // Numbers outside 1 to 31 go to the nearer end, so 0 becomes 1 and 40 becomes 31. Text that is
  // no number ends as 1.
  void LeavingTheDayCountHoldsItToTheMonth_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("0") << "0"
                       << "1";
    QTest::newRow("40") << "40"
                        << "31";
    QTest::newRow("31") << "31"
                        << "31";
    QTest::newRow("7") << "7"
                       << "7";
    QTest::newRow("not a number") << "x"
                                  << "1";
  }
  void LeavingTheDayCountHoldsItToTheMonth() {
    QFETCH(QString, typed);
    QFETCH(QString, left);
    TestOperator op;
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, Sample());
    ShowActive(dialog);
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingDaily));
    TypeInto(dialog.KoutuNiti, typed);
    // The mode switches while typing, before the box is left. The number itself is corrected only
    // on leaving.
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingMonthlyFromDays));
    // Any enabled box would do as the next stop; the distance box can take the focus because the
    // opener is the employee master.
    dialog.TuKM->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.KoutuNiti->text(), left);
    // The scroll bar follows the corrected number, not the typed one: after 40 it stands at 31.
    QCOMPARE(dialog.VSc1->value(), left.toInt());
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingMonthlyFromDays));
  }

  // The bar runs against the usual sense of a scroll bar: the "Sub" step raises the count and the
  // "Add" step lowers it. Using the bar switches the mode just as typing does.
  void SpinBarWritesTheDayCount() {
    TestOperator op;
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, Sample());
    ShowActive(dialog);
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingDaily));
    // The upper arrow is one day more, the lower one day less.
    dialog.VSc1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // One step up from the 15 of Sample.
    QCOMPARE(dialog.VSc1->value(), 16);
    QCOMPARE(dialog.KoutuNiti->text(), QStringLiteral("16"));
    QCOMPARE(CheckedMode(dialog), static_cast<int>(kCommutingMonthlyFromDays));
    // Two steps down from 16 give 14.
    dialog.VSc1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    dialog.VSc1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(dialog.KoutuNiti->text(), QStringLiteral("14"));
    dialog.VSc1->setValue(31);
    // At the upper end a further step up changes nothing, and the next step down gives 30 at once.
    dialog.VSc1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(dialog.KoutuNiti->text(), QStringLiteral("31"));
    dialog.VSc1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(dialog.KoutuNiti->text(), QStringLiteral("30"));
  }

  void AmountsAreGroupedAsTyped() {
    TestOperator op;
    FKoutu dialog(op, CommutingDialogOpener::kCompanyMaster, Sample());
    ShowActive(dialog);
    TypeInto(dialog.koutuTei, "12000");
    QCOMPARE(dialog.koutuTei->text(), QStringLiteral("12,000"));
    // The cursor stands after the last of the six characters of "12,000", so the inserted comma
    // has not pushed it out of place and typing can go on at the end.
    QCOMPARE(dialog.koutuTei->cursorPosition(), 6);
    TypeInto(dialog.KoutuDay, "1234567");
    QCOMPARE(dialog.KoutuDay->text(), QStringLiteral("1,234,567"));
  }

  // Follows one employee from record to dialog and back. Daily amount, mode, payment kind and
  // distance are changed; the monthly amount 12000 and the day count 15 are left alone and must
  // come through unchanged.
  void EmployeeRegistersEverythingButThePrice() {
    TestOperator op;
    EmployeeRecord employee;
    employee.KoutuDay = 480;
    employee.koutuTei = 12000;
    employee.koutuKei = kCommutingDaily;
    employee.KoutuNiti = 15;
    employee.TuKM = 7.5f;
    CompanyRecord company;
    company.Gaso = 14.5f;
    const std::optional<CommutingSettings> result =
        RunDialog(op, CommutingDialogOpener::kEmployeeMaster,
                  CommutingSettingsOf(employee, company), [](FKoutu& dialog) {
                    TypeInto(dialog.KoutuDay, "500");
                    dialog.koutuKei[kCommutingMonthly]->click();
                    dialog.Op[1]->click();
                    TypeInto(dialog.TuKM, "12.25");
                    QTest::mouseClick(dialog.ComTou, Qt::LeftButton);
                    QVERIFY(dialog.Registered());
                  });
    QVERIFY(result.has_value());
    // The price 14.5 comes from the company record and passes through untouched, since its box is
    // disabled for this opener.
    QCOMPARE(*result, (CommutingSettings{500, 12000, kCommutingMonthly, 15, kCommutingByGasoline,
                                         12.25f, 14.5f}));
    TakeCommutingSettings(employee, *result);
    QCOMPARE(employee.KoutuDay, 500);
    QCOMPARE(employee.koutuKei, kCommutingMonthly);
    QCOMPARE(employee.Op, kCommutingByGasoline);
    QCOMPARE(employee.TuKM, 12.25f);
  }

  // Only the monthly amount and the price are edited. The daily amount must survive, and the mode
  // must stay monthly although the unset day count is filled in.
  void CompanyRegistersItsNewMonthlyDefault() {
    TestOperator op;
    CompanyRecord company;
    company.KoutuDay = 400;
    company.koutuTei = 9000;
    company.koutuKei = kCommutingMonthly;
    company.KoutuNiti = 0;
    company.Gaso = 15;
    const std::optional<CommutingSettings> result =
        RunDialog(op, CommutingDialogOpener::kCompanyMaster, CommutingSettingsOf(company),
                  [](FKoutu& dialog) {
                    TypeInto(dialog.koutuTei, "12000");
                    TypeInto(dialog.Gaso, "16.5");
                    QTest::mouseClick(dialog.ComTou, Qt::LeftButton);
                  });
    QVERIFY(result.has_value());
    TakeCommutingSettings(company, *result);
    QCOMPARE(company.koutuTei, 12000);
    QCOMPARE(company.KoutuDay, 400);
    QCOMPARE(company.koutuKei, kCommutingMonthly);
    QCOMPARE(company.KoutuNiti, static_cast<std::int16_t>(20));  // shown as 20, registered so
    QCOMPARE(company.Gaso, 16.5f);
  }

  // Registering has to hold the day count to the month by itself, because the box may still have
  // the focus when the button is pressed.
  void DayCountNotYetLeftIsRegisteredWithinTheMonth() {
    TestOperator op;
    const std::optional<CommutingSettings> result =
        RunDialog(op, CommutingDialogOpener::kEmployeeMaster, Sample(), [](FKoutu& dialog) {
          TypeInto(dialog.KoutuNiti, "45");
          QTest::keyClick(dialog.KoutuNiti, Qt::Key_Return);  // not the default: nothing happens
          QVERIFY(dialog.isVisible());
          // click() does not move the focus, unlike a real mouse click, so the 45 has not been
          // corrected by leaving the box. Registering turns it into 31.
          dialog.ComTou->click();
        });
    QVERIFY(result.has_value());
    QCOMPARE(result->KoutuNiti, static_cast<std::int16_t>(31));
    QCOMPARE(result->koutuKei, kCommutingMonthlyFromDays);
  }

  void CancelLeavesTheSettingsAsTheyCame_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("キャンセル") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  // Edits an amount, the day count and the payment kind first, so that there is something to lose,
  // then closes the dialog in one of three ways. Each must give no result and leave the record
  // equal to its copy.
  void CancelLeavesTheSettingsAsTheyCame() {
    QFETCH(int, how);
    TestOperator op;
    EmployeeRecord employee;
    employee.koutuTei = 12000;
    employee.koutuKei = kCommutingDaily;
    const EmployeeRecord before = employee;
    const std::optional<CommutingSettings> result =
        RunDialog(op, CommutingDialogOpener::kEmployeeMaster,
                  CommutingSettingsOf(employee, CompanyRecord{}), [how](FKoutu& dialog) {
                    TypeInto(dialog.koutuTei, "8000");
                    TypeInto(dialog.KoutuNiti, "3");
                    dialog.Op[1]->click();
                    if (how == 0) QTest::mouseClick(dialog.ComCan, Qt::LeftButton);
                    // The line edit does not use Escape, so the key passes up to the dialog, which
                    // rejects.
                    if (how == 1) QTest::keyClick(dialog.KoutuNiti, Qt::Key_Escape);
                    if (how == 2) dialog.close();
                    QVERIFY(!dialog.isVisible());
                    QVERIFY(!dialog.Registered());
                  });
    QVERIFY(!result.has_value());
    if (result) TakeCommutingSettings(employee, *result);
    QCOMPARE(employee, before);
  }

  // Covers amounts with stray letters, a distance with two points and a negative distance. All are
  // refused with the same message, which quotes the typed text.
  void TextThatIsNoNumberIsRefusedAtRegister_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("daily amount") << "KoutuDay"
                                  << "1x";
    QTest::newRow("monthly amount") << "koutuTei"
                                    << "x";
    QTest::newRow("distance") << "TuKM"
                              << "1.2.3";
    QTest::newRow("negative distance") << "TuKM"
                                       << "-3";
  }
  void TextThatIsNoNumberIsRefusedAtRegister() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    TestOperator op;
    // Expected before the click, because the message appears while the click is being handled.
    op.ExpectMessage(
        Message{"[ " + typed.toStdString() +
                    " ] は無効な値です。\r0から2147483647までの範囲で入力してください。",
                "入力エラー", MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    FKoutu dialog(op, CommutingDialogOpener::kEmployeeMaster, Sample());
    ShowActive(dialog);
    // Amount boxes are found here too, which requires AmountBox to be a kind of TextBox.
    auto* refused = dialog.findChild<TextBox*>(box);
    TypeInto(refused, typed);
    // Typing neither blocks nor rewrites such text; the refusal comes at registering.
    QCOMPARE(refused->text(), typed);
    QTest::mouseClick(dialog.ComTou, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Registered());
    // Retries for a while, as the focus may return to the refused box only after the click has
    // been handled.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(refused));
  }

  void DisabledBoxIsNotChecked() {
    // The employee's opener shows the company's price, which it does not take back.
    TestOperator op;
    CommutingSettings settings = Sample();
    // Not a number, so registering would be refused if the disabled price box were checked.
    settings.Gaso = std::numeric_limits<float>::quiet_NaN();
    const std::optional<CommutingSettings> result =
        RunDialog(op, CommutingDialogOpener::kEmployeeMaster, settings,
                  [](FKoutu& dialog) { dialog.ComTou->click(); });
    QVERIFY(result.has_value());
    // One field is compared rather than the whole set, since NaN is unequal even to itself.
    QCOMPARE(result->koutuTei, 12000);
  }
};

}  // namespace rokuvane

// Creates the QApplication the widgets need and runs the private slots. The moc file must be
// included after the class because Q_OBJECT is used in a source file.
QTEST_MAIN(rokuvane::FKoutuTest)
#include "fkoutu_test.moc"
