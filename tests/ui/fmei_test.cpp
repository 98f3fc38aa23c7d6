// The monthly details view offscreen: its two modes over prepared card files, the month box and
// its bar, the code box refreshing per digit, the name list, the clipboard text and the CSV file
// byte for byte, and the main window's menu item that opens it on the shown card's month.

#include "ui/views/fmei.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/details_table.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/output_file.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/program_files.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// Pay day 25 of the card month: on 10 June the June cards are due.
const CalendarDate kToday{2024, 6, 10};

const Message kCopied{"クリップボードにデータをコピーしました。", "", MessageButtons::kOk,
                      MessageIcon::kInformation, DefaultButton::kFirst};

// Allowance 2 and deductions 2 and 3 have no name: columns 8, 23 and 24 are hidden.
CompanyRecord DetailsCompany() {
  // Starts from the shared shop company and sets just the fields these tests depend on. Employee
  // records are built from this record too, and the main window test writes it to disk, so a
  // change here moves both the headings and the expected texts below.
  CompanyRecord company = testing::ShopCompany("明細商会");
  company.KyuSiha = 0;
  company.Koyo = 4;
  // The five allowance names head columns 6, 7, 8, 11 and 12: the first three stand before the
  // monthly pay in column 9, the last two after the untaxed adjustment in column 10. The empty
  // third name is what hides column 8.
  company.Tea = {"皆勤手当", "役職手当", "", "通勤手当", "住宅手当"};
  // The first four deduction names head columns 21 to 24. The fifth stands apart from them in
  // column 18, between employment insurance and the social insurance subtotal.
  company.Kou = {"親睦会費", "旅行積立", "", "", "財形"};
  return company;
}

// Builds one master record from the company's defaults. A need of 0 leaves the employee active;
// the fixture passes 1 for the one who must not appear in the name list.
EmployeeRecord Employee(std::int16_t code, const std::string& name, std::int16_t need = 0) {
  EmployeeRecord employee = NewEmployeeRecord(DetailsCompany());
  employee.Code = code;
  employee.Nama = name;
  employee.Need = need;
  employee.Ver = "131";
  return employee;
}

// Sets a name and the basic pay and leaves the other amounts at the record's defaults, so the net
// pay in column 25 equals kihon. A kihon of 0 therefore gives a card that pays nothing, which the
// month view leaves out.
CardRecord Card(const std::string& name, std::int32_t kihon) {
  CardRecord card;
  card.Nama = name;
  card.KihonG = kihon;
  return card;
}

// The May card of employee 1: the table of month 5 as the clipboard and the CSV file give it.
CardRecord MayCard() {
  // Monthly and gross pay are 180,000 + 2,500 = 182,500. Less 9,000 health insurance and 3,000
  // income tax, 170,500 remains for column 25. The allowance in the unnamed column counts like the
  // others, so a view that dropped hidden columns would give a wrong sum.
  CardRecord card = Card("山田　太郎", 180000);
  card.TeaG[2] = 2500;  // in the hidden column 8
  card.KenG = 9000;
  card.GenG = 3000;
  return card;
}

// Tabs part the cells and CR LF parts the rows, with no line end after the last one. Hidden
// columns keep their place as empty headings, so each row has 26 cells. The total row leaves
// columns 1 to 8, 10 to 12 and 19 blank and sums the rest, showing 0 where nothing was paid.
const char kMayClipboardText[] =
    "氏名\t基本給\t時間外給\t遅早差引\t休出手当\t課税調整\t皆勤手当\t役職手当\t\t月例給与\t"
    "非課調整\t通勤手当\t住宅手当\t総支給額\t健康保険\t支援金\t厚生年金\t雇用保険\t財形\t社保等計\t"
    "源泉所得\t親睦会費\t旅行積立\t\t\t差引合計\r\n"
    "山田　太郎\t180,000\t0\t0\t0\t0\t0\t0\t2,500\t182,500\t0\t0\t0\t182,500\t9,000\t0\t0\t0\t0\t"
    "9,000\t3,000\t0\t0\t0\t0\t170,500\r\n"
    "合　計\t\t\t\t\t\t\t\t\t182,500\t\t\t\t182,500\t9,000\t0\t0\t0\t0\t\t3,000\t0\t0\t0\t0\t"
    "170,500";

