/*
 * Works the dialog for overtime and night premiums as a user would, with keys, clicks and changes
 * of focus, and reads the outcome from ConfirmedSettings or EditPremiums. Input builds what an
 * opener hands over, with the values of StoredSettings unless a test gives others. The range
 * checks run when a box loses the focus and again at OK, so tests that depend on them make the
 * dialog active first and register the expected message before the key or click that raises it.
 * Settings hold rates in hundredths of a percent and times in minutes, while the boxes show
 * percent, hours and minutes.
 */
#include "ui/masters/fzansin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <optional>
#include <string>

#include "store/company_file.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

// The opener is a column of the test tables, and QTest passes such values through Qt's metatype
// system. The macro has to stand outside the namespaces and before the first use of the type
// there.
Q_DECLARE_METATYPE(rokuvane::PremiumDialogOpener)

namespace rokuvane {
namespace {

// Builds the complete message for a refused box, with title, button and icon, so that a difference
// in any of them counts. For 201 in a rate box the arguments are "201", "0" and "200"; the text is
// quoted just as it was typed.
Message RangeMessage(const std::string& text, const std::string& lower, const std::string& upper) {
  return {"[ " + text + " ] は無効な値です。\r" + lower + "から" + upper +
              "までの範囲で入力してください。",
          "入力エラー", MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst};
}

// Each value differs from what the dialog shows without settings, for example 30 percent against
// 25 and 7 hours against 8, so a box that was not filled from the settings stands out.
PremiumSettings StoredSettings() {
  PremiumSettings settings;
  settings.ZanWariCHK = 1;
  // 30 percent, in hundredths.
  settings.ZanWari = 3000;
  settings.ZanWariOP = kOvertimeAfterStandardEnd;
  settings.ZanJitu = 420;
  // 18:00 as minutes of the day, 18 * 60.
  settings.ZanFun = 1080;
  settings.SinWariCHK = 1;
  settings.SinWari = 3500;
  // The night runs from 23:00 (23 * 60) to 6:00 (6 * 60); the end is smaller than the start
  // because midnight lies between them.
  settings.SinWariST = 1380;
  settings.SinWariEN = 360;
  return settings;
}

// Passing std::nullopt for the settings makes the dialog start from its own initial values. The
// last argument tells whether the opener has a standard end time, on which option 2 depends.
PremiumDialogInput Input(PremiumDialogOpener opener,
                         std::optional<PremiumSettings> settings = StoredSettings(),
                         bool standard_end_set = true) {
  return {opener, settings, standard_end_set};
}

// The boxes are checked on loss of focus, which needs an active window. A false result means the
// window did not become active in time.
bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Enters a box by the keyboard's way (its text selected) and types over it.
void TypeInto(TextBox* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  if (text.isEmpty()) {
    // keyClicks with an empty text sends no key at all and would leave the old value standing, so
    // the selected text is deleted instead.
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, text);
  }
}

// Clicks a check box or option button on its indicator: a button stretched by its layout
// reacts to clicks on the indicator and caption only, not on the empty rest.
void ClickIndicator(QAbstractButton* button) {
  // Six pixels from the left edge at half height lies on the indicator, however wide the layout
  // has made the button.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace

// A slot whose name has a twin ending in _data runs once for each row of that table. There is no
// shared fixture: each test makes its own TestOperator, and makes it before the dialog so that it
// outlives the dialog using it.
class FZanSinTest : public QObject {
  Q_OBJECT

 private slots:
  void CaptionAndButtonsFollowTheOpener_data() {
    QTest::addColumn<PremiumDialogOpener>("opener");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cancel_shown");
    QTest::newRow("employee master")
        << PremiumDialogOpener::kEmployeeMaster
        << QStringLiteral("[従業員マスター] 残業・深夜割増設定(時給計算用)") << true;
    QTest::newRow("company master")
        << PremiumDialogOpener::kCompanyMaster
        << QStringLiteral("[会社マスター] 残業・深夜割増設定(時給計算用)") << true;
    // Start-up shares the caption of the company master and differs from it by having no Cancel
    // button.
    QTest::newRow("start-up") << PremiumDialogOpener::kStartup
                              << QStringLiteral("[会社マスター] 残業・深夜割増設定(時給計算用)")
                              << false;
  }
  void CaptionAndButtonsFollowTheOpener() {
    QFETCH(PremiumDialogOpener, opener);
    QFETCH(QString, caption);
    QFETCH(bool, cancel_shown);
    TestOperator op;
    FZanSin dialog(op, Input(opener));
    // isVisible() is false for every button until the dialog is shown, so the checks on Command2
    // and CoIkkatu need this first.
    QVERIFY(ShowActive(dialog));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.Command1->text(), QStringLiteral("OK !"));
    QVERIFY(dialog.Command1->isDefault());
    QCOMPARE(dialog.Command2->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(dialog.Command2->isVisible(), cancel_shown);
    QCOMPARE(dialog.CoIkkatu->text(), QStringLiteral("従業員マスターに一括セット"));
    QVERIFY(!dialog.CoIkkatu->isVisible());
  }

  // The stored option is 2 in all rows. Without a standard end the employee master falls back to
  // option 0, the company master keeps 2 chosen although it is disabled, and start-up leaves it
  // enabled.
  void StandardEndOptionFollowsTheOpenersEnd_data() {
    QTest::addColumn<PremiumDialogOpener>("opener");
    QTest::addColumn<bool>("standard_end_set");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("selected");
    QTest::newRow("employee with an end")
        << PremiumDialogOpener::kEmployeeMaster << true << true << 2;
    QTest::newRow("employee without an end")
        << PremiumDialogOpener::kEmployeeMaster << false << false << 0;
    QTest::newRow("company with an end")
        << PremiumDialogOpener::kCompanyMaster << true << true << 2;
    QTest::newRow("company without an end")
        << PremiumDialogOpener::kCompanyMaster << false << false << 2;
    QTest::newRow("start-up") << PremiumDialogOpener::kStartup << false << true << 2;
  }
  void StandardEndOptionFollowsTheOpenersEnd() {
    QFETCH(PremiumDialogOpener, opener);
    QFETCH(bool, standard_end_set);
    QFETCH(bool, enabled);
    QFETCH(int, selected);
    TestOperator op;
    FZanSin dialog(op, Input(opener, StoredSettings(), standard_end_set));
    // The dialog is not shown in this test, so the options must already be right when the
    // constructor returns.
    QCOMPARE(dialog.ZanWariOP[2]->isEnabled(), enabled);
    QVERIFY(dialog.ZanWariOP[0]->isEnabled());
    QVERIFY(dialog.ZanWariOP[1]->isEnabled());
    QVERIFY(dialog.ZanWariOP[selected]->isChecked());
    // Each option also carries an object name with its index, such as ZanWariOP(2), by which it
    // can be found.
    QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("ZanWariOP(%1)").arg(selected)),
             dialog.ZanWariOP[selected]);
  }

