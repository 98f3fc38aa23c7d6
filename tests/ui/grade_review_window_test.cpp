// The review of the grades offscreen: the proposals of the company of the grades fixture, the
// months left out and the candidate, a kind chosen per employee, registering the marked
// employees into Jyugyo.ini after the question, and the main window's menu item that opens it.

#include "ui/views/grade_review_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "store/employee_details.h"
#include "store/employee_insurance.h"
#include "store/insured_work.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "support/file_bytes.h"
#include "support/grade_review_fixture.h"
#include "support/program_files.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

using W = GradeReviewWindow;

const CalendarDate kToday{2026, 10, 10};
const char kTitle[] = "標準報酬月額の見直し";

struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{kToday};
  Session session;
  std::unique_ptr<W> window;

  std::filesystem::path Company() const { return dir / "Data"; }
  std::filesystem::path Program() const { return dir / "program"; }

  Fixture() {
    std::filesystem::create_directories(Company() / "2026");
    testing::WriteGradeReviewCompany(Company());
    testing::CopyShippedProgramFiles(Program());
    std::filesystem::copy(std::filesystem::path(ROKUVANE_BINARY_DIR) / kSocialInsuranceFolderName,
                          Program() / kSocialInsuranceFolderName);
    session.op = &op;
    session.clock = &clock;
    session.program_dir = Program();
    session.year.OpenCompany(Company().string() + "/");
    session.year.ChangeYear(2026);
    session.year.SetCompany(testing::GradeReviewCompany());
  }

  W& Open() {
    window = std::make_unique<W>(session);
    window->show();
    return *window;
  }

  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = window->Grid->item(row, column);
    return item == nullptr ? QString() : item->text();
  }
  void Mark(int row) { window->Grid->item(row, W::kAcceptColumn)->setCheckState(Qt::Checked); }
  EmployeeDetails Details() const {
    return EmployeeDetails::Read(EmployeeDetailsPath(session.year.CompanyPath()));
  }
};

Message Question(const std::string& text) {
  return {text, kTitle, MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst};
}
Message Told(const std::string& text) {
  return {text, kTitle, MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst};
}

}  // namespace

class GradeReviewWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Fixture> f;

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() {
    QVERIFY2(f->op.VerifyAllUsed(), f->op.FailureReport().c_str());
    f.reset();
  }

  void showsEachComputedEmployeesProposal() {
    W& w = f->Open();
    QCOMPARE(w.windowTitle(), QString::fromUtf8(kTitle));
    QVERIFY(w.Lab->text().startsWith(QString::fromUtf8(
        "2026年4月・5月・6月に支払った報酬（支払基礎日数の足りない月は除外）から、2026年9月分")));
    QCOMPARE(w.Grid->horizontalHeaderItem(W::kCandidateColumn)->text(),
             QString::fromUtf8("随時改定の候補"));
    QCOMPARE(w.Grid->rowCount(), 3);  // 鈴木 types his amounts
    QCOMPARE(f->Cell(0, W::kCodeColumn), QString("1"));
    QCOMPARE(f->Cell(0, W::kNameColumn), QString::fromUtf8("山田 太郎"));
    QCOMPARE(f->Cell(0, W::kAprilColumn), QString::fromUtf8("310,000円 31日"));
    QCOMPARE(f->Cell(0, W::kAverageColumn), QString::fromUtf8("310,000円"));
    QCOMPARE(f->Cell(0, W::kHealthNowColumn), QString::fromUtf8("22等級 300,000円"));
    QCOMPARE(f->Cell(0, W::kHealthProposedColumn), QString::fromUtf8("23等級 320,000円"));
    QCOMPARE(f->Cell(0, W::kDifferenceColumn), QString("+1"));
    QCOMPARE(f->Cell(0, W::kPensionNowColumn), QString::fromUtf8("300,000円"));
    QCOMPARE(f->Cell(0, W::kPensionProposedColumn), QString::fromUtf8("320,000円"));
    QCOMPARE(f->Cell(1, W::kMayColumn), QString::fromUtf8("100,000円 16日 除外"));
    auto* kind = qobject_cast<QComboBox*>(w.Grid->cellWidget(1, W::kKindColumn));
    QVERIFY(kind != nullptr);
    QCOMPARE(kind->currentText(), QString::fromUtf8("パート"));
    QVERIFY(f->Cell(2, W::kCandidateColumn)
                .startsWith(QString::fromUtf8("2026年7月支払から固定的賃金が上がりました。")));
    QCOMPARE(f->Cell(0, W::kCandidateColumn), QString());
    QCOMPARE(w.Grid->item(0, W::kAcceptColumn)->checkState(), Qt::Unchecked);
    QVERIFY(w.CoToroku->isEnabled());
  }

  void registersTheMarkedEmployeesFromSeptember() {
    W& w = f->Open();
    const std::string before = f->Details().bytes();
    // Nothing marked: told so.
    f->op.ExpectMessage(Told("採用する従業員に印を付けてください。"));
    w.CoToroku->click();
    // Marked, then "いいえ": nothing written.
    f->Mark(0);
    f->op.ExpectMessage(Question("1人の標準報酬月額を2026年9月分から登録しますか？"),
                        MessageAnswer::kNo);
    w.CoToroku->click();
    QCOMPARE(f->Details().bytes(), before);
    // "はい": 山田's grades from September, 佐藤's and 高橋's as they were.
    f->op.ExpectMessage(Question("1人の標準報酬月額を2026年9月分から登録しますか？"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(Told("1人の標準報酬月額を登録しました。"));
    w.CoToroku->click();
    const EmployeeDetails details = f->Details();
    const EmployeeInsurance yamada = EmployeeInsuranceOf(details, 1);
    const std::vector<StandardFrom> expected = {{{2025, 9}, 300000}, {{2026, 9}, 320000}};
    QVERIFY(yamada.health == expected);
    QVERIFY(yamada.pension == expected);
    QCOMPARE(EmployeeInsuranceOf(details, 3).health.size(), std::size_t{1});
    QCOMPARE(EmployeeInsuranceOf(details, 4).health.size(), std::size_t{1});
    // The table shows the grade now in force, unmarked.
    QCOMPARE(f->Cell(0, W::kHealthNowColumn), QString::fromUtf8("23等級 320,000円"));
    QCOMPARE(f->Cell(0, W::kDifferenceColumn), QString("0"));
    QCOMPARE(w.Grid->item(0, W::kAcceptColumn)->checkState(), Qt::Unchecked);
  }

  void theSpaceBarMarksTheEmployeeOfTheCurrentRow() {
    W& w = f->Open();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Grid));
    QCOMPARE(w.Grid->currentRow(), 0);
    QCOMPARE(w.Grid->currentColumn(), int{W::kAcceptColumn});
    QTest::keyClick(w.Grid, Qt::Key_Down);
    QTest::keyClick(w.Grid, Qt::Key_Space);
    QCOMPARE(w.Grid->item(1, W::kAcceptColumn)->checkState(), Qt::Checked);
    QCOMPARE(w.Grid->item(0, W::kAcceptColumn)->checkState(), Qt::Unchecked);
  }

  void aKindChosenCountsItsDaysAndIsKeptWithTheGrades() {
    W& w = f->Open();
    f->Mark(1);
    auto* kind = qobject_cast<QComboBox*>(w.Grid->cellWidget(1, W::kKindColumn));
    kind->setCurrentIndex(2);  // 短時間労働者: May's 16 days count
    QCOMPARE(f->Cell(1, W::kMayColumn), QString::fromUtf8("100,000円 16日"));
    QCOMPARE(f->Cell(1, W::kAverageColumn), QString::fromUtf8("113,333円"));
    QCOMPARE(w.Grid->item(1, W::kAcceptColumn)->checkState(), Qt::Checked);  // kept
    // Not yet written.
    QCOMPARE(InsuredWorkOf(f->Details(), 3), InsuredWorkKind::kPartTime);
    f->op.ExpectMessage(Question("1人の標準報酬月額を2026年9月分から登録しますか？"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage(Told("1人の標準報酬月額を登録しました。"));
    w.CoToroku->click();
    QCOMPARE(InsuredWorkOf(f->Details(), 3), InsuredWorkKind::kShortTime);
    QCOMPARE(*StandardFor(EmployeeInsuranceOf(f->Details(), 3).health, {2026, 9}),
             std::int32_t{110000});
  }

  void withoutTheGradeTablesNothingIsProposed() {
    std::filesystem::remove_all(f->Program() / kSocialInsuranceFolderName);
    W& w = f->Open();
    QCOMPARE(w.Lab->text(),
             QString::fromUtf8("2026年9月分からの標準報酬月額の等級表がありません。"));
    QCOMPARE(w.Grid->rowCount(), 0);
    QVERIFY(!w.CoToroku->isEnabled());
  }

  void theMainWindowsMenuOpensIt() {
    WriteIniString(f->Program() / "rokuvane.ini", kMainSection, kPathKey,
                   f->session.year.CompanyPath());
    WriteIniString(f->Program() / "rokuvane.ini", kMainSection, kVersionKey, ProgramVersion);
    WriteRatePeriods(f->Company() / kRatePeriodsFileName, DefaultRatePeriods());
    Session session;
    session.op = &f->op;
    session.clock = &f->clock;
    session.program_dir = f->Program();
    session.settings_path = f->Program() / "rokuvane.ini";
    F1input main_window(session);
    QVERIFY(main_window.Load());
    main_window.show();
    QVERIFY(main_window.MGrades->isEnabled());
    QCOMPARE(main_window.MGrades->text(), QString::fromUtf8("標準報酬月額の見直し(&G)..."));
    int rows = 0;
    f->op.ExpectModal("GradeReviewWindow", [&rows](QDialog& shown) {
      rows = static_cast<W&>(shown).Grid->rowCount();
      return int{QDialog::Rejected};
    });
    main_window.MGrades->trigger();
    QCOMPARE(rows, 3);
    main_window.EndProgram();
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::GradeReviewWindowTest)
#include "grade_review_window_test.moc"
