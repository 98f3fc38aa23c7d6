// The daily pay summary window on the sample company: the printer and caption, the table, the
// month box and its spinner, a bad day line, the print, the CSV file, the size, and the main
// window's card, which the summary never touches.

#include "ui/views/fnitibetu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "forms/day_summary_table.h"
#include "payroll_files/year_recompute.h"
#include "print/recording_printer.h"
#include "sample/sample_company.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/output_file.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/text_values.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// A message box that does something to the window while it is shown, as the window system does
// when the box takes the focus.
class HookedOperator : public TestOperator {
 public:
  std::function<void()> during_message;

  MessageAnswer ShowMessage(const Message& message) override {
    if (during_message) std::exchange(during_message, nullptr)();
    return TestOperator::ShowMessage(message);
  }
};

// Moving the focus has its usual effect only in an active window, so a test that types and leaves
// a box calls this first. It returns false if the window does not become active in time, hence the
// QVERIFY around each call.
bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// A position without an item gives an empty text instead of a null pointer, so a missing cell
// fails a comparison with a text and does not crash the test.
QString Cell(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item == nullptr ? QString() : item->text();
}

// The sample company of April 2010 opened as the main window holds it, with the card of record
// 2 as the card being edited.
struct Fixture {
  testing::TempDir dir;
  HookedOperator op;
  Session session;
  // Three devices, of which the window's list is expected to offer two. Beta is not the first, so
  // choosing it by mere position would not pass.
  RecordingPrinter printer{{{"Alpha", "LPT1:"}, {"Fax Rendering", "FAX:"}, {"Beta", "LPT2:"}}};
  // Filled by the callback that Window() hands over: each file name the window proposes is kept
  // here, and csv_answer is what the window gets back. An empty answer stands for a cancelled
  // choice.
  std::vector<std::string> asked_names;
  std::string csv_answer;

  Fixture() {
    sample::WriteSampleCompany(dir.path(), ROKUVANE_BINARY_DIR, 2010, 4);  // January to April
    session.op = &op;
    session.settings_path = dir.path() / "rokuvane.ini";
    session.year.OpenCompany(dir.path().string() + "/");
    session.year.ChangeYear(2010);
    session.year.SetCompany(
        ReadCompany(RecordFile(dir.path() / kCompanyFileName, kCompanyRecordSize)));
    session.year.OpenCardFiles([](const std::string&) {});
    session.year.OpenCard(ReadCard(session.year.card_files(), 2), 2);
    session.year.SetCardChanged(true);
  }

  // The callback captures this fixture, so the window must be gone before the fixture is. The
  // tests declare the fixture first, which gives that order.
  std::unique_ptr<FNitibetu> Window(int month = 4) {
    return std::make_unique<FNitibetu>(session, printer, month, [this](const std::string& name) {
      asked_names.push_back(name);
      return csv_answer;
    });
  }

  // Gives the first hourly card of `month` an arrival equal to its leaving on row 3; the message
  // names its employee and the day (the 23rd of the month before: the sample closes on the 20th).
  std::string MakeBadLine(int month) {
    for (std::int64_t n = 1; n <= session.year.card_files().CardCount(); ++n) {
      CardRecord card = ReadCard(session.year.card_files(), n);
      if (card.ku != 2 || card.Tuki != month) continue;
      for (int c = 1; c <= 4; ++c) card.Dakoku[0][3][c] = c == 1 || c == 4 ? "09:00" : "";
      WriteCard(session.year.card_files(), n, card, card.Code, card.Tuki, card.JyuRec);
      return std::string(TrimBlanks(card.Nama.text)) + "さんの" + std::to_string(month - 1) +
             "月23日（前半の 3行目）のデータが不正です。";
    }
    qFatal("no hourly card of month %d", month);
  }

  // A copy of the April hourly cards as month 5, so that May has figures too.
  void CopyAprilToMay() {
    const std::int64_t count = session.year.card_files().CardCount();
    for (std::int64_t n = 1; n <= count; ++n) {
      CardRecord card = ReadCard(session.year.card_files(), n);
      if (card.ku != 2 || card.Tuki != 4) continue;
      WriteCard(session.year.card_files(), NextCardRecordNo(session.year.card_files()), card,
                card.Code, 5, card.JyuRec);
    }
  }
};