  void ADisabledStandardEndOptionCannotBeChosen() {
    TestOperator op;
    PremiumSettings settings;  // option 0
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster, settings, false));
    QVERIFY(ShowActive(dialog));
    ClickIndicator(dialog.ZanWariOP[2]);
    QVERIFY(!dialog.ZanWariOP[2]->isChecked());
    QVERIFY(dialog.ZanWariOP[0]->isChecked());
    ClickIndicator(dialog.ZanWariOP[1]);  // the same click chooses an enabled option
    QVERIFY(dialog.ZanWariOP[1]->isChecked());
  }

  void InitialValuesWithoutSettings() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kStartup, std::nullopt));
    QVERIFY(!dialog.ZanWariCHK->isChecked());
    QVERIFY(!dialog.SinWariCHK->isChecked());
    QVERIFY(dialog.ZanWariOP[0]->isChecked());
    QCOMPARE(dialog.ZanWari->text(), QStringLiteral("25"));
    QCOMPARE(dialog.ZanJituH->text(), QStringLiteral("8"));
    QCOMPARE(dialog.ZanJituM->text(), QStringLiteral("0"));
    QCOMPARE(dialog.ZanFunH->text(), QStringLiteral("17"));
    QCOMPARE(dialog.ZanFunM->text(), QStringLiteral("0"));
    QCOMPARE(dialog.SinWari->text(), QStringLiteral("25"));
    QCOMPARE(dialog.SinWariSTH->text(), QStringLiteral("22"));
    // The texts are compared as they stand: the night boxes start with 00 and the overtime boxes
    // with 0. Both count as zero minutes, as ConfirmingTheInitialValuesGivesTheDefaults shows.
    QCOMPARE(dialog.SinWariSTM->text(), QStringLiteral("00"));
    QCOMPARE(dialog.SinWariENH->text(), QStringLiteral("5"));
    QCOMPARE(dialog.SinWariENM->text(), QStringLiteral("00"));
    QCOMPARE(dialog.ZanWariCHK->text(), QStringLiteral("残業割増を計算する。"));
    QCOMPARE(dialog.SinWariCHK->text(), QStringLiteral("深夜割増を計算する。"));
    QCOMPARE(dialog.ZanWariOP[2]->text(), QStringLiteral("定時終了時間以降は、残業時間とする。"));
  }

  void FillsFromTheOpenersSettings() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kEmployeeMaster));
    QVERIFY(dialog.ZanWariCHK->isChecked());
    QVERIFY(dialog.SinWariCHK->isChecked());
    // 3000 hundredths show as 30, and 420 minutes are split into 7 hours and 0 minutes.
    QCOMPARE(dialog.ZanWari->text(), QStringLiteral("30"));
    QCOMPARE(dialog.ZanJituH->text(), QStringLiteral("7"));
    QCOMPARE(dialog.ZanJituM->text(), QStringLiteral("0"));
    QCOMPARE(dialog.ZanFunH->text(), QStringLiteral("18"));
    QCOMPARE(dialog.SinWari->text(), QStringLiteral("35"));
    QCOMPARE(dialog.SinWariSTH->text(), QStringLiteral("23"));
    QCOMPARE(dialog.SinWariENH->text(), QStringLiteral("6"));
  }

  void ConfirmReadsTheTypedValuesBack() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster, std::nullopt));
    QVERIFY(ShowActive(dialog));
    ClickIndicator(dialog.ZanWariCHK);
    ClickIndicator(dialog.SinWariCHK);
    TypeInto(dialog.ZanWari, "37.5");
    TypeInto(dialog.ZanJituH, "7");
    TypeInto(dialog.ZanJituM, "30");
    TypeInto(dialog.ZanFunH, "18");
    TypeInto(dialog.ZanFunM, "15");
    // A value exactly halfway between 25.12 and 25.13, which a double holds without error. It goes
    // to the even digit, so rounding half up would fail here.
    TypeInto(dialog.SinWari, "25.125");
    TypeInto(dialog.SinWariSTH, "22");
    TypeInto(dialog.SinWariSTM, "30");
    TypeInto(dialog.SinWariENH, "5");
    TypeInto(dialog.SinWariENM, "30");
    ClickIndicator(dialog.ZanWariOP[1]);
    QCOMPARE(dialog.SinWari->text(), QStringLiteral("25.12"));  // rounded when it was left
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    // The hidden dialog still holds its result. The rate 37.5 becomes 3750, and the times become 7
    // * 60 + 30 = 450, 18 * 60 + 15 = 1095, 22 * 60 + 30 = 1350 and 5 * 60 + 30 = 330.
    std::optional<PremiumSettings> confirmed = dialog.ConfirmedSettings();
    QVERIFY(confirmed.has_value());
    QCOMPARE(confirmed->ZanWariCHK, std::int16_t{1});
    QCOMPARE(confirmed->ZanWari, std::int16_t{3750});
    QCOMPARE(confirmed->ZanWariOP, std::int16_t{1});
    QCOMPARE(confirmed->ZanJitu, std::int16_t{450});
    QCOMPARE(confirmed->ZanFun, std::int16_t{1095});
    QCOMPARE(confirmed->SinWariCHK, std::int16_t{1});
    QCOMPARE(confirmed->SinWari, std::int16_t{2512});
    QCOMPARE(confirmed->SinWariST, std::int16_t{1350});
    QCOMPARE(confirmed->SinWariEN, std::int16_t{330});
  }

  void ConfirmingTheInitialValuesGivesTheDefaults() {
    TestOperator op;
    // EditPremiums returns only when its dialog is done, so the click on OK has to be arranged
    // beforehand.
    op.ExpectModal("FZanSin", [](QDialog& shown) {
      static_cast<FZanSin&>(shown).Command1->click();
      return shown.result();
    });
    std::optional<PremiumSettings> confirmed =
        EditPremiums(op, Input(PremiumDialogOpener::kStartup, std::nullopt));
    QVERIFY(confirmed.has_value());
    // Ties the initial texts of the boxes to the defaults of PremiumSettings; changing one side
    // without the other fails here.
    QVERIFY(*confirmed == PremiumSettings{});
  }

  // Most limits are tested from both sides, with the last accepted value and the first refused
  // one: 200 and 201, 48 and 49, 23 and 24, 59 and 60. The box column holds an object name, and an
  // empty lower column marks a row that must pass; the after column is not read for refused rows.
  void BoxesAreCheckedWhenLeft_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");  // the box's text after a passed check
    QTest::addColumn<QString>("lower");  // empty: the check passes
    QTest::addColumn<QString>("upper");
    QTest::newRow("rate 200") << "ZanWari"
                              << "200"
                              << "200"
                              << ""
                              << "";
    QTest::newRow("rate 201") << "ZanWari"
                              << "201"
                              << ""
                              << "0"
                              << "200";
    QTest::newRow("rate below 0") << "SinWari"
                                  << "-1"
                                  << ""
                                  << "0"
                                  << "200";
    QTest::newRow("rate rounded") << "SinWari"
                                  << "25.125"
                                  << "25.12"
                                  << ""
                                  << "";
    // An emptied box is not refused but becomes 0, without a message.
    QTest::newRow("rate emptied") << "ZanWari"
                                  << ""
                                  << "0"
                                  << ""
                                  << "";
    // Text that is no number gets the same range message as a number out of range.
    QTest::newRow("rate not a number") << "ZanWari"
                                       << "abc"
                                       << ""
                                       << "0"
                                       << "200";
    QTest::newRow("worked hours 48") << "ZanJituH"
                                     << "48"
                                     << "48"
                                     << ""
                                     << "";
    QTest::newRow("worked hours 49") << "ZanJituH"
                                     << "49"
                                     << ""
                                     << "0"
                                     << "48";
    QTest::newRow("clock hours 49") << "ZanFunH"
                                    << "49"
                                    << ""
                                    << "0"
                                    << "48";
    QTest::newRow("night start 23") << "SinWariSTH"
                                    << "23"
                                    << "23"
                                    << ""
                                    << "";
    QTest::newRow("night start 24") << "SinWariSTH"
                                    << "24"
                                    << ""
                                    << "0"
                                    << "23";
    // The night hours end at 23, while the other two hour boxes go up to 48.
    QTest::newRow("night end 24") << "SinWariENH"
                                  << "24"
                                  << ""
                                  << "0"
                                  << "23";
    QTest::newRow("minutes 59") << "ZanJituM"
                                << "59"
                                << "59"
                                << ""
                                << "";
    QTest::newRow("minutes 60") << "ZanFunM"
                                << "60"
                                << ""
                                << "0"
                                << "59";
    QTest::newRow("night minutes 60") << "SinWariSTM"
                                      << "60"
                                      << ""
                                      << "0"
                                      << "59";
    QTest::newRow("night end minutes 60") << "SinWariENM"
                                          << "60"
                                          << ""
                                          << "0"
                                          << "59";
    QTest::newRow("minutes emptied") << "SinWariENM"
                                     << ""
                                     << "0"
                                     << ""
                                     << "";
  }
  void BoxesAreCheckedWhenLeft() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster));
    QVERIFY(ShowActive(dialog));
    // Looks the box up by its object name. The null check matters, as a misspelt name in the table
    // would otherwise crash the run.
    auto* checked = dialog.findChild<TextBox*>(box);
    QVERIFY(checked != nullptr);
    TypeInto(checked, typed);
    if (!lower.isEmpty()) {
      // Has to be registered before the Tab key below, which makes the dialog check the box and
      // show the message.
      op.ExpectMessage(RangeMessage(typed.toStdString(), lower.toStdString(), upper.toStdString()));
    }
    QTest::keyClick(checked, Qt::Key_Tab);
    if (lower.isEmpty()) {
      QCOMPARE(checked->text(), after);
      QVERIFY(QApplication::focusWidget() != checked);
    } else {
      // Waits for the focus to come back, as that may take a turn of the event loop. The refused
      // text stays in the box, so the user can correct it.
      QTRY_COMPARE(QApplication::focusWidget(), checked);
      QCOMPARE(checked->text(), typed);
    }
  }

  // Enter confirms without taking the focus from the box, so the check on leaving does not run and
  // OK has to check the box itself. Once 49 is replaced by 9, the same key closes the dialog with
  // 9 * 60 = 540 minutes.
  void EnterChecksTheBoxStillFocused() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kEmployeeMaster));
    QVERIFY(ShowActive(dialog));
    TypeInto(dialog.ZanJituH, "49");
    op.ExpectMessage(RangeMessage("49", "0", "48"));
    QTest::keyClick(dialog.ZanJituH, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Confirmed());
    QCOMPARE(QApplication::focusWidget(), dialog.ZanJituH);

    TypeInto(dialog.ZanJituH, "9");
    QTest::keyClick(dialog.ZanJituH, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.ConfirmedSettings()->ZanJitu, std::int16_t{540});
  }

  void ClickingOkWithARefusedBoxKeepsTheDialogOpen() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster));
    QVERIFY(ShowActive(dialog));
    TypeInto(dialog.ZanWari, "201");
    // Leaving the box for the button refuses it once; the click then finds it still refused.
    op.ExpectMessage(RangeMessage("201", "0", "200"));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Confirmed());
    QTRY_COMPARE(QApplication::focusWidget(), dialog.ZanWari);
    // The value is found wrong twice, on leaving the box and at the click, but the user must see
    // one message only.
    QCOMPARE(op.messages().size(), std::size_t{1});
  }

  void ARefusedValueFromTheRecordIsReportedAtOk() {
    TestOperator op;
    PremiumSettings damaged = StoredSettings();
    damaged.SinWari = 30000;  // 300 %
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster, damaged));
    QVERIFY(ShowActive(dialog));
    op.ExpectMessage(RangeMessage("300", "0", "200"));
    // Enter is pressed on a check box, so no text box has been left and nothing was checked
    // before. OK must find the bad rate by itself and move the focus to its box.
    QTest::keyClick(dialog.ZanWariCHK, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), dialog.SinWari);
  }

  void OpensCentred() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kCompanyMaster));
    QVERIFY(ShowActive(dialog));
    // pos() of a window includes its frame, so the size that is centred has to be that of the
    // frame as well.
    QCOMPARE(dialog.pos(),
             CentredTopLeft(dialog.screen()->availableGeometry(), dialog.frameGeometry().size()));
  }

  void CancelLeavesTheSettingsAlone_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void CancelLeavesTheSettingsAlone() {
    QFETCH(int, way);
    TestOperator op;
    op.ExpectModal("FZanSin", [&](QDialog& shown) {
      auto& dialog = static_cast<FZanSin&>(shown);
      // QVERIFY cannot be used in a handler that returns a value. Accepted reports the failure
      // instead, as it is the opposite of the cancel that is expected.
      if (!ShowActive(dialog)) return int(QDialog::Accepted);
      // Both a box and a check box are changed first, so that there is something to drop when the
      // dialog is cancelled.
      TypeInto(dialog.ZanWari, "50");
      dialog.ZanWariCHK->setChecked(false);
      if (way == 0) QTest::mouseClick(dialog.Command2, Qt::LeftButton);
      if (way == 1) QTest::keyClick(dialog.ZanWari, Qt::Key_Escape);
      if (way == 2) dialog.close();
      // A dialog still open after the attempt counts as not cancelled.
      return dialog.isVisible() ? int(QDialog::Accepted) : dialog.result();
    });
    // An empty result tells the opener to keep its own settings; the edited values do not come
    // back in any form.
    QCOMPARE(EditPremiums(op, Input(PremiumDialogOpener::kEmployeeMaster)), std::nullopt);
  }

  // At start-up both Escape and the close box leave the dialog standing, and OK then ends it with
  // a confirmed result.
  void StartupCannotBeCancelled() {
    TestOperator op;
    FZanSin dialog(op, Input(PremiumDialogOpener::kStartup, std::nullopt));
    QVERIFY(ShowActive(dialog));
    QTest::keyClick(dialog.ZanWari, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.close();
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.Confirmed());
  }
};

}  // namespace rokuvane

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(rokuvane::FZanSinTest)
#include "fzansin_test.moc"
