#include "ui/views/fnenchokei.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "forms/copy_messages.h"
#include "forms/text_table.h"
#include "forms/year_end_slips.h"
#include "payroll/amounts.h"
#include "payroll/year_end.h"
#include "payroll_files/year_end_rules_files.h"
#include "print/payment_report.h"
#include "print/printer.h"
#include "print/printer_choice.h"
#include "print/withholding_slip.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "store/profile.h"
#include "store/year_opening.h"
#include "ui/masters/fnencho.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/enter_key.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "年末調整";
constexpr char kNoRowMessage[] = "従業員を選んでください。";
constexpr char kNothingToPrintMessage[] = "印刷する従業員がいません。";
constexpr char kSettledMessage[] = "精算しました。";
constexpr char kNothingToSettleMessage[] = "精算する従業員がいません。";
constexpr int kGridRowHeight = 20;
constexpr int kWidestWindow = 1600;
// The window frame's borders beside the window's own width.
constexpr int kFrameAllowance = 16;

std::string Yen(std::int64_t yen) { return FormatAmount(yen) + "円"; }

// "2026年12月分のカード"
std::string CardText(int data_year, int month) {
  return std::to_string(data_year) + "年" + std::to_string(month) + "月分のカード";
}

std::string SettlementFigures(const CardYearEndSettlement& s) {
  std::string text;
  if (s.set_against > 0) text += "　充当 " + Yen(s.set_against);
  if (s.refund > 0) text += "　還付 " + Yen(s.refund);
  if (s.collect > 0) text += "　徴収 " + Yen(s.collect);
  if (text.empty()) text = "　過不足なし";
  return text;
}

}  // namespace

FNenchoKei::FNenchoKei(Session& session, Printer& printer, AskCsvPath ask_csv_path, QWidget* parent)
    : QDialog(parent),
      session_(session),
      printer_(printer),
      ask_csv_path_(std::move(ask_csv_path)) {
  setObjectName("FNenchoKei");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  BuildControls();
  CoCsv->setEnabled(static_cast<bool>(ask_csv_path_));
  Guard([this] { ChoosePrinter(); });
}

FNenchoKei::~FNenchoKei() = default;

void FNenchoKei::Guard(const std::function<void()>& handler) { Guarded(*session_.op, handler); }

// ---- Building ----