// The same cells as the clipboard text, with three differences: the UTF-8 byte-order mark in
// front, quotes around the amounts that contain a comma, and a CR LF after the last row as well. A
// plain 0 and the names stay unquoted.
const char kMayCsv[] =
    "\xEF\xBB\xBF"
    "氏名,基本給,時間外給,遅早差引,休出手当,課税調整,皆勤手当,役職手当,,月例給与,非課調整,"
    "通勤手当,住宅手当,総支給額,健康保険,支援金,厚生年金,雇用保険,財形,社保等計,源泉所得,親睦会費,"
    "旅行積立,,,差引合計\r\n"
    "山田　太郎,\"180,000\",0,0,0,0,0,0,\"2,500\",\"182,500\",0,0,0,\"182,500\",\"9,000\",0,0,0,0,"
    "\"9,000\",\"3,000\",0,0,0,0,\"170,500\"\r\n"
    "合　計,,,,,,,,,\"182,500\",,,,\"182,500\",\"9,000\",0,0,0,0,,\"3,000\",0,0,0,0,\"170,"
    "500\"\r\n";

// Reads CSV text as a spreadsheet would: the byte-order mark, quoted fields, CR LF rows.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  // Returns no rows if the byte-order mark is missing. A row is added when its CR LF is reached,
  // so text after the last CR LF is not returned and a file that ended too early would fail the
  // row count comparison.
  std::vector<std::vector<std::string>> rows;
  const std::string bom = "\xEF\xBB\xBF";
  if (text.rfind(bom, 0) != 0) return rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  // Walks the bytes one at a time. That works for UTF-8 because a quote, comma, CR or LF byte
  // never occurs inside a multi-byte character.
  for (std::size_t i = bom.size(); i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes a doubled quote stands for one quote character. It must be tested before the
    // single quote below, which would otherwise end the field; the extra step skips the second of
    // the pair.
    if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (c == '"') {
      // A lone quote switches the state and is not itself added. In \"180,000\" the comma is thus
      // met while quoted and falls through to the last branch, which gives the single field
      // 180,000.
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      row.push_back(std::move(field));
      // A moved-from string is valid but its content is unspecified, so it is cleared before the
      // next field is gathered. The row below is treated the same way.
      field.clear();
    } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  return rows;
}

// A company folder with its master and the year 2024: employees 1, 3, 12 and the inactive 2.
struct Fixture {
  // Member order matters: members are destroyed in reverse, so the window goes first, while the
  // session it was given still exists, and the session goes before the operator and the clock it
  // points to.
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{kToday};
  Session session;
  std::unique_ptr<FMei> window;

  std::filesystem::path Company() const { return dir / "Data"; }
  std::filesystem::path Year() const { return Company() / "2024"; }

