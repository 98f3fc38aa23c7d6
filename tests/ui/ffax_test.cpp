#include "ui/print/ffax.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/toolkit/test_operator.h"
#include "ui/print_dialog_fixture.h"

namespace rokuvane {

class FFaxTest : public QObject {
  Q_OBJECT

 private slots:
  void LoadListsThePrintersAndChoosesTheSavedDriver() {
    testing::PrintDialogWorld world;
    world.SetKey("Fax", "Office copy");
    TestOperator op;
    FFax fax(op, world.printer, world.session.settings_path, world.Properties());
    QCOMPARE(fax.windowTitle(), QStringLiteral("FAX設定"));
    QStringList entries;
    for (int i = 0; i < fax.ComPrn->count(); ++i) entries << fax.ComPrn->itemText(i);
    QCOMPARE(entries, (QStringList{"Office", "Office copy", "Label", "PDFファイル"}));
    QCOMPARE(fax.ComPrn->currentText(), QStringLiteral("Office copy"));
    QCOMPARE(fax.Label4_0->text(), QStringLiteral("ipp://office"));
    fax.ComPrn->setCurrentIndex(2);
    emit fax.ComPrn->activated(2);
    QCOMPARE(fax.Label4_0->text(), QStringLiteral("usb://label"));
    QVERIFY(fax.CoOK->isDefault());
  }

  void OkNeedsADriverAndWritesIt() {
    testing::PrintDialogWorld world;
    world.SetKey("Fax", "A printer that is gone");
    TestOperator op;
    FFax fax(op, world.printer, world.session.settings_path, world.Properties());
    QCOMPARE(fax.ComPrn->currentIndex(), -1);
    op.ExpectMessage("FAXソフトで使うプリンタドライバーを選択してください。");
    fax.CoOK->click();
    QCOMPARE(fax.result(), int(QDialog::Rejected));
    QCOMPARE(world.Key("Fax"), std::string("A printer that is gone"));
    // Properties without a driver do nothing.
    fax.PrinDlg->click();
    QVERIFY(world.calls.empty());

    fax.ComPrn->setCurrentIndex(fax.ComPrn->findText("PDFファイル"));
    fax.CoOK->click();
    QCOMPARE(fax.result(), int(QDialog::Accepted));
    QCOMPARE(world.Key("Fax"), std::string("PDFファイル"));
  }

  void CancelWritesNothing() {
    testing::PrintDialogWorld world;
    TestOperator op;
    FFax fax(op, world.printer, world.session.settings_path, world.Properties());
    fax.ComPrn->setCurrentIndex(0);
    fax.Command1->click();
    QCOMPARE(world.Key("Fax"), std::string("<missing>"));
  }

  void PropertiesMakeTheDriverCurrent() {
    testing::PrintDialogWorld world;
    TestOperator op;
    FFax fax(op, world.printer, world.session.settings_path, world.Properties());
    fax.ComPrn->setCurrentIndex(fax.ComPrn->findText("Label"));
    fax.PrinDlg->click();
    QCOMPARE(world.printer.DeviceName(), std::string("Label"));
    QCOMPARE(world.calls, (std::vector<std::string>{"properties Label of FFax"}));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FFaxTest)
#include "ffax_test.moc"