void FNenchoKei::BuildControls() {
  Nen = Named(new DigitsBox(*session_.op, 4, this), "Nen");
  Nen->setFixedWidth(60);
  Nen->setAlignment(Qt::AlignRight);
  Grid1 = Named(new QTableWidget(this), "Grid1");
  Grid1->setColumnCount(static_cast<int>(kYearEndColumns));
  Grid1->verticalHeader()->hide();
  Grid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setTabKeyNavigation(false);
  Grid1->setMinimumSize(900, 12 * kGridRowHeight);
  Lab_Seisan = Named(new QLabel(this), "Lab_Seisan");
  SeiCard = List("SeiCard", {"最終支払のカードで精算", "翌年1月支払のカードで精算"}, this);
  CoSin = Button("CoSin", "申告書入力...", this);
  CoSeisan = Button("CoSeisan", "精算", this);
  CoZenSeisan = Button("CoZenSeisan", "全員を精算", this);
  CoTorikesi = Button("CoTorikesi", "精算取消", this);
  ComPrn = Named(new QComboBox(this), "ComPrn");
  ComPrn->setMinimumWidth(200);
  CoGensen = Button("CoGensen", "源泉徴収票印刷", this);
  CoHoukoku = Button("CoHoukoku", "給与支払報告書印刷", this);
  Command2 = Button("Command2", "クリップボードへコピー", this);
  CoCsv = Button("CoCsv", "CSVファイルに保存...", this);
  Command1 = Button("Command1", "Ok：閉じる", this);
  for (QPushButton* button :
       {CoSin, CoSeisan, CoZenSeisan, CoTorikesi, CoGensen, CoHoukoku, Command2, CoCsv, Command1}) {
    button->setAutoDefault(false);
  }

  auto* year = new QHBoxLayout;
  year->addWidget(Nen);
  year->addWidget(Caption("年分", this));
  year->addSpacing(24);
  year->addWidget(Lab_Seisan, 1);

  auto* work = new QHBoxLayout;
  work->addWidget(CoSin);
  work->addSpacing(24);
  work->addWidget(SeiCard);
  work->addWidget(CoSeisan);
  work->addWidget(CoZenSeisan);
  work->addWidget(CoTorikesi);
  work->addStretch(1);

  auto* print = new QHBoxLayout;
  print->addWidget(Caption("プリンタ", this));
  print->addWidget(ComPrn);
  print->addWidget(CoGensen);
  print->addWidget(CoHoukoku);
  print->addStretch(1);
  print->addWidget(Command2);
  print->addWidget(CoCsv);
  print->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(year);
  layout->addWidget(Grid1, 1);
  layout->addLayout(work);
  layout->addLayout(print);
  setTabOrder(Nen, Grid1);

  OnEnterKey(Nen, [this] { Guard([this] { OnYearEntered(); }); });
  // Enter on a row opens its declarations; a double click does too.
  OnEnterKey(Grid1, [this] { Guard([this] { EnterDeclarations(); }); });
  connect(Grid1, &QTableWidget::cellDoubleClicked, this,
          [this] { Guard([this] { EnterDeclarations(); }); });
  connect(Grid1, &QTableWidget::currentCellChanged, this,
          [this] { Guard([this] { ShowChosenSettlement(); }); });
  connect(CoSin, &QPushButton::clicked, this, [this] { Guard([this] { EnterDeclarations(); }); });
  connect(CoSeisan, &QPushButton::clicked, this, [this] { Guard([this] { SettleChosen(); }); });
  connect(CoZenSeisan, &QPushButton::clicked, this, [this] { Guard([this] { SettleAll(); }); });
  connect(CoTorikesi, &QPushButton::clicked, this,
          [this] { Guard([this] { CancelChosenSettlement(); }); });
  connect(ComPrn, &QComboBox::activated, this,
          [this] { Guard([this] { printer_.SelectPrinter(StdText(ComPrn->currentText())); }); });
  connect(CoGensen, &QPushButton::clicked, this,
          [this] { Guard([this] { PrintForms(PrintWithholdingSlips); }); });
  connect(CoHoukoku, &QPushButton::clicked, this,
          [this] { Guard([this] { PrintForms(PrintPaymentReports); }); });
  connect(Command2, &QPushButton::clicked, this,
          [this] { Guard([this] { CopyGridToClipboard(); }); });
  connect(CoCsv, &QPushButton::clicked, this, [this] { Guard([this] { SaveGridAsCsv(); }); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void FNenchoKei::ChoosePrinter() {
  const std::vector<PrinterEntry> listed = ListedPrinters(printer_.Printers());
  ComPrn->clear();
  for (const PrinterEntry& entry : listed) ComPrn->addItem(QText(entry.DeviceName));
  const std::optional<std::size_t> chosen =
      PrinterPosition(listed, ReadIniString(session_.settings_path, "PrintForm", "Printer", ""),
                      printer_.DeviceName());
  if (!chosen) return;
  ComPrn->setCurrentIndex(static_cast<int>(*chosen));
  printer_.SelectPrinter(listed[*chosen].DeviceName);
}

// ---- The table ----

bool FNenchoKei::ShowYear(int tax_year) {
  Nen->setText(QString::number(tax_year));
  tax_year_ = tax_year;
  adjusted_ = {};
  settled_cards_.clear();
  rules_.reset();
  setWindowTitle(QText(std::string(kCaption) + "　" + std::to_string(tax_year) + "年分"));
  bool known = true;
  const bool shown = Guarded(*session_.op, [&] {
    WaitCursor wait(*session_.op);
    const std::vector<YearEndRules> all =
        ReadYearEndRules(session_.shipped_dir / kYearEndFolderName);
    const YearEndRules* rules = YearEndRulesFor(all, tax_year);
    if (rules == nullptr) {
      known = false;
      return;
    }
    rules_ = *rules;
    const std::filesystem::path company = session_.year.CompanyPath();
    CompanyYearEnd adjusted =
        AdjustCompanyYear(company, session_.year.company(), tax_year, std::nullopt, *rules_);
    std::map<std::int16_t, SettledCard> settled;
    for (const SettledCard& card : SettledCardsOf(company, tax_year)) settled[card.code] = card;
    // Only with the settlements known: a row offered without them could be settled twice.
    adjusted_ = std::move(adjusted);
    settled_cards_ = std::move(settled);
  });
  ShowRows();
  if (!known) session_.op->Inform(NoYearEndRulesText(tax_year));
  return shown && known;
}

void FNenchoKei::ShowRows() {
  const int chosen = Grid1->currentRow();
  const std::vector<YearEndRow> rows = YearEndTableOf(adjusted_.employees);
  Grid1->clearContents();
  Grid1->setRowCount(static_cast<int>(rows.size()) - 1);
  for (std::size_t c = 0; c < kYearEndColumns; ++c) {
    Grid1->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(QText(rows[0][c])));
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < kYearEndColumns; ++c) {
      auto* item = new QTableWidgetItem(QText(rows[r][c]));
      item->setTextAlignment(IsYearEndFigureColumn(c) ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      Grid1->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
    }
  }
  Grid1->resizeColumnsToContents();
  if (Grid1->rowCount() > 0) {
    Grid1->setCurrentCell(std::clamp(chosen, 0, Grid1->rowCount() - 1), 0);
  }
  ShowChosenSettlement();
}

std::vector<YearEndRow> FNenchoKei::GridRows() const {
  std::vector<YearEndRow> rows(1);
  for (int c = 0; c < Grid1->columnCount(); ++c) {
    if (const QTableWidgetItem* heading = Grid1->horizontalHeaderItem(c)) {
      rows[0][static_cast<std::size_t>(c)] = StdText(heading->text());
    }
  }
  for (int r = 0; r < Grid1->rowCount(); ++r) {
    YearEndRow& row = rows.emplace_back();
    for (int c = 0; c < Grid1->columnCount(); ++c) {
      if (const QTableWidgetItem* cell = Grid1->item(r, c)) {
        row[static_cast<std::size_t>(c)] = StdText(cell->text());
      }
    }
  }
  return rows;
}

const CompanyYearEndEmployee* FNenchoKei::ChosenEmployee() const {
  const int row = Grid1->currentRow();
  if (row < 0 || row >= static_cast<int>(adjusted_.employees.size())) return nullptr;
  return &adjusted_.employees[static_cast<std::size_t>(row)];
}

void FNenchoKei::ShowChosenSettlement() {
  const CompanyYearEndEmployee* employee = ChosenEmployee();
  if (employee == nullptr) {
    Lab_Seisan->clear();
    return;
  }
  const EmployeeYearEnd& e = employee->adjustment;
  std::string text = e.name + "：";
  if (const auto card = settled_cards_.find(e.code); card != settled_cards_.end()) {
    text += "精算済み（" + CardText(card->second.data_year, card->second.month) + "）" +
            SettlementFigures(card->second.settlement);
  } else if (e.result.adjusted) {
    text += "未精算";
  } else {
    text += NotAdjustedText(e.result);
  }
  Lab_Seisan->setText(QText(text));
}

void FNenchoKei::OnYearEntered() {
  const QString text = Nen->text();
  const int year = text.toInt();
  if (year < kFirstSettlementYear || year > kLastSettlementYear) {
    Nen->setText(QString::number(tax_year_));
    Nen->selectAll();
    return;
  }
  if (year != tax_year_) ShowYear(year);
  Grid1->setFocus();
}

// ---- Declarations ----

void FNenchoKei::EnterDeclarations() {
  const CompanyYearEndEmployee* employee = ChosenEmployee();
  if (employee == nullptr) {
    session_.op->Inform(kNoRowMessage);
    return;
  }
  const EmployeeYearEnd& e = employee->adjustment;
  if (EditDeclarations(session_, tax_year_, e.code, e.name, this)) ShowYear(tax_year_);
  Grid1->setFocus();
}

// ---- Settlement ----

SettlementCard FNenchoKei::ChosenCard() const {
  return SeiCard->currentIndex() == 1 ? SettlementCard::kFirstPaidInJanuary
                                      : SettlementCard::kLastPaidInYear;
}

bool FNenchoKei::Settle(const CompanyYearEndEmployee& employee, bool ask) {
  const EmployeeYearEnd& e = employee.adjustment;
  if (!e.result.adjusted) {
    if (ask) session_.op->Inform(NotAdjustedText(e.result));
    return false;
  }
  const SettlementCard choice = ChosenCard();
  const std::filesystem::path company = session_.year.CompanyPath();
  std::optional<SettlementPlace> place;
  if (employee.cards) {
    place = SettlementPlaceOf(company, tax_year_, *employee.cards, choice, session_.year.company());
  }
  if (!place) {
    if (ask) {
      session_.op->Inform(e.name + (choice == SettlementCard::kLastPaidInYear
                                        ? "さんの精算するカードがありません。"
                                        : "さんの翌年1月に支払うカードがまだありません。"));
    }
    return false;
  }
  // A settlement stands on one card: one on another card is taken off first ("精算取消"), so
  // that the year is never settled twice.
  if (const auto settled = settled_cards_.find(e.code);
      settled != settled_cards_.end() &&
      (settled->second.data_year != place->data_year || settled->second.month != place->month)) {
    if (ask) {
      session_.op->Inform(e.name + "さんは" +
                          CardText(settled->second.data_year, settled->second.month) +
                          "で精算済みです。別のカードで精算するときは、先に精算を取り消して"
                          "ください。");
    }
    return false;
  }
  if (ask) {
    const YearEndResult& r = e.result;
    std::string figures;
    if (r.collect > 0) figures = "徴収 " + Yen(r.collect);
    if (r.balance > 0) figures = "過納額 " + Yen(r.balance);
    if (figures.empty()) figures = "過不足なし";
    const std::string question = e.name + "さんの年末調整を" +
                                 CardText(place->data_year, place->month) + "（" +
                                 FormatDate(place->pay_date) + "支払）で精算しますか？\r" + figures;
    if (session_.op->ShowMessage({question, kCaption, MessageButtons::kYesNo,
                                  MessageIcon::kQuestion, DefaultButton::kFirst}) !=
        MessageAnswer::kYes) {
      return false;
    }
  }
  WaitCursor wait(*session_.op);
  WithCardFiles(place->data_year,
                [&](CardFiles& files) { SettleEmployeeOnCard(files, *place, e, choice); });
  return true;
}

void FNenchoKei::WithCardFiles(int data_year, const std::function<void(CardFiles&)>& write) {
  // The open year's cards are written through the files the main window holds, so that they
  // stay the files it reads; another year's are opened for writing under the company's lock,
  // which the program holds.
  settled_ = true;
  if (data_year == session_.year.DataYear() && session_.year.card_files().is_open()) {
    write(session_.year.card_files());
    return;
  }
  CardFiles files;
  OpenYearCards(files,
                std::filesystem::path(session_.year.CompanyPath()) / std::to_string(data_year));
  write(files);
}

void FNenchoKei::CancelChosenSettlement() {
  const CompanyYearEndEmployee* employee = ChosenEmployee();
  if (employee == nullptr) {
    session_.op->Inform(kNoRowMessage);
    return;
  }
  const EmployeeYearEnd& e = employee->adjustment;
  const auto settled = settled_cards_.find(e.code);
  if (settled == settled_cards_.end()) {
    session_.op->Inform(e.name + "さんは精算されていません。");
    return;
  }
  const SettledCard card = settled->second;
  const std::string question =
      e.name + "さんの" + CardText(card.data_year, card.month) + "の精算を取り消しますか？";
  if (session_.op->ShowMessage({question, kCaption, MessageButtons::kYesNo, MessageIcon::kQuestion,
                                DefaultButton::kSecond}) != MessageAnswer::kYes) {
    return;
  }
  Guarded(*session_.op, [&] {
    WaitCursor wait(*session_.op);
    WithCardFiles(card.data_year, [&](CardFiles& files) {
      WriteCardYearEnds(files, {{card.code, card.month, std::nullopt}});
    });
  });
  ShowYear(tax_year_);
  Grid1->setFocus();
}

void FNenchoKei::SettleChosen() {
  const CompanyYearEndEmployee* employee = ChosenEmployee();
  if (employee == nullptr) {
    session_.op->Inform(kNoRowMessage);
    return;
  }
  Guarded(*session_.op, [&] {
    if (Settle(*employee, true))
      session_.op->Inform(kSettledMessage, "", MessageIcon::kInformation);
  });
  ShowYear(tax_year_);
  Grid1->setFocus();
}

void FNenchoKei::SettleAll() {
  std::vector<const CompanyYearEndEmployee*> to_settle;
  for (const CompanyYearEndEmployee& employee : adjusted_.employees) {
    if (employee.adjustment.result.adjusted && !settled_cards_.contains(employee.adjustment.code)) {
      to_settle.push_back(&employee);
    }
  }
  if (to_settle.empty()) {
    session_.op->Inform(kNothingToSettleMessage);
    return;
  }
  const std::string question =
      "年末調整をした " + std::to_string(to_settle.size()) + "人を" +
      (ChosenCard() == SettlementCard::kLastPaidInYear ? "最終支払のカード"
                                                       : "翌年1月支払のカード") +
      "で精算しますか？";
  if (session_.op->ShowMessage({question, kCaption, MessageButtons::kYesNo, MessageIcon::kQuestion,
                                DefaultButton::kFirst}) != MessageAnswer::kYes) {
    return;
  }
  std::vector<std::string> without_card;
  const bool done = Guarded(*session_.op, [&] {
    for (const CompanyYearEndEmployee* employee : to_settle) {
      if (!Settle(*employee, false)) without_card.push_back(employee->adjustment.name);
    }
  });
  ShowYear(tax_year_);
  // A failure was shown as the error it is; the table says who is settled.
  if (!done) {
    Grid1->setFocus();
    return;
  }
  std::string text = kSettledMessage;
  if (!without_card.empty()) {
    text += "\r精算するカードがない従業員：";
    for (std::size_t i = 0; i < without_card.size(); ++i) {
      text += (i == 0 ? "" : "、") + without_card[i];
    }
  }
  session_.op->Inform(text, "", MessageIcon::kInformation);
  Grid1->setFocus();
}

// ---- Printing, copy and CSV ----

void FNenchoKei::PrintForms(FormsPrint print) {
  const std::vector<YearEndSlip> slips = CompanySlipsOf(adjusted_);
  if (slips.empty()) {
    session_.op->Inform(kNothingToPrintMessage);
    return;
  }
  const SlipPayer payer = CompanyPayerOf(session_.year.CompanyPath(), adjusted_.company);
  WaitCursor wait(*session_.op);
  print(printer_, slips, payer);
}

void FNenchoKei::CopyGridToClipboard() {
  session_.op->SetClipboardText(TabSeparatedText(GridRows()));
  session_.op->Inform(kCopiedMessage, "", MessageIcon::kInformation);
}

void FNenchoKei::SaveGridAsCsv() {
  if (!ask_csv_path_) return;
  const std::string path = ask_csv_path_("年末調整_" + std::to_string(tax_year_) + "年分.csv");
  if (path.empty()) return;
  // The one text of the table: what the tool's nencho --csv writes.
  WriteOutputFile(path, KeptFoldersOf(session_), YearEndCsv(adjusted_.employees));
}

void FNenchoKei::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous() && !centred_) {
    centred_ = true;
    // As wide as the screen allows, up to the whole table: the figures are read across.
    int width = kWidestWindow;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      width = std::min(width, screen->availableGeometry().width() - kFrameAllowance);
    }
    resize(std::max(width, this->width()), height());
    CentreOnScreen(*this);
  }
}

bool ShowYearEndWindow(Session& session, Printer& printer, FNenchoKei::AskCsvPath ask_csv_path,
                       QWidget* parent) {
  FNenchoKei window(session, printer, std::move(ask_csv_path), parent);
  window.ShowYear(DefaultTaxYear(session.clock->Today()));
  window.Grid1->setFocus();
  session.op->ShowModal(window);
  return window.Settled();
}

}  // namespace rokuvane