// Comparing the encoded records covers every field the encoding holds with a single QCOMPARE.
Bytes CardBytes(const CardRecord& card) { return EncodeCardRecord(card); }

}  // namespace

class FNitibetuTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensWithTheSavedPrinterAndTheMonthsTable() {
    Fixture f;
    WriteIniString(f.session.settings_path, "PrintForm", "Printer", "Beta");
    auto window = f.Window();
    QVERIFY(window->Open());
    QCOMPARE(window->windowTitle(), QStringLiteral("時給計算者の日別給与支払い表 (プリンタ:Beta)"));
    QCOMPARE(f.printer.DeviceName(), std::string("Beta"));
    QCOMPARE(window->ComPrn->count(), 2);  // no "Rendering" printer
    QCOMPARE(window->ComPrn->currentText(), QStringLiteral("Beta"));
    QVERIFY(!window->ComPrn->isVisibleTo(window.get()));
    QCOMPARE(window->Tuki->text(), QStringLiteral("4"));
    QCOMPARE(window->Label1[0]->text(), QStringLiteral("2010年"));
    QCOMPARE(window->Label1[4]->text(), QStringLiteral("給与は、残業・深夜 手当を含んでいます。"));
    QVERIFY(!window->Lab_Msg->isVisibleTo(window.get()));
    QCOMPARE(window->Command2->text(), QStringLiteral("印刷(A4用紙)"));
    QCOMPARE(window->Command1->text(), QStringLiteral("Ok ! 閉じる"));
    QCOMPARE(window->CoCsv->text(), QStringLiteral("CSVファイルに保存..."));
    // The summary ran with the wait cursor, and it is back to normal.
    QVERIFY(!f.op.wait_cursor_changes().empty());
    QVERIFY(f.op.wait_cursor_changes().front());
    QVERIFY(!f.op.busy());

