// The main window's tax windows, web pages, version window and logo, on a prepared company.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "forms/web_links.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "support/program_files.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/f1input.h"
#include "ui/main/logo.h"
#include "ui/masters/fgen.h"
#include "ui/masters/fgenkei.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;

// A company with one active employee, opened on 10 June 2024.
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{CalendarDate{2024, 6, 10}};
  Session session;
  std::unique_ptr<F1input> window;

  fs::path Program() const { return dir / "program"; }
  fs::path Settings() const { return Program() / "rokuvane.ini"; }
  std::string CompanyPath() const { return (Program() / "Data").string() + "/"; }

  Fixture() {
    fs::create_directories(Program() / "Data" / "2024");
    testing::CopyShippedProgramFiles(Program());
    WriteIniString(Settings(), kMainSection, kPathKey, CompanyPath());
    WriteIniString(Settings(), kMainSection, kVersionKey, ProgramVersion);
    const CompanyRecord company = testing::ShopCompany("テスト商会");
    {
      RecordFile file = OpenCompanyFile(CompanyFilePath(CompanyPath()));
      WriteCompany(file, company);
    }
    WriteRatePeriods(Program() / "Data" / kRatePeriodsFileName, DefaultRatePeriods());
    EmployeeRecord employee = NewEmployeeRecord(company);
    employee.Code = 1;
    employee.Nama = "山田";
    employee.Ver = "131";
    {
      RecordFile file = OpenEmployeeFile(EmployeeFilePath(CompanyPath()));
      WriteEmployee(file, 1, employee);
    }
    session.op = &op;
    session.clock = &clock;
    session.program_dir = Program();
    session.settings_path = Settings();
  }

  bool Load() {
    window = std::make_unique<F1input>(session);
    if (!window->Load()) return false;
    window->show();
    QApplication::setActiveWindow(window.get());
    return QTest::qWaitForWindowActive(window.get());
  }
  void Trigger(const char* name) {
    QAction* action = window->findChild<QAction*>(name);
    QVERIFY2(action != nullptr && action->isEnabled(), name);
    action->trigger();
  }
  template <typename T>
  int Count() const {
    return static_cast<int>(window->findChildren<T*>().size());
  }
};

}  // namespace

class F1inputLinksTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void theTaxWindowsOpenBesideTheMainWindowOnceEach() {
    QVERIFY(f->Load());
    f->Trigger("MZei");
    QCOMPARE(f->Count<FGen>(), 1);
    FGen* editor = f->window->findChild<FGen*>();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->isModal());
    QVERIFY(editor->FileOpen());
    f->Trigger("MZei");  // brought to the front, not opened twice
    QCOMPARE(f->Count<FGen>(), 1);
    f->Trigger("MGenkei");
    f->Trigger("MGenkei");
    QCOMPARE(f->Count<FGenKei>(), 1);
    QVERIFY(f->window->findChild<FGenKei*>()->isVisible());
    // Neither blocks the main window.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(f->window->isEnabled());
    QCOMPARE(f->op.modals().size(), std::size_t{0});
    editor->close();
    QTRY_COMPARE(f->Count<FGen>(), 0);
    f->Trigger("MZei");
    QCOMPARE(f->Count<FGen>(), 1);
  }

  void theWebPagesComeFromTheSettingsWithTheProjectsPagesAsDefaults() {
    WriteIniString(f->Settings(), kWebSection, "KeijiURL", "http://bbs.example.net/rokuvane");
    QVERIFY(f->Load());
    f->Trigger("MHomeURL");
    f->Trigger("MKeijiURL");
    auto* logo = f->window->findChild<LogoPicture*>("Picture2");
    QVERIFY(logo != nullptr);
    QCOMPARE(f->window->menuBar()->cornerWidget(Qt::TopRightCorner), logo);
    QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(logo, Qt::LeftButton);
    QCOMPARE(f->op.web_addresses(),
             (std::vector<std::string>{"https://rokuvane.example.org/",
                                       "http://bbs.example.net/rokuvane",
                                       "https://rokuvane.example.org/about/"}));
  }

  void anAddressOtherThanHttpOrHttpsIsRefused_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("program") << "C:\\Windows\\system32\\calc.exe";
    QTest::newRow("javascript") << "javascript:alert(1)";
  }
  void anAddressOtherThanHttpOrHttpsIsRefused() {
    QFETCH(QString, address);
    WriteIniString(f->Settings(), kWebSection, "MakerURL", address.toStdString());
    QVERIFY(f->Load());
    f->op.ExpectMessage(Message{RefusedWebAddressMessage(WebLink::kMaker, address.toStdString()),
                                "", MessageButtons::kOk, MessageIcon::kExclamation,
                                DefaultButton::kFirst});
    QTest::mouseClick(f->window->findChild<LogoPicture*>("Picture2"), Qt::LeftButton);
    QVERIFY(f->op.VerifyAllUsed());
    QVERIFY(f->op.web_addresses().empty());
  }

  void theVersionMenuShowsTheVersionWindowModally() {
    QVERIFY(f->Load());
    f->op.ExpectModal("FVer", QDialog::Accepted);
    f->Trigger("MVer");
    QVERIFY(f->op.VerifyAllUsed());
  }

 private:
  std::unique_ptr<Fixture> f;
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::F1inputLinksTest)
#include "f1input_links_test.moc"
