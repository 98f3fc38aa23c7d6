// The operator seam on Qt: the message box a message becomes, the answer of its buttons, the
// input box, and the addresses it opens in the browser.

#include "ui/toolkit/qt_operator.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "support/temp_dir.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/input_box_dialog.h"

namespace rokuvane {

using testing::MakeMessage;

class QtOperatorTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxSetUp_data();
  void messageBoxSetUp();
  void answerForButton_data();
  void answerForButton();
  void qtOperatorRunsMessageBox();
  void webAddress_data();
  void webAddress();
};

void QtOperatorTest::messageBoxSetUp_data() {
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<DefaultButton>("default_button");
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<int>("standard_buttons");
  QTest::addColumn<int>("default_standard");
  QTest::addColumn<int>("escape_standard");
  QTest::addColumn<int>("box_icon");
  QTest::newRow("OK") << MessageButtons::kOk << DefaultButton::kFirst << MessageIcon::kNone
                      << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                      << int(QMessageBox::NoIcon);
  QTest::newRow("OK/Cancel") << MessageButtons::kOkCancel << DefaultButton::kFirst
                             << MessageIcon::kExclamation
                             << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Ok)
                             << int(QMessageBox::Cancel) << int(QMessageBox::Warning);
  QTest::newRow("Yes/No, No default")
      << MessageButtons::kYesNo << DefaultButton::kSecond << MessageIcon::kCritical
      << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << int(QMessageBox::No)
      << int(QMessageBox::Critical);
  QTest::newRow("Yes/No question")
      << MessageButtons::kYesNo << DefaultButton::kFirst << MessageIcon::kQuestion
      << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes) << int(QMessageBox::No)
      << int(QMessageBox::Question);
  QTest::newRow("Yes/No/Cancel") << MessageButtons::kYesNoCancel << DefaultButton::kFirst
                                 << MessageIcon::kQuestion
                                 << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                 << int(QMessageBox::Yes) << int(QMessageBox::Cancel)
                                 << int(QMessageBox::Question);
  QTest::newRow("Yes/No/Cancel, No default")
      << MessageButtons::kYesNoCancel << DefaultButton::kSecond << MessageIcon::kQuestion
      << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::No)
      << int(QMessageBox::Cancel) << int(QMessageBox::Question);
  QTest::newRow("second default on a one-button box")
      << MessageButtons::kOk << DefaultButton::kSecond << MessageIcon::kInformation
      << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
      << int(QMessageBox::Information);
}

void QtOperatorTest::messageBoxSetUp() {
  QFETCH(MessageButtons, buttons);
  QFETCH(DefaultButton, default_button);
  QFETCH(MessageIcon, icon);
  QFETCH(int, standard_buttons);
  QFETCH(int, default_standard);
  QFETCH(int, escape_standard);
  QFETCH(int, box_icon);
  auto box = BuildMessageBox(
      MakeMessage("一行目\r二行目\r\n<b>三</b>", buttons, icon, default_button, "確認"), nullptr);
  QCOMPARE(box->text(), QString("一行目\n二行目\n<b>三</b>"));
  QCOMPARE(box->textFormat(), Qt::PlainText);
  QCOMPARE(box->windowTitle(), QString("確認"));
  QCOMPARE(int(box->standardButtons()), standard_buttons);
  QCOMPARE(int(box->standardButton(box->defaultButton())), default_standard);
  QCOMPARE(int(box->standardButton(box->escapeButton())), escape_standard);
  QCOMPARE(int(box->icon()), box_icon);
}

void QtOperatorTest::answerForButton_data() {
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<int>("clicked");
  QTest::addColumn<MessageAnswer>("answer");
  QTest::newRow("Yes") << MessageButtons::kYesNo << int(QMessageBox::Yes) << MessageAnswer::kYes;
  QTest::newRow("No") << MessageButtons::kYesNo << int(QMessageBox::No) << MessageAnswer::kNo;
  QTest::newRow("OK") << MessageButtons::kOkCancel << int(QMessageBox::Ok) << MessageAnswer::kOk;
  QTest::newRow("Cancel") << MessageButtons::kOkCancel << int(QMessageBox::Cancel)
                          << MessageAnswer::kCancel;
  QTest::newRow("closed Yes/No") << MessageButtons::kYesNo << int(QMessageBox::NoButton)
                                 << MessageAnswer::kNo;
  QTest::newRow("closed OK/Cancel")
      << MessageButtons::kOkCancel << int(QMessageBox::NoButton) << MessageAnswer::kCancel;
  QTest::newRow("closed OK") << MessageButtons::kOk << int(QMessageBox::NoButton)
                             << MessageAnswer::kOk;
  QTest::newRow("Cancel of three")
      << MessageButtons::kYesNoCancel << int(QMessageBox::Cancel) << MessageAnswer::kCancel;
  QTest::newRow("No of three") << MessageButtons::kYesNoCancel << int(QMessageBox::No)
                               << MessageAnswer::kNo;
  QTest::newRow("closed Yes/No/Cancel")
      << MessageButtons::kYesNoCancel << int(QMessageBox::NoButton) << MessageAnswer::kCancel;
}

void QtOperatorTest::answerForButton() {
  QFETCH(MessageButtons, buttons);
  QFETCH(int, clicked);
  QFETCH(MessageAnswer, answer);
  QCOMPARE(AnswerFor(MakeMessage("", buttons), QMessageBox::StandardButton(clicked)), answer);
}

void QtOperatorTest::qtOperatorRunsMessageBox() {
  testing::TempDir dir;
  QtOperator op(dir.path());
  QString seen_text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen_text = box->text();
    box->button(QMessageBox::No)->click();
  });
  QCOMPARE(op.ShowMessage(MakeMessage("消去しますか？\r元には戻せません。", MessageButtons::kYesNo,
                                      MessageIcon::kExclamation, DefaultButton::kFirst)),
           MessageAnswer::kNo);
  QCOMPARE(seen_text, QString("消去しますか？\n元には戻せません。"));

  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr) QTest::keyClick(box, Qt::Key_Escape);
  });
  QCOMPARE(op.ShowMessage(MakeMessage("?", MessageButtons::kYesNo)), MessageAnswer::kNo);

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<InputBoxDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->text_box()->setText("12");
    dialog->accept();
  });
  QCOMPARE(op.InputBox("コード", "コードNo.の変更", "5"), std::string("12"));
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  QCOMPARE(op.InputBox("コード", "コードNo.の変更", "5"), std::string());
}

void QtOperatorTest::webAddress_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("opened");
  QTest::newRow("https") << "https://example.com/rokuvane/" << true;
  QTest::newRow("http") << "http://example.com/bbs?x=1" << true;
  QTest::newRow("file") << "file:///etc/passwd" << false;
  QTest::newRow("program") << "/usr/bin/xterm" << false;
  QTest::newRow("javascript") << "javascript:alert(1)" << false;
  QTest::newRow("no host") << "http://" << false;
  QTest::newRow("empty") << "" << false;
}

void QtOperatorTest::webAddress() {
  QFETCH(QString, address);
  QFETCH(bool, opened);
  QCOMPARE(IsWebAddress(address.toStdString()), opened);
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::QtOperatorTest)

#include "qt_operator_test.moc"
