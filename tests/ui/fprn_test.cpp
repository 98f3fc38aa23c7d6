#include "ui/print/fprn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "store/file_error.h"
#include "support/toolkit/test_operator.h"
#include "ui/print/ffax.h"
#include "ui/print/ffuri.h"
#include "ui/print/fsentakuprn.h"
#include "ui/print_dialog_fixture.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

using testing::PrintDialogWorld;

constexpr char kNothingToPrint[] = "印刷するデーターはありません。";

QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

void Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  QVERIFY(index >= 0);
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// A printer whose list cannot be read: the spooler refused.
class RefusingPrinter : public RecordingPrinter {
 public:
  using RecordingPrinter::RecordingPrinter;
  std::vector<PrinterEntry> Printers() const override {
    throw FileError(kErrPrinter, "Printer", "refused");
  }
};

}  // namespace

class FPrnTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FPrn> Open(PrintDialogWorld& world, TestOperator& op, int month = 4) {
    return std::make_unique<FPrn>(world.session, op, world.printer, month, testing::Employees(),
                                  world.Bodies(), world.Properties());
  }

 private slots:
  void FirstLoadTakesTheDefaultsAndWritesTheSheetKeys() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op, 4);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("印刷"));
    QCOMPARE(dialog->Label2->text(), QStringLiteral("2024年"));
    QCOMPARE(dialog->Tuki->text(), QStringLiteral("4"));
    QCOMPARE(dialog->VSTuki->value(), 4);
    QVERIFY(dialog->Op1[0]->isChecked());
    QVERIFY(!dialog->Frame2->isHidden());
    QCOMPARE(dialog->Label4_2->text(), QStringLiteral("3名選択中"));
    QCOMPARE(dialog->Label4_5->text(), QStringLiteral("3名選択中"));
    QCOMPARE(dialog->SelectedCodes(), (std::vector<std::int16_t>{3, 12, 105}));
    QVERIFY(dialog->Check1[0]->isChecked());
    QVERIFY(dialog->Check1[1]->isChecked());
    QVERIFY(dialog->Check1[2]->isChecked());
    QVERIFY(dialog->Keisan->isChecked());
    QVERIFY(dialog->OpKeisan[0]->isChecked());
    QVERIFY(dialog->Itiran->isChecked());
    QVERIFY(dialog->Daicho->isChecked());
    QCOMPARE(world.Key("5"), std::string("1"));
    QCOMPARE(world.Key("6"), std::string("0"));
    QCOMPARE(world.Key("1"), std::string("<missing>"));
    // The printers: no rendering driver, the default printer's name and port beside OpPrn(0).
    QCOMPARE(Entries(dialog->ComPrn),
             (QStringList{"Office", "Office copy", "Label", "PDFファイル"}));
    QCOMPARE(dialog->PrnDef->text(), QStringLiteral("Office"));
    QCOMPARE(dialog->Label4_1->text(), QStringLiteral("ipp://office"));
    QCOMPARE(dialog->ComPrn->currentText(), QStringLiteral("Office"));
    QCOMPARE(dialog->Label4_0->text(), QStringLiteral("ipp://office"));
    QVERIFY(dialog->OpPrn[0]->isChecked());
    QCOMPARE(world.printer.DeviceName(), std::string("Office"));
    // The names of the controls as the tests and the form share them.
    for (const char* name : {"OpPrn(0)", "OpPrn(1)", "Check1(2)", "OpKeisan(1)", "CoSentaku(1)",
                             "Label4(5)", "Frame1(0)", "Frame1(1)", "CPrnSt", "CoFax", "CoFaxSet",
                             "Command1", "Command2", "Label3(0)", "Label3(1)"}) {
      QVERIFY2(dialog->findChild<QWidget*>(name) != nullptr, name);
    }
    QVERIFY(dialog->CPrnSt->isDefault());
    QCOMPARE(dialog->CPrnSt->text(), QStringLiteral("印刷開始"));
    QCOMPARE(dialog->Command1->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  }

  void KeyOneRestoresTheBoxes() {
    PrintDialogWorld world;
    for (auto [key, value] : {std::pair{"0", "1"},
                              {"1", "0"},
                              {"2", "0"},
                              {"3", "0"},
                              {"4", "1"},
                              {"5", "0"},
                              {"6", "1"}}) {
      world.SetKey(key, value);
    }
    TestOperator op;
    auto dialog = Open(world, op);
    QVERIFY(dialog->Check1[0]->isChecked());
    QVERIFY(!dialog->Check1[1]->isChecked());
    QVERIFY(!dialog->Check1[2]->isChecked());
    QVERIFY(!dialog->Itiran->isChecked());
    QVERIFY(dialog->Daicho->isChecked());
    QVERIFY(!dialog->Keisan->isChecked());
    QVERIFY(dialog->OpKeisan[1]->isChecked());
    QCOMPARE(world.Key("5"), std::string("0"));
  }

  void ASavedPrinterIsChosenAndSwitchedTo() {
    PrintDialogWorld world;
    world.SetKey("Printer", "Label");
    world.SetKey("OpPrn", "True");
    TestOperator op;
    auto dialog = Open(world, op);
    QCOMPARE(dialog->ComPrn->currentText(), QStringLiteral("Label"));
    QCOMPARE(dialog->Label4_0->text(), QStringLiteral("usb://label"));
    QVERIFY(dialog->OpPrn[1]->isChecked());
    QCOMPARE(world.printer.DeviceName(), std::string("Label"));
    // Back to the system default printer, and to the own printer again.
    dialog->OpPrn[0]->click();
    QCOMPARE(world.printer.DeviceName(), std::string("Office"));
    dialog->OpPrn[1]->click();
    QCOMPARE(world.printer.DeviceName(), std::string("Label"));
  }

  void ASavedPrinterThatIsGoneLeavesTheCurrentPrinter() {
    PrintDialogWorld world;
    world.SetKey("Printer", "Removed printer");
    world.SetKey("OpPrn", "True");
    TestOperator op;
    auto dialog = Open(world, op);
    QCOMPARE(dialog->ComPrn->currentText(), QStringLiteral("Office"));
    QVERIFY(dialog->OpPrn[1]->isChecked());
    QCOMPARE(world.printer.DeviceName(), std::string("Office"));
  }

  void ChoosingAnotherNameOnTheDefaultPortWarnsAndStillSwitches() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectMessage(
        "選択された [Office copy] は、現在の規定のプリンターと違います。\r"
        "使用する場合は、[Office copy] に接続を切り替えてください。\r"
        "または、規定のプリンター [Office] に設定を変えてください。");
    Choose(dialog->ComPrn, "Office copy");
    QVERIFY(dialog->OpPrn[1]->isChecked());
    QCOMPARE(world.printer.DeviceName(), std::string("Office copy"));
    QCOMPARE(dialog->Label4_0->text(), QStringLiteral("ipp://office"));
    // Another port: no warning.
    Choose(dialog->ComPrn, "Label");
    QCOMPARE(world.printer.DeviceName(), std::string("Label"));
    QCOMPARE(dialog->Label4_0->text(), QStringLiteral("usb://label"));
    QCOMPARE(op.messages().size(), std::size_t{1});
  }

  void PropertiesShowTheCurrentPrinter() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->PrinDlg->click();
    Choose(dialog->ComPrn, "Label");
    dialog->PrinDlg->click();
    QCOMPARE(world.calls,
             (std::vector<std::string>{"properties Office of FPrn", "properties Label of FPrn"}));
  }

  void PropertiesWithoutAListEntryDoNothing() {
    PrintDialogWorld world;
    // The current printer is a rendering driver, so no entry is chosen.
    RecordingPrinter printer({{"Fax Rendering", "x"}, {"Label", "usb://label"}});
    TestOperator op;
    FPrn dialog(world.session, op, printer, 4, testing::Employees(), world.Bodies(),
                world.Properties());
    QCOMPARE(dialog.ComPrn->currentIndex(), -1);
    dialog.PrinDlg->click();
    QVERIFY(world.calls.empty());
  }

  void APrinterErrorOnLoadIsToldAndTheDialogStays() {
    PrintDialogWorld world;
    RefusingPrinter printer;
    TestOperator op;
    op.ExpectMessage("キャンセルされました。");
    FPrn dialog(world.session, op, printer, 4, testing::Employees(), world.Bodies(),
                world.Properties());
    QCOMPARE(dialog.ComPrn->count(), 0);
    QVERIFY2(dialog.Keisan->isChecked(), "what was loaded stays");
  }

  void EnablingOfTheSheetOptions() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    auto expect = [&](bool classes, bool scope, bool selection) {
      for (QCheckBox* box : dialog->Check1) QCOMPARE(box->isEnabled(), classes);
      for (QRadioButton* option : dialog->OpKeisan) QCOMPARE(option->isEnabled(), scope);
      QCOMPARE(dialog->CoSentaku[0]->isEnabled(), selection);
      QCOMPARE(dialog->Label4_2->isEnabled(), selection);
    };
    expect(true, true, false);
    dialog->OpKeisan[1]->click();
    expect(false, true, true);
    // Sheets clear: the selection keeps the state it had.
    dialog->Keisan->click();
    expect(false, false, true);
    dialog->Keisan->click();
    dialog->OpKeisan[0]->click();
    expect(true, true, false);
    dialog->Keisan->click();
    expect(false, false, false);
  }

  void DefaultsButtonWritesTheKeys() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->Check1[0]->click();
    dialog->Itiran->click();
    dialog->OpKeisan[1]->click();
    dialog->Command2->click();
    for (auto [key, value] : {std::pair{"0", "0"},
                              {"1", "1"},
                              {"2", "1"},
                              {"3", "0"},
                              {"4", "1"},
                              {"5", "1"},
                              {"6", "1"}}) {
      QCOMPARE(world.Key(key), std::string(value));
    }
  }

  void MonthSpinnerAndPersonalLedgerOption() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->VSTuki->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(dialog->Tuki->text(), QStringLiteral("5"));
    dialog->VSTuki->setValue(12);
    QCOMPARE(dialog->Tuki->text(), QStringLiteral("12"));
    dialog->Op1[1]->click();
    QVERIFY(dialog->Frame2->isHidden());
    // Typing a month chooses the monthly print again.
    dialog->Tuki->selectAll();
    QTest::keyClick(dialog->Tuki, Qt::Key_3);
    QCOMPARE(dialog->Tuki->text(), QStringLiteral("3"));
    QVERIFY(dialog->Op1[0]->isChecked());
    QVERIFY(!dialog->Frame2->isHidden());
  }

  void SelectingForTheSheetsChoosesSelectedOnly() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectModal("FSentakuPrn", [](QDialog& window) {
      auto& selection = static_cast<FSentakuPrn&>(window);
      selection.ListSentaku->item(1)->setSelected(true);  // "012 : 鈴木　一郎"
      selection.CoSakujyo->click();
      selection.CoSets->click();
      return window.result();
    });
    // "選択" beside the sheets works only for "選択者のみ".
    QVERIFY(!dialog->CoSentaku[0]->isEnabled());
    dialog->OpKeisan[1]->click();
    dialog->CoSentaku[0]->click();
    QCOMPARE(dialog->SelectedCodes(), (std::vector<std::int16_t>{3, 105}));
    QCOMPARE(dialog->Label4_2->text(), QStringLiteral("2名選択中"));
    QCOMPARE(dialog->Label4_5->text(), QStringLiteral("2名選択中"));
    QVERIFY(dialog->OpKeisan[1]->isChecked());
    QVERIFY(dialog->CoSentaku[0]->isEnabled());

    // Only the selected employees' sheets print; the lists as always.
    world.AddCard(105, 4, kPayHourly);
    world.AddCard(12, 4, kPayHourly);
    world.AddCard(3, 4, kPayFixed);
    dialog->CPrnSt->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"sheet 3", "sheet 105", "list 4", "ledger 4"}));
    QCOMPARE(world.printer.EndedDocuments(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
  }

  void CancelInTheSelectionWindowSelectsEveryone() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectModal("FSentakuPrn", [](QDialog& window) {
      auto& selection = static_cast<FSentakuPrn&>(window);
      selection.CoSakujyoALL->click();
      selection.CoSets->click();  // disabled: nothing to print
      selection.CoCan->click();
      return window.result();
    });
    dialog->CoSentaku[1]->click();
    QCOMPARE(dialog->SelectedCodes(), (std::vector<std::int16_t>{3, 12, 105}));
    QCOMPARE(dialog->Label4_5->text(), QStringLiteral("3名選択中"));
    QVERIFY(dialog->Op1[1]->isChecked());
  }

  void PersonalLedgersWithoutTheSelectionWindowPrintEveryone() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->Op1[1]->click();
    dialog->CPrnSt->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"personal 3", "personal 12", "personal 105"}));
    QCOMPARE(world.printer.EndedDocuments(), 1);
    QCOMPARE(op.wait_cursor_changes(), (std::vector<bool>{true, false}));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("印刷"));
  }

  void TheLegalItemsBoxPrintsBothLedgersAsWageLedgersAndIsStored() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    TestOperator op;
    auto dialog = Open(world, op, 4);
    QVERIFY(!dialog->Houtei->isChecked());
    QCOMPARE(dialog->Houtei->text(),
             QStringLiteral("給与台帳を法定項目で印刷する（労働基準法108条）"));
    dialog->Houtei->click();
    dialog->Command2->click();
    QCOMPARE(world.Key("7"), std::string("1"));
    dialog->CPrnSt->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"sheet 3", "list 4", "legal ledger 4"}));

    world.calls.clear();
    auto again = Open(world, op, 4);
    QVERIFY(again->Houtei->isChecked());  // as stored
    again->Op1[1]->click();
    again->CPrnSt->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"legal personal 3", "legal personal 12",
                                                    "legal personal 105"}));
  }

  void OnlyTheLedgerOfAMonthWithoutCardsPrintsNothing() {
    PrintDialogWorld world;
    world.AddCard(3, 5, kPayDaily);
    TestOperator op;
    auto dialog = Open(world, op, 4);
    dialog->Keisan->click();
    dialog->Itiran->click();
    op.ExpectMessage(kNothingToPrint);
    dialog->CPrnSt->click();
    QVERIFY(world.calls.empty());
    QCOMPARE(world.printer.EndedDocuments(), 0);
  }

  void NothingChosenForTheCardsOfTheMonthPrintsNothing() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayFixed);
    TestOperator op;
    auto dialog = Open(world, op, 4);
    // Fixed pay cleared, no list, no ledger.
    dialog->Check1[0]->click();
    dialog->Itiran->click();
    dialog->Daicho->click();
    op.ExpectMessage(kNothingToPrint);
    dialog->CPrnSt->click();
    QVERIFY(world.calls.empty());
    QCOMPARE(world.printer.EndedDocuments(), 0);
  }

  void AFixedWageCardGetsItsSheetTheFirstTime() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayFixed);
    world.AddCard(12, 4, kPayHourly);
    TestOperator op;
    auto dialog = Open(world, op, 4);
    dialog->CPrnSt->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"sheet 3", "sheet 12", "list 4", "ledger 4"}));
  }

  void APaperOtherThanA4IsAskedFor() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    world.printer.SetPaper(PaperSize::kOther);
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectMessage("プリンタにＡ４用紙を縦にセットしてください。");
    dialog->CPrnSt->click();
    QCOMPARE(world.printer.Paper(), PaperSize::kA4);
    QCOMPARE(world.calls, (std::vector<std::string>{"sheet 3", "list 4", "ledger 4"}));
  }

  void AMonthOutsideTheYearIsRefused() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->Tuki->setText("13");
    op.ExpectMessage(TextMatch::Containing("[ 13 ] は無効な値です。"));
    dialog->CPrnSt->click();
    QVERIFY(world.calls.empty());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!world.printer.EndedDocuments());
  }

  void FaxWithoutADriverOpensTheFaxSetting() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectMessage(std::string(kChooseFaxDriverMessage));
    op.ExpectModal("FFax", QDialog::Rejected);
    dialog->CoFax->click();
    QVERIFY(world.calls.empty());
    QCOMPARE(world.printer.EndedDocuments(), 0);
  }

  void FaxPrintsOnTheDriverWithoutTheA4Question() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    world.SetKey("Fax", "Label");
    world.printer.SetPaper(PaperSize::kOther);
    TestOperator op;
    auto dialog = Open(world, op);
    dialog->CoFax->click();
    QCOMPARE(world.calls, (std::vector<std::string>{"sheet 3", "list 4", "ledger 4"}));
    QCOMPARE(world.printers_used, (std::vector<std::string>(3, "Label")));
    QCOMPARE(world.printer.Paper(), PaperSize::kOther);
    QCOMPARE(world.printer.EndedDocuments(), 1);
    QVERIFY(op.messages().empty());
  }

  void FaxSettingThenSwitchesBackToTheChosenPrinter() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    op.ExpectModal("FFax", [](QDialog& window) {
      auto& fax = static_cast<FFax&>(window);
      fax.ComPrn->setCurrentIndex(fax.ComPrn->findText("Label"));
      fax.PrinDlg->click();  // makes the driver current
      fax.CoOK->click();
      return window.result();
    });
    dialog->CoFaxSet->click();
    QCOMPARE(world.Key("Fax"), std::string("Label"));
    QCOMPARE(world.calls, (std::vector<std::string>{"properties Label of FFax"}));
    QCOMPARE(world.printer.DeviceName(), std::string("Office"));
  }

  void APrinterErrorWhilePrintingIsToldAndTheDialogStays() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    ReportBodies bodies = world.Bodies();
    bodies.PrintPaymentList = [](MonthlyRun&) {
      throw FileError(kErrPrinter, "Printer", "cancelled");
    };
    TestOperator op;
    FPrn dialog(world.session, op, world.printer, 4, testing::Employees(), bodies,
                world.Properties());
    op.ExpectMessage("キャンセルされました。");
    dialog.CPrnSt->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("印刷"));
    QCOMPARE(op.wait_cursor_changes(), (std::vector<bool>{true, false}));
    QCOMPARE(world.printer.EndedDocuments(), 0);
  }

  void APrinterErrorWhileSendingCancelsTheDialog() {
    PrintDialogWorld world;
    world.AddCard(3, 4, kPayDaily);
    world.SetKey("Fax", "Label");
    ReportBodies bodies = world.Bodies();
    bodies.PrintPaySheet = [](const CardRecord&, MonthlyRun&) {
      throw FileError(kErrPrinter, "Printer", "cancelled");
    };
    TestOperator op;
    FPrn dialog(world.session, op, world.printer, 4, testing::Employees(), bodies,
                world.Properties());
    op.ExpectMessage("キャンセルされました。");
    dialog.CoFax->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Closed as by any way of closing.
    QCOMPARE(world.Key("OpPrn"), std::string("False"));
  }

  void ClosingWritesThePrinterChoice() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op);
    Choose(dialog->ComPrn, "Label");
    QCOMPARE(world.printer.DeviceName(), std::string("Label"));
    dialog->Command1->click();
    QCOMPARE(world.Key("Printer"), std::string("Label"));
    QCOMPARE(world.Key("OpPrn"), std::string("True"));
    // Follows the system default again.
    QCOMPARE(world.printer.DeviceName(), std::string("Office"));

    auto again = Open(world, op);
    QCOMPARE(again->ComPrn->currentText(), QStringLiteral("Label"));
    again->OpPrn[0]->click();
    again->reject();  // the close box
    QCOMPARE(world.Key("OpPrn"), std::string("False"));
  }

  void TheTransferButtonBesideThePaymentListOpensTheMonthsTransfers() {
    PrintDialogWorld world;
    TestOperator op;
    auto dialog = Open(world, op, 4);
    QCOMPARE(dialog->Transfer->text(), QStringLiteral("振込データ作成"));
    QCOMPARE(dialog->Transfer->parentWidget(), dialog->Frame2);
    // Reached with Tab from the payment list's box.
    QWidget* next = dialog->Itiran->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(dialog->Transfer));
    QVERIFY(!dialog->Transfer->autoDefault());

    dialog->VSTuki->setValue(7);
    QString caption;
    op.ExpectModal("FFuri", [&caption](QDialog& window) {
      caption = static_cast<FFuri&>(window).MonthCaption->text();
      return int(QDialog::Rejected);
    });
    dialog->Transfer->click();
    QVERIFY2(caption.startsWith(QStringLiteral("2024年7月分")), qPrintable(caption));
    QVERIFY(world.calls.empty());  // nothing printed

    // A month outside the year opens nothing.
    dialog->Tuki->setText("13");
    op.ExpectMessage(TextMatch::Containing("[ 13 ] は無効な値です。"));
    dialog->Transfer->click();
    QCOMPARE(op.modals().size(), std::size_t{1});
  }

  void TheMenuEntryTakesTheDefaultPrinter() {
    PrintDialogWorld world;
    world.session.SetDefaultPrinter("", world.session.DefaultPrinterPort());
    world.printer.SelectPrinter("Label");
    TestOperator op;
    op.ExpectModal("FPrn", [&](QDialog& window) {
      auto& dialog = static_cast<FPrn&>(window);
      if (dialog.PrnDef->text() != QStringLiteral("Office")) return -1;
      dialog.Command1->click();
      return window.result();
    });
    ShowPrintDialog(world.session, op, world.printer, 4, testing::Employees(), world.Bodies(),
                    world.Properties());
    QCOMPARE(world.session.DefaultPrinterName(), std::string("Office"));
    QCOMPARE(world.session.DefaultPrinterPort(), std::string("ipp://office"));
    QCOMPARE(world.Key("OpPrn"), std::string("False"));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FPrnTest)
#include "fprn_test.moc"
