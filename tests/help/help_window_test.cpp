// The help window over the collection that the build writes into help/ of the program
// directory: the contents, numbered topics, the keyword index, the page search, and a missing or
// broken collection reported to the operator.

#include "ui/help/help_window.h"

#include <QApplication>
#include <QDialog>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/qt_operator.h"

using namespace rokuvane;

namespace {

const std::filesystem::path kProgramDir = ROKUVANE_BINARY_DIR;

QString PageOf(const HelpWindow& window) { return window.CurrentPage().fileName(); }

QTabWidget* Tabs(HelpWindow& window) { return window.findChild<QTabWidget*>("HelpTabs"); }

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(std::filesystem::is_regular_file(HelpCollectionPath(kProgramDir)),
             "the build writes help/rokuvane.qhc");
  }

  void cleanup() {
    // Every test starts without a help window.
    // By name: the program operator's window is the help module's, a class of its own copy.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "HelpWindow") delete widget;
    }
  }

  void missingCollectionIsReportedAndNothingOpens() {
    testing::TempDir dir;
    TestOperator op;
    const std::string path = (dir / "help" / "rokuvane.qhc").string();
    op.ExpectMessage({"ヘルプファイルが見つかりません。\r" + path, "ヘルプ", MessageButtons::kOk,
                      MessageIcon::kExclamation, DefaultButton::kFirst});
    QCOMPARE(OpenHelpAt(op, dir.path(), ""), nullptr);
    QVERIFY(op.VerifyAllUsed());
    // An open window of another program directory does not stand in for the missing one.
    QVERIFY(OpenHelpAt(op, kProgramDir, "") != nullptr);
    op.ExpectMessage(TextMatch::Containing("ヘルプファイルが見つかりません。"));
    QCOMPARE(OpenHelpAt(op, dir.path(), "7"), nullptr);
  }

  void brokenCollectionIsReported() {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "help");
    std::ofstream(dir / "help" / "rokuvane.qhc") << "not a help collection";
    TestOperator op;
    op.ExpectMessage(TextMatch::Containing("ヘルプファイルを開けません。\r" +
                                           (dir / "help" / "rokuvane.qhc").string()));
    QCOMPARE(OpenHelpAt(op, dir.path(), ""), nullptr);
  }

  void opensOnTheContents() {
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, "");
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Rokuvane ヘルプ"));
    QTabWidget* tabs = Tabs(*window);
    QCOMPARE(tabs->tabText(0), QString("目次"));
    QCOMPARE(tabs->tabText(1), QString("ｷｰﾜｰﾄﾞで検索"));
    QCOMPARE(tabs->tabText(2), QString("検索"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(PageOf(*window), QString("index.html"));
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    QVERIFY(browser->toPlainText().contains("Rokuvane は、時給・日給・固定給"));

    // The contents are built after the window opens; the whole tree of topics arrives.
    auto* contents = window->findChild<QHelpContentWidget*>("HelpContents");
    QTRY_COMPARE(contents->model()->rowCount(), 1);
    const QModelIndex top = contents->model()->index(0, 0);
    QCOMPARE(top.data().toString(), QString("Rokuvane ヘルプ"));
    QCOMPARE(contents->model()->rowCount(top), 3);  // 画面と操作, 計算のしくみ, データと道具
    // A click on a topic shows its page.
    const QModelIndex screens = contents->model()->index(0, 0, top);
    contents->expand(top);
    contents->expand(screens);
    const QModelIndex card = contents->model()->index(1, 0, screens);
    QCOMPARE(card.data().toString(), QString("タイムカードの入力"));
    QTRY_VERIFY(!contents->visualRect(card).isEmpty());
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualRect(card).center());
    QCOMPARE(PageOf(*window), QString("card_entry.html"));
    QVERIFY(browser->toPlainText().contains("0830 で「08:30」"));

    // Asking again shows the same window on the contents again.
    QCOMPARE(OpenHelpAt(op, kProgramDir, ""), window);
    QCOMPARE(PageOf(*window), QString("index.html"));
  }

  void numberedTopicsOpenTheirPages_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::newRow("6 company master") << "6"
                                      << "company.html"
                                      << "会社マスター";
    QTest::newRow("7 employee master") << "7"
                                       << "employee.html"
                                       << "従業員マスター";
    QTest::newRow("unknown number: contents") << "99"
                                              << "index.html"
                                              << "Rokuvane ヘルプ";
  }

  void numberedTopicsOpenTheirPages() {
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QFETCH(QString, heading);
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, topic.toStdString());
    QVERIFY(window != nullptr);
    QCOMPARE(PageOf(*window), page);
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    QVERIFY(browser->toPlainText().startsWith(heading));
    QCOMPARE(browser->documentTitle(), heading);
    // The contents, built after the window opened, point at the page shown.
    auto* contents = window->findChild<QHelpContentWidget*>("HelpContents");
    QTRY_COMPARE(contents->currentIndex().data().toString(), heading);
    // Another topic asked for later moves the contents along.
    OpenHelpAt(op, kProgramDir, topic == "7" ? "6" : "7");
    QVERIFY(contents->currentIndex().data().toString() != heading);
  }

  void keywordIndexFindsKeywords_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("page");
    QTest::newRow("締日") << "締日"
                          << "company.html";
    QTest::newRow("深夜") << "深夜"
                          << "premiums.html";
    QTest::newRow("PDFファイル") << "PDFファイル"
                                 << "printing.html";
    QTest::newRow("Koyo.dat") << "Koyo.dat"
                              << "insurance.html";
  }

  void keywordIndexFindsKeywords() {
    QFETCH(QString, keyword);
    QFETCH(QString, page);
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, keyword.toStdString());
    QVERIFY(window != nullptr);
    QCOMPARE(Tabs(*window)->currentIndex(), 1);
    QCOMPARE(window->findChild<QLineEdit*>("HelpKeyword")->text(), keyword);
    QCOMPARE(PageOf(*window), page);
    // The index, built after the window opened, is narrowed to the keyword typed in.
    auto* index = window->findChild<QHelpIndexWidget*>("HelpIndex");
    QTRY_VERIFY(index->currentIndex().isValid());
    QTRY_COMPARE(index->currentIndex().data().toString(), keyword);
  }

  void keywordIndexOpensEmptyAndTypingChoosesAPage() {
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, kHelpKeywordIndex);
    QVERIFY(window != nullptr);
    QCOMPARE(Tabs(*window)->currentIndex(), 1);
    auto* keyword = window->findChild<QLineEdit*>("HelpKeyword");
    QCOMPARE(keyword->text(), QString());
    QCOMPARE(PageOf(*window), QString("index.html"));
    auto* index = window->findChild<QHelpIndexWidget*>("HelpIndex");
    QTRY_VERIFY(index->model()->rowCount() > 20);
    keyword->insert("深夜");  // as typed through an input method
    QTRY_COMPARE(index->currentIndex().data().toString(), QString("深夜"));
    QTest::keyClick(keyword, Qt::Key_Return);
    QCOMPARE(PageOf(*window), QString("premiums.html"));
  }

  void searchFindsWordsInsideJapaneseText() {
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, "");
    QVERIFY(window != nullptr);
    // "夜勤" stands inside sentences, with no spaces around it, on more than one page.
    QVERIFY(window->SearchPages("夜勤") >= 2);
    auto* results = window->findChild<QListWidget*>("HelpSearchResults");
    QCOMPARE(Tabs(*window)->currentIndex(), 2);
    QStringList titles;
    for (int i = 0; i < results->count(); ++i) titles << results->item(i)->text();
    QVERIFY2(titles.contains("48時間制"), qPrintable(titles.join(",")));
    QVERIFY(titles.contains("タイムカードの入力"));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(0)).center());
    QVERIFY(window->CurrentPage().fileName() != "index.html");
    QVERIFY(window->findChild<QTextBrowser*>("HelpBrowser")->textCursor().hasSelection());

    QCOMPARE(window->SearchPages("   "), 0);
    QCOMPARE(window->SearchPages("ｚｚｚ存在しない語"), 0);
    QCOMPARE(results->count(), 0);
  }

  void everyLinkOfEveryPageLeadsToAPage() {
    TestOperator op;
    HelpWindow* window = OpenHelpAt(op, kProgramDir, "");
    QVERIFY(window != nullptr);
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    const QStringList pages{
        "index.html",     "main_window.html", "card_entry.html", "clock48.html",  "rounding.html",
        "bands.html",     "breaks.html",      "premiums.html",   "holidays.html", "commuting.html",
        "insurance.html", "results.html",     "company.html",    "employee.html", "printing.html",
        "tax.html",       "data_check.html",  "tool.html",       "files.html"};
    for (const QString& page : pages) {
      const QUrl url(window->FirstPage().resolved(QUrl(page)));
      window->ShowPage(url);
      QCOMPARE(PageOf(*window), page);
      QVERIFY2(!browser->documentTitle().isEmpty(), qPrintable(page));
      // Each link target of the page is shown when it is followed.
      for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
          const QString href = it.fragment().charFormat().anchorHref();
          if (href.isEmpty()) continue;
          QUrl target = url.resolved(QUrl(href));
          target.setFragment(QString());
          QVERIFY2(!browser->loadResource(QTextDocument::HtmlResource, target).toString().isEmpty(),
                   qPrintable(page + " -> " + href));
        }
      }
    }
  }

  void helpFromAModalWindowCanBeUsedBesideIt() {
    TestOperator op;
    QDialog dialog;
    dialog.setModal(true);
    HelpWindow* window = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
      window = OpenHelpAt(op, kProgramDir, "6");
      dialog.accept();
    });
    dialog.exec();
    QVERIFY(window != nullptr);
    QCOMPARE(window->parentWidget(), &dialog);
    QVERIFY(window->isWindow());
    // Opened again from the main window, it becomes a window of its own.
    QCOMPARE(OpenHelpAt(op, kProgramDir, "7"), window);
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(PageOf(*window), QString("employee.html"));
  }

  // The program's operator opens the window of the help module, loaded from beside the program.
  void theProgramOperatorOpensTheWindow() {
    QtOperator op(kProgramDir);
    op.OpenHelp("7");
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "HelpWindow" && qobject_cast<HelpWindow*>(widget) == nullptr) {
        window = widget;
      }
    }
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->source().fileName(), QString("employee.html"));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
