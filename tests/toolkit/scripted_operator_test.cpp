// The scripted operator of the Qt tests: answers in order and recorded, what it was not told to
// expect failed and answered safely, and the test operator that fails the running test.

#include "support/toolkit/scripted_operator.h"

#include <QDialog>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/input_box_dialog.h"
#include "ui/toolkit/operator.h"

namespace rokuvane {

using testing::MakeMessage;

namespace {

// A scripted operator whose failures a test looks at instead of failing on them.
struct ObservedOperator {
  std::vector<std::string> sunk;
  ScriptedOperator op{[this](const std::string& failure) { sunk.push_back(failure); }};
};

}  // namespace

class ScriptedOperatorTest : public QObject {
  Q_OBJECT

 private slots:
  void scriptedAnswersInOrderAndRecords();
  void scriptedUnexpectedMessageGetsSafeAnswer_data();
  void scriptedUnexpectedMessageGetsSafeAnswer();
  void scriptedMismatchKeepsTheExpectation();
  void scriptedWrongKindIsAFailure();
  void scriptedAnswerMustBeAButtonOfTheMessage();
  void scriptedWholeMessageMatch();
  void scriptedUnexpectedInputAndModal();
  void scriptedModalMatchesClassNameAndHandlerDrivesDialog();
  void scriptedVerifyAllUsedReportsLeftovers();
  void scriptedSaveFileAnswersAndRecords();
  void scriptedSaveFileUnexpectedOrOtherTitleIsCancelled();
  void scriptedRecordsPrinterProperties();
  void scriptedRecordsPointerClipboardAndBrowser();
  void testOperatorFailsTheRunningTest();
};

void ScriptedOperatorTest::scriptedAnswersInOrderAndRecords() {
  TestOperator op;
  QDialog dialog;
  dialog.setObjectName("FCho");
  op.ExpectMessage("登録しますか？", MessageAnswer::kYes)
      .ExpectInput(TextMatch::Containing("コード"), "42")
      .ExpectModal("FCho", 7)
      .ExpectMessage(TextMatch::Containing("削除"), MessageAnswer::kCancel);

  Message question = MakeMessage("登録しますか？", MessageButtons::kYesNo, MessageIcon::kQuestion,
                                 DefaultButton::kSecond, "確認");
  QCOMPARE(op.ShowMessage(question), MessageAnswer::kYes);
  QCOMPARE(op.InputBox("今のコード:[ 5 ]", "コードNo.の変更", "5"), std::string("42"));
  QCOMPARE(op.ShowModal(dialog), 7);
  QCOMPARE(op.ShowMessage(MakeMessage("すべて削除しますか？", MessageButtons::kOkCancel)),
           MessageAnswer::kCancel);

  QCOMPARE(op.PendingCount(), std::size_t{0});
  QVERIFY(op.failures().empty());
  QCOMPARE(op.messages().size(), std::size_t{2});
  QVERIFY(op.messages()[0] == question);  // title, buttons, icon and default kept
  QCOMPARE(op.inputs().size(), std::size_t{1});
  QCOMPARE(op.inputs()[0].title, std::string("コードNo.の変更"));
  QCOMPARE(op.inputs()[0].default_text, std::string("5"));
  QCOMPARE(op.modals(), std::vector<std::string>{"FCho"});
}

void ScriptedOperatorTest::scriptedUnexpectedMessageGetsSafeAnswer_data() {
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<MessageAnswer>("safe");
  QTest::newRow("OK") << MessageButtons::kOk << MessageAnswer::kOk;
  QTest::newRow("OK/Cancel") << MessageButtons::kOkCancel << MessageAnswer::kCancel;
  QTest::newRow("Yes/No") << MessageButtons::kYesNo << MessageAnswer::kNo;
}

void ScriptedOperatorTest::scriptedUnexpectedMessageGetsSafeAnswer() {
  QFETCH(MessageButtons, buttons);
  QFETCH(MessageAnswer, safe);
  ObservedOperator observed;
  QCOMPARE(observed.op.ShowMessage(
               MakeMessage("想定外", buttons, MessageIcon::kNone, DefaultButton::kFirst)),
           safe);
  QCOMPARE(observed.sunk.size(), std::size_t{1});
  QVERIFY(observed.sunk[0].find("想定外") != std::string::npos);
  QCOMPARE(observed.op.failures(), observed.sunk);
  QCOMPARE(observed.op.messages().size(), std::size_t{1});
  QVERIFY(!observed.op.VerifyAllUsed());
}

void ScriptedOperatorTest::scriptedMismatchKeepsTheExpectation() {
  ObservedOperator observed;
  observed.op.ExpectMessage("B", MessageAnswer::kYes);
  QCOMPARE(observed.op.ShowMessage(MakeMessage("A", MessageButtons::kYesNo)), MessageAnswer::kNo);
  QCOMPARE(observed.sunk.size(), std::size_t{1});
  QVERIFY(observed.sunk[0].find("\"A\"") != std::string::npos);
  QVERIFY(observed.sunk[0].find("\"B\"") != std::string::npos);  // names what was expected
  QCOMPARE(observed.op.PendingCount(), std::size_t{1});
  QCOMPARE(observed.op.ShowMessage(MakeMessage("B", MessageButtons::kYesNo)), MessageAnswer::kYes);
  QCOMPARE(observed.op.PendingCount(), std::size_t{0});
  QCOMPARE(observed.sunk.size(), std::size_t{1});
}

void ScriptedOperatorTest::scriptedWrongKindIsAFailure() {
  ObservedOperator observed;
  observed.op.ExpectInput("prompt", "typed");
  QCOMPARE(observed.op.ShowMessage(MakeMessage("prompt")), MessageAnswer::kOk);
  QCOMPARE(observed.sunk.size(), std::size_t{1});
  QCOMPARE(observed.op.InputBox("prompt", "", ""), std::string("typed"));
  QCOMPARE(observed.sunk.size(), std::size_t{1});
}

void ScriptedOperatorTest::scriptedAnswerMustBeAButtonOfTheMessage() {
  ObservedOperator observed;
  observed.op.ExpectMessage("A", MessageAnswer::kYes);
  QCOMPARE(observed.op.ShowMessage(MakeMessage("A", MessageButtons::kOkCancel)),
           MessageAnswer::kCancel);
  QCOMPARE(observed.sunk.size(), std::size_t{1});
  QVERIFY(observed.sunk[0].find("Yes") != std::string::npos);
}

void ScriptedOperatorTest::scriptedWholeMessageMatch() {
  Message expected = MakeMessage("[ x ] は無効な値です。", MessageButtons::kOk,
                                 MessageIcon::kCritical, DefaultButton::kFirst, "入力エラー");
  struct Case {
    const char* name;
    Message shown;
    bool matches;
  };
  Message other_icon = expected;
  other_icon.icon = MessageIcon::kExclamation;
  Message other_title = expected;
  other_title.title = "";
  Message other_default = expected;
  other_default.default_button = DefaultButton::kSecond;
  const Case cases[] = {{"same", expected, true},
                        {"icon", other_icon, false},
                        {"title", other_title, false},
                        {"default button", other_default, false}};
  for (const Case& c : cases) {
    ObservedOperator observed;
    observed.op.ExpectMessage(expected);
    observed.op.ShowMessage(c.shown);
    QVERIFY2(observed.sunk.empty() == c.matches, c.name);
  }
}

void ScriptedOperatorTest::scriptedUnexpectedInputAndModal() {
  ObservedOperator observed;
  QDialog dialog;
  dialog.setObjectName("FKoutu");
  bool handled = false;
  observed.op.ExpectModal("FCho", [&](QDialog&) {
    handled = true;
    return int(QDialog::Accepted);
  });
  QCOMPARE(observed.op.ShowModal(dialog), int(QDialog::Rejected));
  QVERIFY(!handled);
  QCOMPARE(observed.op.InputBox("?", "", "default"), std::string());
  QCOMPARE(observed.sunk.size(), std::size_t{2});
  QCOMPARE(observed.op.modals(), std::vector<std::string>{"FKoutu"});
}

void ScriptedOperatorTest::scriptedModalMatchesClassNameAndHandlerDrivesDialog() {
  TestOperator op;
  InputBoxDialog dialog("prompt", "title", "");
  dialog.setObjectName("");  // found by its class instead
  op.ExpectModal("rokuvane::InputBoxDialog", [](QDialog& shown) {
    auto* box = shown.findChild<QLineEdit*>("Text");
    if (box == nullptr) return -1;
    box->setText("typed");
    shown.accept();
    return shown.result();
  });
  QCOMPARE(op.ShowModal(dialog), int(QDialog::Accepted));
  QCOMPARE(dialog.Answer(), std::string("typed"));  // value out after the dialog closed
}

void ScriptedOperatorTest::scriptedSaveFileAnswersAndRecords() {
  TestOperator op;
  op.ExpectSaveFile("PDFファイルの保存", std::string("/tmp/a.pdf"))
      .ExpectSaveFile(TextMatch::Containing("PDF"), std::nullopt);
  QCOMPARE(op.ChooseSaveFile("PDFファイルの保存", "/data/給与.pdf", "PDFファイル (*.pdf)"),
           std::optional<std::string>("/tmp/a.pdf"));
  QCOMPARE(op.ChooseSaveFile("PDFを選ぶ", "", ""), std::optional<std::string>());
  QCOMPARE(op.save_file_requests().size(), std::size_t{2});
  QCOMPARE(op.save_file_requests()[0].default_path, std::string("/data/給与.pdf"));
  QCOMPARE(op.save_file_requests()[0].filter, std::string("PDFファイル (*.pdf)"));
  QCOMPARE(op.save_file_requests()[1].title, std::string("PDFを選ぶ"));
}

void ScriptedOperatorTest::scriptedSaveFileUnexpectedOrOtherTitleIsCancelled() {
  ObservedOperator observed;
  // Nothing expected: a failure, and no file is chosen.
  QCOMPARE(observed.op.ChooseSaveFile("保存", "/tmp/x.pdf", ""), std::optional<std::string>());
  QCOMPARE(observed.sunk.size(), std::size_t{1});
  QVERIFY(observed.sunk[0].find("保存") != std::string::npos);
  // Another title, or another kind of question, keeps the expectation for its own turn.
  observed.op.ExpectSaveFile("PDFファイルの保存", std::string("/tmp/y.pdf"));
  QCOMPARE(observed.op.ChooseSaveFile("別の保存", "", ""), std::optional<std::string>());
  QCOMPARE(observed.op.InputBox("PDFファイルの保存", "", ""), std::string());
  QCOMPARE(observed.sunk.size(), std::size_t{3});
  QCOMPARE(observed.op.ChooseSaveFile("PDFファイルの保存", "", ""),
           std::optional<std::string>("/tmp/y.pdf"));
  QVERIFY(observed.op.VerifyAllUsed() == false);  // the earlier failures stay recorded
  QCOMPARE(observed.op.PendingCount(), std::size_t{0});
}

void ScriptedOperatorTest::scriptedRecordsPrinterProperties() {
  TestOperator op;
  QPrinter printer;
  printer.setPageSize(QPageSize(QPageSize::A4));
  op.ShowPrinterProperties(nullptr, "RokuvanePDF", printer);
  op.ShowPrinterProperties(nullptr, "PDFファイル", printer);
  QCOMPARE(op.printer_properties(), (std::vector<std::string>{"RokuvanePDF", "PDFファイル"}));
  QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);  // shown nothing, changed nothing
}

