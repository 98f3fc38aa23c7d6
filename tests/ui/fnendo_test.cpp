/*
 * Drives the dialog that picks a company's data year, over a temporary company folder with year
 * folders, other folders and one plain file. The folder is made once and shared, while each test
 * builds its own operator and dialog. A year is typed, clicked or double-clicked in the list, then
 * confirmed or cancelled, and the result is read from DataYear() or from ChooseDataYear(). A
 * message the dialog will show has to be announced to the operator before the action that causes
 * it.
 */
#include "ui/main/fnendo.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>

#include "forms/folder_messages.h"
#include "store/folders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

const Message kRangeMessage{kYearRangeMessage, "", MessageButtons::kOk, MessageIcon::kNone,
                            DefaultButton::kFirst};

// Returns null when no entry has exactly this text, so callers check the result before using it.
// The item still belongs to the list.
QListWidgetItem* ListItem(FNendo& dialog, const QString& text) {
  QList<QListWidgetItem*> found = dialog.CDir->List()->findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

void DoubleClickItem(FNendo& dialog, QListWidgetItem* item) {
  QListWidget* list = dialog.CDir->List();
  QPoint centre = list->visualItemRect(item).center();
  // visualItemRect() gives viewport coordinates, so the events go to the viewport and not to the
  // list itself. The single click comes first as with a real mouse, putting the entry into the
  // text before the double click confirms it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// Returns false if the window does not become active in time and leaves the failure to the
// caller's QVERIFY. Focus checks need an active window.
bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class FNendoTest : public QObject {
  Q_OBJECT

 private:
  testing::TempDir company_;
  std::string company_path_;

 private slots:
  void initTestCase() {
    // The slash is part of the path because the tests append a folder name to it directly.
    company_path_ = company_.path().string() + "/";
    // Created in mixed order, so a sorted list cannot come from the order of creation. 1995 is one
    // year below the accepted range, yet it is still listed.
    for (const char* name : {"2001", "1995", "backup", "Zeta", "2000"}) {
      std::filesystem::create_directory(company_.path() / name);
    }
    // A file is no folder and is not listed.
    std::filesystem::path file = company_.path() / "kaisya.mas";
    std::FILE* created = std::fopen(file.c_str(), "wb");
    QVERIFY(created != nullptr);
    std::fclose(created);
  }

  void LoadShowsTheYearAndEverySubfolderSorted() {
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("登録年度変更"));
    QCOMPARE(dialog.CDir->objectName(), QStringLiteral("CDir"));
    QCOMPARE(dialog.CDir->text(), QStringLiteral("2001"));
    QStringList listed;
    for (int i = 0; i < dialog.CDir->List()->count(); ++i) {
      listed << dialog.CDir->List()->item(i)->text();
    }
    // Sorted without regard to case: by character codes Zeta would stand before backup.
    QCOMPARE(listed, (QStringList{"1995", "2000", "2001", "backup", "Zeta"}));
    QCOMPARE(dialog.CoOk->text(), QStringLiteral("OK"));
    QVERIFY(dialog.CoOk->isDefault());
    QCOMPARE(dialog.CoCan->text(), QStringLiteral("ｷｬﾝｾﾙ"));
  }

  void LoadWithAMissingCompanyFolderListsNothing() {
    TestOperator op;
    // A folder that does not exist gives an empty list, and the current year still appears in the
    // text.
    FNendo dialog(op, company_path_ + "missing/", "2001");
    QCOMPARE(dialog.CDir->List()->count(), 0);
    QCOMPARE(dialog.CDir->text(), QStringLiteral("2001"));
  }

  void OkChoosesTheYear_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("year");  // empty: refused
    // The accepted range is 1996 to 9999 with both ends included; the next two rows and the one
    // after them test either side of each limit.
    QTest::newRow("first year") << "1996"
                                << "1996";
    QTest::newRow("last year") << "9999"
                               << "9999";
    QTest::newRow("before the first") << "1995"
                                      << "";
    QTest::newRow("after the last") << "10000"
                                    << "";
    // Only the leading whole number counts, and DataYear() returns that number and not the typed
    // text: 2001abc gives 2001 and 2003.7 gives 2003. Text without leading digits is refused like
    // a year out of range.
    QTest::newRow("digits then text") << "2001abc"
                                      << "2001";
    QTest::newRow("decimals") << "2003.7"
                              << "2003";
    QTest::newRow("not a number") << "backup"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("negative") << "-2001"
                              << "";
  }
  void OkChoosesTheYear() {
    QFETCH(QString, typed);
    QFETCH(QString, year);
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    dialog.CDir->setText(typed);
    if (year.isEmpty()) op.ExpectMessage(kRangeMessage);
    QTest::mouseClick(dialog.CoOk, Qt::LeftButton);
    if (year.isEmpty()) {
      QVERIFY(dialog.isVisible());
      // 0 is also QDialog::Rejected, the result a dialog has before it is finished, so the refusal
      // has not closed it with an answer.
      QCOMPARE(dialog.result(), 0);
      QCOMPARE(QApplication::focusWidget(), dialog.CDir->Edit());
      // The refused text is kept and the edit field has the focus, so the user can correct it.
      QCOMPARE(dialog.CDir->text(), typed);
      // A refused year leaves the cancelled value in place, so closing the dialog afterwards still
      // counts as a cancel.
      QCOMPARE(dialog.DataYear(), std::string(kYearCancelled));
    } else {
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(QString::fromStdString(dialog.DataYear()), year);
    }
  }

  void EnterInTheTextIsOk() {
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.CDir->Edit());
    QVERIFY(dialog.CDir->Edit()->hasSelectedText());  // entering the box selects its text
    // The selected 2001 is replaced by the keys. Added to it, they would make 20012005, which is
    // beyond 9999 and would be refused.
    QTest::keyClicks(dialog.CDir->Edit(), "2005");
    QTest::keyClick(dialog.CDir->Edit(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.DataYear(), std::string("2005"));
  }

  void ARefusedYearCanBeCorrected() {
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    dialog.CDir->setText("1995");
    // One message is announced for two presses of Enter: 1995 is refused, and 1996, the first year
    // of the range, is accepted.
    op.ExpectMessage(kRangeMessage);
    QTest::keyClick(dialog.CDir->Edit(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    dialog.CDir->setText("1996");
    QTest::keyClick(dialog.CDir->Edit(), Qt::Key_Return);
    QCOMPARE(dialog.DataYear(), std::string("1996"));
  }

  void ClickingAnEntryPutsItIntoTheText() {
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    QListWidgetItem* item = ListItem(dialog, "2000");
    QVERIFY(item != nullptr);
    QTest::mouseClick(dialog.CDir->List()->viewport(), Qt::LeftButton, {},
                      dialog.CDir->List()->visualItemRect(item).center());
    QCOMPARE(dialog.CDir->text(), QStringLiteral("2000"));
    QVERIFY(dialog.isVisible());  // a single click only picks
  }

  void DoubleClickInTheListIsOk_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("year");  // empty: refused
    QTest::newRow("year folder") << "2000"
                                 << "2000";
    QTest::newRow("year before the range") << "1995"
                                           << "";
    QTest::newRow("folder that is no year") << "backup"
                                            << "";
  }
  void DoubleClickInTheListIsOk() {
    QFETCH(QString, entry);
    QFETCH(QString, year);
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    QListWidgetItem* item = ListItem(dialog, entry);
    QVERIFY(item != nullptr);
    // Double-clicking follows the same rules as OK, so an entry of the list can be refused too:
    // 1995 for its range and backup because it is no number.
    if (year.isEmpty()) op.ExpectMessage(kRangeMessage);
    DoubleClickItem(dialog, item);
    if (year.isEmpty()) {
      QVERIFY(dialog.isVisible());
      QCOMPARE(QApplication::focusWidget(), dialog.CDir->Edit());
    } else {
      QVERIFY(!dialog.isVisible());
      QCOMPARE(QString::fromStdString(dialog.DataYear()), year);
    }
  }

  void CancelGivesZero_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void CancelGivesZero() {
    QFETCH(int, way);
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    // A valid year is put in first, so each way of cancelling has to discard it instead of
    // returning 2005.
    dialog.CDir->setText("2005");
    if (way == 0) QTest::mouseClick(dialog.CoCan, Qt::LeftButton);
    if (way == 1) QTest::keyClick(dialog.CDir->Edit(), Qt::Key_Escape);
    if (way == 2) dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.DataYear(), std::string("0"));
  }

  void ChooseDataYearReturnsWhatTheDialogLeft() {
    TestOperator op;
    // The function runs while ChooseDataYear() is showing the dialog, and the value it returns
    // serves as the dialog's result. It acts like a user: it enters a year and presses OK.
    op.ExpectModal("FNendo", [](QDialog& shown) {
      auto& dialog = static_cast<FNendo&>(shown);
      dialog.CDir->setText("2010");
      dialog.CoOk->click();
      return dialog.result();
    });
    QCOMPARE(ChooseDataYear(op, company_path_, "2001"), std::string("2010"));

    // Here just a result is given and nothing in the dialog is touched, so the cancelled value
    // comes back and not the 2001 the dialog was opened with.
    op.ExpectModal("FNendo", QDialog::Rejected);  // closed without an answer
    QCOMPARE(ChooseDataYear(op, company_path_, "2001"), std::string("0"));
  }
  void OpensCentred() {
    TestOperator op;
    FNendo dialog(op, company_path_, "2001");
    QVERIFY(ShowActive(dialog));
    // For a window pos() includes the frame, so the size of the frame is used and not that of the
    // contents. It is measured after the window is shown, when the frame exists.
    QCOMPARE(dialog.pos(),
             CentredTopLeft(dialog.screen()->availableGeometry(), dialog.frameGeometry().size()));
  }
};

}  // namespace rokuvane

// Supplies main() for this program and runs the slots above, with initTestCase() once before all
// of them.
QTEST_MAIN(rokuvane::FNendoTest)
#include "fnendo_test.moc"
