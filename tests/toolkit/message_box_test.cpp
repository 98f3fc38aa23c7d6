// The real message box as the operator sees it: Qt's Japanese button texts and lines that are
// never wrapped inside a word.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "ui/toolkit/qt_operator.h"
#include "ui/toolkit/translations.h"

using namespace rokuvane;

// Puts real Qt message boxes on the screen and reads back the button texts and the label that an
// operator would see. Qt Test runs initTestCase before the other slots, and the Japanese
// comparisons depend on the translations it installs. One test goes through QtOperator and then
// inspects a box straight from BuildMessageBox; the other only needs the built box.
class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(InstallQtTranslations(*QCoreApplication::instance())); }

  void aQuestionShowsJapaneseButtons() {
    QtOperator op("/nonexistent");
    QStringList texts;
    // ShowMessage blocks until the box is closed, so this closure is queued first and runs inside
    // the box's own event loop; its click on No is what lets the call return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      // Qt's Japanese texts keep the keyboard mnemonic as a suffix: "はい(&Y)".
      for (auto which : {QMessageBox::Yes, QMessageBox::No}) {
        texts << box->button(which)->text().remove(QRegularExpression(R"(\(&.\)$)"));
      }
      box->button(QMessageBox::No)->click();
    });
    MessageAnswer answer = op.ShowMessage({"登録しますか？", "", MessageButtons::kYesNo,
                                           MessageIcon::kQuestion, DefaultButton::kFirst});
    QCOMPARE(answer, MessageAnswer::kNo);
    QCOMPARE(texts, (QStringList{"はい", "いいえ"}));

    auto box = BuildMessageBox({"終了しますか？", "", MessageButtons::kOkCancel, MessageIcon::kNone,
                                DefaultButton::kFirst},
                               nullptr);
    QCOMPARE(box->button(QMessageBox::Cancel)->text(), QString("キャンセル"));
  }

  void aLineIsNeverWrapped() {
    const QString line = "指定された月のカードデータはありません。";
    auto box = BuildMessageBox(
        {line.toStdString(), "", MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst},
        nullptr);
    box->show();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    QVERIFY(label != nullptr);
    QVERIFY(!label->wordWrap());
    // The box is shown first so that the layout has given the label its final width.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(line));
  }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
