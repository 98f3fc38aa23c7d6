// The version window offscreen: its texts, its border and its place a third of the way down.

#include "ui/main/fver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/toolkit/test_operator.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

class FVerTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheVersionAndTheLogo() {
    FVer window;
    QCOMPARE(window.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(window.Lab->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver 1.31"));
    QCOMPARE(window.Lab->alignment(), Qt::AlignCenter);
    QVERIFY(!window.Image1->pixmap().isNull());
    QCOMPARE(window.findChild<QLabel*>("Image1(1)"), window.Image1);
    QCOMPARE(window.CoOk->text(), QStringLiteral("Ok"));
    QVERIFY(window.CoOk->isDefault());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  void opensModallyAThirdOfTheWayDownAndOkCloses() {
    TestOperator op;
    bool checked = false;
    op.ExpectModal("FVer", [&checked](QDialog& dialog) {
      CentreOnScreen(dialog);  // as the program's operator does before it runs a dialog
      dialog.show();
      const QRect free = dialog.screen()->availableGeometry();
      const QRect frame = dialog.frameGeometry();
      // Across the middle; down by a third of the free height left over.
      checked = std::abs(frame.left() - (free.left() + (free.width() - frame.width()) / 2)) <= 1 &&
                std::abs(frame.top() - (free.top() + (free.height() - frame.height()) / 3)) <= 1;
      static_cast<FVer&>(dialog).CoOk->click();
      return dialog.result();
    });
    ShowVersionWindow(op);
    QVERIFY(checked);
    QVERIFY(op.VerifyAllUsed());
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FVerTest)
#include "fver_test.moc"
