// The card panel offscreen: the day grids' keyboard discipline, registering and reopening a card,
// the paid-month protection, both deletions and a blank stored card rebuilt in place.

#include "ui/main/card_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "cards/card_creation.h"
#include "payroll/card_month.h"
#include "payroll/monthly.h"
#include "payroll/pay_amounts.h"
#include "payroll/statement_rows.h"
#include "payroll_files/month_rules.h"
#include "store/card_files.h"
#include "store/card_insurance.h"
#include "store/card_year_end.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/minimum_wage.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"
#include "support/file_bytes.h"
#include "support/program_files.h"
#include "support/record_builders.h"
#include "support/settlement_builder.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/day_grid.h"
#include "ui/main/results_panel.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

constexpr int kYear = 2024;
// Pay day 25 of the month after: February is paid on 25 March, January on 25 February, so on
// 1 March the January cards are paid and February's are this month's.
const CalendarDate kToday{2024, 3, 1};

using testing::ReadFileBytes;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

CompanyRecord TestCompany() {
  CompanyRecord company = testing::ShopCompany("テスト商店");
  company.KyuSiha = 1;
  company.Ret = 1;
  return company;
}

EmployeeRecord TestEmployee(std::int16_t code, const std::string& name, std::int16_t ku) {
  EmployeeRecord employee;
  employee.Code = code;
  employee.Nama = name;
  employee.ku = ku;
  employee.Ti[0] = "24:00";
  employee.Kyu[0] = ku == kPayFixed ? 200000 : ku == kPayDaily ? 8000 : 1000;
  employee.KKyu[0] = ku == kPayDaily ? 10000 : 1250;
  employee.TeiST = "09:00";
  employee.TeiEN = "18:00";
  employee.Dan = 16;
  employee.KyuST[0] = "12:00";
  employee.KyuEN[0] = "13:00";
  employee.TeaG[0] = 3000;
  employee.KouG[0] = 500;
  employee.Kousin = 45000.5;
  employee.Ver = "131";
  return employee;
}

// The window around the panel, as the main window answers for it.
class FakeHost : public CardHost {
 public:
  explicit FakeHost(Session& session) : session_(session) {}

  CardPanel* panel = nullptr;
  bool menus_locked = false;

  void SetCardChanged(bool changed, bool force) override {
    if (!session_.year.SetCardChanged(changed) && !force) return;
    menus_locked = changed;
    if (panel != nullptr) panel->ShowCardChangedState();
  }

  bool AskSaveCard() override {
    if (!session_.year.CardChanged()) return true;
    const Message question{
        Trimmed(session_.year.card().Nama.text) + "さんのデータが変更されています。登録しますか？",
        "", MessageButtons::kYesNo, MessageIcon::kQuestion};
    if (session_.op->ShowMessage(question) == MessageAnswer::kYes) return panel->RegisterCard();
    SetCardChanged(false, false);
    return true;
  }

  const std::vector<std::int16_t>& CodeByRecord() const override { return code_by_record_; }
  const std::vector<std::int16_t>& RecordByListIndex() const override {
    return record_by_list_index_;
  }
  int EmployeeCount() const override { return static_cast<int>(code_by_record_.size()) - 1; }
  CalendarDate PayDate(int month) const override {
    return rokuvane::PayDate(session_.year.DataYear(), month, session_.year.company());
  }

  // The employee list of the master, active employees in code order.
  std::vector<std::string> LoadEmployeeList() {
    const RecordFile file = OpenEmployeeFile(EmployeeFilePath(session_.year.CompanyPath()));
    code_by_record_.assign(CountEmployees(file) + 1, 0);
    for (std::int64_t n = 1; n < static_cast<std::int64_t>(code_by_record_.size()); ++n) {
      const EmployeeRecord employee = ReadEmployee(file, n);
      code_by_record_[n] = employee.Need == 0 ? employee.Code : 0;
    }
    record_by_list_index_ = {0};
    std::vector<std::string> names;
    for (const CodeOrderEntry& entry : BuildCodeOrder(file, CodeOrderScope::kActiveOnly)) {
      record_by_list_index_.push_back(static_cast<std::int16_t>(entry.record_number));
      names.push_back(entry.text);
    }
    return names;
  }

 private:
  Session& session_;
  std::vector<std::int16_t> code_by_record_;
  std::vector<std::int16_t> record_by_list_index_;
};

// A company folder with four employees (record 2 inactive), the rate files and an open year.
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{kToday};
  Session session;
  FakeHost host{session};
  std::unique_ptr<CardPanel> panel;

  std::filesystem::path CompanyFolder() const { return dir / "company"; }
  std::filesystem::path YearFolder() const { return CompanyFolder() / "2024"; }
  std::filesystem::path ProgramFolder() const { return dir / "program"; }

  Fixture() {
    std::filesystem::create_directories(YearFolder());
    std::filesystem::create_directories(ProgramFolder());
    testing::CopyShippedProgramFiles(ProgramFolder());
    WriteRatePeriods(CompanyFolder() / kRatePeriodsFileName, DefaultRatePeriods());
    {
      RecordFile employees = OpenEmployeeFile(CompanyFolder() / kEmployeeFileName);
      WriteEmployee(employees, 1, TestEmployee(1, "山田　太郎", kPayHourly));
      EmployeeRecord inactive = TestEmployee(3, "退職者", kPayHourly);
      inactive.Need = 1;
      WriteEmployee(employees, 2, inactive);
      WriteEmployee(employees, 3, TestEmployee(5, "佐藤", kPayDaily));
      WriteEmployee(employees, 4, TestEmployee(7, "鈴木", kPayFixed));
    }
    session.op = &op;
    session.clock = &clock;
    session.program_dir = ProgramFolder();
    session.year.OpenCompany(CompanyFolder().string() + "/");
    session.year.ChangeYear(2024);
    session.year.SetStart(kYear, 2);
    session.year.SetCompany(TestCompany());
    session.year.OpenCardFiles([](const std::string&) {});
  }

  // The panel as start-up leaves it, shown and active; the first focus on the code box (which
  // activating the window gives it) opens the first employee's card of `month`.
  void Open(int month = 2) {
    panel = std::make_unique<CardPanel>(session, host);
    host.panel = panel.get();
    panel->BuildGrids();
    panel->SetEmployeeNames(host.LoadEmployeeList());
    panel->SetMonth(month);
    panel->resize(1100, 600);
    panel->show();
    QApplication::setActiveWindow(panel.get());
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    if (!panel->CardOpened()) panel->FocusCodeBox();
  }

  template <typename T>
  T* Find(const QString& name) const {
    T* found = panel->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
  }
  DayGrid* Grid(int g) const { return Find<DayGrid>(QString("Grid1(%1)").arg(g)); }
  QString Cell(int g, int r, int c) const { return Grid(g)->CellText(r, c); }
  QLabel* DayTotal(int g, int r) const {
    return Find<QLabel>(QString("Lab_Fun(%1)").arg(r + 16 * g - 1));
  }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

  // Keys into the focused control: digits and letters as typed, 'B' Backspace, 'E' Enter,
  // '<' '>' '^' 'v' the arrows.
  void Type(const QString& keys) const {
    for (QChar key : keys) {
      QWidget* target = QApplication::focusWidget();
      if (target == nullptr) qFatal("nothing has the focus");
      switch (key.unicode()) {
        case 'B':
          QTest::keyClick(target, Qt::Key_Backspace);
          break;
        case 'E':
          QTest::keyClick(target, Qt::Key_Return);
          break;
        case '<':
          QTest::keyClick(target, Qt::Key_Left);
          break;
        case '>':
          QTest::keyClick(target, Qt::Key_Right);
          break;
        case '^':
          QTest::keyClick(target, Qt::Key_Up);
          break;
        case 'v':
          QTest::keyClick(target, Qt::Key_Down);
          break;
        default:
          if (key.unicode() < 0x80) {
            QTest::keyClick(target, key.toLatin1());
          } else {
            // A key of an input method in full-width mode: no key code, only its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
            QApplication::sendEvent(target, &press);
          }
      }
    }
  }

  void ClickCell(int g, int r, int c) const {
    DayGrid* grid = Grid(g);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(r, c)).center());
  }

  // A stored card for master record `record` and `month`, with one day worked.
  void StoreCard(std::int64_t record, std::int16_t month) {
    const RecordFile employees = OpenEmployeeFile(CompanyFolder() / kEmployeeFileName);
    const EmployeeRecord employee = ReadEmployee(employees, record);
    CardRecord card = CreateCard(employee, record, session.year.company(), month, kYear);
    card.Dakoku[0][1][1] = "09:00";
    card.Dakoku[0][1][4] = "17:00";
    const MonthRates rates = Rates();
    ComputeMonth(card, session.year.company(), kYear, month, rates);
    WriteCard(session.year.card_files(), NextCardRecordNo(session.year.card_files()), card,
              employee.Code, month, record);
  }

  MonthRates Rates() const { return LoadMonthRules(ProgramFolder(), CompanyFolder()); }

  std::vector<CardIndexEntry> StoredCards() const {
    std::vector<CardIndexEntry> cards;
    for (std::int64_t n = 1; n <= session.year.card_files().CardCount(); ++n) {
      cards.push_back(IndexEntryOf(ReadCard(session.year.card_files(), n)));
    }
    return cards;
  }
  std::vector<CardIndexEntry> IndexEntries() const {
    std::vector<CardIndexEntry> entries;
    const RecordFile& index = session.year.card_files().index();
    for (std::int64_t n = 1; n <= index.Count(); ++n) {
      entries.push_back(DecodeCardIndexEntry(index.Read(n)));
    }
    return entries;
  }
};

