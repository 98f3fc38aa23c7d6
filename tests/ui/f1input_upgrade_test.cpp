// The main window's start-up on files of earlier releases: the employee master upgraded with
// its bank dialog, the year's cards upgraded when the year opens, and a file of an unknown
// version ending the program with the files as they were.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "store/profile.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "store/upgrade.h"
#include "support/file_bytes.h"
#include "support/old_layouts.h"
#include "support/program_files.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/f1input.h"
#include "ui/masters/fkouzahen.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

Message Plain(std::string text) {
  return {std::move(text), "", MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst};
}

CompanyRecord TestCompany() {
  CompanyRecord company = testing::ShopCompany("テスト商会");
  company.Kinyu = 1234;
  company.Ginkou = "ﾆﾎﾝ";
  company.SitenBan = 56;
  company.SitenMei = "ﾎﾝﾃﾝ";
  return company;
}

std::vector<testing::OldEmployee> OldEmployees() {
  std::vector<testing::OldEmployee> employees(3);
  employees[0].code = 1;
  employees[1].code = 2;
  employees[1].kouza = "口座 １２３４５６７";
  employees[1].siha = 1;
  employees[2].code = 3;
  employees[2].kouza = "普通 7654321";
  return employees;
}

// A company ready for work, on 10 June 2024 (the June cards are due).
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{DateTime{{2024, 6, 10}, 9, 0, 0}};
  Session session;
  std::unique_ptr<F1input> window;

  fs::path Program() const { return dir / "program"; }
  fs::path Company() const { return Program() / "Data"; }
  std::string CompanyPath() const { return Company().string() + "/"; }
  fs::path Employees() const { return Company() / kEmployeeFileName; }
  fs::path Year() const { return Company() / "2024"; }

  Fixture() {
    fs::create_directories(Year());
    testing::CopyShippedProgramFiles(Program());
    session.op = &op;
    session.clock = &clock;
    session.program_dir = Program();
    session.settings_path = Program() / "rokuvane.ini";
    WriteIniString(session.settings_path, kMainSection, kPathKey, CompanyPath());
    WriteIniString(session.settings_path, kMainSection, kVersionKey, ProgramVersion);
    RecordFile company = OpenCompanyFile(CompanyFilePath(CompanyPath()));
    WriteCompany(company, TestCompany());
    WriteRatePeriods(Company() / kRatePeriodsFileName, DefaultRatePeriods());
  }

  void WriteCurrentEmployees() {
    RecordFile file = OpenEmployeeFile(Employees());
    EmployeeRecord employee = NewEmployeeRecord(TestCompany());
    employee.Code = 1;
    employee.Nama = "山田";
    employee.Ver = "131";
    WriteEmployee(file, 1, employee);
  }

  bool Load() {
    window = std::make_unique<F1input>(session);
    return window->Load();
  }
};

}  // namespace

class F1inputUpgradeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() {
    if (f && f->window) f->window->close();
    f.reset();
  }

  void oldEmployeeMasterIsUpgradedWithOneBankDialog() {
    const std::string old = testing::OldEmployeeFile(OldEmployees(), 316);
    WriteFileBytes(f->Employees(), old);
    f->op.ExpectMessage(Plain(EmployeeUpgradeMessage(kEmployeeLayout316)));
    // Two employees have an account number: the dialog comes once, on the company's bank.
    f->op.ExpectModal("FKouzaHen", [](QDialog& shown) {
      static_cast<FKouzaHen&>(shown).Command1->click();
      return shown.result();
    });
    QVERIFY(f->Load());

    QCOMPARE(ReadFileBytes(f->Company() / "Jyugyo.095"), old);
    QCOMPARE(ReadFileBytes(f->Employees()).size(), std::size_t{3 * 768});
    RecordFile file = OpenEmployeeFile(f->Employees());
    const EmployeeRecord cash = ReadEmployee(file, 1);
    const EmployeeRecord bank = ReadEmployee(file, 2);
    QCOMPARE(cash.Ver.text, std::string("131"));
    QCOMPARE(cash.Kinyu, std::int16_t{0});
    QCOMPARE(bank.KouzaBan, 1234567);
    QCOMPARE(bank.Kinyu, std::int16_t{1234});
    QCOMPARE(bank.Ginkou.text, std::string("ﾆﾎﾝ"));
    QCOMPARE(ReadEmployee(file, 3).SitenMei.text, std::string("ﾎﾝﾃﾝ"));
    QVERIFY(f->session.year.card_files().is_open());
  }

  void unknownEmployeeMasterEndsTheProgramUnchanged() {
    std::string bytes(768 * 5, '\x01');
    bytes.replace(316, 3, "999");
    WriteFileBytes(f->Employees(), bytes);
    f->op.ExpectMessage(Plain(kUnknownFileVersionMessage));
    QVERIFY(!f->Load());
    QCOMPARE(ReadFileBytes(f->Employees()), bytes);
    QVERIFY(!fs::exists(f->Company() / "Jyugyo.095"));
    QVERIFY(!f->session.year.card_files().is_open());
  }

  void oldCardsAreUpgradedWhenTheYearOpens() {
    f->WriteCurrentEmployees();
    std::vector<testing::OldCard> cards(2);
    cards[1].code = 1;
    cards[1].tuki = 5;
    for (testing::OldCard& card : cards) card.stamp = "096";
    const std::string old = testing::OldCardFile(cards, 1524);
    WriteFileBytes(f->Year() / kCardDataFileName, old);
    f->op.ExpectMessage(Plain(CardUpgradeMessage(kCardLayout1524)));
    QVERIFY(f->Load());

    QCOMPARE(ReadFileBytes(f->Year() / "CaData.096"), old);
    QVERIFY(f->session.year.card_files().is_open());
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{2});
    QCOMPARE(f->session.year.card_files().index().Count(), std::int64_t{2});
    QCOMPARE(FindCard(f->session.year.card_files(), 1, 5), std::optional<std::int64_t>(2));
    QCOMPARE(ReadCard(f->session.year.card_files(), 1).Ver.text, std::string("131"));
  }

  void unknownCardFileEndsTheProgramUnchanged() {
    f->WriteCurrentEmployees();
    std::string bytes(1443 + 100, '\x02');
    bytes.replace(1443, 3, "555");
    WriteFileBytes(f->Year() / kCardDataFileName, bytes);
    f->op.ExpectMessage(Plain(kUnknownFileVersionMessage));
    QVERIFY(!f->Load());
    QCOMPARE(ReadFileBytes(f->Year() / kCardDataFileName), bytes);
    QVERIFY(!f->session.year.card_files().is_open());
  }

 private:
  std::unique_ptr<Fixture> f;
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::F1inputUpgradeTest)
#include "f1input_upgrade_test.moc"