  Fixture() {
    // Creates Data and Data/2024 in one call; the session opens the company folder and the year
    // folder inside it afterwards.
    std::filesystem::create_directories(Year());
    session.op = &op;
    session.clock = &clock;
    session.year.OpenCompany(Company().string() + "/");
    session.year.ChangeYear(2024);
    // The session gets its company record directly, without a company file. The main window test
    // writes that file itself because it loads the company from disk.
    session.year.SetCompany(DetailsCompany());
    RecordFile employees = OpenEmployeeFile(EmployeeFilePath(session.year.CompanyPath()));
    // Stored out of code order, as 12, 1, 2, 3, so that a sorted name list shows the view's own
    // sorting. The spaces around the first name check that the list trims it, and code 2 is the
    // inactive employee.
    const std::vector<EmployeeRecord> records = {Employee(12, "鈴木"), Employee(1, " 山田　太郎 "),
                                                 Employee(2, "退職者", 1), Employee(3, "佐藤")};
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Record numbers start at 1, one more than the index in the vector.
      WriteEmployee(employees, static_cast<std::int64_t>(i) + 1, records[i]);
    }
    session.year.OpenCardFiles([](const std::string&) {});
  }

  void AddCard(std::int16_t code, std::int16_t month, CardRecord card) {
    // Appends at the next free record number, so the order of the calls is the order of the cards
    // in the file. Tests that depend on file order or on a record number rely on this.
    WriteCard(session.year.card_files(), NextCardRecordNo(session.year.card_files()), card, code,
              month, 1);
  }

  // April: 山田 and 鈴木 paid, 佐藤's card pays nothing. May: 山田 only. July: two cards at 0.
  void AddYear() {
    // Employee 12 is added before employee 1 so that the April list in code order differs from the
    // file order.
    AddCard(12, 4, Card("鈴木", 150000));
    AddCard(1, 4, Card("山田　太郎", 200000));
    AddCard(3, 4, Card("佐藤", 0));
    AddCard(1, 5, MayCard());
    AddCard(1, 7, Card("山田　太郎", 0));
    AddCard(12, 7, Card("鈴木", 0));
  }

  // The fixture keeps ownership. The returned reference holds until the next Open or until window
  // is reset.
  FMei& Open(int month, FMei::SaveFileChooser chooser = {}) {
    window = std::make_unique<FMei>(session, month, std::move(chooser));
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    // Focus checks and focus-out handling need an active window. QVERIFY returns from a void
    // function and cannot be used in one that returns a reference, so a failure here ends the
    // program instead.
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("the view did not become active");
    return *window;
  }

  // Column 0 of every row of the grid.
  std::vector<std::string> FirstColumn() const {
    std::vector<std::string> cells;
    for (const DetailsRow& row : window->GridRows()) cells.push_back(row[0]);
    return cells;
  }
  // Uses at() for row and column, so a table with fewer rows than expected throws instead of
  // reading past its end.
  std::string Cell(int row, int column) const { return window->GridRows().at(row).at(column); }
};

using Column = std::vector<std::string>;

}  // namespace

class FMeiTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Fixture> f;

 private slots:
  // Qt Test calls init before and cleanup after each test function, so no test sees the files,
  // messages or clipboard text of another.
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void opensOnTheGivenMonthInMonthMode() {
    f->AddYear();
    FMei& view = f->Open(4);
    QCOMPARE(view.windowTitle(), QStringLiteral("月別明細"));
    QVERIFY(view.Op1[0]->isChecked());
    QCOMPARE(view.Tuki->text(), QStringLiteral("4"));
    QVERIFY(view.Tuki->isEnabled());
    // The bar runs against the months: its value is 13 minus the month, so April stands at 9.
    QCOMPARE(view.VSc->value(), 13 - 4);
    QCOMPARE(view.Code->text(), QString());
    QVERIFY(!view.Code->isEnabled());
    QVERIFY(!view.NamaKen->isEnabled());
    QVERIFY(view.Command1->isDefault());
    QCOMPARE(view.Command2->text(), QStringLiteral("クリップボードへコピー"));
    QCOMPARE(view.Command1->text(), QStringLiteral("Ok：閉じる"));
    QCOMPARE(view.Mhen->title(), QStringLiteral("編集(&E)"));
    QCOMPARE(view.Mcopy->text(), QStringLiteral("コピー(&C)"));
    QCOMPARE(view.lab[0]->text(), QStringLiteral("月"));
    QCOMPARE(view.lab[1]->text(), QStringLiteral("ｺｰﾄﾞ"));
    QCOMPARE(view.lab[2]->text(), QStringLiteral("氏　名"));
    // The active employees in code order, the inactive one left out.
    QCOMPARE(view.NamaKen->count(), 4);
    QCOMPARE(view.NamaKen->itemText(0), QStringLiteral("ｸﾘｯｸで検索"));
    QCOMPARE(view.NamaKen->itemText(1), QStringLiteral("1 : 山田　太郎"));
    QCOMPARE(view.NamaKen->itemText(2), QStringLiteral("3 : 佐藤"));
    QCOMPARE(view.NamaKen->itemText(3), QStringLiteral("12 : 鈴木"));
    // Code order; 佐藤's card pays nothing.
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "鈴木", "合　計"}));
    QCOMPARE(f->Cell(0, 6), std::string("皆勤手当"));
    QCOMPARE(f->Cell(1, 1), std::string("200,000"));
    // Row 3 is the total under two cards: 200,000 + 150,000 = 350,000, in the net pay column.
    QCOMPARE(f->Cell(3, 25), std::string("350,000"));
    QCOMPARE(view.Grid1->columnCount(), kDetailsColumns);
  }

  void unnamedColumnsAreHiddenButFilled() {
    f->AddCard(1, 5, MayCard());
    FMei& view = f->Open(5);
    // A hidden column is one pixel wide and stays in the grid, which keeps the column numbers of
    // the other cells unchanged.
    for (int c : {8, 23, 24}) QCOMPARE(view.Grid1->columnWidth(c), 1);
    const int amount_width = view.Grid1->columnWidth(1);
    QVERIFY(amount_width > 20);
    for (int c : {6, 7, 9, 18, 21, 22, 25}) QCOMPARE(view.Grid1->columnWidth(c), amount_width);
    QVERIFY(view.Grid1->columnWidth(0) > 20);
    QCOMPARE(f->Cell(1, 8), std::string("2,500"));
    // textAlignment combines horizontal and vertical flags; masking leaves just the horizontal one
    // to compare. Amounts stand to the right, names to the left.
    QCOMPARE(view.Grid1->item(1, 8)->textAlignment() & Qt::AlignRight, int{Qt::AlignRight});
    QCOMPARE(view.Grid1->item(1, 0)->textAlignment() & Qt::AlignLeft, int{Qt::AlignLeft});
  }

  void copyPutsTheWholeGridOnTheClipboard() {
    f->AddCard(1, 5, MayCard());
    FMei& view = f->Open(5);
    f->op.ExpectMessage(kCopied);
    view.Command2->click();
    QCOMPARE(f->op.clipboard_text(), std::string(kMayClipboardText));
    // The menu item does the same.
    f->op.SetClipboardText("");
    f->op.ExpectMessage(kCopied);
    // The clipboard was emptied after the first copy, so the comparison below cannot succeed on
    // the text the button left there.
    view.Mcopy->trigger();
    QCOMPARE(f->op.clipboard_text(), std::string(kMayClipboardText));
  }

  void aMonthWhoseCardsPayNothingShowsNoCards() {
    f->AddYear();
    f->Open(7);
    // Both July cards pay 0, so what remains is the heading and one row saying nothing is
    // registered, without a total row. Employee mode still lists these cards.
    QCOMPARE(f->window->GridRows().size(), std::size_t{2});
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "登録なし"}));
    QCOMPARE(f->Cell(1, 25), std::string());
    // A month without any card looks the same.
    f->window->ShowMonthDetails(8);
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "登録なし"}));
  }

  void anUnpaidCardIsListedInEmployeeModeOnly() {
    f->AddYear();
    FMei& view = f->Open(4);
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "鈴木", "合　計"}));
    // Op1[0] is month mode and Op1[1] employee mode. The switch also decides which boxes can be
    // used: month box and bar in the one, code box and name list in the other.
    view.Op1[1]->click();
    QVERIFY(!view.Tuki->isEnabled());
    QVERIFY(!view.VSc->isEnabled());
    QVERIFY(view.Code->isEnabled());
    QVERIFY(view.NamaKen->isEnabled());
    // No code yet: the month heading over one empty row.
    QCOMPARE(view.GridRows().size(), std::size_t{2});
    QCOMPARE(f->FirstColumn(), (Column{"月", ""}));
    // Compares the whole row with a default one, so no column holds as much as a 0.
    QCOMPARE(view.GridRows()[1], DetailsRow{});
    QTest::keyClicks(view.Code, "3");
    // In employee mode the top left cell holds the employee's name and column 0 names the months.
    // The same card that month mode leaves out is listed here, with its zeros.
    QCOMPARE(f->FirstColumn(), (Column{"佐藤", "4 月分", "合　計"}));
    QCOMPARE(f->Cell(1, 1), std::string("0"));
    QCOMPARE(f->Cell(1, 25), std::string("0"));
    QCOMPARE(f->Cell(2, 25), std::string("0"));
    // Back to month mode: the month as it was.
    view.Op1[0]->click();
    QVERIFY(view.Tuki->isEnabled());
    QVERIFY(!view.Code->isEnabled());
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "鈴木", "合　計"}));
  }

  void employeeModeListsTheMonthsInFileOrder() {
    f->AddYear();
    FMei& view = f->Open(4);
    view.Op1[1]->click();
    QTest::keyClicks(view.Code, "1");
    QCOMPARE(f->FirstColumn(), (Column{"山田　太郎", "4 月分", "5 月分", "7 月分", "合　計"}));
    // The three cards of employee 1 add up to 200,000 + 182,500 + 0 = 382,500 monthly pay.
    QCOMPARE(f->Cell(4, 9), std::string("382,500"));
    // Net pay is 200,000 + 170,500 + 0 = 370,500; May brings in its deductions of 12,000. The
    // basic pay column has no total, hence the empty cell checked next.
    QCOMPARE(f->Cell(4, 25), std::string("370,500"));
    QCOMPARE(f->Cell(4, 1), std::string());
  }

  void typingACodeShowsTheEmployeeOfEachDigit() {
    f->AddYear();
    FMei& view = f->Open(4);
    view.Op1[1]->click();
    // The digits add up to the codes 1, 12 and 123. The table follows after each key without Enter
    // or a change of focus, so typing 12 passes through employee 1 on the way.
    const struct {
      const char* digit;
      Column first_column;
    } steps[] = {
        {"1", {"山田　太郎", "4 月分", "5 月分", "7 月分", "合　計"}},
        {"2", {"鈴木", "4 月分", "7 月分", "合　計"}},
        {"3", {"", "登録なし"}},
    };
    for (const auto& step : steps) {
      QTest::keyClicks(view.Code, step.digit);
      QCOMPARE(f->FirstColumn(), step.first_column);
    }
    QCOMPARE(view.Code->text(), QStringLiteral("123"));
    // A code of 0 is emptied; the table stays.
    view.Code->clear();
    QTest::keyClicks(view.Code, "0");
    QCOMPARE(view.Code->text(), QString());
    QCOMPARE(f->FirstColumn(), (Column{"", "登録なし"}));
    // Beyond any code a card can have: nobody's cards.
    QTest::keyClicks(view.Code, "99999");
    // Codes are 16-bit, at most 32767, and 99999 does not fit. It must find nobody rather than
    // wrap round to some other code.
    QCOMPARE(f->FirstColumn(), (Column{"", "登録なし"}));
  }

  void choosingANameShowsThatEmployee() {
    f->AddYear();
    FMei& view = f->Open(4);
    view.Op1[1]->click();
    view.NamaKen->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user, so
    // the test emits it after setting the index. Entry 3 is employee 12.
    emit view.NamaKen->activated(3);
    QCOMPARE(view.Code->text(), QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view.Code));
    QCOMPARE(f->FirstColumn(), (Column{"鈴木", "4 月分", "7 月分", "合　計"}));
    // The first entry only invites a choice.
    view.NamaKen->setCurrentIndex(0);
    emit view.NamaKen->activated(0);
    QCOMPARE(view.Code->text(), QStringLiteral("12"));
  }

  void thirteenInTheMonthBoxIsEmptiedAndTheTableStays() {
    f->AddYear();
    FMei& view = f->Open(4);
    // Keeps the April rows to compare with after the bad entry.
    const std::vector<DetailsRow> april = view.GridRows();
    view.Tuki->setFocus();
    // Typing replaces the 4 that was in the box, since the text becomes 13 and not 413. Nothing is
    // checked yet at this point; the number is judged when the focus leaves.
    QTest::keyClicks(view.Tuki, "13");
    QCOMPARE(view.Tuki->text(), QStringLiteral("13"));
    view.Grid1->setFocus();
    QCOMPARE(view.Tuki->text(), QString());
    QVERIFY(view.GridRows() == april);
    // Month mode chosen again with the box empty goes back to the month shown.
    view.Op1[1]->click();
    view.Op1[0]->click();
    // The 4 comes back although the box was empty, so the view remembers the month shown apart
    // from the text in the box.
    QCOMPARE(view.Tuki->text(), QStringLiteral("4"));
    QVERIFY(view.GridRows() == april);
  }

  void leavingTheMonthBoxShowsTheTypedMonth() {
    f->AddYear();
    FMei& view = f->Open(4);
    view.Tuki->setFocus();
    QTest::keyClicks(view.Tuki, "5");
    // Unlike the code box, the month box does not act on a digit, as 1 may be the start of 10, 11
    // or 12. The April table stays until the focus moves or Enter is pressed.
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "鈴木", "合　計"}));
    view.Grid1->setFocus();
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "合　計"}));
    QCOMPARE(view.VSc->value(), 13 - 5);
    // Enter shows the month at once, and keeps the window open.
    view.Tuki->setFocus();
    QTest::keyClicks(view.Tuki, "7");
    // The close button is the dialog's default button, so an Enter that the month box let through
    // would close the window. The visibility check below guards against that.
    QTest::keyClick(view.Tuki, Qt::Key_Return);
    QVERIFY(view.isVisible());
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "登録なし"}));
    QCOMPARE(view.VSc->value(), 13 - 7);
    // The month is selected after Enter, so the next digit replaces it.
    QCOMPARE(view.Tuki->selectedText(), QStringLiteral("7"));
  }

  void theMonthBarStepsAndWrapsAround() {
    f->AddYear();
    FMei& view = f->Open(4);
    // Moving the bar acts at once: the box, the table and the focus all follow.
    view.VSc->setValue(13 - 5);
    QCOMPARE(view.Tuki->text(), QStringLiteral("5"));
    QCOMPARE(f->FirstColumn(), (Column{"氏名", "山田　太郎", "合　計"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view.Tuki));
    // Beyond December comes January, before January December.
    view.VSc->setValue(13 - 12);
    // The value 0 would be month 13 and becomes January, after which the bar is put back to 12. At
    // the other end 13 would be month 0 and becomes December at 1. The bar's range must reach both
    // end values, or setValue would clamp them and the wrap could not happen.
    view.VSc->setValue(0);
    QCOMPARE(view.Tuki->text(), QStringLiteral("1"));
    QCOMPARE(view.VSc->value(), 13 - 1);
    view.VSc->setValue(13);
    QCOMPARE(view.Tuki->text(), QStringLiteral("12"));
    QCOMPARE(view.VSc->value(), 13 - 12);
  }

  void csvFileHoldsTheTableByteForByte() {
    // Made before the view is opened, so that the documents folder offered below is the one under
    // this test's home folder.
    testing::HomeFolder home;
    f->AddCard(1, 5, MayCard());
    struct Asked {
      std::string title, default_path, filter;
    };
    // One entry for each time the view asks for a file name, with what it passed to the chooser.
    std::vector<Asked> asked;
    const std::filesystem::path target = f->dir / "明細.csv";
    FMei& view = f->Open(5,
                         [&](const std::string& title, const std::string& default_path,
                             const std::string& filter) -> std::optional<std::string> {
                           asked.push_back({title, default_path, filter});
                           return target.string();
                         });
    QVERIFY(view.CoCsv->isEnabled());
    QCOMPARE(view.CoCsv->text(), QStringLiteral("CSVファイルに保存..."));
    f->op.ExpectMessage("CSVファイルに保存しました。\r" + target.string());
    view.CoCsv->click();
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].title, std::string("CSVファイルに保存"));
    // The user's documents folder the first time, never the company folder.
    QCOMPARE(asked[0].default_path, (home.Documents() / "月別明細_2024年5月.csv").string());
    QCOMPARE(asked[0].filter, std::string("CSVファイル (*.csv)"));
    const std::string written = testing::ReadFileBytes(target);
    // The comparison of bytes covers the byte-order mark, the quoting and the line ends; the
    // reading back below covers the meaning of the cells.
    QCOMPARE(written, std::string(kMayCsv));
    // Read back, the headings and the totals are the grid's.
    const auto rows = ReadCsv(written);
    const std::vector<DetailsRow> grid = view.GridRows();
    QCOMPARE(rows.size(), grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
      // The grid row is copied into a vector because the two sides have different container types.
      QCOMPARE(rows[r], std::vector<std::string>(grid[r].begin(), grid[r].end()));
    }
    QCOMPARE(rows[0][7], std::string("役職手当"));
    QCOMPARE(rows[2][0], std::string("合　計"));
    QCOMPARE(rows[2][25], std::string("170,500"));
    // The menu item saves over it, in employee mode with the code in the name offered.
    view.Op1[1]->click();
    QTest::keyClicks(view.Code, "1");
    f->op.ExpectMessage("CSVファイルに保存しました。\r" + target.string());
    view.MCsv->trigger();
    // Then the folder saved into last.
    QCOMPARE(asked.back().default_path, (f->dir / "月別明細_2024年_1.csv").string());
    // The first cell is now the employee's name instead of the 氏名 heading, which shows that the
    // file was written again with the table on the screen.
    QCOMPARE(ReadCsv(testing::ReadFileBytes(target))[0][0], std::string("山田　太郎"));
  }

  void cancellingTheCsvChooserWritesNothing() {
    f->AddCard(1, 5, MayCard());
    int asked = 0;
    FMei& view = f->Open(5,
                         [&](const std::string&, const std::string&,
                             const std::string&) -> std::optional<std::string> {
                           ++asked;
                           return std::nullopt;
                         });
    view.CoCsv->click();
    // Shows that the chooser was really asked; otherwise a button that did nothing would pass the
    // checks that follow.
    QCOMPARE(asked, 1);
    QVERIFY(f->op.messages().empty());
    QVERIFY(!std::filesystem::exists(f->session.year.CompanyPath() + "月別明細_2024年5月.csv"));
  }

  void aCsvFileThatCannotBeWrittenIsAnErrorNotASave() {
    f->AddCard(1, 5, MayCard());
    // The folder named missing is never created, so the refusal names that folder and not the
    // file.
    const std::filesystem::path target = f->dir / "missing" / "明細.csv";
    FMei& view =
        f->Open(5,
                [&](const std::string&, const std::string&,
                    const std::string&) -> std::optional<std::string> { return target.string(); });
    f->op.ExpectMessage(std::string(kMissingFolderRefusal) + ": " + (f->dir / "missing").string());
    view.CoCsv->click();
    QVERIFY(!std::filesystem::exists(target));
    // Exactly one message, with the error title, means that no message about a completed save
    // followed the refusal.
    QCOMPARE(f->op.messages().size(), std::size_t{1});
    QCOMPARE(f->op.messages()[0].title, std::string("エラー"));
  }

  // The operator may name any file in the chooser; one the program keeps is refused with its
  // message and stays as it was.
  void aCsvFileOverAFileTheProgramKeepsIsRefused() {
    f->AddCard(1, 5, MayCard());
    const std::filesystem::path cards = f->Year() / kCardDataFileName;
    const std::filesystem::path rates = f->Company() / "Koyo.dat";
    testing::WriteFileBytes(rates, "rates");
    // The first two targets exist. The third does not, so its refusal cannot depend on finding a
    // file there; the check after the loop confirms that none was created.
    for (const std::filesystem::path& target : {cards, rates, f->Year() / "CaData.095"}) {
      const std::string before = testing::ReadFileBytes(target);
      FMei& view = f->Open(
          5,
          [&](const std::string&, const std::string&,
              const std::string&) -> std::optional<std::string> { return target.string(); });
      f->op.ExpectMessage(std::string(kKeptFileRefusal) + ": " + target.string());
      view.CoCsv->click();
      QCOMPARE(testing::ReadFileBytes(target), before);
      f->window.reset();
    }
    QVERIFY(!std::filesystem::exists(f->Year() / "CaData.095"));
    // The operator belongs to the fixture and gathers messages over the whole loop: three targets,
    // three refusals.
    QCOMPARE(f->op.messages().size(), std::size_t{3});
    QVERIFY(f->op.VerifyAllUsed());
  }

  void withoutAChooserTheCsvSaveIsDisabled() {
    // Without a second argument the view gets an empty chooser and has no way to ask for a file
    // name, so both ways to the save are off.
    FMei& view = f->Open(4);
    QVERIFY(!view.CoCsv->isEnabled());
    QVERIFY(!view.MCsv->isEnabled());
  }

  void theViewWritesNoFile() {
    f->AddYear();
    const std::string cards = testing::ReadFileBytes(f->Year() / kCardDataFileName);
    const std::string index = testing::ReadFileBytes(f->Year() / kCardIndexFileName);
    const std::string employees = testing::ReadFileBytes(f->Company() / kEmployeeFileName);
    FMei& view = f->Open(4);
    view.Op1[1]->click();
    QTest::keyClicks(view.Code, "12");
    view.Op1[0]->click();
    // The view is destroyed before the files are read again, so that anything written on closing
    // would show up as well.
    f->window.reset();
    QCOMPARE(testing::ReadFileBytes(f->Year() / kCardDataFileName), cards);
    QCOMPARE(testing::ReadFileBytes(f->Year() / kCardIndexFileName), index);
    QCOMPARE(testing::ReadFileBytes(f->Company() / kEmployeeFileName), employees);
  }

  // From the main window's menu, on the main window's month; the main window's card and its
  // record number are the same afterwards.
  void mainWindowOpensTheViewAndKeepsItsCard() {
    const std::filesystem::path program = f->dir / "program";
    std::filesystem::create_directories(program);
    testing::CopyShippedProgramFiles(program);
    WriteIniString(program / "rokuvane.ini", kMainSection, kPathKey, f->session.year.CompanyPath());
    WriteIniString(program / "rokuvane.ini", kMainSection, kVersionKey, ProgramVersion);
    {
      // The inner scope ends the life of this record file before the main window opens the same
      // company.
      RecordFile company = OpenCompanyFile(CompanyFilePath(f->session.year.CompanyPath()));
      WriteCompany(company, DetailsCompany());
    }
    WriteRatePeriods(f->Company() / kRatePeriodsFileName, DefaultRatePeriods());
    // Employee 12 is stored first as record 1 and employee 1 second as record 2. The first
    // employee by code therefore has record number 2, which tells the two orders apart below.
    f->AddCard(12, 6, Card("鈴木", 150000));
    f->AddCard(1, 6, Card("山田　太郎", 200000));
    // The fixture's session lets go of the card files before the second session opens them.
    f->session.year.CloseCardFiles();

    // A session of its own, given no year or company: the main window must find the folder through
    // the settings file. It is declared before the window and so outlives it.
    Session session;
    session.op = &f->op;
    session.clock = &f->clock;
    session.program_dir = program;
    session.settings_path = program / "rokuvane.ini";
    F1input main_window(session);
    QVERIFY(main_window.Load());
    main_window.show();
    QApplication::setActiveWindow(&main_window);
    main_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main_window));
    // The first employee's card of June is on the screen.
    QCOMPARE(session.year.card().Code, std::int16_t{1});
    QCOMPARE(session.year.CardRecordNo(), std::int64_t{2});
    // A copy to compare with after the view has shown other cards from the same files.
    const CardRecord card = session.year.card();

    QVERIFY(main_window.MMei->isEnabled());
    std::vector<std::string> seen;
    // The operator runs this function when the dialog of that name is shown modally. The cast
    // relies on the name, and what the function sees is gathered in seen and compared after the
    // dialog has returned.
    f->op.ExpectModal("FMei", [&](QDialog& shown) {
      auto& view = static_cast<FMei&>(shown);
      seen.push_back(StdText(view.Tuki));
      for (const DetailsRow& row : view.GridRows()) seen.push_back(row[0]);
      view.Op1[1]->click();
      // Makes the view read another employee's cards, which is where the main window's own card
      // could be disturbed.
      QTest::keyClicks(view.Code, "12");
      seen.push_back(view.GridRows()[0][0]);
      return int{QDialog::Accepted};
    });
    main_window.MMei->trigger();
    // The month box, column 0 of the four June rows, then the heading cell after the change to
    // employee 12.
    QCOMPARE(seen, (std::vector<std::string>{"6", "氏名", "山田　太郎", "鈴木", "合　計", "鈴木"}));
    QCOMPARE(session.year.CardRecordNo(), std::int64_t{2});
    QVERIFY(session.year.card() == card);
    QVERIFY(!session.year.CardChanged());
    main_window.EndProgram();
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FMeiTest)
#include "fmei_test.moc"
