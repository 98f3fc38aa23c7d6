#include "ui/views/fnitibetu.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <algorithm>
#include <optional>

#include "forms/day_summary_table.h"
#include "payroll_files/day_summary_files.h"
#include "print/day_summary.h"
#include "print/printer.h"
#include "store/card_files.h"
#include "store/output_file.h"
#include "store/profile.h"
#include "store/record_file.h"
#include "store/text_values.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/enter_key.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaptionStart[] = "時給計算者の日別給与支払い表 (プリンタ:";
constexpr char kPremiumsIncluded[] = "給与は、残業・深夜 手当を含んでいます。";

// The form's measures are in twips; the screen has 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int kColumnWidth = Pixels(750);
// What the grid leaves of the window: the controls above it and the margins.
constexpr int kGridHeightMargin = Pixels(1425);
constexpr int kGridWidthMargin = Pixels(360);
constexpr int kMargin = 12;
constexpr int kGroupLabelsTop = 60;
constexpr int kGridTop = 80;
// The line under the grid that says how far the totals differ from the cards.
constexpr int kNoteHeight = 20;

// 750 twips, or wider where the screen font needs it for a heading, a date or seven digits:
// the form's width was measured for a smaller font, and a cut date or amount misleads.
int ColumnWidth(const QTableWidget& grid, int column) {
  const QFontMetrics cells(grid.font());
  const QFontMetrics headings(grid.horizontalHeader()->font());
  const int padding = 10;
  const char* widest = column == 0 ? "2010/12/31" : "9,999,999";
  const int needed = std::max(cells.horizontalAdvance(QText(widest)),
                              headings.horizontalAdvance(QText(DaySummaryHeadings()[column]))) +
                     padding;
  return std::max(kColumnWidth, needed);
}

int ScrollValueOfMonth(int month) { return 13 - month; }
int MonthOfScrollValue(int value) { return 13 - value; }

// The month a text names, or 0.
int MonthOfText(const QString& text) {
  bool ok = false;
  const int month = text.toInt(&ok);
  return ok && month >= 1 && month <= 12 ? month : 0;
}