void ScriptedOperatorTest::scriptedVerifyAllUsedReportsLeftovers() {
  ObservedOperator observed;
  observed.op.ExpectMessage("never").ExpectModal("FVer", 1);
  QVERIFY(!observed.op.VerifyAllUsed());
  QCOMPARE(observed.sunk.size(), std::size_t{2});
  QVERIFY(observed.op.FailureReport().find("never") != std::string::npos);
  QVERIFY(observed.op.FailureReport().find("FVer") != std::string::npos);
  QCOMPARE(observed.op.PendingCount(), std::size_t{0});
}

void ScriptedOperatorTest::scriptedRecordsPointerClipboardAndBrowser() {
  TestOperator op;
  op.Beep();
  op.Beep();
  {
    WaitCursor hourglass(op);
    QVERIFY(op.busy());
  }
  QVERIFY(!op.busy());
  op.SetClipboardText("a\tb\r\n");
  op.OpenWebAddress("https://example.com/");
  op.OpenHelp("7");
  op.OpenHelp("");
  QCOMPARE(op.beeps(), 2);
  QCOMPARE(op.wait_cursor_changes(), (std::vector<bool>{true, false}));
  QCOMPARE(op.clipboard_text(), std::string("a\tb\r\n"));
  QCOMPARE(op.web_addresses(), std::vector<std::string>{"https://example.com/"});
  QCOMPARE(op.help_topics(), (std::vector<std::string>{"7", ""}));
}

void ScriptedOperatorTest::testOperatorFailsTheRunningTest() {
  {
    TestOperator op;
    QEXPECT_FAIL("", "a message nothing expects fails the test", Continue);
    op.ShowMessage(MakeMessage("想定外"));
    QCOMPARE(op.failures().size(), std::size_t{1});
  }
  {
    QEXPECT_FAIL("", "an expectation never used fails the test when it ends", Continue);
    TestOperator op;
    op.ExpectMessage("来なかった");
  }
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ScriptedOperatorTest)

#include "scripted_operator_test.moc"
