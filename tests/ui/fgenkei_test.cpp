// The tax calculator offscreen: against rokuvane-tool tax (the built tool, run as a program) on
// a table of amounts and dependents for 2010 and 2026, both columns and both methods, and the
// clearing, the empty boxes and the refusals.

#include "ui/masters/fgenkei.h"

#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/amounts.h"
#include "payroll/current_law.h"
#include "store/clock.h"
#include "store/rate_files.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The shipped tables in a program directory of their own.
struct ProgramDir {
  TempDir dir;
  ProgramDir() {
    fs::copy_file(fs::path(ROKUVANE_BINARY_DIR) / kTaxTableFileName, dir / kTaxTableFileName);
    fs::copy(fs::path(ROKUVANE_SOURCE_DIR) / "data" / kWithholdingFolderName,
             dir / kWithholdingFolderName);
  }
};

struct ToolRun {
  int status = -1;
  std::vector<std::string> lines;  // one tax per amount
  std::string rules;               // the first line of standard error
};

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ToolRun RunTool(const std::vector<std::string>& args, const fs::path& scratch) {
  std::string command = ShellQuote((fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool").string());
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  const fs::path err_file = scratch / "stderr.txt";
  command += " 2>" + ShellQuote(err_file.string());
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  std::ifstream err(err_file);
  std::getline(err, run.rules);
  return run;
}

const std::vector<int> kAmounts = {0,      50000,   86999,   87000,   88999,  99000,
                                   150999, 220999,  221000,  300000,  517000, 739999,
                                   740000, 1129999, 1130000, 1500000, 3000000};

void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class FGenKeiTest : public QObject {
  Q_OBJECT

 private slots:
  void agreesWithTheToolsTax_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("method");  // the tool's --method
    QTest::addColumn<QString>("rules");
    for (int year : {2010, 2026}) {
      const QString rules = year == 2010 ? "gensen.dat 200701" : "令和8年分";
      for (const char* method : {"table", "formula"}) {
        QTest::addRow("%d %s", year, method) << year << QString(method) << rules;
      }
    }
  }
  void agreesWithTheToolsTax() {
    QFETCH(int, year);
    QFETCH(QString, method);
    QFETCH(QString, rules);
    ProgramDir program;
    TestOperator op;
    const FixedClock clock(CalendarDate{year, 6, 15});
    Session session;
    session.op = &op;
    session.clock = &clock;
    session.program_dir = program.dir.path();
    CompanyRecord company;
    company.CoGenHyou = method == "table" ? kTaxMethodTableLookUp : kTaxMethodFormula;
    session.year.SetCompany(company);
    FGenKei window(session);
    ShowActive(window);
    for (const char* column : {"kou", "otsu"}) {
      (std::string(column) == "kou" ? window.OpRan0 : window.OpRan1)->setChecked(true);
      for (int dependents : {0, 1, 3, 7, 10}) {
        std::vector<std::string> args = {"tax",
                                         "--dependents",
                                         std::to_string(dependents),
                                         "--column",
                                         column,
                                         "--method",
                                         method.toStdString(),
                                         "--date",
                                         std::to_string(year) + "-06-15",
                                         "--program-dir",
                                         program.dir.path().string()};
        for (int amount : kAmounts) {
          args.push_back("--amount");
          args.push_back(std::to_string(amount));
        }
        const ToolRun run = RunTool(args, program.dir.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromStdString(run.rules), rules);
        QCOMPARE(run.lines.size(), kAmounts.size());
        for (std::size_t i = 0; i < kAmounts.size(); ++i) {
          window.Text1->clear();
          window.Text1->setFocus();
          QTest::keyClicks(window.Text1, QString::number(kAmounts[i]));
          window.Text2->setText(QString::number(dependents));
          window.Command1->click();
          QString shown = window.Label2->text();
          QVERIFY2(shown == QString::fromStdString(FormatAmount(std::stoll(run.lines[i]))),
                   qPrintable(QString("%1 %2 dependents %3: %4, the tool %5")
                                  .arg(column)
                                  .arg(kAmounts[i])
                                  .arg(dependents)
                                  .arg(shown)
                                  .arg(QString::fromStdString(run.lines[i]))));
          QCOMPARE(window.Rules->text(), "適用: " + rules);
        }
      }
    }
    QCOMPARE(op.messages().size(), std::size_t{0});
  }

  void emptyBoxesComputeTheTaxOfZeroAndClearEmptiesEverything() {
    ProgramDir program;
    TestOperator op;
    const FixedClock clock(CalendarDate{2026, 6, 15});
    Session session;
    session.op = &op;
    session.clock = &clock;
    session.program_dir = program.dir.path();
    FGenKei window(session);
    ShowActive(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("源泉計算フォーム"));
    QVERIFY(!window.isModal());
    QVERIFY(window.OpRan0->isChecked());
    QVERIFY(window.Text1->text().isEmpty());
    QVERIFY(window.Label2->text().isEmpty());
    window.Command1->click();
    QCOMPARE(window.Text1->text(), QStringLiteral("0"));
    QCOMPARE(window.Text2->text(), QStringLiteral("0"));
    QCOMPARE(window.Label2->text(), QStringLiteral("0"));
    QCOMPARE(window.Rules->text(), QStringLiteral("適用: 令和8年分"));

    QTest::keyClicks(window.Text1, "1234567");
    QCOMPARE(window.Text1->text(), QStringLiteral("1,234,567"));  // grouped while typed
    window.Command3->click();
    for (QString text : {window.Text1->text(), window.Text2->text(), window.Label2->text(),
                         window.Rules->text()}) {
      QVERIFY(text.isEmpty());
    }
    QCOMPARE(QApplication::focusWidget(), window.Text1);
  }

  void aBoxThatHoldsNoNumberIsRefusedWithoutComputing() {
    ProgramDir program;
    TestOperator op;
    const FixedClock clock(CalendarDate{2026, 6, 15});
    Session session;
    session.op = &op;
    session.clock = &clock;
    session.program_dir = program.dir.path();
    FGenKei window(session);
    ShowActive(window);
    window.Text1->setText("300,000");
    window.Text2->setText("ふたり");
    op.ExpectMessage(Message{"[ ふたり ] は無効な値です。\r0から100までの範囲で入力してください。",
                             "入力エラー", MessageButtons::kOk, MessageIcon::kCritical,
                             DefaultButton::kFirst});
    window.Command1->click();
    QVERIFY(op.VerifyAllUsed());
    QVERIFY(window.Label2->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), window.Text2);
    QCOMPARE(window.Text2->selectedText(), window.Text2->text());
  }

  void aVersionRegisteredMeanwhileCountsAtTheNextComputation() {
    ProgramDir program;
    TestOperator op;
    const FixedClock clock(CalendarDate{2030, 6, 15});
    Session session;
    session.op = &op;
    session.clock = &clock;
    session.program_dir = program.dir.path();
    FGenKei window(session);
    window.Text1->setText("300000");
    window.Command1->click();
    QCOMPARE(window.Rules->text(), QStringLiteral("適用: 令和9年分"));
    QCOMPARE(
        window.RulesWarning->text(),
        QStringLiteral("令和12年分の源泉徴収税額表が組み込まれていません。令和9年分で計算しました。"
                       "新しい税額表が出ていることがあります。"));
    {
      RecordFile file = OpenTaxTableFile(program.dir / kTaxTableFileName);
      TaxTableRecord user = ReadTaxTable(file, 1);
      user.NenTuki = 203001;
      WriteTaxTable(file, TaxTableCount(file) + 1, user);
    }
    window.Command1->click();
    QCOMPARE(window.Rules->text(), QStringLiteral("適用: gensen.dat 203001"));
    QVERIFY(window.RulesWarning->text().isEmpty());
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FGenKeiTest)
#include "fgenkei_test.moc"