QLabel* NamedLabel(const QString& name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QText(text), parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

FNitibetu::FNitibetu(Session& session, Printer& printer, int month, AskCsvPath ask_csv_path,
                     QWidget* parent)
    : QDialog(parent),
      session_(session),
      printer_(printer),
      ask_csv_path_(std::move(ask_csv_path)),
      shown_month_(month) {
  setObjectName("FNitibetu");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  BuildControls();
  CoCsv->setEnabled(static_cast<bool>(ask_csv_path_));
  // Wide enough for the 13 columns and their scroll bar; tall enough for a month's rows.
  int columns = 0;
  for (int c = 0; c < kDaySummaryColumns; ++c) columns += Grid1->columnWidth(c);
  resize(columns + kGridWidthMargin + 40, 660);
}

FNitibetu::~FNitibetu() = default;

void FNitibetu::BuildControls() {
  Tuki = Named(new PatternBox("[0-9]{0,2}", this), "Tuki");
  Tuki->setAlignment(Qt::AlignRight);
  Tuki->setMaxLength(2);
  Tuki->setGeometry(kMargin, kMargin, 32, 24);
  VSc = Named(new QScrollBar(Qt::Vertical, this), "VSc");
  VSc->setRange(0, 13);
  VSc->setGeometry(kMargin + 32, kMargin, 16, 24);
  lab0 = NamedLabel("lab(0)", "月", this);
  lab0->setGeometry(kMargin + 52, kMargin, 24, 24);

  Label1[4] = NamedLabel("Label1(4)", kPremiumsIncluded, this);
  Label1[4]->setGeometry(kMargin + 84, kMargin, 300, 24);
  Lab_Msg = NamedLabel("Lab_Msg", "", this);
  Lab_Msg->setGeometry(kMargin + 84, kMargin + 24, 300, 20);
  Lab_Msg->setVisible(false);
  Lab_Hasu = NamedLabel("Lab_Hasu", "", this);
  Lab_Hasu->setVisible(false);

  Command2 = Button("Command2", "印刷(A4用紙)", this);
  CoCsv = Button("CoCsv", "CSVファイルに保存...", this);
  Command1 = Button("Command1", "Ok ! 閉じる", this);
  ComPrn = Named(new QComboBox(this), "ComPrn");
  ComPrn->setVisible(false);

  Label1[0] = NamedLabel("Label1(0)", "", this);
  Label1[1] = NamedLabel("Label1(1)", kDaySummaryBothLabel, this);
  Label1[2] = NamedLabel("Label1(2)", kDaySummaryWeekdayLabel, this);
  Label1[3] = NamedLabel("Label1(3)", kDaySummaryHolidayLabel, this);
  for (QLabel* label : Label1) {
    if (label != Label1[4]) label->setAlignment(Qt::AlignCenter);
  }

  Grid1 = Named(new QTableWidget(0, kDaySummaryColumns, this), "Grid1");
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->verticalHeader()->setVisible(false);
  Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
  Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  for (int c = 0; c < kDaySummaryColumns; ++c) {
    Grid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QText(DaySummaryHeadings()[c])));
    Grid1->setColumnWidth(c, ColumnWidth(*Grid1, c));
  }

  focus_ = new FocusEntry(*this, [this](const FocusEntry::Handler& handler) { Guard(handler); });
  focus_->On(
      Tuki, [this] { OnMonthEnter(); }, [this] { OnMonthLeave(); });
  OnEnterKey(Tuki, [this] { Guard([this] { OnMonthEnterKey(); }); });
  connect(VSc, &QScrollBar::valueChanged, this,
          [this](int value) { Guard([&] { OnSpinner(value); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { Guard([this] { OnPrint(); }); });
  connect(CoCsv, &QPushButton::clicked, this, [this] { Guard([this] { OnSaveCsv(); }); });
  connect(Command1, &QPushButton::clicked, this, &FNitibetu::reject);
  // The close button is the cancel button: Escape closes too.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  CoCsv->setAutoDefault(false);
}

void FNitibetu::Guard(const std::function<void()>& handler) { Guarded(*session_.op, handler); }

bool FNitibetu::Open() {
  CentreOnScreen(*this);
  ChoosePrinter();
  Tuki->setText(QString::number(shown_month_));
  {
    const QSignalBlocker blocker(VSc);
    VSc->setValue(ScrollValueOfMonth(shown_month_));
  }
  Label1[0]->setText(QText(session_.year.DataYearText() + "年"));
  remembered_month_ = Tuki->text();
  if (!ShowDaySummary(shown_month_)) return false;
  opened_ = true;
  return true;
}

void FNitibetu::ChoosePrinter() {
  ComPrn->clear();
  for (const PrinterEntry& entry : printer_.Printers()) {
    if (entry.DeviceName.find("Rendering") != std::string::npos) continue;
    ComPrn->addItem(QText(entry.DeviceName));
  }
  const std::string saved = ReadIniString(session_.settings_path, "PrintForm", "Printer", "");
  int chosen = saved.empty() ? -1 : ComPrn->findText(QText(saved), Qt::MatchExactly);
  if (chosen < 0) chosen = ComPrn->findText(QText(printer_.DeviceName()), Qt::MatchExactly);
  ComPrn->setCurrentIndex(chosen);
  if (chosen >= 0) printer_.SelectPrinter(StdText(ComPrn->itemText(chosen)));
  setWindowTitle(QText(kCaptionStart + printer_.DeviceName() + ")"));
}

bool FNitibetu::ShowDaySummary(int month) {
  if (summarising_) return false;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(summarising_);
  {
    WaitCursor wait(*session_.op);
    Lab_Msg->setVisible(true);
    summary_ =
        SummariseDays(session_.year.card_files(), session_.year.company(), session_.year.DataYear(),
                      month, [this](std::int64_t n, std::int64_t count) {
                        const QString text = QText(DaySummaryProgressText(n, count));
                        if (text == Lab_Msg->text()) return;
                        Lab_Msg->setText(text);
                        Lab_Msg->repaint();
                      });
    Lab_Msg->setVisible(false);
    Lab_Hasu->clear();
    Lab_Hasu->setVisible(false);
  }
  if (summary_.bad_line) {
    // Closed before the message is shown: the message box taking the focus is no new month.
    closed_by_bad_line_ = true;
    session_.op->Inform(BadLineMessage(month));
    Grid1->setRowCount(0);
    done(QDialog::Rejected);
    return false;
  }
  shown_month_ = month;
  FillGrid();
  return true;
}

std::string FNitibetu::BadLineMessage(int month) const {
  // The summary goes through every hourly card: the message names whose card it is.
  const std::optional<std::int64_t> n = FindCard(session_.year.card_files(), summary_.bad_card_code,
                                                 static_cast<std::int16_t>(month));
  if (!n) return summary_.bad_line->message;
  const CardRecord card = ReadCard(session_.year.card_files(), *n);
  return std::string(TrimBlanks(card.Nama.text)) + "さんの" + summary_.bad_line->message;
}

void FNitibetu::FillGrid() {
  const std::string note = CardPayDifferenceNote(summary_);
  Lab_Hasu->setText(QText(note));
  Lab_Hasu->setVisible(!note.empty());
  const std::vector<DaySummaryRow> rows = DaySummaryRows(summary_);
  Grid1->setRowCount(0);
  Grid1->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < kDaySummaryColumns; ++c) {
      auto* item = new QTableWidgetItem(QText(rows[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid1->setItem(r, c, item);
    }
  }
}

void FNitibetu::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width();
  const int h = height();
  const int grid_height = std::max(0, h - kGridHeightMargin - kNoteHeight);
  Grid1->setGeometry(kMargin, kGridTop, std::max(0, w - kGridWidthMargin), grid_height);
  Lab_Hasu->setGeometry(kMargin, kGridTop + grid_height + 4, std::max(0, w - 2 * kMargin),
                        kNoteHeight);
  // The buttons keep to the right edge above the grid.
  int right = w - kMargin;
  for (QPushButton* button : {Command1, CoCsv, Command2}) {
    const int bw = button->sizeHint().width();
    button->setGeometry(right - bw, kMargin, bw, button->sizeHint().height());
    right -= bw + 6;
  }
  PlaceGroupLabels();
}

void FNitibetu::PlaceGroupLabels() {
  // Over the date column and the three groups of four columns.
  const int left = Grid1->x() + Grid1->frameWidth();
  Label1[0]->setGeometry(left, kGroupLabelsTop, kColumnWidth, 20);
  for (int g = 0; g < 3; ++g) {
    Label1[g + 1]->setGeometry(left + kColumnWidth * (1 + 4 * g), kGroupLabelsTop, 4 * kColumnWidth,
                               20);
  }
}

// ---- The month ----

void FNitibetu::OnMonthEnter() {
  Tuki->selectAll();
  remembered_month_ = Tuki->text();
}

void FNitibetu::OnMonthLeave() {
  if (closed_by_bad_line_ || summarising_) return;
  bool ok = false;
  const int typed = Tuki->text().toInt(&ok);
  if (ok && (typed < 1 || typed > 12)) Tuki->clear();
  const int month = MonthOfText(Tuki->text());
  if (Tuki->text() == remembered_month_ || month == 0) return;
  if (!ShowDaySummary(month)) return;
  remembered_month_ = Tuki->text();
  const QSignalBlocker blocker(VSc);
  VSc->setValue(ScrollValueOfMonth(month));
}

void FNitibetu::OnMonthEnterKey() {
  const int month = MonthOfText(Tuki->text());
  if (month != 0 && MonthOfScrollValue(VSc->value()) != month) {
    VSc->setValue(ScrollValueOfMonth(month));
  }
  if (closed_by_bad_line_) return;
  Tuki->selectAll();
}

void FNitibetu::OnSpinner(int value) {
  if (!opened_ || closed_by_bad_line_ || summarising_) return;
  int month = MonthOfScrollValue(value);
  if (month <= 0) month = 12;
  if (month > 12) month = 1;
  if (ScrollValueOfMonth(month) != value) {
    const QSignalBlocker blocker(VSc);
    VSc->setValue(ScrollValueOfMonth(month));
  }
  Tuki->setText(QString::number(month));
  OnMonthLeave();
  if (closed_by_bad_line_) return;
  focus_->MoveFocus(Tuki);
}

// ---- Print and CSV ----

void FNitibetu::OnPrint() {
  {
    WaitCursor wait(*session_.op);
    DaySummaryPrint run;
    run.company = session_.year.company();
    run.DataYear = session_.year.DataYearText();
    run.MonthText = StdText(Tuki);
    run.summary = summary_;
    PrintDaySummary(printer_, run);
  }
  focus_->MoveFocus(Tuki);
}

void FNitibetu::OnSaveCsv() {
  if (!ask_csv_path_) return;
  const std::string suggested = "日別給与集計_" + session_.year.DataYearText() + "年" +
                                std::to_string(shown_month_) + "月.csv";
  const std::string path = ask_csv_path_(suggested);
  if (path.empty()) return;
  WriteOutputFile(path, KeptFoldersOf(session_), DaySummaryCsv(summary_));
}

void ShowDaySummaryWindow(Session& session, Printer& printer, int month,
                          FNitibetu::AskCsvPath ask_csv_path, QWidget* parent) {
  FNitibetu window(session, printer, month, std::move(ask_csv_path), parent);
  if (!window.Open()) return;
  session.op->ShowModal(window);
}

}  // namespace rokuvane
