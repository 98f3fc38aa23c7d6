#include "ui/views/grade_review_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "payroll/amounts.h"
#include "store/employee_details.h"
#include "store/social_insurance_rules.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kTitle[] = "標準報酬月額の見直し";
constexpr char kNoneMarked[] = "採用する従業員に印を付けてください。";

const char* const kHeadings[GradeReviewWindow::kColumnCount] = {
    "採用", "ｺｰﾄﾞ",      "氏　名",    "区分", "4月",       "5月",       "6月",
    "平均", "健保 現在", "健保 提案", "差",   "厚年 現在", "厚年 提案", "随時改定の候補"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

QTableWidgetItem* Cell(const std::string& text, bool right = false) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

std::string Yen(std::optional<std::int32_t> amount) {
  return amount ? FormatAmount(*amount) + "円" : "なし";
}

std::string NowText(const GradeProposal& p) {
  if (!p.current_health) return "なし";
  return p.current_grade ? GradeText(*p.current_grade, *p.current_health) : Yen(p.current_health);
}

std::string Ym(const YearMonth& month) {
  return std::to_string(month.year) + "年" + std::to_string(month.month) + "月";
}

}  // namespace

GradeReviewWindow::GradeReviewWindow(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName("GradeReviewWindow");
  setWindowTitle(QString::fromUtf8(kTitle));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Lab = Named(new QLabel(this), "Lab");
  Lab->setWordWrap(true);
  Grid = Named(new QTableWidget(0, kColumnCount, this), "Grid");
  QStringList headings;
  for (const char* heading : kHeadings) headings << QString::fromUtf8(heading);
  Grid->setHorizontalHeaderLabels(headings);
  Grid->verticalHeader()->setVisible(false);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setMinimumSize(1180, 260);
  CoToroku = Named(new QPushButton(QStringLiteral("登録"), this), "CoToroku");
  CoClose = Named(new QPushButton(QStringLiteral("閉じる"), this), "CoClose");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CoToroku);
  buttons->addWidget(CoClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Lab);
  layout->addWidget(Grid);
  layout->addLayout(buttons);

  connect(CoToroku, &QPushButton::clicked, this,
          [this] { Guarded(*session_.op, [this] { RegisterAccepted(); }); });
  connect(CoClose, &QPushButton::clicked, this, &QDialog::reject);
  Guarded(*session_.op, [this] { Review(); });
  Grid->setFocus();
  CentreOnScreen(*this);
}

void GradeReviewWindow::Review() {
  const SocialInsuranceRules rules = ReadSocialInsuranceRulesOf(session_.program_dir);
  review_ = ReviewGrades(session_.year.CompanyPath(), session_.year.DataYear(),
                         session_.year.company(), rules, kinds_);
  Fill();
}

