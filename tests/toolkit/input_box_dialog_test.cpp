// The input box: its prompt, title and default text selected, and the answer it gives.

#include "ui/toolkit/input_box_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

class InputBoxDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void inputBoxDialog();
};

void InputBoxDialogTest::inputBoxDialog() {
  InputBoxDialog dialog("　今のコード:[ 5 ]を\r入力されたコードに変更します。", "コードNo.の変更",
                        "5");
  QCOMPARE(dialog.objectName(), QString("InputBox"));
  QCOMPARE(dialog.windowTitle(), QString("コードNo.の変更"));
  QCOMPARE(dialog.prompt_label()->text(),
           QString("　今のコード:[ 5 ]を\n入力されたコードに変更します。"));
  QCOMPARE(dialog.text_box()->selectedText(), QString("5"));
  dialog.text_box()->setText("8");
  dialog.accept();
  QCOMPARE(dialog.Answer(), std::string("8"));
  dialog.reject();
  QCOMPARE(dialog.Answer(), std::string());
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::InputBoxDialogTest)

#include "input_box_dialog_test.moc"