    QTableWidget* grid = window->Grid1;
    QCOMPARE(grid->columnCount(), 13);
    const DaySummaryRow& headings = DaySummaryHeadings();
    for (int c = 0; c < 13; ++c) {
      QCOMPARE(grid->horizontalHeaderItem(c)->text(), QString::fromStdString(headings[c]));
      // At least 750 twips, and wide enough for what the column shows.
      QVERIFY(grid->columnWidth(c) >= 50);
      QVERIFY(grid->columnWidth(c) > grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                         grid->horizontalHeaderItem(c)->text()));
    }
    QVERIFY(grid->columnWidth(0) > grid->fontMetrics().horizontalAdvance("2010/03/21"));
    // 21 March to 20 April, then the totals, as the table texts give them.
    const std::vector<DaySummaryRow> rows = DaySummaryRows(window->Summary());
    QCOMPARE(grid->rowCount(), 32);
    QCOMPARE(static_cast<int>(rows.size()), 32);
    for (int r = 0; r < 32; ++r) {
      for (int c = 0; c < 13; ++c) QCOMPARE(Cell(grid, r, c), QString::fromStdString(rows[r][c]));
    }
    QCOMPARE(Cell(grid, 0, 0), QStringLiteral("2010/03/21"));
    QCOMPARE(Cell(grid, 30, 0), QStringLiteral("2010/04/20"));
    QCOMPARE(Cell(grid, 31, 0), QStringLiteral("合　計"));
    QVERIFY(Cell(grid, 31, 1) != QStringLiteral("0"));
    QVERIFY(grid->item(1, 1)->textAlignment() & Qt::AlignRight);
  }

  void WithoutASavedPrinterTheCurrentOneIsChosen() {
    Fixture f;
    // The saved name matches no device, so the printer that was current before has to stay. Beta
    // is made current because it is not the first of the list.
    f.printer.SelectPrinter("Beta");
    WriteIniString(f.session.settings_path, "PrintForm", "Printer", "Gone");
    auto window = f.Window();
    QVERIFY(window->Open());
    QCOMPARE(window->windowTitle(), QStringLiteral("時給計算者の日別給与支払い表 (プリンタ:Beta)"));
    QCOMPARE(window->ComPrn->currentText(), QStringLiteral("Beta"));
  }

  void AMonthWithoutHourlyCardsShowsDatesAndZeroTotals() {
    Fixture f;
    auto window = f.Window(7);
    QVERIFY(window->Open());
    QTableWidget* grid = window->Grid1;
    QCOMPARE(grid->rowCount(), 31);  // 21 June to 20 July, then the totals
    QCOMPARE(Cell(grid, 30, 0), QStringLiteral("合　計"));
    for (int c = 1; c < 13; ++c) QCOMPARE(Cell(grid, 30, c), QStringLiteral("0"));
  }

  void TheMainWindowsCardStaysAsItWas() {
    Fixture f;
    const Bytes card = CardBytes(f.session.year.card());
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    window->Tuki->setFocus();
    QTest::keyClicks(window->Tuki, "3");
    window->Grid1->setFocus();
    window->Command2->click();
    QCOMPARE(CardBytes(f.session.year.card()), card);
    QCOMPARE(f.session.year.CardRecordNo(), std::int64_t{2});
    QVERIFY(f.session.year.CardChanged());
  }

  void ABadDayLineShowsItsMessageAndOpensNothing() {
    Fixture f;
    const std::string message = f.MakeBadLine(4);
    const Bytes card = CardBytes(f.session.year.card());
    f.op.ExpectMessage(message);
    auto window = f.Window();
    QVERIFY(!window->Open());
    QVERIFY(window->ClosedByBadLine());
    QCOMPARE(CardBytes(f.session.year.card()), card);
    QCOMPARE(f.session.year.CardRecordNo(), std::int64_t{2});
  }

  void ABadDayLineOfAnotherMonthClosesTheWindow() {
    Fixture f;
    f.CopyAprilToMay();
    const std::string message = f.MakeBadLine(5);
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    f.op.ExpectMessage(message);
    window->VSc->setValue(window->VSc->value() - 1);  // the upper arrow: May
    QVERIFY(window->ClosedByBadLine());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), static_cast<int>(QDialog::Rejected));
  }

  // The month box losing the focus while the message is shown, and the spinner stepping on
  // meanwhile, do not run the summary again: the message comes once.
  void ABadDayLineIsReportedOnce_data() {
    QTest::addColumn<bool>("by_spinner");
    QTest::newRow("spinner") << true;
    QTest::newRow("month box") << false;
  }
  void ABadDayLineIsReportedOnce() {
    QFETCH(bool, by_spinner);
    Fixture f;
    f.CopyAprilToMay();
    const std::string message = f.MakeBadLine(5);
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    window->Tuki->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->Tuki));
    f.op.during_message = [&] {
      window->Command2->setFocus(Qt::OtherFocusReason);
      window->VSc->setValue(window->VSc->value() + 1);
      window->Tuki->setFocus(Qt::OtherFocusReason);
    };
    f.op.ExpectMessage(message);
    if (by_spinner) {
      window->VSc->setValue(window->VSc->value() - 1);  // May
    } else {
      window->Tuki->selectAll();
      QTest::keyClicks(window->Tuki, "5");
      window->Command2->setFocus(Qt::TabFocusReason);
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.op.messages().size(), std::size_t{1});
    QVERIFY(window->ClosedByBadLine());
    QVERIFY(!window->isVisible());
  }

  void TheMonthBoxAndTheSpinner() {
    Fixture f;
    f.CopyAprilToMay();
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    // Typed and left: the table and the spinner follow.
    window->Tuki->setFocus();
    QTest::keyClicks(window->Tuki, "7");
    window->Grid1->setFocus();
    QCOMPARE(window->ShownMonth(), 7);
    QCOMPARE(window->VSc->value(), 13 - 7);
    QCOMPARE(Cell(window->Grid1, window->Grid1->rowCount() - 1, 1), QStringLiteral("0"));

    // 13 is no month: the box is emptied and the table stays.
    window->Tuki->setFocus();
    QTest::keyClicks(window->Tuki, "13");
    window->Grid1->setFocus();
    QCOMPARE(window->Tuki->text(), QString());
    QCOMPARE(window->ShownMonth(), 7);

    // Enter moves the spinner, which shows the month.
    window->Tuki->setFocus();
    QTest::keyClicks(window->Tuki, "5");
    QTest::keyClick(window->Tuki, Qt::Key_Return);
    QCOMPARE(window->ShownMonth(), 5);
    QCOMPARE(window->VSc->value(), 13 - 5);
    // 21 April to 20 May with the copied cards' figures, then the totals.
    QCOMPARE(window->Grid1->rowCount(), 31);
    QCOMPARE(Cell(window->Grid1, 0, 0), QStringLiteral("2010/04/21"));
    QVERIFY(Cell(window->Grid1, 30, 1) != QStringLiteral("0"));
    // The month stays selected after Enter, so the next digit typed replaces it.
    QCOMPARE(window->Tuki->selectedText(), QStringLiteral("5"));

    // Past December the spinner comes round to January, and the other way to December.
    window->VSc->setValue(13 - 12);
    QCOMPARE(window->ShownMonth(), 12);
    // One step past either end: 0 would be month 13 and turns into January, which puts the spinner
    // on 12; 13 would be month 0 and turns into December, which puts it on 1.
    window->VSc->setValue(0);
    QCOMPARE(window->Tuki->text(), QStringLiteral("1"));
    QCOMPARE(window->ShownMonth(), 1);
    QCOMPARE(window->VSc->value(), 12);
    window->VSc->setValue(13);
    QCOMPARE(window->ShownMonth(), 12);
    QCOMPARE(window->VSc->value(), 1);
    QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->Tuki));
  }

  void PrintsTheShownMonthOnALandscapePage() {
    Fixture f;
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    window->Command2->click();
    QCOMPARE(f.printer.EndedDocuments(), 1);
    const std::vector<RecordedPage> pages = f.printer.Pages();
    QCOMPARE(pages.size(), std::size_t{1});
    QCOMPARE(pages[0].orientation, Orientation::kLandscape);
    bool company_line = false;
    for (const RecordedText& text : pages[0].texts) {
      // Only the end of the line is compared, as the text before it depends on the sample company.
      company_line |= text.text.ends_with("  2010年4月分");
    }
    QVERIFY(company_line);
    QCOMPARE(pages[0].lines.size(), std::size_t{1 + 31 + 1});
    QVERIFY(!f.op.busy());
    QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->Tuki));
  }

  void SavesTheTableAsCsv() {
    Fixture f;
    auto window = f.Window();
    QVERIFY(window->Open());
    const std::filesystem::path csv = f.dir.path() / "days.csv";
    f.csv_answer = csv.string();
    window->CoCsv->click();
    QCOMPARE(f.asked_names, (std::vector<std::string>{"日別給与集計_2010年4月.csv"}));
    QCOMPARE(testing::ReadFileBytes(csv), DaySummaryCsv(window->Summary()));
    QVERIFY(testing::ReadFileBytes(csv).starts_with("\xEF\xBB\xBF,平日・休日分合計,"));

    // Cancelled: nothing is written.
    std::filesystem::remove(csv);
    f.csv_answer.clear();
    window->CoCsv->click();
    QVERIFY(!std::filesystem::exists(csv));

    // Without a way to ask for the file the button is off.
    FNitibetu without(f.session, f.printer, 4, {});
    QVERIFY(!without.CoCsv->isEnabled());
  }

  // The file named for the CSV is never one the program keeps (the sample's Koyo.dat, the cards,
  // the settings file): refused with its message, left as it was.
  void RefusesToSaveOverAFileTheProgramKeeps() {
    Fixture f;
    testing::WriteFileBytes(f.session.settings_path, "[Main]\r\n");
    auto window = f.Window();
    QVERIFY(window->Open());
    for (const std::filesystem::path& target :
         {f.dir.path() / kRatePeriodsFileName, f.dir.path() / "2010" / kCardDataFileName,
          f.session.settings_path}) {
      const std::string before = testing::ReadFileBytes(target);
      f.csv_answer = target.string();
      f.op.ExpectMessage(std::string(kKeptFileRefusal) + ": " + target.string());
      window->CoCsv->click();
      QCOMPARE(testing::ReadFileBytes(target), before);
    }
    QVERIFY(f.op.VerifyAllUsed());
  }

  void TheGridFollowsTheWindowsSize() {
    Fixture f;
    auto window = f.Window();
    QVERIFY(window->Open());
    QVERIFY(ShowActive(*window));
    // The grid leaves room below for the line on the cards.
    window->resize(900, 600);
    QCOMPARE(window->Grid1->height(), 600 - 95 - 20);
    QCOMPARE(window->Grid1->width(), 900 - 24);
    window->resize(760, 500);
    QCOMPARE(window->Grid1->height(), 500 - 95 - 20);
    QCOMPARE(window->Grid1->width(), 760 - 24);
    QVERIFY(window->Lab_Hasu->y() >= window->Grid1->geometry().bottom());
    QVERIFY(window->Lab_Hasu->geometry().bottom() <= window->height());
    QCOMPARE(window->Lab_Hasu->width(), 760 - 24);
  }

  void TheLineUnderTheTableTellsHowFarTheCardsDiffer() {
    Fixture f;
    // The sample's stamped cards as registered: the line says what the table and the cards
    // make of the month.
    const YearRecomputeResult computed = RecomputeYearCards(
        f.session.year.card_files(), f.session.year.company(), 2010, MonthRates{});
    QVERIFY(computed.refused.empty());
    QVERIFY(computed.computed > 0);
    auto window = f.Window();
    QVERIFY(window->Open());
    const std::string note = CardPayDifferenceNote(window->Summary());
    QCOMPARE(window->Lab_Hasu->text(), QString::fromStdString(note));
    QCOMPARE(window->Lab_Hasu->isVisibleTo(window.get()), !note.empty());
    QCOMPARE(window->Summary().card_pay, window->Summary().computed_card_pay);

    // A card that holds a yen more than its stamps give: the line names that reason.
    for (std::int64_t n = 1; n <= f.session.year.card_files().CardCount(); ++n) {
      CardRecord card = ReadCard(f.session.year.card_files(), n);
      if (card.ku != 2 || card.Tuki != 4) continue;
      card.KihonG += 1;
      WriteCard(f.session.year.card_files(), n, card, card.Code, card.Tuki, card.JyuRec);
      break;
    }
    auto changed = f.Window();
    QVERIFY(changed->Open());
    QVERIFY(changed->Lab_Hasu->isVisibleTo(changed.get()));
    QVERIFY(changed->Lab_Hasu->text().startsWith(
        QStringLiteral("計算し直していないカードがあります。")));

    // A month without hourly cards agrees with its cards: no line.
    QVERIFY(ShowActive(*changed));
    changed->Tuki->setFocus();
    QTest::keyClicks(changed->Tuki, "7");
    changed->Grid1->setFocus();
    QCOMPARE(changed->ShownMonth(), 7);
    QVERIFY(!changed->Lab_Hasu->isVisibleTo(changed.get()));
    QCOMPARE(changed->Lab_Hasu->text(), QString());
    // One line, the month's: the earlier month's is not left standing under the table.
    const QList<QLabel*> lines = changed->findChildren<QLabel*>("Lab_Hasu");
    QCOMPARE(lines.size(), qsizetype{1});
    QCOMPARE(lines.front(), changed->Lab_Hasu);
  }

  void TheMainWindowsMenuOpensItOnTheCardMonth() {
    Fixture f;
    f.session.year.SetCardChanged(false);
    F1input main_window(f.session);
    QVERIFY(main_window.MNitiBetu->isEnabled());
    main_window.card_panel()->SetMonth(4);
    const Bytes card = CardBytes(f.session.year.card());
    QString shown_month;
    int rows = 0;
    f.op.ExpectModal("FNitibetu", [&](QDialog& dialog) {
      auto& window = static_cast<FNitibetu&>(dialog);
      shown_month = window.Tuki->text();
      rows = window.Grid1->rowCount();
      return static_cast<int>(QDialog::Rejected);
    });
    main_window.MNitiBetu->trigger();
    QCOMPARE(shown_month, QStringLiteral("4"));
    QCOMPARE(rows, 32);
    QCOMPARE(CardBytes(f.session.year.card()), card);
    QCOMPARE(f.session.year.CardRecordNo(), std::int64_t{2});
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FNitibetuTest)
#include "fnitibetu_test.moc"