QString Describe(const std::vector<CardIndexEntry>& entries) {
  QStringList parts;
  for (const CardIndexEntry& entry : entries) {
    parts << QString("%1/%2").arg(entry.Code).arg(entry.Tuki);
  }
  return parts.join(" ");
}

Message YesNo(std::string text, MessageIcon icon, DefaultButton default_button) {
  return {std::move(text), "", MessageButtons::kYesNo, icon, default_button};
}

// Presses and releases one arrow of a scroll bar with the mouse.
void ClickScrollArrow(QScrollBar* bar, QStyle::SubControl arrow) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
  if (!rect.isValid()) qFatal("the scroll bar shows no such arrow");
  QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
}

}  // namespace

class CardPanelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Fixture> f;

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void opensTheFirstEmployeesCard() {
    f->Open();
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->currentText(), QString("1 : 山田　太郎"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->itemText(0), QString("ｸﾘｯｸで検索"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->count(), 4);  // the inactive employee is left out
    QCOMPARE(f->Find<QLabel>("Kyu")->text(), QString("時給"));
    QCOMPARE(f->Find<QLabel>("Teiji")->text(), QString("定時　09:00～18:00"));
    QCOMPARE(f->Find<QLabel>("Kongetu")->text(), QString("今月分"));
    QCOMPARE(f->Find<QLabel>("Label2(0)")->text(), QString("月末日〆分"));
    QCOMPARE(f->Find<QComboBox>("Cb1")->itemText(1), QString("12:00～13:00"));
    // February 2024: 1..16 on the first tab, 17..29 on the second, two rows without a day.
    QCOMPARE(f->Cell(0, 0, 1), QString("出 勤"));
    QCOMPARE(f->Cell(0, 0, 4), QString("退 出"));
    QCOMPARE(f->Cell(0, 1, 0), QString("1 "));
    QCOMPARE(f->Cell(1, 13, 0), QString("29"));
    QCOMPARE(f->Cell(1, 14, 0), QString());
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));
    QCOMPARE(f->Find<QTabWidget>("SSTab1")->currentIndex(), 0);
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});
    QCOMPARE(f->Button("CoToroku")->text(), QString("次へスキップ"));
    QVERIFY(!f->session.year.CardChanged());
    // A new card has an empty results grid: its heading and one empty row.
    auto* results = f->Find<QTableWidget>("G2");
    QCOMPARE(results->rowCount(), 2);
    QCOMPARE(results->item(0, 1)->text(), QString("平･休日合計"));
    QCOMPARE(results->item(0, 2)->text(), QString("←内 休日分"));
    QCOMPARE(results->item(1, 0)->text(), QString());
    // The heading stays in view as the grid's header; its row is not shown twice.
    QVERIFY(!results->horizontalHeader()->isHidden());
    QCOMPARE(results->horizontalHeaderItem(1)->text(), QString("平･休日合計"));
    QVERIFY(results->isRowHidden(0));
    // The statement stands in the system's fixed-pitch font, as it always has.
    QCOMPARE(results->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
  }

  // The name box is sized from its entries' columns, not by measuring every entry: the longest
  // one still shows whole, wherever it is in a long list.
  // A label longer than the results grid's first column ("子ども・子育て支援金") is drawn
  // smaller so that it shows whole; the others keep the grid's font.
  void aLongStatementLabelShowsWhole() {
    ResultsPanel panel;
    panel.G2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // as the window has it
    panel.BuildHeading();
    CardRecord card;
    card.ku = 0;
    card.KihonG = 300000;
    card.KenG = 15120;
    card.NenG = 27450;
    CardInsurance insurance;
    insurance.premium_month = {2026, 4};
    insurance.health_standard = 300000;
    insurance.pension_standard = 300000;
    insurance.support_part = 345;
    SetCardInsurance(card, insurance);
    panel.Show(card);
    const QTableWidget* grid = panel.G2;
    bool found = false;
    for (int row = 1; row < grid->rowCount(); ++row) {
      const QTableWidgetItem* item = grid->item(row, 0);
      if (item == nullptr || item->text().isEmpty()) continue;
      const bool own_font = !item->data(Qt::FontRole).isNull();
      const QFont shown = own_font ? item->font() : grid->font();
      QVERIFY2(QFontMetrics(shown).horizontalAdvance(item->text()) < grid->columnWidth(0),
               qPrintable(item->text()));
      if (item->text() == QString::fromUtf8("子ども・子育て支援金")) {
        found = true;
        QVERIFY(own_font && shown.pointSizeF() < grid->font().pointSizeF());
      } else {
        QVERIFY2(!own_font, qPrintable(item->text()));
      }
    }
    QVERIFY(found);
  }

  void nameBoxFitsItsLongestEntry() {
    f->Open();
    auto* names = f->Find<QComboBox>("NamaKen");
    std::vector<std::string> entries(3000, "12 : 佐藤");
    const std::string longest = "32000 : ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ";  // a full 30-byte name
    entries[1234] = longest;
    f->panel->SetEmployeeNames(entries);
    QCOMPARE(names->count(), 3001);
    QCOMPARE(names->currentIndex(), 0);
    QCOMPARE(names->itemText(1235), QString::fromStdString(longest));
    QStyleOptionComboBox option;
    option.initFrom(names);
    option.rect = QRect(QPoint(0, 0), names->sizeHint());
    const QRect field = names->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, names);
    QVERIFY2(
        field.width() >= names->fontMetrics().horizontalAdvance(QString::fromStdString(longest)),
        qPrintable(QString("text field %1 px").arg(field.width())));
    // As tall as a box that measures its entries: no room is kept for icons.
    QComboBox measured;
    measured.setFont(names->font());
    measured.addItem(QString::fromStdString(longest));
    QCOMPARE(names->sizeHint().height(), measured.sizeHint().height());
  }

  void keys_data() {
    QTest::addColumn<int>("startGrid");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("cells");  // "grid,row,col=text"
    QTest::addColumn<QList<int>>("cursor");  // grid, row, column
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("changed");

    const QList<int> row1col2{0, 1, 2};
    QTest::newRow("four digits make a time and move on")
        << 0 << 1 << 1 << "1730" << QStringList{"0,1,1=17:30"} << row1col2 << 0 << true;
    QTest::newRow("the colon comes after two digits")
        << 0 << 1 << 1 << "09" << QStringList{"0,1,1=09:"} << QList<int>{0, 1, 1} << 0 << true;
    QTest::newRow("25:00 is refused and emptied")
        << 0 << 1 << 1 << "2500" << QStringList{"0,1,1="} << QList<int>{0, 1, 1} << 1 << true;
    QTest::newRow("minutes above 59 are refused")
        << 0 << 1 << 1 << "0960" << QStringList{"0,1,1="} << QList<int>{0, 1, 1} << 1 << true;
    QTest::newRow("24:59 is accepted")
        << 0 << 1 << 1 << "2459" << QStringList{"0,1,1=24:59"} << row1col2 << 0 << true;
    QTest::newRow("a fifth digit starts the cell again")
        << 0 << 1 << 1 << "0830<7" << QStringList{"0,1,1=7"} << QList<int>{0, 1, 1} << 0 << true;
    QTest::newRow("backspace empties the cell")
        << 0 << 1 << 1 << "0830<B" << QStringList{"0,1,1="} << QList<int>{0, 1, 1} << 0 << true;
    QTest::newRow("other keys beep and change nothing")
        << 0 << 1 << 1 << "a:-" << QStringList{"0,1,1="} << QList<int>{0, 1, 1} << 3 << false;
    QTest::newRow("a valid leaving time ends the row with its total")
        << 0 << 1 << 1 << "0900EE1800"
        << QStringList{"0,1,1=09:00", "0,1,2=", "0,1,3=", "0,1,4=18:00", "total 0,1= 8:00"}
        << QList<int>{0, 2, 1} << 0 << true;
    QTest::newRow("Enter fills the standard times in the arrival and leaving cells only")
        << 0 << 1 << 1 << "EEEE"
        << QStringList{"0,1,1=09:00", "0,1,2=", "0,1,3=", "0,1,4=18:00", "total 0,1= 8:00"}
        << QList<int>{0, 2, 1} << 0 << true;
    QTest::newRow("Enter finishes a time typed in part")
        << 0 << 1 << 1 << "08E" << QStringList{"0,1,1=08:00"} << row1col2 << 0 << true;
    QTest::newRow("three digits and Enter")
        << 0 << 1 << 1 << "900E" << QStringList{"0,1,1=09:00"} << row1col2 << 0 << true;
    QTest::newRow("a one-digit hour with its colon")
        << 0 << 1 << 1 << "9:00" << QStringList{"0,1,1=09:00"} << row1col2 << 0 << true;
    QTest::newRow("a colon after the cell's own is taken as typed")
        << 0 << 1 << 1 << "09:30" << QStringList{"0,1,1=09:30"} << row1col2 << 0 << true;
    QTest::newRow("full-width digits")
        << 0 << 1 << 1 << "０９３０" << QStringList{"0,1,1=09:30"} << row1col2 << 0 << true;
    QTest::newRow("a part that is no time is refused at Enter")
        << 0 << 1 << 1 << "97:5E" << QStringList{"0,1,1="} << QList<int>{0, 1, 1} << 1 << true;
    QTest::newRow("after the last row of the first tab the second begins")
        << 0 << 16 << 4 << "1800" << QStringList{"0,16,4=18:00"} << QList<int>{1, 1, 1} << 0
        << true;
    // Row 13 of the second tab is 29 February, the last day of the period.
    QTest::newRow("rows without a day are passed over back to the first tab")
        << 1 << 13 << 4 << "E" << QStringList{"1,13,4=18:00"} << QList<int>{0, 1, 1} << 0 << true;
    // Row 14 of the second tab would be 30 February.
    QTest::newRow("a row without a date takes no stamp")
        << 1 << 14 << 1 << "0900" << QStringList{"1,14,1="} << QList<int>{1, 14, 1} << 4 << false;
    QTest::newRow("a bad day stops the cursor on its row")
        << 0 << 1 << 1 << "0900EE0900" << QStringList{"0,1,1=09:00", "0,1,4=09:00", "hidden 0,1"}
        << QList<int>{0, 1, 1} << 0 << true;
  }

  void keys() {
    QFETCH(int, startGrid);
    QFETCH(int, startRow);
    QFETCH(int, startCol);
    QFETCH(QString, keys);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, cursor);
    QFETCH(int, beeps);
    QFETCH(bool, changed);

    f->Open();
    if (startGrid == 1) {
      f->Find<QTabWidget>("SSTab1")->setCurrentIndex(1);
      QCOMPARE(QApplication::focusWidget(), f->Grid(1));
    }
    f->Grid(startGrid)->setCurrentCell(startRow, startCol);
    if (keys.contains("EE0900")) {
      // Leaving at the arrival time is no day at all.
      f->op.ExpectMessage(Message{"2月1日（前半の 1行目）のデータが不正です。", ""});
    }
    f->Type(keys);

    for (const QString& expected : cells) {
      if (expected.startsWith("total ") || expected.startsWith("hidden ")) {
        const QStringList where =
            expected.mid(expected.indexOf(' ') + 1).section('=', 0, 0).split(',');
        QLabel* total = f->DayTotal(where[0].toInt(), where[1].toInt());
        if (expected.startsWith("hidden ")) {
          QVERIFY(total->isHidden());
        } else {
          QVERIFY(!total->isHidden());
          QCOMPARE(total->text(), expected.section('=', 1));
        }
        continue;
      }
      const QStringList where = expected.section('=', 0, 0).split(',');
      const int g = where[0].toInt(), r = where[1].toInt(), c = where[2].toInt();
      QCOMPARE(f->Cell(g, r, c), expected.section('=', 1));
      // The card's stamp follows the cell.
      QCOMPARE(QString::fromStdString(f->session.year.card().Dakoku[g][r][c].text),
               expected.section('=', 1));
    }
    DayGrid* grid = f->Grid(cursor[0]);
    QCOMPARE(f->Find<QTabWidget>("SSTab1")->currentIndex(), cursor[0]);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentRow(), cursor[1]);
    QCOMPARE(grid->currentColumn(), cursor[2]);
    QCOMPARE(f->op.beeps(), beeps);
    QCOMPARE(f->session.year.CardChanged(), changed);
    QCOMPARE(f->host.menus_locked, changed);
    QCOMPARE(f->Find<QLineEdit>("Tuki")->isEnabled(), !changed);
    QCOMPARE(f->Button("CoToroku")->text(), QString(changed ? "登録 > 次" : "次へスキップ"));
  }

  void enterWithoutTheOptionOnlyMoves() {
    CompanyRecord company = f->session.year.company();
    company.Ret = 0;
    f->session.year.SetCompany(company);
    f->Open();
    f->Type("EEEE");
    for (int c = 1; c <= 4; ++c) QCOMPARE(f->Cell(0, 1, c), QString());
    QCOMPARE(f->Grid(0)->currentRow(), 2);
    QCOMPARE(f->Grid(0)->currentColumn(), 1);
    QVERIFY(!f->session.year.CardChanged());
  }

  void doubleClickTogglesTheHolidayMark() {
    f->Open();
    DayGrid* grid = f->Grid(0);
    const QPoint day3 = grid->visualRect(grid->model()->index(3, 0)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, day3);
    QCOMPARE(f->Cell(0, 3, 0), QString("休3 "));
    QCOMPARE(f->session.year.card().KyuHi[0][3], std::int16_t{1});
    QVERIFY(f->session.year.CardChanged());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, day3);
    QCOMPARE(f->Cell(0, 3, 0), QString("3 "));
    QCOMPARE(f->session.year.card().KyuHi[0][3], std::int16_t{0});
    // A row without a day never becomes a holiday.
    f->Find<QTabWidget>("SSTab1")->setCurrentIndex(1);
    DayGrid* second = f->Grid(1);
    QTest::mouseDClick(second->viewport(), Qt::LeftButton, {},
                       second->visualRect(second->model()->index(14, 0)).center());
    QCOMPARE(f->Cell(1, 14, 0), QString());
    QCOMPARE(f->session.year.card().KyuHi[1][14], std::int16_t{0});
  }

  void registersTheCardAndReopensIt() {
    f->Open();
    f->Type("0900EE1700");  // 1 February
    f->Type("0830EE1800");  // 2 February
    QVERIFY(f->session.year.CardChanged());
    f->Button("CoToroku")->setFocus();
    QCOMPARE(f->Button("CoToroku")->text(), QString("[Enter]で登録 > 次"));
    f->Type("E");

    // The card and its index entry, byte for byte as registering the same card computes them.
    testing::TempDir reference_dir;
    {
      CardFiles reference = OpenCardFiles(reference_dir.path());
      const RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      CardRecord card =
          CreateCard(ReadEmployee(employees, 1), 1, f->session.year.company(), 2, kYear);
      card.Dakoku[0][1][1] = "09:00";
      card.Dakoku[0][1][4] = "17:00";
      card.Dakoku[0][2][1] = "08:30";
      card.Dakoku[0][2][4] = "18:00";
      QVERIFY(ComputeMonth(card, f->session.year.company(), kYear, 2, f->Rates()).ok());
      QCOMPARE(card.KihonG, 15500);  // 7 hours and 8.5 hours at 1000 yen
      WriteCard(reference, 1, card, 1, 2, 1);
    }
    QCOMPARE(ReadFileBytes(f->YearFolder() / kCardDataFileName),
             ReadFileBytes(reference_dir / kCardDataFileName));
    QCOMPARE(ReadFileBytes(f->YearFolder() / kCardIndexFileName),
             ReadFileBytes(reference_dir / kCardIndexFileName));

    // "登録 > 次" went on to the next employee, whose card is new.
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("5"));
    QCOMPARE(f->Find<QLabel>("Kyu")->text(), QString("日給"));
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{2});
    QVERIFY(!f->session.year.CardChanged());
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));

    // Back to the first employee: the stored card with its results.
    f->Find<QComboBox>("NamaKen")->setFocus();
    QTest::keyClick(f->Find<QComboBox>("NamaKen"), Qt::Key_Up);
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});
    QCOMPARE(f->Cell(0, 2, 1), QString("08:30"));
    QCOMPARE(f->Cell(0, 2, 4), QString("18:00"));
    QCOMPARE(f->DayTotal(0, 2)->text(), QString(" 8:30"));
    const CardRecord stored = ReadCard(f->session.year.card_files(), 1);
    const std::vector<StatementRow> rows = StatementRows(stored);
    auto* results = f->Find<QTableWidget>("G2");
    QCOMPARE(results->rowCount(), static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      QCOMPARE(results->item(row, 0)->text(), QString::fromStdString(rows[i].label));
      QCOMPARE(results->item(row, 1)->text(), QString::fromStdString(rows[i].total));
      QCOMPARE(results->item(row, 2)->text(), QString::fromStdString(rows[i].holiday));
    }
    QCOMPARE(results->item(1, 0)->text(), QString("就　業　日　数　"));
    QCOMPARE(results->item(1, 1)->text(), QString(" 2日"));
  }

  void aBadDayIsNotRegistered() {
    f->Open();
    // Going out at 10:00 without coming back, and no leaving time.
    f->Type("09001000");
    f->op.ExpectMessage(Message{"2月1日（前半の 1行目）のデータが不正です。", ""});
    f->Button("CoToroku")->click();
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{0});
    QVERIFY(f->session.year.CardChanged());
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));
    QCOMPARE(f->Grid(0)->currentRow(), 1);
    QCOMPARE(f->Grid(0)->currentColumn(), 1);
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
  }

  // A bad line mended by a stamp that does not finish its row: "再計算" shows its total.
  void aCorrectedRowShowsItsTotalAfterRecalculation() {
    f->Open();
    // Going out at 10:00 without coming back.
    f->op.ExpectMessage(Message{"2月1日（前半の 1行目）のデータが不正です。", ""});
    f->Type("09001000E1800");
    QVERIFY(f->DayTotal(0, 1)->isHidden());
    QCOMPARE(f->Grid(0)->currentColumn(), 1);
    f->Grid(0)->setCurrentCell(1, 2);
    f->Type("B");
    QCOMPARE(f->Cell(0, 1, 2), QString());
    QVERIFY(f->DayTotal(0, 1)->isHidden());
    f->Button("CoKei")->click();
    QVERIFY(!f->DayTotal(0, 1)->isHidden());
    QCOMPARE(f->DayTotal(0, 1)->text(), QString(" 8:00"));
  }

  void registerOnTheLastEmployeeGoesToTheFirst() {
    f->Open();
    f->Find<QLineEdit>("Code")->setFocus();
    f->Find<QLineEdit>("Code")->setText("7");
    f->Type("E");
    QCOMPARE(f->Find<QLabel>("Kyu")->text(), QString("固定給"));
    // The fixed-salary card cannot be typed into: the grid hands the focus to the register
    // button, and Enter registers the new card.
    f->Find<QLineEdit>("Tuki")->setFocus();
    f->Type("E");
    QCOMPARE(QApplication::focusWidget(), f->Button("CoToroku"));
    QCOMPARE(f->Button("CoToroku")->text(), QString("[Enter]で登録 > 次"));
    f->Type("E");
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{7, 2}}));
    QCOMPARE(ReadCard(f->session.year.card_files(), 1).KihonG, 200000);
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->currentIndex(), 1);
  }

  void registerWithASingleEmployeeLoadsItAgain() {
    {
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      for (std::int64_t n = 3; n <= 4; ++n) {
        EmployeeRecord employee = ReadEmployee(employees, n);
        employee.Need = 1;
        WriteEmployee(employees, n, employee);
      }
    }
    f->Open();
    f->Type("0900EE1700");
    f->Button("CoToroku")->click();
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{1, 2}}));
    // The same employee's card again, now the stored one.
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});
    QCOMPARE(f->Cell(0, 1, 1), QString("09:00"));
    QVERIFY(!f->session.year.CardChanged());
  }

  void anUnknownCodeShowsTheFirstEmployee() {
    f->Open();
    f->Find<QLineEdit>("Code")->setFocus();
    f->Find<QLineEdit>("Code")->setText("3");  // inactive
    f->op.ExpectMessage(Message{"登録されていません。", ""});
    f->Type("E");
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->currentIndex(), 1);
  }

  void theSaveQuestionComesBeforeAnotherEmployee() {
    f->Open();
    f->Type("0900EE1700");
    f->op.ExpectMessage(YesNo("山田　太郎さんのデータが変更されています。登録しますか？",
                              MessageIcon::kQuestion, DefaultButton::kFirst),
                        MessageAnswer::kYes);
    f->Find<QLineEdit>("Code")->setFocus();
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{1, 2}}));
    QVERIFY(!f->session.year.CardChanged());
    QVERIFY(!f->host.menus_locked);
    // Leaving the card emptied the surface.
    QCOMPARE(f->Cell(0, 1, 1), QString());
    QVERIFY(!f->Find<QLineEdit>("Tuki")->isEnabled());
  }

  void paidMonthIsProtected() {
    f->Open();
    // January is paid on 25 February, before today.
    f->Find<QLineEdit>("Tuki")->setFocus();
    f->Find<QLineEdit>("Tuki")->setText("1");
    f->Type("E");
    QCOMPARE(f->Find<QLabel>("Kongetu")->text(), QString("過去分"));
    QCOMPARE(QApplication::focusWidget(), f->Button("CoToroku"));
    QCOMPARE(f->Button("CoToroku")->text(), QString("[Enter]で次へ"));
    QVERIFY(!f->Button("CoKei")->isEnabled());
    QVERIFY(!f->Button("CoDataClr")->isEnabled());

    const Message question =
        YesNo("過去のデータは、変更するべきではありません。\rそれでも変更しますか？",
              MessageIcon::kCritical, DefaultButton::kSecond);
    f->op.ExpectMessage(question, MessageAnswer::kNo);
    f->ClickCell(0, 1, 1);
    QCOMPARE(QApplication::focusWidget(), f->Button("CoToroku"));
    QVERIFY(!f->panel->PastEditAllowed());
    f->Type("0900");  // into the register button: nothing
    QCOMPARE(f->Cell(0, 1, 1), QString());
    QVERIFY(!f->session.year.CardChanged());

    f->op.ExpectMessage(question, MessageAnswer::kYes);
    f->ClickCell(0, 1, 1);
    QVERIFY(f->panel->PastEditAllowed());
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));
    QVERIFY(f->Button("CoKei")->isEnabled());
    QVERIFY(f->Button("CoDataClr")->isEnabled());
    f->Type("0900");
    QCOMPARE(f->Cell(0, 1, 1), QString("09:00"));
    QVERIFY(f->session.year.CardChanged());
  }

  void aPaidMonthIsNeverWrittenWithoutItsQuestion_data() {
    QTest::addColumn<int>("answer");  // to the paid-month question
    QTest::addColumn<int>("cards");
    QTest::newRow("No writes nothing") << static_cast<int>(MessageAnswer::kNo) << 0;
    QTest::newRow("Yes writes the card") << static_cast<int>(MessageAnswer::kYes) << 1;
  }

  void aPaidMonthIsNeverWrittenWithoutItsQuestion() {
    QFETCH(int, answer);
    QFETCH(int, cards);
    f->Open(1);  // January is paid on 25 February, before today
    // A new fixed-salary card: the register button takes the focus and marks it changed.
    f->panel->SelectNameEntry(3);
    QCOMPARE(QApplication::focusWidget(), f->Button("CoToroku"));
    QVERIFY(f->session.year.CardChanged());
    f->op.ExpectMessage(TextMatch::Containing("鈴木さんのデータが変更されています。"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(
        YesNo("過去のデータは、変更するべきではありません。\rそれでも変更しますか？",
              MessageIcon::kCritical, DefaultButton::kSecond),
        static_cast<MessageAnswer>(answer));
    f->Type("E");
    QCOMPARE(f->session.year.card_files().CardCount(), static_cast<std::int64_t>(cards));
  }

  void storedStampsInARowWithoutADateCanBeDeleted() {
    {
      const RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      const EmployeeRecord employee = ReadEmployee(employees, 1);
      CardRecord card = CreateCard(employee, 1, f->session.year.company(), 2, kYear);
      card.Dakoku[0][1][1] = "09:00";
      card.Dakoku[0][1][4] = "17:00";
      card.Dakoku[1][14][1] = "09:00";  // 30 February, from an older file
      ComputeMonth(card, f->session.year.company(), kYear, 2, f->Rates());
      WriteCard(f->session.year.card_files(), 1, card, employee.Code, 2, 1);
    }
    f->Open();
    QCOMPARE(f->Cell(1, 14, 1), QString("09:00"));
    QVERIFY(f->DayTotal(1, 14)->isHidden());
    f->Find<QTabWidget>("SSTab1")->setCurrentIndex(1);
    f->Grid(1)->setCurrentCell(14, 1);
    f->Type("B");
    QCOMPARE(f->Cell(1, 14, 1), QString());
    QVERIFY(f->session.year.CardChanged());
  }

  void aStoredBadLineIsReportedWhenTheCardOpens() {
    {
      const RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      CardRecord card =
          CreateCard(ReadEmployee(employees, 1), 1, f->session.year.company(), 2, kYear);
      card.Dakoku[0][2][1] = "09:00";
      card.Dakoku[0][2][4] = "09:00";  // leaving at the arrival time
      card.KihonG = 1000;              // paid before, so it is not a blank card
      WriteCard(f->session.year.card_files(), 1, card, 1, 2, 1);
    }
    f->op.ExpectMessage(Message{"2月2日（前半の 2行目）のデータが不正です。", ""});
    f->Open();
    QCOMPARE(f->Grid(0)->CursorRow(), 2);
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));
  }

  void deletesTheShownCard() {
    f->StoreCard(1, 2);
    f->StoreCard(3, 2);
    f->StoreCard(1, 3);
    f->StoreCard(4, 2);
    f->Open();
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});

    const Message question =
        YesNo("現在表示されているｶｰﾄﾞを削除しますか？\r削除すると元には戻せません。",
              MessageIcon::kCritical, DefaultButton::kFirst);
    f->op.ExpectMessage(question, MessageAnswer::kNo);
    f->panel->DeleteShownCard();
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{4});

    f->op.ExpectMessage(question, MessageAnswer::kYes);
    f->panel->DeleteShownCard();
    const std::vector<CardIndexEntry> left{{5, 2}, {1, 3}, {7, 2}};
    QCOMPARE(Describe(f->StoredCards()), Describe(left));
    QCOMPARE(Describe(f->IndexEntries()), Describe(left));
    // The same employee and month again, now a new card after the others.
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{4});
    QCOMPARE(f->Cell(0, 1, 1), QString());
    QCOMPARE(f->Find<QLabel>("BerLab(1)")->text(), QString());
    QVERIFY(!f->op.busy());

    // A card that was never written: both files stay as they are.
    const std::string data = ReadFileBytes(f->YearFolder() / kCardDataFileName);
    const std::string index = ReadFileBytes(f->YearFolder() / kCardIndexFileName);
    f->op.ExpectMessage(question, MessageAnswer::kYes);
    f->panel->DeleteShownCard();
    QCOMPARE(ReadFileBytes(f->YearFolder() / kCardDataFileName), data);
    QCOMPARE(ReadFileBytes(f->YearFolder() / kCardIndexFileName), index);
  }

  void deletingAChangedCardDropsItsChanges() {
    f->StoreCard(1, 2);
    f->StoreCard(3, 2);
    f->Open();
    f->Grid(0)->setCurrentCell(3, 1);
    f->Type("0800");
    QVERIFY(f->session.year.CardChanged());
    f->op.ExpectMessage(TextMatch::Containing("現在表示されているｶｰﾄﾞを削除しますか？"),
                        MessageAnswer::kYes);
    f->panel->DeleteShownCard();
    // No save question: the changed card is gone, and record 1 now holds another card.
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{5, 2}}));
    QVERIFY(!f->session.year.CardChanged());
    QVERIFY(!f->host.menus_locked);
  }

  void deletingAPaidCardAsksFirst() {
    f->StoreCard(1, 1);
    f->Open(1);
    f->op.ExpectMessage(YesNo("このデータは、給与支払済みです。過去のデータは、削除するべきでは"
                              "ありません。それでも削除しますか？",
                              MessageIcon::kCritical, DefaultButton::kSecond),
                        MessageAnswer::kNo);
    f->panel->DeleteShownCard();
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{1, 1}}));
  }

  void deletesEveryCardOfTheMonth() {
    f->StoreCard(1, 2);
    f->StoreCard(3, 2);
    f->StoreCard(1, 3);
    f->StoreCard(4, 2);
    f->Open();
    f->op.ExpectMessage(YesNo("2月分のｶｰﾄﾞをすべて削除しますか？\r削除すると元には戻せません。",
                              MessageIcon::kCritical, DefaultButton::kFirst),
                        MessageAnswer::kYes);
    f->panel->DeleteMonthCards();
    QCOMPARE(Describe(f->StoredCards()), Describe({{1, 3}}));
    QCOMPARE(Describe(f->IndexEntries()), Describe({{1, 3}}));
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{2});
  }

  void deletingAPaidMonthAsksFirst() {
    f->StoreCard(1, 1);
    f->StoreCard(3, 1);
    f->Open(1);
    f->op.ExpectMessage(YesNo("1月分は、給与支払済みです。過去のデータは、削除するべきではありま"
                              "せん。それでも削除しますか？",
                              MessageIcon::kCritical, DefaultButton::kSecond),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(TextMatch::Containing("1月分のｶｰﾄﾞをすべて削除しますか？"),
                        MessageAnswer::kYes);
    f->panel->DeleteMonthCards();
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{0});
  }

  void deletingAPaidMonthOfAnotherYearAsksFirst() {
    // Started in 2025: in 2024 the month chosen at start-up says nothing, the pay date does.
    f->session.year.SetStart(2025, 1);
    f->StoreCard(1, 1);
    f->Open(1);
    f->op.ExpectMessage(TextMatch::Containing("1月分は、給与支払済みです。"), MessageAnswer::kNo);
    f->panel->DeleteMonthCards();
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{1});
  }

  void aBlankStoredCardIsRebuiltInPlace() {
    {
      // A card of the first employee that pays nothing, with an old name and an old snapshot,
      // but with the amounts and holidays a new card gets: rebuilding it loses nothing. (A
      // standing allowance would be pay, so this employee has none.)
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      EmployeeRecord employee = TestEmployee(1, "山田　太郎", kPayHourly);
      employee.TeaG[0] = 0;
      WriteEmployee(employees, 1, employee);
      CardRecord blank = CreateCard(employee, 1, f->session.year.company(), 2, kYear);
      blank.Nama = "旧姓";
      blank.ku = kPayFixed;
      blank.Dakoku[0][5][1] = "12";  // no time
      WriteCard(f->session.year.card_files(), 1, blank, 1, 2, 1);
    }
    f->StoreCard(3, 2);
    f->Open();
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});
    QCOMPARE(QString::fromStdString(f->session.year.card().Nama.text), QString("山田　太郎"));
    QCOMPARE(f->Find<QLabel>("Kyu")->text(), QString("時給"));
    QCOMPARE(f->Find<QTableWidget>("G2")->rowCount(), 2);
    f->Type("0900EE1700");
    f->Button("CoToroku")->click();
    // Written back at its old place, not after the other card.
    QCOMPARE(f->StoredCards(), (std::vector<CardIndexEntry>{{1, 2}, {5, 2}}));
    const CardRecord written = ReadCard(f->session.year.card_files(), 1);
    QCOMPARE(QString::fromStdString(written.Nama.text), QString("山田　太郎"));
    QCOMPARE(written.KihonG, 7000);
  }

  // The year-end settlement of a stored card stays through "再計算" and "登録", and its lines
  // show among the results.
  void aSettledCardKeepsItsSettlement() {
    f->StoreCard(1, 2);
    CardRecord stored = ReadCard(f->session.year.card_files(), 1);
    const CardYearEndSettlement settlement = testing::RefundSettlement(kYear - 1, 0, 15000);
    PutCardYearEnd(stored, settlement);
    WriteCard(f->session.year.card_files(), 1, stored, stored.Code, 2, 1);
    f->Open();
    QCOMPARE(f->session.year.CardRecordNo(), std::int64_t{1});
    f->Type("0830EE1800");
    f->Button("CoKei")->click();
    auto* results = f->Find<QTableWidget>("G2");
    bool shown = false;
    for (int row = 1; row < results->rowCount(); ++row) {
      if (results->item(row, 0)->text() == QString("年末調整還付　　")) {
        QCOMPARE(results->item(row, 1)->text(), QString(" -15,000円"));
        shown = true;
      }
    }
    QVERIFY(shown);
    f->Button("CoToroku")->click();
    const CardRecord written = ReadCard(f->session.year.card_files(), 1);
    QCOMPARE(written.Dakoku[0][1][1].text, std::string("08:30"));
    QVERIFY(CardYearEndOf(written) == settlement);
    CardRecord unsettled = written;
    ClearCardYearEnd(unsettled);
    QCOMPARE(CardPayAmountsOf(written).NetPay, CardPayAmountsOf(unsettled).NetPay + 15000);
  }

  void recalculateShowsTheResults() {
    f->Open();
    f->Type("0900EE1700");
    f->Button("CoKei")->click();
    auto* results = f->Find<QTableWidget>("G2");
    QCOMPARE(results->item(1, 0)->text(), QString("就　業　日　数　"));
    QCOMPARE(results->item(1, 1)->text(), QString(" 1日"));
    QVERIFY(f->session.year.CardChanged());
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{0});
    QCOMPARE(QApplication::focusWidget(), f->Grid(0));
  }

  void theCompanysRoundingOfTheEmployeesShareIsTaken_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("insurance");
    // 7 hours at 1,084 yen and an allowance of 3,000: 10,588 yen at 6 per 1000 is 63.528 yen.
    QTest::newRow("legal") << "[Company]\r\nShareRounding=legal\r\n" << 64;
    QTest::newRow("truncate") << "[Company]\r\nShareRounding=truncate\r\n" << 63;
    QTest::newRow("a company of an older release") << "" << 63;
  }
  void theCompanysRoundingOfTheEmployeesShareIsTaken() {
    QFETCH(QString, settings);
    QFETCH(int, insurance);
    {
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      EmployeeRecord employee = ReadEmployee(employees, 1);
      employee.Koyo = 1;
      employee.Kyu[0] = 1084;
      WriteEmployee(employees, 1, employee);
    }
    if (!settings.isEmpty()) {
      testing::WriteFileBytes(f->CompanyFolder() / kCompanySettingsFileName,
                              settings.toStdString());
    }
    f->Open();
    f->Type("0900EE1700");
    f->Button("CoKei")->click();
    QCOMPARE(f->session.year.card().KihonG, 7588);
    QCOMPARE(f->session.year.card().KoyoG, insurance);
  }

  void aClosingDateWithoutAnInsuranceRateIsToldOnce() {
    {
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      EmployeeRecord employee = ReadEmployee(employees, 1);
      employee.Koyo = 1;
      WriteEmployee(employees, 1, employee);
    }
    // The only period ended long before the February card closes (at the month's end, 29
    // February 2024; it is paid on 25 March).
    WriteRatePeriods(f->CompanyFolder() / kRatePeriodsFileName, {RatePeriod{"", "2001/03/31", 4}});
    f->Open();
    f->Type("0900EE1700");
    f->op.ExpectMessage(
        Message{"雇用保険料率の期間に、締日 2024/02/29 を含むものがありません。"
                "\r雇用保険料は0円で計算しました。会社マスターで雇用保険料率を確認"
                "してください。",
                ""});
    f->Button("CoKei")->click();
    QCOMPARE(f->session.year.card().KoyoG, 0);
    f->Button("CoKei")->click();  // once is enough
  }

  void payAfterTheLatestKnownRulesIsToldOnce() {
    // A program folder whose newest rules are those of 2016: the card is paid on 25 March 2024.
    for (const char* year : {"2017", "2020", "2026", "2027"}) {
      std::filesystem::remove(f->ProgramFolder() / kWithholdingFolderName /
                              (year + std::string(".txt")));
    }
    f->Open();
    f->Type("0900EE1700");
    f->op.ExpectMessage(
        Message{"令和6年分の源泉徴収税額表が組み込まれていません。平成28年分で計算"
                "しました。新しい税額表が出ていることがあります。",
                ""});
    f->Button("CoKei")->click();
    f->Button("CoKei")->click();  // once is enough
  }

  void aClosingDatePastTheShippedInsuranceRatesIsToldOnce() {
    {
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      EmployeeRecord employee = ReadEmployee(employees, 1);
      employee.Koyo = 1;
      WriteEmployee(employees, 1, employee);
    }
    // Shipped rates known only through March 2023; the February 2024 card closes after.
    const std::filesystem::path rates = f->ProgramFolder() / kEmploymentInsuranceFolderName;
    std::filesystem::create_directories(rates);
    std::ofstream(rates / "2022.txt")
        << "label 令和4年度\nknown_through 2023-03-31\nperiod 2022-04-01 3 4 4\n";
    f->Open();
    f->Type("0900EE1700");
    f->op.ExpectMessage(
        Message{"締日 2024/02/29 は、組み込みの雇用保険料率（2023/03/31 まで）より"
                "後です。雇用保険料は会社マスターの料率で計算しました。新しい料率"
                "が出ていることがあります。",
                ""});
    f->Button("CoKei")->click();
    f->Button("CoKei")->click();  // once is enough
  }

  void aCardBelowTheMinimumWageIsToldOnceForWhatItSays() {
    // A minimum made up for the test, from the first day of the February 2024 card.
    const std::filesystem::path wages = f->ProgramFolder() / kMinimumWageFolderName;
    std::filesystem::create_directories(wages);
    std::ofstream(wages / "2023.txt")
        << "label 令和5年度\nknown_through 2024-03-31\nwage 東京都 5000 2024-02-01\n";
    // Without a prefecture in kaisya.ini nothing is said.
    f->Open();
    f->Type("0900EE1700");
    f->Button("CoKei")->click();
    {
      CompanySettings settings =
          CompanySettings::Read(CompanySettingsPath(f->CompanyFolder().string()));
      settings.Set(kPrefectureSetting, "13");
      settings.Write(CompanySettingsPath(f->CompanyFolder().string()));
    }
    // The employee is paid 1,000 an hour.
    f->op.ExpectMessage(
        Message{"時間帯1の時給 1,000円は、東京都の最低賃金 5,000円（2024/02/01 "
                "から）を下回っています。",
                ""});
    f->Button("CoKei")->click();
    f->Button("CoKei")->click();  // once for the same card and the same words
  }

  void clearingTheCardRegistersANewOne() {
    f->StoreCard(1, 2);
    f->Open();
    QCOMPARE(f->Cell(0, 1, 1), QString("09:00"));
    const Message question = YesNo("このタイムカードデーターを消去して初期化しますか？",
                                   MessageIcon::kExclamation, DefaultButton::kSecond);
    f->op.ExpectMessage(question, MessageAnswer::kNo);
    f->Button("CoDataClr")->click();
    QCOMPARE(f->Cell(0, 1, 1), QString("09:00"));
    f->op.ExpectMessage(question, MessageAnswer::kYes);
    f->Button("CoDataClr")->click();
    QCOMPARE(f->Cell(0, 1, 1), QString());
    const CardRecord written = ReadCard(f->session.year.card_files(), 1);
    QCOMPARE(written.Dakoku[0][1][1].text, std::string());
    QCOMPARE(written.Nissu, std::int16_t{0});
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{1});
    QVERIFY(!f->session.year.CardChanged());
  }

  void adjustmentsGoIntoTheCard() {
    f->Open();
    f->op.ExpectModal("FCho", [](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("ChoKa")->setText("5,000");
      return int(QDialog::Accepted);
    });
    f->Button("CoTea")->click();
    QCOMPARE(f->session.year.card().ChoKa, 5000);
    QVERIFY(f->session.year.CardChanged());
    QCOMPARE(QApplication::focusWidget(), f->Button("CoToroku"));
    // The month was computed again with the new amount.
    auto* results = f->Find<QTableWidget>("G2");
    QList<QTableWidgetItem*> found = results->findItems("課　税　調整額　", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QCOMPARE(results->item(found[0]->row(), 1)->text(), QString("   5,000円"));

    // Cancelled, the card stays as it was and is not marked changed.
    f->Type("E");  // registers and moves on to the next employee
    f->op.ExpectModal("FCho", int(QDialog::Rejected));
    f->Button("CoTea")->click();
    QCOMPARE(f->session.year.card().ChoKa, 0);
    QVERIFY(!f->session.year.CardChanged());
  }

  void aChangedMasterIsOfferedBeforeRegistering() {
    f->Open();
    f->Type("0900EE1700");
    {
      RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      EmployeeRecord employee = ReadEmployee(employees, 1);
      employee.Kyu[0] = 1200;
      employee.Kousin += 1;
      WriteEmployee(employees, 1, employee);
    }
    f->op.ExpectMessage(YesNo("従業員マスターが変更されているようです。再読み込みしますか？",
                              MessageIcon::kQuestion, DefaultButton::kFirst),
                        MessageAnswer::kYes);
    f->Button("CoToroku")->click();
    const CardRecord written = ReadCard(f->session.year.card_files(), 1);
    QCOMPARE(written.Kyu[0], 1200);
    QCOMPARE(written.KihonG, 8400);  // the stamps stayed: 7 hours at the new rate
    QCOMPARE(written.Dakoku[0][1][1].text, std::string("09:00"));
  }

  // Each day total sits level with its own row, whatever rows around it are unstamped and
  // however tall the panel is; rows without an arrival stamp show no total.
  void dayTotalsStayBesideTheirRows_data() {
    QTest::addColumn<int>("height");
    QTest::newRow("as opened") << 600;
    QTest::newRow("tall") << 1100;
    QTest::newRow("short") << 420;
  }

  void dayTotalsStayBesideTheirRows() {
    QFETCH(int, height);
    // Leaving times per stamped row; the break is 12:00-13:00.
    const std::map<std::pair<int, int>, std::pair<const char*, const char*>> stamped = {
        {{0, 1}, {"09:00", "17:00"}},  {{0, 4}, {"09:00", "18:00"}}, {{0, 5}, {"10:00", "15:00"}},
        {{0, 16}, {"09:00", "12:00"}}, {{1, 3}, {"08:00", "12:00"}}, {{1, 13}, {"13:00", "19:30"}},
    };
    const std::map<std::pair<int, int>, QString> totals = {
        {{0, 1}, " 7:00"},  {{0, 4}, " 8:00"}, {{0, 5}, " 4:00"},
        {{0, 16}, " 3:00"}, {{1, 3}, " 4:00"}, {{1, 13}, " 6:30"},
    };
    {
      const RecordFile employees = OpenEmployeeFile(f->CompanyFolder() / kEmployeeFileName);
      const EmployeeRecord employee = ReadEmployee(employees, 1);
      CardRecord card = CreateCard(employee, 1, f->session.year.company(), 2, kYear);
      for (const auto& [row, times] : stamped) {
        card.Dakoku[row.first][row.second][1] = times.first;
        card.Dakoku[row.first][row.second][4] = times.second;
      }
      ComputeMonth(card, f->session.year.company(), kYear, 2, f->Rates());
      WriteCard(f->session.year.card_files(), 1, card, employee.Code, 2, 1);
    }
    f->Open();
    f->panel->resize(1100, height);
    auto* tabs = f->Find<QTabWidget>("SSTab1");
    for (int g = 0; g < 2; ++g) {
      tabs->setCurrentIndex(g);
      QApplication::processEvents();
      DayGrid* grid = f->Grid(g);
      for (int r = 1; r <= 16; ++r) {
        QLabel* label = f->DayTotal(g, r);
        const auto total = totals.find({g, r});
        if (total == totals.end()) {
          QVERIFY2(label->isHidden(), qPrintable(QString("grid %1 row %2").arg(g).arg(r)));
          continue;
        }
        QVERIFY2(label->isVisible(), qPrintable(QString("grid %1 row %2").arg(g).arg(r)));
        QCOMPARE(label->text(), total->second);
        const QRect cell = grid->visualRect(grid->model()->index(r, 1));
        const QPoint cell_centre = grid->viewport()->mapTo(f->panel.get(), cell.center());
        const QPoint label_centre = label->mapTo(f->panel.get(), label->rect().center());
        QCOMPARE(label_centre.y(), cell_centre.y());
        // Beside the grid, not over it.
        QVERIFY(label->mapTo(f->panel.get(), QPoint(0, 0)).x() >=
                grid->mapTo(f->panel.get(), QPoint(grid->width(), 0)).x());
      }
    }
  }

  void monthScrollBarArrowsStepTheMonth() {
    f->Open();
    auto* scroll = f->Find<QScrollBar>("VSTuki");
    ClickScrollArrow(scroll, QStyle::SC_ScrollBarSubLine);  // the upper arrow
    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), QString("3"));
    QCOMPARE(f->Find<QLabel>("Kongetu")->text(), QString("未来分"));
    QCOMPARE(f->Cell(1, 15, 0), QString("31"));             // March has 31 days
    ClickScrollArrow(scroll, QStyle::SC_ScrollBarAddLine);  // the lower arrow
    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), QString("2"));
    f->Find<QLineEdit>("Tuki")->setFocus();
    f->Find<QLineEdit>("Tuki")->setText("1");
    f->Type("E");
    ClickScrollArrow(scroll, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), QString("12"));
    ClickScrollArrow(scroll, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), QString("1"));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::CardPanelTest)
#include "card_panel_test.moc"