void GradeReviewWindow::Fill() {
  const int year = review_.year;
  if (!review_.problem.empty()) {
    Lab->setText(Text(review_.problem));
  } else if (review_.employees.empty()) {
    Lab->setText(QStringLiteral("標準報酬月額から計算する従業員はいません。"));
  } else {
    Lab->setText(Text(std::to_string(year) + "年4月・5月・6月に支払った報酬（支払基礎日数" +
                      "の足りない月は除外）から、" + Ym(review_.from) +
                      "分からの標準報酬月額を提案します。採用する従業員に印を付けて「登録」"
                      "を押してください。作成済みのカードは変わりません。"));
  }
  // The marks stay with their employees when the table is filled again.
  std::set<std::int16_t> marked;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const QTableWidgetItem* item = Grid->item(row, kAcceptColumn);
    if (item != nullptr && item->checkState() == Qt::Checked) {
      marked.insert(static_cast<std::int16_t>(Grid->item(row, kCodeColumn)->text().toInt()));
    }
  }
  Grid->setRowCount(0);
  Grid->setRowCount(static_cast<int>(review_.employees.size()));
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const GradeProposal& p = review_.employees[static_cast<std::size_t>(row)];
    auto* accept = Cell("");
    if (p.proposed) {
      accept->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      accept->setCheckState(marked.count(p.code) ? Qt::Checked : Qt::Unchecked);
    }
    Grid->setItem(row, kAcceptColumn, accept);
    Grid->setItem(row, kCodeColumn, Cell(std::to_string(p.code), true));
    Grid->setItem(row, kNameColumn, Cell(p.name));
    auto* kind = new QComboBox(Grid);
    kind->setObjectName(QString("Kind%1").arg(p.code));
    for (InsuredWorkKind k : kInsuredWorkKinds)
      kind->addItem(Text(std::string(InsuredWorkText(k))));
    kind->setCurrentIndex(static_cast<int>(p.kind));
    const std::int16_t code = p.code;
    connect(kind, &QComboBox::currentIndexChanged, this, [this, code](int index) {
      Guarded(*session_.op, [this, code, index] { OnKindChosen(code, index); });
    });
    Grid->setCellWidget(row, kKindColumn, kind);
    for (int m = 0; m < 3; ++m) {
      Grid->setItem(row, kAprilColumn + m, Cell(PaidMonthText(p.average.months[m]), true));
    }
    Grid->setItem(row, kAverageColumn,
                  Cell(p.average.average ? FormatAmount(*p.average.average) + "円" : "なし", true));
    Grid->setItem(row, kHealthNowColumn, Cell(NowText(p), true));
    Grid->setItem(
        row, kHealthProposedColumn,
        Cell(p.proposed ? GradeText(p.proposed->grade, p.proposed->health) : "今のまま", true));
    Grid->setItem(row, kDifferenceColumn,
                  Cell(p.difference ? DifferenceText(*p.difference) : "", true));
    Grid->setItem(row, kPensionNowColumn, Cell(Yen(p.current_pension), true));
    Grid->setItem(row, kPensionProposedColumn,
                  Cell(p.proposed ? Yen(p.proposed->pension) : "今のまま", true));
    std::string candidates;
    for (const RevisionCandidate& c : p.candidates) {
      candidates += (candidates.empty() ? "" : "\n") + CandidateText(c);
    }
    Grid->setItem(row, kCandidateColumn, Cell(candidates));
  }
  Grid->resizeColumnsToContents();
  Grid->resizeRowsToContents();
  CoToroku->setEnabled(!review_.employees.empty());
  // On the keyboard: the arrows go from employee to employee, the space bar marks one.
  if (Grid->rowCount() > 0 && Grid->currentRow() < 0) Grid->setCurrentCell(0, kAcceptColumn);
}

void GradeReviewWindow::OnKindChosen(std::int16_t code, int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kInsuredWorkKinds))) return;
  kinds_[code] = kInsuredWorkKinds[index];
  Review();
}

void GradeReviewWindow::RegisterAccepted() {
  std::vector<const GradeProposal*> accepted;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const QTableWidgetItem* item = Grid->item(row, kAcceptColumn);
    if (item != nullptr && item->checkState() == Qt::Checked) {
      accepted.push_back(&review_.employees[static_cast<std::size_t>(row)]);
    }
  }
  const std::string title = kTitle;
  if (accepted.empty()) {
    session_.op->Inform(kNoneMarked, title);
    return;
  }
  const std::string count = std::to_string(accepted.size());
  const MessageAnswer answer = session_.op->ShowMessage(
      {count + "人の標準報酬月額を" + Ym(review_.from) + "分から登録しますか？", title,
       MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst});
  if (answer != MessageAnswer::kYes) return;
  const std::filesystem::path path = EmployeeDetailsPath(session_.year.CompanyPath());
  EmployeeDetails details = EmployeeDetails::Read(path);
  for (const GradeProposal* proposal : accepted) AcceptProposal(details, *proposal, review_.from);
  details.Write(path);
  for (const GradeProposal* proposal : accepted) kinds_.erase(proposal->code);
  session_.op->Inform(count + "人の標準報酬月額を登録しました。", title);
  // Unmarked, the table shows the grades now in force.
  for (int row = 0; row < Grid->rowCount(); ++row) {
    if (QTableWidgetItem* item = Grid->item(row, kAcceptColumn);
        item->flags() & Qt::ItemIsUserCheckable) {
      item->setCheckState(Qt::Unchecked);
    }
  }
  Review();
}

void ShowGradeReview(Session& session, QWidget* parent) {
  GradeReviewWindow window(session, parent);
  session.op->ShowModal(window);
}

}  // namespace rokuvane
