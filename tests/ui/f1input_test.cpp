// The main window offscreen: start-up on prepared folders, with the real master windows it
// opens driven by the tests, the menu locking while a card is changed, the master menus, the
// save question on the three ways of ending, the year change and the single-copy lock.

#include "ui/main/f1input.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card_creation.h"
#include "forms/folder_messages.h"
#include "payroll_files/month_rules.h"
#include "payroll_files/year_recompute.h"
#include "sample/sample_company.h"
#include "store/card_files.h"
#include "store/card_year_end.h"
#include "store/company_file.h"
#include "store/company_lock.h"
#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/instance_lock.h"
#include "store/profile.h"
#include "store/published_insurance.h"
#include "store/published_periods.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/other_process_lock.h"
#include "support/program_files.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/main/fnendo.h"
#include "ui/masters/fjyu.h"
#include "ui/masters/fkai.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/views/fnenchokei.h"

namespace rokuvane {
namespace {

// Pay day 25 of the card month: on 10 June the June cards are due.
const CalendarDate kToday{2024, 6, 10};
constexpr char kCompanyName[] = "テスト商会";

Message Plain(std::string text) {
  return {std::move(text), "", MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst};
}

const Message kSetUpCompany = Plain("会社マスターを設定してください。");
const Message kSetPayDay = Plain("会社マスターで給与支払日を設定してください。");
const Message kRegisterEmployeesFirst = Plain("最初に従業員マスターを登録してください。");
const Message kActivateAnEmployee = Plain("少なくとも1人は、従業員マスターを有効にしてください。");
const Message kEndQuestion{"終了しますか？", "", MessageButtons::kYesNo, MessageIcon::kQuestion,
                           DefaultButton::kSecond};
// Asked when a company without a bank account is registered.
const Message kBankQuestion{
    "口座情報が未入力になっています。\r"
    "入力すると口座情報(銀行名・支店名など)が\r"
    "従業員マスターの新規作成時に引用されます。\r"
    "入力しますか？",
    "", MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst};
const Message kSaveQuestion{"山田　太郎さんのデータが変更されています。登録しますか？", "",
                            MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst};
// The same question when the window is closed, with キャンセル to stay.
const Message kCloseQuestion{kSaveQuestion.text, "", MessageButtons::kYesNoCancel,
                             MessageIcon::kQuestion, DefaultButton::kFirst};
const Message kBadDay = Plain("6月1日（前半の 1行目）のデータが不正です。");

using testing::ReadFileBytes;

CompanyRecord TestCompany() {
  CompanyRecord company = testing::ShopCompany(kCompanyName);
  company.KyuSiha = 0;
  company.Koyo = 4;
  company.SajiNe[0] = "+朝礼";
  company.TeyuST = 5;
  company.TeyuEN = 3;
  return company;
}

EmployeeRecord TestEmployee(std::int16_t code, const std::string& name, std::int16_t need = 0) {
  EmployeeRecord employee = NewEmployeeRecord(TestCompany());
  employee.Code = code;
  employee.Nama = name;
  employee.Need = need;
  employee.ku = kPayHourly;
  employee.Ti[0] = "24:00";
  employee.Kyu[0] = 1000;
  employee.KKyu[0] = 1250;
  employee.Dan = 16;
  employee.TuKM = 12.5f;
  employee.Op = 1;
  employee.KyuSi[0] = 1;
  employee.Ver = "131";
  return employee;
}

// The employee list sends the operator back to the employee master window until an active
// employee exists, so a handler that fails to register one would keep a test running for ever.
// This operator gives up after a few windows: the error stops the start-up, and the error box
// it shows fails the test.
class BoundedOperator : public TestOperator {
 public:
  int ShowModal(QDialog& dialog) override {
    if (++modals_shown_ > kModalLimit) throw std::runtime_error("too many modal windows");
    return TestOperator::ShowModal(dialog);
  }

 private:
  static constexpr int kModalLimit = 10;
  int modals_shown_ = 0;
};

// A program directory with its tables; company folders and settings as each test prepares them.
struct Fixture {
  testing::TempDir dir;
  std::string program_folder;
  BoundedOperator op;
  FixedClock clock{kToday};
  Session session;
  std::unique_ptr<F1input> window;

  std::filesystem::path Program() const { return dir / program_folder; }
  std::filesystem::path Company() const { return Program() / "Data"; }
  std::string CompanyPath() const { return Company().string() + "/"; }
  std::filesystem::path Settings() const { return Program() / "rokuvane.ini"; }

  // The program directory inside the temporary folder, one level or more.
  explicit Fixture(std::string program = "program") : program_folder(std::move(program)) {
    std::filesystem::create_directories(Program());
    testing::CopyShippedProgramFiles(Program());
    session.op = &op;
    session.clock = &clock;
    session.program_dir = Program();
    session.settings_path = Settings();
  }

  // The published employment-insurance rates, as the program directory holds them shipped.
  void ShipPublishedRates() const {
    std::filesystem::copy(
        std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kEmploymentInsuranceFolderName,
        Program() / kEmploymentInsuranceFolderName);
  }
  PublishedInsurance Published() const { return ReadPublishedInsuranceOf(Program()); }
  std::filesystem::path RatesFile() const { return Company() / kRatePeriodsFileName; }
  std::filesystem::path CompanySettingsFile() const { return Company() / kCompanySettingsFileName; }
  // Ends the window, as the program does before it starts again.
  void Close() { window.reset(); }

  void WriteSettings() {
    WriteIniString(Settings(), kMainSection, kPathKey, CompanyPath());
    WriteIniString(Settings(), kMainSection, kVersionKey, ProgramVersion);
  }
  void WriteCompany(const CompanyRecord& company) {
    std::filesystem::create_directories(Company());
    RecordFile file = OpenCompanyFile(CompanyFilePath(CompanyPath()));
    rokuvane::WriteCompany(file, company);
  }
  void WriteEmployees(const std::vector<EmployeeRecord>& employees) {
    std::filesystem::create_directories(Company());
    RecordFile file = OpenEmployeeFile(EmployeeFilePath(CompanyPath()));
    for (std::size_t i = 0; i < employees.size(); ++i) {
      WriteEmployee(file, static_cast<std::int64_t>(i + 1), employees[i]);
    }
  }
  std::vector<EmployeeRecord> ReadEmployees() const {
    RecordFile file = OpenEmployeeFile(EmployeeFilePath(CompanyPath()));
    std::vector<EmployeeRecord> employees;
    for (std::int64_t n = 1; n <= CountEmployees(file); ++n) {
      employees.push_back(ReadEmployee(file, n));
    }
    return employees;
  }
  CompanyRecord ReadCompany() const {
    RecordFile file = OpenCompanyFile(CompanyFilePath(CompanyPath()));
    return rokuvane::ReadCompany(file);
  }

  // A company ready for work: settings, company record, rate periods, three employees in the
  // master (codes 3, 1 and the inactive 2) and the year folder of June 2024.
  void PrepareCompany(const CompanyRecord& company = TestCompany()) {
    WriteSettings();
    WriteCompany(company);
    WriteRatePeriods(Company() / kRatePeriodsFileName, DefaultRatePeriods());
    WriteEmployees(
        {TestEmployee(3, "佐藤"), TestEmployee(1, "  山田　太郎 "), TestEmployee(2, "退職者", 1)});
    std::filesystem::create_directories(Company() / "2024");
  }

  bool Load() {
    window = std::make_unique<F1input>(session);
    return window->Load();
  }

  // Shown and active, so that the first focus on the code box opens the first card.
  bool Show() {
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  template <typename T>
  T* Find(const char* name) const {
    T* found = window->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", name);
    return found;
  }

  std::int64_t StoredCards() const { return OpenCardFiles(Company() / "2024").CardCount(); }

  // The company master window as the operator registers it: `fill` sets the boxes, then "登録"
  // with No to the bank account question.
  void ExpectCompanyRegistered(std::function<void(Fkai&)> fill) {
    op.ExpectModal("Fkai", [fill = std::move(fill)](QDialog& shown) {
      auto& window = static_cast<Fkai&>(shown);
      fill(window);
      window.Command1->click();
      return window.result();
    });
    op.ExpectMessage(kBankQuestion, MessageAnswer::kNo);
  }
  void ExpectCompanyNamed(const std::string& name) {
    ExpectCompanyRegistered(
        [name](Fkai& window) { window.Sya->setText(QString::fromStdString(name)); });
  }
  void ExpectCompanyCancelled() {
    op.ExpectModal("Fkai", [](QDialog& shown) {
      shown.reject();
      return shown.result();
    });
  }
  // The company master window switching to the sibling folder `name`.
  void ExpectCompanyFolderChanged(const std::string& name) {
    op.ExpectModal("Fkai", [name](QDialog& shown) {
      auto& window = static_cast<Fkai&>(shown);
      window.CDir->setText(QString::fromStdString(name));
      window.CoHen->click();
      return window.result();
    });
    op.ExpectMessage(TextMatch::Containing("」に新しい会社のデータを作成して切り替えます。"),
                     MessageAnswer::kYes);
  }

  // The employee master window registering the employee of a record never written, or
  // activating the inactive employee it opens on; "登録 > 閉じる" closes it. The record it opened
  // on is kept in `opened_on`.
  void ExpectEmployeeRegistered(std::int16_t code, const std::string& name,
                                std::int64_t* opened_on = nullptr) {
    op.ExpectModal("Fjyu", [code, name, opened_on](QDialog& shown) {
      auto& window = static_cast<Fjyu&>(shown);
      if (opened_on != nullptr) *opened_on = window.CurRecord();
      // Shown as the modal window would be, so that the boxes take keys and the focus.
      window.show();
      QApplication::setActiveWindow(&window);
      if (!QTest::qWaitForWindowActive(&window)) return -1;
      // A record never written takes its code; a stored one keeps it.
      if (window.Code->isEnabled()) {
        QTest::keyClicks(window.Code, QString::number(code));
        window.Nama->setText(QString::fromStdString(name));
      } else {
        window.Need->setChecked(false);
      }
      QTest::mouseClick(window.Command3, Qt::LeftButton);
      return window.result();
    });
  }
  void ExpectEmployeeMasterCancelled() {
    op.ExpectModal("Fjyu", [](QDialog& shown) {
      shown.reject();
      return shown.result();
    });
  }

  // Keys into the focused control; 'E' is Enter.
  void Type(const QString& keys) const {
    for (QChar key : keys) {
      QWidget* target = QApplication::focusWidget();
      if (target == nullptr) qFatal("nothing has the focus");
      if (key == 'E') {
        QTest::keyClick(target, Qt::Key_Return);
      } else {
        QTest::keyClick(target, key.toLatin1());
      }
    }
  }
};

}  // namespace

class F1inputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Fixture> f;

 private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // ---- Start-up ----

  // From an empty program directory through the folder question, the company window and the
  // employee window to the first card.
  void firstRunGoesThroughTheMastersToTheFirstCard() {
    f->ShipPublishedRates();
    f->op.ExpectInput(
        "会社（部門）データーを登録するディレクトリ名を入力してください。\r"
        "例：Data　(パスは必要ありません。)",
        "Data");
    f->op.ExpectMessage(kSetUpCompany);
    bool name_was_empty = false;
    std::optional<std::vector<RatePeriod>> periods_shown_to_the_window;
    f->ExpectCompanyRegistered([&](Fkai& window) {
      name_was_empty = window.NameWasEmpty();
      periods_shown_to_the_window = ReadRatePeriods(f->Company() / kRatePeriodsFileName);
      window.Sya->setText(kCompanyName);
    });
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    std::int64_t opened_on = 0;
    f->ExpectEmployeeRegistered(1, "山田", &opened_on);
    // Pay day 25 before the month-end closing: paid the month after, so on 10 June the May
    // cards are due, in the year folder not made yet.
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2024")));
    QVERIFY(f->Load());

    QVERIFY(std::filesystem::is_directory(f->Company()));
    QCOMPARE(ReadIniString(f->Settings(), "Main", "path", ""), f->CompanyPath());
    QCOMPARE(ReadIniString(f->Settings(), "Main", "Ver", ""), std::string("131"));
    QCOMPARE(f->session.year.CompanyPath(), f->CompanyPath());
    // The new company gets the published periods of the general business type before its window
    // opens, and starts with the legal rounding of the employee's share; nothing is offered.
    const std::vector<RatePeriod> published =
        NewCompanyRatePeriods(f->Published(), BusinessType::kGeneral);
    QCOMPARE(published.size(), std::size_t{10});
    QVERIFY(periods_shown_to_the_window == published);
    QCOMPARE(ReadRatePeriods(f->Company() / kRatePeriodsFileName), published);
    // The insurance settings as the company window showed them: 協会けんぽ, 翌月徴収, no
    // prefecture yet.
    QCOMPARE(ReadFileBytes(f->CompanySettingsFile()),
             std::string("[Company]\r\nBusinessType=general\r\nShareRounding=legal\r\n"
                         "[Insurance]\r\nInsurer=kyokai\r\nCollection=next\r\n"));
    QVERIFY(name_was_empty);
    // The record the window stored is read again.
    QCOMPARE(f->ReadCompany().Sya.text, std::string(kCompanyName));
    QVERIFY(f->session.year.company() == f->ReadCompany());
    QCOMPARE(opened_on, std::int64_t{1});
    QCOMPARE(f->ReadEmployees().size(), std::size_t{1});
    QCOMPARE(f->window->windowTitle(), QString("Rokuvane Ver 1.31 テスト商会　2024年度"));

    QVERIFY(f->Show());
    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), QString("5"));
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    auto* names = f->Find<QComboBox>("NamaKen");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->currentIndex(), 1);
    QCOMPARE(names->currentText(), QString("1 : 山田"));
    QVERIFY(f->window->card_panel()->CardOpened());
    QCOMPARE(f->session.year.card().Nama.text, std::string("山田"));
    QCOMPARE(f->session.year.card().Code, std::int16_t{1});
    QVERIFY(f->session.year.card_files().is_open());
    QCOMPARE(f->session.year.card_files().folder(), f->Company() / "2024");
  }

  // A settings file that an earlier release left pointing into the program's help folder.
  void aStoredProgramFolderIsAskedForAgain() {
    f->PrepareCompany();
    std::filesystem::create_directories(f->Program() / "help");
    testing::WriteFileBytes(f->Program() / "help" / "rokuvane.qhc", "help");
    WriteIniString(f->Settings(), kMainSection, kPathKey, (f->Program() / "help").string() + "/");
    f->op.ExpectMessage(
        Plain("「help」は、プログラムのフォルダーです。会社のデータは置けません。"));
    f->op.ExpectInput(TextMatch::Containing("ディレクトリ名を入力してください。"), "Data");
    QVERIFY(f->Load());
    QCOMPARE(f->session.year.CompanyPath(), f->CompanyPath());
    QCOMPARE(ReadIniString(f->Settings(), "Main", "path", ""), f->CompanyPath());
    QCOMPARE(ListSubfolders(f->Program() / "help"), std::vector<std::string>{});
    QVERIFY(!std::filesystem::exists(f->Program() / "help" / kCompanyFileName));
    QVERIFY(!std::filesystem::exists(f->Program() / "help" / kCompanyLockFileName));
  }

  // A program directory without the published rates: a new company gets the two periods of an
  // older release rather than none.
  void newCompanyWithoutPublishedRatesGetsTheOldDefaults() {
    f->WriteSettings();
    std::filesystem::create_directories(f->Company());
    f->op.ExpectMessage(kSetUpCompany);
    std::optional<std::vector<RatePeriod>> periods_shown_to_the_window;
    f->ExpectCompanyRegistered([&](Fkai& window) {
      periods_shown_to_the_window = ReadRatePeriods(f->RatesFile());
      window.Sya->setText(kCompanyName);
    });
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeRegistered(1, "山田", nullptr);
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2024")));
    QVERIFY(f->Load());
    QVERIFY(periods_shown_to_the_window == DefaultRatePeriods());
    QCOMPARE(ReadRatePeriods(f->RatesFile()), DefaultRatePeriods());
  }

  // ---- The published employment-insurance rates ----

  void aPublishedPeriodTheFileLacksIsOfferedOnce_data() {
    QTest::addColumn<bool>("add");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void aPublishedPeriodTheFileLacksIsOfferedOnce() {
    QFETCH(bool, add);
    f->ShipPublishedRates();
    f->PrepareCompany();
    // A company kept up to 令和7年度 by hand, and a setting of a later release beside.
    const std::string rates = "\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"\",5.5\r\n";
    ReplaceFileContent(f->RatesFile(), rates);
    ReplaceFileContent(f->CompanySettingsFile(), "[Transfer]\r\nBank=0001\r\n");
    // A stored card, computed at 5.5 with truncation by the older release: it stays as stored.
    {
      CardFiles files = OpenCardFiles(f->Company() / "2024");
      CardRecord card = CreateCard(f->ReadEmployees()[1], 2, TestCompany(), 6, 2024);
      card.Dakoku[0][3][1] = "09:00";
      card.Dakoku[0][3][4] = "17:00";
      card.KihonG = 7000;
      card.KoyoG = 38;
      WriteCard(files, 1, card, 1, 6, 2);
    }
    const std::string cards = ReadFileBytes(f->Company() / "2024" / kCardDataFileName);
    const std::string company = ReadFileBytes(f->Company() / kCompanyFileName);
    f->op.ExpectMessage(
        Message{"雇用保険料率（令和8年4月1日から 5/1000）を追加しますか？", "",
                MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst},
        add ? MessageAnswer::kYes : MessageAnswer::kNo);
    QVERIFY(f->Load());
    QCOMPARE(ReadFileBytes(f->RatesFile()),
             add ? std::string("\"\",\"2025/03/31\",6\r\n\"2025/04/01\",\"2026/03/31\",5.5\r\n"
                               "\"2026/04/01\",\"\",5\r\n")
                 : rates);
    QCOMPARE(ReadFileBytes(f->CompanySettingsFile()),
             std::string("[Transfer]\r\nBank=0001\r\n[RateOffers]\r\n2026-04-01=") +
                 (add ? "added" : "declined") + "\r\n");
    QCOMPARE(ReadFileBytes(f->Company() / kCompanyFileName), company);
    QVERIFY(f->Show());
    QVERIFY(f->window->card_panel()->CardOpened());
    QCOMPARE(f->session.year.card().KoyoG, 38);
    QCOMPARE(ReadFileBytes(f->Company() / "2024" / kCardDataFileName), cards);

    // The next start asks nothing, and changes nothing.
    const std::string after = ReadFileBytes(f->RatesFile());
    f->Close();
    QVERIFY(f->Load());
    QCOMPARE(ReadFileBytes(f->RatesFile()), after);
  }

  void aFullFileJoinsItsTwoOldestPeriodsAfterTheQuestion() {
    f->ShipPublishedRates();
    f->PrepareCompany();
    // Ten periods, the newest from 令和7年度.
    std::vector<RatePeriod> periods;
    for (int i = 0; i < 9; ++i) {
      periods.push_back({i == 0 ? "" : std::to_string(2015 + i) + "/04/01",
                         std::to_string(2016 + i) + "/03/31", 4 + i % 2});
    }
    periods.push_back({"2024/04/01", "", RatePerMille::FromTenths(55)});
    WriteRatePeriods(f->RatesFile(), periods);
    f->op.ExpectMessage(
        Message{"雇用保険料率（令和8年4月1日から 5/1000）を追加しますか？\r"
                "（期間は10までのため、最も古い2つの期間を1つにまとめ、古い方の料率とします。）",
                "", MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst},
        MessageAnswer::kYes);
    QVERIFY(f->Load());
    const std::vector<RatePeriod> after = ReadRatePeriods(f->RatesFile());
    QCOMPARE(after.size(), std::size_t{10});
    QVERIFY(after.front() == (RatePeriod{"", "2017/03/31", 4}));
    QVERIFY(after[8] == (RatePeriod{"2024/04/01", "2026/03/31", RatePerMille::FromTenths(55)}));
    QVERIFY(after.back() == (RatePeriod{"2026/04/01", "", 5}));
  }

  void anUpToDateCompanyIsAskedNothing() {
    f->ShipPublishedRates();
    f->PrepareCompany();
    WriteRatePeriods(f->RatesFile(), NewCompanyRatePeriods(f->Published(), BusinessType::kGeneral));
    const std::string rates = ReadFileBytes(f->RatesFile());
    QVERIFY(f->Load());
    QCOMPARE(ReadFileBytes(f->RatesFile()), rates);
    QVERIFY(!std::filesystem::exists(f->CompanySettingsFile()));
  }

  void damagedPublishedRatesAreToldAndTheStartGoesOn() {
    f->ShipPublishedRates();
    f->PrepareCompany();
    const std::string rates = ReadFileBytes(f->RatesFile());
    std::ofstream(f->Program() / kEmploymentInsuranceFolderName / "2026.txt",
                  std::ios::binary | std::ios::trunc)
        << "period soon\n";
    f->op.ExpectMessage(TextMatch::Containing("2026.txt line 1"));
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    QVERIFY(f->window->card_panel()->CardOpened());
    QCOMPARE(ReadFileBytes(f->RatesFile()), rates);
  }

  void firstRunCancelledEndsWithoutSettings() {
    f->op.ExpectInput(TextMatch::Containing("ディレクトリ名を入力してください。"), "");
    QVERIFY(!f->Load());
    QVERIFY(!std::filesystem::exists(f->Settings()));
  }

  // A program directory whose path the settings file cannot hold keeps its company folders by
  // their paths relative to it, from the first run and through a change of company folder.
  void companyFolderInAProgramDirectoryOutsideTheSettingsValue_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("accented home folder") << "josé/rokuvane";
    QTest::newRow("longer than the value") << QString("rk/") + QString(130, 'p');
  }
  void companyFolderInAProgramDirectoryOutsideTheSettingsValue() {
    QFETCH(QString, program);
    f = std::make_unique<Fixture>(program.toStdString());
    const std::string other_path = (f->Program() / "Other").string() + "/";
    f->op.ExpectInput(TextMatch::Containing("ディレクトリ名を入力してください。"), "Data");
    f->op.ExpectMessage(kSetUpCompany);
    f->ExpectCompanyFolderChanged("Other");
    f->op.ExpectMessage(Plain(MissingFolderMessage(other_path)));
    f->op.ExpectMessage(kSetUpCompany);
    f->ExpectCompanyNamed(kCompanyName);
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeRegistered(1, "山田");
    f->op.ExpectMessage(Plain(MissingFolderMessage(other_path + "2024")));
    QVERIFY(f->Load());

    QCOMPARE(ReadIniString(f->Settings(), "Main", "path", ""), std::string("Other/"));
    QCOMPARE(f->session.year.CompanyPath(), other_path);
    QCOMPARE(f->session.year.card_files().folder(), f->Program() / "Other" / "2024");
    QCOMPARE(f->session.year.company().Sya.text, std::string(kCompanyName));
  }

  void olderSettingsFileIsConvertedBeforeItIsStamped() {
    f->PrepareCompany();
    // The layout of older releases: the path without a section.
    std::ofstream(f->Settings(), std::ios::binary | std::ios::trunc)
        << "path=" << f->CompanyPath() << "\r\n";
    QVERIFY(f->Load());
    QCOMPARE(f->session.year.CompanyPath(), f->CompanyPath());
    const std::string settings = ReadFileBytes(f->Settings());
    QVERIFY(settings.starts_with("[Main]\r\npath=" + f->CompanyPath() + "\r\n"));
    QCOMPARE(ReadIniString(f->Settings(), "Main", "Ver", ""), std::string("131"));
  }

  void existingCompanyOpensOnTheMonthDue_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("payMonth");
    QTest::addColumn<QString>("tuki");
    QTest::addColumn<QString>("dataYear");
    QTest::newRow("paid in the month, before the pay day") << 2024 << 6 << 10 << 0 << "6"
                                                           << "2024";
    QTest::newRow("paid the month after, on the 10th") << 2024 << 6 << 10 << 1 << "5"
                                                       << "2024";
    QTest::newRow("paid the month after, on the 26th") << 2024 << 6 << 26 << 1 << "6"
                                                       << "2024";
    QTest::newRow("paid in the month, late December") << 2024 << 12 << 26 << 0 << "1"
                                                      << "2025";
  }

  void existingCompanyOpensOnTheMonthDue() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, payMonth);
    QFETCH(QString, tuki);
    QFETCH(QString, dataYear);
    CompanyRecord company = TestCompany();
    company.KyuSiha = static_cast<std::int16_t>(payMonth);
    f->PrepareCompany(company);
    f->clock.Set({{year, month, day}, 9, 0, 0});
    if (dataYear != "2024") {
      f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + dataYear.toStdString())));
    }
    QVERIFY(f->Load());

    QCOMPARE(f->Find<QLineEdit>("Tuki")->text(), tuki);
    QCOMPARE(QString::fromStdString(f->session.year.DataYearText()), dataYear);
    QCOMPARE(f->session.year.StartMonth(), static_cast<std::int16_t>(tuki.toInt()));
    QCOMPARE(f->window->windowTitle(), "Rokuvane Ver 1.31 テスト商会　" + dataYear + "年度");
    QVERIFY(f->session.year.card_files().is_open());
    QCOMPARE(f->session.year.card_files().folder(), f->Company() / dataYear.toStdString());
  }

  void startUpFindsTheCompanyWithOrWithoutTheFinalSeparator_data() {
    QTest::addColumn<bool>("separator");
    QTest::newRow("path=.../Data/") << true;
    QTest::newRow("path=.../Data") << false;
  }

  void startUpFindsTheCompanyWithOrWithoutTheFinalSeparator() {
    QFETCH(bool, separator);
    f->PrepareCompany();
    const std::string own_periods = "\"\",\"\",5\r\n";
    ReplaceFileContent(f->Company() / kRatePeriodsFileName, own_periods);
    const std::string path = f->Company().string() + (separator ? "/" : "");
    WriteIniString(f->Settings(), kMainSection, kPathKey, path);
    QVERIFY(f->Load());
    QCOMPARE(f->session.year.CompanyPath(), f->CompanyPath());
    QCOMPARE(f->window->windowTitle(), QString("Rokuvane Ver 1.31 テスト商会　2024年度"));
    // The company's own files were read, and nothing was written beside the folder.
    std::ifstream periods(f->Company() / kRatePeriodsFileName, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(periods), {}), own_periods);
    QVERIFY(!std::filesystem::exists(f->Program() / "Datakaisya.mas"));
    QVERIFY(!std::filesystem::exists(f->Program() / "DataJyugyo.mas"));
  }

  void startUpPreparesTheListAndTheCardTemplate() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(!f->session.year.CardChanged());
    // Codes in code order; the inactive employee is neither listed nor looked up.
    auto* names = f->Find<QComboBox>("NamaKen");
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->itemText(0), QString("ｸﾘｯｸで検索"));
    QCOMPARE(names->itemText(1), QString("1 : 山田　太郎"));
    QCOMPARE(names->itemText(2), QString("3 : 佐藤"));
    QCOMPARE(f->window->EmployeeCount(), 3);
    QCOMPARE(f->window->CodeByRecord(), (std::vector<std::int16_t>{0, 3, 1, 0}));
    QCOMPARE(f->window->RecordByListIndex(), (std::vector<std::int16_t>{0, 2, 1}));
    QVERIFY(f->Find<QLineEdit>("Code")->text().isEmpty());
    // The card template takes the company's card settings.
    const CardRecord& card = f->session.year.card();
    QCOMPARE(card.Sime, std::int16_t{31});
    QCOMPARE(card.Dan, std::int16_t{16});
    QCOMPARE(card.TeyuST, std::int16_t{5});
    QCOMPARE(card.TeyuEN, std::int16_t{3});
    QCOMPARE(card.Kou[0].text, std::string("組合費"));
    QCOMPARE(card.Tea[0].text, std::string("皆勤手当"));
    QCOMPARE(card.SajiNe[0].text, std::string("+朝礼"));
    // The window-wide version stamp.
    QCOMPARE(ReadIniString(f->Settings(), "Main", "Ver", ""), std::string("131"));
  }

  void firstFocusOpensTheFirstEmployeesCard() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QCOMPARE(f->Find<QComboBox>("NamaKen")->currentIndex(), 1);
    QVERIFY(f->window->card_panel()->CardOpened());
  }

  void defaultPrinterIsStoredOnceTheWindowIsPainted() {
    f->PrepareCompany();
    const std::string unset = "(not asked yet)";
    f->session.SetDefaultPrinter(unset, unset);
    QVERIFY(f->Load());
    QCOMPARE(f->session.DefaultPrinterName(), unset);
    QVERIFY(f->Show());
    QTRY_VERIFY(f->session.DefaultPrinterName() != unset);
    // The print system names no port.
    QCOMPARE(f->session.DefaultPrinterPort(), std::string());
  }

  void missingYearFolderIsCreatedWithAMessage() {
    f->PrepareCompany();
    std::filesystem::remove_all(f->Company() / "2024");
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2024")));
    QVERIFY(f->Load());
    QVERIFY(std::filesystem::exists(f->Company() / "2024" / kCardDataFileName));
    QVERIFY(std::filesystem::exists(f->Company() / "2024" / kCardIndexFileName));
  }

  void missingCompanyFolderIsCreatedWithAMessage() {
    f->WriteSettings();
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath())));
    f->op.ExpectMessage(kSetUpCompany);
    // Cancelled, the company still has no pay day: the window comes again for it.
    f->ExpectCompanyCancelled();
    f->op.ExpectMessage(kSetPayDay);
    f->ExpectCompanyNamed(kCompanyName);
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeRegistered(1, "山田");
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2024")));
    QVERIFY(f->Load());
    QVERIFY(std::filesystem::is_directory(f->Company()));
    QCOMPARE(f->session.year.company().Sya.text, std::string(kCompanyName));
    QCOMPARE(f->session.year.company().GinFuriHi, std::int16_t{25});
  }

  void companyFolderChangedAtStartUpStartsOverThere() {
    f->WriteSettings();
    std::filesystem::create_directories(f->Company());
    const std::filesystem::path other = f->Program() / "Other";
    const std::string other_path = other.string() + "/";
    f->op.ExpectMessage(kSetUpCompany);
    f->ExpectCompanyFolderChanged("Other");
    // The start-up runs again on the new folder, which it creates.
    f->op.ExpectMessage(Plain(MissingFolderMessage(other_path)));
    f->op.ExpectMessage(kSetUpCompany);
    f->ExpectCompanyNamed("別会社");
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeRegistered(5, "鈴木");
    f->op.ExpectMessage(Plain(MissingFolderMessage(other_path + "2024")));
    QVERIFY(f->Load());

    QCOMPARE(ReadIniString(f->Settings(), "Main", "path", ""), other_path);
    QCOMPARE(f->session.year.CompanyPath(), other_path);
    QVERIFY(!f->session.CompanyFolderChanged());
    QCOMPARE(f->session.year.company().Sya.text, std::string("別会社"));
    QCOMPARE(ReadRatePeriods(other / kRatePeriodsFileName), DefaultRatePeriods());
    QCOMPARE(f->session.year.card_files().folder(), other / "2024");
    QCOMPARE(f->window->RecordByListIndex(), (std::vector<std::int16_t>{0, 1}));
    // The folder left behind keeps its empty company.
    QVERIFY(CompanyIsNew(f->ReadCompany()));
    QVERIFY(!std::filesystem::exists(EmployeeFilePath(f->CompanyPath())) ||
            f->ReadEmployees().empty());
  }

  void rateDefaultsFollowTheLegacyRate_data() {
    QTest::addColumn<float>("legacyRate");
    QTest::addColumn<int>("firstRate");
    QTest::addColumn<int>("secondRate");
    QTest::addColumn<bool>("checkMessage");
    QTest::newRow("4") << 4.0f << 4 << 6 << false;
    QTest::newRow("6") << 6.0f << 4 << 6 << false;
    QTest::newRow("5") << 5.0f << 5 << 7 << false;
    QTest::newRow("7") << 7.0f << 5 << 7 << false;
    QTest::newRow("3") << 3.0f << 4 << 6 << true;
  }

  void rateDefaultsFollowTheLegacyRate() {
    QFETCH(float, legacyRate);
    QFETCH(int, firstRate);
    QFETCH(int, secondRate);
    QFETCH(bool, checkMessage);
    CompanyRecord company = TestCompany();
    company.Koyo = legacyRate;
    f->PrepareCompany(company);
    std::filesystem::remove(f->Company() / kRatePeriodsFileName);
    if (checkMessage) {
      f->op.ExpectMessage(Plain("雇用保険率を確認してください。"));
      f->op.ExpectModal("FKoyo", QDialog::Rejected);
    }
    QVERIFY(f->Load());
    const std::vector<RatePeriod> periods = ReadRatePeriods(f->Company() / kRatePeriodsFileName);
    QCOMPARE(periods.size(), std::size_t{2});
    QCOMPARE(periods[0].rate.Tenths(), firstRate * 10);
    QCOMPARE(periods[1].rate.Tenths(), secondRate * 10);
  }

  void payDayMissingNeedsTheCompanyMaster() {
    CompanyRecord company = TestCompany();
    company.GinFuriHi = 0;
    f->PrepareCompany(company);
    f->op.ExpectMessage(kSetPayDay);
    QString name_shown;
    f->ExpectCompanyRegistered([&](Fkai& window) {
      name_shown = window.Sya->text();
      window.GinFuriHi->setText("20");
    });
    QVERIFY(f->Load());
    QCOMPARE(name_shown, QString(kCompanyName));
    // Read again after the window: the initial month follows the new pay day.
    QCOMPARE(f->ReadCompany().GinFuriHi, std::int16_t{20});
    QCOMPARE(f->session.year.company().GinFuriHi, std::int16_t{20});
    QVERIFY(f->session.year.company() == f->ReadCompany());
  }

  void employeeListNeedsAnActiveEmployee_data() {
    QTest::addColumn<bool>("emptyMaster");
    QTest::addColumn<bool>("cancelFirst");  // the first employee window closes unchanged
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("listed");  // entry 1 afterwards
    QTest::newRow("empty master") << true << false << "最初に従業員マスターを登録してください。"
                                  << "8 : 新人";
    QTest::newRow("empty master, cancelled once")
        << true << true << "最初に従業員マスターを登録してください。"
        << "8 : 新人";
    QTest::newRow("only inactive employees")
        << false << false << "少なくとも1人は、従業員マスターを有効にしてください。"
        << "1 : 退職者";
    QTest::newRow("only inactive employees, cancelled once")
        << false << true << "少なくとも1人は、従業員マスターを有効にしてください。"
        << "1 : 退職者";
  }

  void employeeListNeedsAnActiveEmployee() {
    QFETCH(bool, emptyMaster);
    QFETCH(bool, cancelFirst);
    QFETCH(QString, message);
    QFETCH(QString, listed);
    f->PrepareCompany();
    std::filesystem::remove(EmployeeFilePath(f->CompanyPath()));
    if (!emptyMaster) {
      f->WriteEmployees({TestEmployee(1, "退職者", 1), TestEmployee(2, "休職者", 1)});
    }
    // Until an active employee exists the window comes again, with its message.
    if (cancelFirst) {
      f->op.ExpectMessage(Plain(message.toStdString()));
      f->ExpectEmployeeMasterCancelled();
    }
    f->op.ExpectMessage(Plain(message.toStdString()));
    // Back without an active employee, the operator may end the program; No goes on.
    if (cancelFirst) f->op.ExpectMessage(kEndQuestion, MessageAnswer::kNo);
    std::int64_t opened_on = 0;
    f->ExpectEmployeeRegistered(8, "新人", &opened_on);
    QVERIFY(f->Load());
    // Start-up opens the window on its first record.
    QCOMPARE(opened_on, std::int64_t{1});
    auto* names = f->Find<QComboBox>("NamaKen");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(1), listed);
    QVERIFY(!f->session.EmployeeListStale());
  }

  void theEmployeeMasterLoopCanBeLeft() {
    f->PrepareCompany();
    std::filesystem::remove(EmployeeFilePath(f->CompanyPath()));
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeMasterCancelled();
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->op.ExpectMessage(kEndQuestion, MessageAnswer::kYes);
    QVERIFY(!f->Load());
    // The company may be opened again at once: nothing is left locked.
    f->op.ExpectMessage(kRegisterEmployeesFirst);
    f->ExpectEmployeeRegistered(8, "新人");
    QVERIFY(f->Load());
  }

  // ---- The one-time premium introduction ----

  // A company record without a name is a new company, not one of an older release: it takes
  // the premium defaults and hears nothing of their introduction.
  void aNewCompanyGetsThePremiumDefaultsSilently() {
    CompanyRecord company;
    company.GinFuriHi = 25;
    f->PrepareCompany(company);
    f->op.ExpectMessage(kSetUpCompany);
    f->ExpectCompanyCancelled();
    QVERIFY(f->Load());
    const CompanyRecord stored = f->ReadCompany();
    QCOMPARE(stored.Ver.text, std::string("131"));
    QVERIFY(PremiumsOf(stored) == PremiumSettings{});
  }

  void oldCompanyRecordIntroducesThePremiums_data() {
    QTest::addColumn<QString>("stamp");
    QTest::newRow("099") << "099";
    QTest::newRow("empty") << "";
  }

  void oldCompanyRecordIntroducesThePremiums() {
    QFETCH(QString, stamp);
    CompanyRecord company = TestCompany();
    company.Ver = stamp.toStdString();
    f->PrepareCompany(company);
    const std::vector<EmployeeRecord> before = f->ReadEmployees();

    f->op.ExpectMessage(
        Message{"新しく残業・深夜割増の機能が追加されました。\r"
                "これから会社マスターの残業・深夜割増の設定をします｡",
                "", MessageButtons::kOkCancel, MessageIcon::kExclamation, DefaultButton::kFirst},
        MessageAnswer::kOk);
    f->op.ExpectModal("FZanSin", [](QDialog& shown) {
      auto& dialog = static_cast<FZanSin&>(shown);
      if (dialog.windowTitle() != "[会社マスター] 残業・深夜割増設定(時給計算用)") return -1;
      if (!dialog.Command2->isHidden() || !dialog.CoIkkatu->isHidden()) return -1;
      dialog.ZanWariCHK->setChecked(true);
      dialog.ZanWari->setText("37.5");
      dialog.ZanWariOP[1]->setChecked(true);
      dialog.ZanFunH->setText("18");
      dialog.ZanFunM->setText("15");
      dialog.SinWariCHK->setChecked(true);
      dialog.SinWariSTH->setText("22");
      dialog.SinWariSTM->setText("30");
      dialog.SinWariENH->setText("5");
      dialog.SinWariENM->setText("30");
      dialog.Command1->click();
      return dialog.result();
    });
    f->op.ExpectMessage(
        Message{"従業員マスターに残業深夜割増の設定を一括登録します。\r"
                "個別に変更が必要な場合は、適宜変更してください。",
                "", MessageButtons::kOk, MessageIcon::kInformation, DefaultButton::kFirst});
    QVERIFY(f->Load());

    const PremiumSettings chosen{1, 3750, 1, 480, 1095, 1, 2500, 1350, 330};
    const CompanyRecord stored = f->ReadCompany();
    QCOMPARE(stored.Ver.text, std::string("131"));
    QVERIFY(PremiumsOf(stored) == chosen);
    QVERIFY(PremiumsOf(f->session.year.company()) == chosen);
    const std::vector<EmployeeRecord> after = f->ReadEmployees();
    QCOMPARE(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      const EmployeeRecord& e = after[i];
      QCOMPARE(e.ZanWariCHK, std::int16_t{1});
      QCOMPARE(e.ZanWari, std::int16_t{3750});
      QCOMPARE(e.ZanWariOP, std::int16_t{1});
      QCOMPARE(e.ZanJitu, std::int16_t{480});
      QCOMPARE(e.ZanFun, std::int16_t{1095});
      QCOMPARE(e.SinWariCHK, std::int16_t{1});
      QCOMPARE(e.SinWari, std::int16_t{2500});
      QCOMPARE(e.SinWariST, std::int16_t{1350});
      QCOMPARE(e.SinWariEN, std::int16_t{330});
      QCOMPARE(e.TuKM, 0.0f);
      QCOMPARE(e.Op, std::int16_t{0});
      QVERIFY(e.KyuSi == (std::array<std::uint8_t, 8>{}));
      // Everything else of the employee stays.
      QCOMPARE(e.Code, before[i].Code);
      QCOMPARE(e.Nama.text, before[i].Nama.text);
      QCOMPARE(e.Kyu, before[i].Kyu);
    }

    // Once only: the next start finds the stamp "131" and asks nothing.
    f->window.reset();
    QVERIFY(f->Load());
  }

  void refusingThePremiumIntroductionEnds() {
    CompanyRecord company = TestCompany();
    company.Ver = "099";
    f->PrepareCompany(company);
    const std::string company_bytes = ReadFileBytes(CompanyFilePath(f->CompanyPath()));
    const std::string employee_bytes = ReadFileBytes(EmployeeFilePath(f->CompanyPath()));
    f->op.ExpectMessage(TextMatch::Containing("新しく残業・深夜割増の機能が追加されました。"),
                        MessageAnswer::kCancel);
    QVERIFY(!f->Load());
    QCOMPARE(ReadFileBytes(CompanyFilePath(f->CompanyPath())), company_bytes);
    QCOMPARE(ReadFileBytes(EmployeeFilePath(f->CompanyPath())), employee_bytes);
  }

  // ---- The card state and the menus ----

  void changedCardLocksTheMenus() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    auto* year_change = f->Find<QAction>("MNendo");
    auto* views = f->Find<QMenu>("MSyu")->menuAction();
    auto* options = f->Find<QMenu>("Mopt")->menuAction();
    auto* month = f->Find<QLineEdit>("Tuki");
    auto* register_button = f->Find<QPushButton>("CoToroku");
    QVERIFY(year_change->isEnabled());
    QVERIFY(views->isEnabled());
    QVERIFY(options->isEnabled());
    QCOMPARE(register_button->text(), QString("次へスキップ"));

    f->Type("0");
    QVERIFY(f->session.year.CardChanged());
    for (const char* name : {"Mkai", "MNendo", "MCheck", "Mjyu", "Mprn"}) {
      QVERIFY2(!f->Find<QAction>(name)->isEnabled(), name);
    }
    QVERIFY(!views->isEnabled());
    QVERIFY(!options->isEnabled());
    QVERIFY(!month->isEnabled());
    QVERIFY(!f->Find<QWidget>("VSTuki")->isEnabled());
    QCOMPARE(register_button->text(), QString("登録 > 次"));
    // The file, card and help menus stay, with the card deletion and the menu ending.
    for (const char* name : {"Mfile", "MCard", "MHelp"}) {
      QVERIFY2(f->Find<QMenu>(name)->menuAction()->isEnabled(), name);
    }
    for (const char* name : {"MCDel", "MCDelAll", "Mend"}) {
      QVERIFY2(f->Find<QAction>(name)->isEnabled(), name);
    }

    // The save question's No unlocks everything again.
    f->window->SetCardChanged(false, false);
    QVERIFY(year_change->isEnabled());
    QVERIFY(views->isEnabled());
    QVERIFY(month->isEnabled());
    QCOMPARE(register_button->text(), QString("次へスキップ"));
  }

  void menusHaveTheirCaptions() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    const std::vector<std::pair<const char*, const char*>> actions{
        {"Mkai", "会社ﾏｽﾀｰ"},
        {"MNendo", "年度変更"},
        {"MZei", "源泉税額表"},
        {"MCheck", "データチェック"},
        {"Mend", "終了"},
        {"MCDel", "このｶｰﾄﾞを削除"},
        {"MCDelAll", "編集中の月分すべて削除"},
        {"Mjyu", "従業員ﾏｽﾀｰ(&M)"},
        {"Mprn", "印刷(&P)"},
        {"MMei", "給与明細表示(&K)"},
        {"MNitiBetu", "日別給与集計(&N)"},
        {"MNencho", "年末調整(&Y)..."},
        {"MGenkei", "源泉計算ﾌｫｰﾑ"},
        {"MYomi", "読み上げ"},
        {"Mkey", "ｷｰｺｰﾄﾞ"},
        {"MHelpIndex", "目次"},
        {"MHelpKey", "ｷｰﾜｰﾄﾞで検索"},
        {"MVer", "ﾊﾞｰｼﾞｮﾝ情報"},
        {"MHomeURL", "Rokuvaneﾎｰﾑﾍﾟｰｼﾞ"},
        {"MKeijiURL", "Rokuvane掲示板"}};
    for (const auto& [name, caption] : actions) {
      QCOMPARE(f->Find<QAction>(name)->text(), QString::fromUtf8(caption));
    }
    const std::vector<std::pair<const char*, const char*>> menus{{"Mfile", "ﾌｧｲﾙ(&F)"},
                                                                 {"MCard", "ｶｰﾄﾞ(&C)"},
                                                                 {"MSyu", "集計表示(&S)"},
                                                                 {"Mopt", "ｵﾌﾟｼｮﾝ(&O)"},
                                                                 {"MHelp", "ヘルプ(&H)"}};
    for (const auto& [name, caption] : menus) {
      QCOMPARE(f->Find<QMenu>(name)->title(), QString::fromUtf8(caption));
    }
    QVERIFY(f->Find<QAction>("MFber")->isSeparator());
    QVERIFY(!f->Find<QAction>("MYomi")->isVisible());
    QVERIFY(!f->Find<QAction>("Mkey")->isVisible());
    QVERIFY(f->Find<QPushButton>("CoYomi")->isHidden());
    QVERIFY(!f->Find<QPushButton>("CoYomi")->isEnabled());
    QVERIFY(f->Find<QPushButton>("CoYStop")->isHidden());
    QCOMPARE(f->Find<QPushButton>("CoEnd")->text(), QString("終了"));
  }

  void helpMenuOpensTheContentsAndTheKeywordIndex() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    auto* contents = f->Find<QAction>("MHelpIndex");
    auto* keywords = f->Find<QAction>("MHelpKey");
    QVERIFY(contents->isEnabled());
    QVERIFY(keywords->isEnabled());
    contents->trigger();
    keywords->trigger();
    QCOMPARE(f->op.help_topics(), (std::vector<std::string>{"", kHelpKeywordIndex}));
    // Help stays at hand while a card is being changed.
    f->Type("0");
    QVERIFY(f->session.year.CardChanged());
    QVERIFY(contents->isEnabled());
    QVERIFY(keywords->isEnabled());
  }

  // ---- The three ways of ending ----

  void endingAsksToSaveAChangedCard_data() {
    QTest::addColumn<QString>("way");   // "button", "menu" or "close box"
    QTest::addColumn<QString>("keys");  // typed into the first day row
    QTest::addColumn<int>("answer");    // -1 no question, else the MessageAnswer
    QTest::addColumn<bool>("badDay");   // the registration reports a bad day
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("cards");  // cards stored afterwards
    const int none = -1;
    const int yes = static_cast<int>(MessageAnswer::kYes);
    const int no = static_cast<int>(MessageAnswer::kNo);
    const int cancel = static_cast<int>(MessageAnswer::kCancel);
    QTest::newRow("button, clean card") << "button"
                                        << "" << none << false << true << 0;
    QTest::newRow("button, No") << "button"
                                << "0900" << no << false << true << 0;
    QTest::newRow("button, Yes") << "button"
                                 << "0900EE1800" << yes << false << true << 1;
    QTest::newRow("button, Yes with a bad day stays") << "button"
                                                      << "09001000" << yes << true << false << 0;
    QTest::newRow("button, Cancel stays") << "button"
                                          << "0900EE1800" << cancel << false << false << 0;
    QTest::newRow("menu ends at once") << "menu"
                                       << "0900EE1800" << none << false << true << 0;
    QTest::newRow("close box, No") << "close box"
                                   << "0900" << no << false << true << 0;
    QTest::newRow("close box, Yes") << "close box"
                                    << "0900EE1800" << yes << false << true << 1;
    QTest::newRow("close box, Yes with a bad day still ends")
        << "close box"
        << "09001000" << yes << true << true << 0;
    QTest::newRow("close box, Cancel stays") << "close box"
                                             << "0900EE1800" << cancel << false << false << 0;
  }

  void endingAsksToSaveAChangedCard() {
    QFETCH(QString, way);
    QFETCH(QString, keys);
    QFETCH(int, answer);
    QFETCH(bool, badDay);
    QFETCH(bool, ends);
    QFETCH(int, cards);
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    f->Type(keys);
    QCOMPARE(f->session.year.CardChanged(), !keys.isEmpty());
    if (answer >= 0) f->op.ExpectMessage(kCloseQuestion, static_cast<MessageAnswer>(answer));
    if (badDay) f->op.ExpectMessage(kBadDay);

    bool ended = false;
    QObject::connect(f->window.get(), &F1input::ended, [&] { ended = true; });
    if (way == "button") {
      f->Find<QPushButton>("CoEnd")->click();
    } else if (way == "menu") {
      f->Find<QAction>("Mend")->trigger();
    } else {
      f->window->close();
    }
    QCOMPARE(ended, ends);
    QCOMPARE(f->window->isVisible(), !ends);
    QCOMPARE(f->window->ending() == F1input::Ending::kQuit, ends);
    QCOMPARE(f->session.year.card_files().is_open(), !ends);
    if (!ends) QVERIFY(f->session.year.CardChanged());
    QCOMPARE(f->StoredCards(), static_cast<std::int64_t>(cards));
  }

  // ---- Year change ----

  void yearChangeOpensTheChosenYear() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    f->op.ExpectModal("FNendo", [](QDialog& shown) {
      auto& dialog = static_cast<FNendo&>(shown);
      dialog.CDir->setText("2023");
      dialog.CoOk->click();
      return dialog.result();
    });
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2023")));
    f->Find<QAction>("MNendo")->trigger();
    QCOMPARE(f->session.year.DataYearText(), std::string("2023"));
    QCOMPARE(f->window->windowTitle(), QString("Rokuvane Ver 1.31 テスト商会　2023年度"));
    QCOMPARE(f->session.year.card_files().folder(), f->Company() / "2023");
    // The first employee's card of the shown month is opened in the new year.
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("1"));
    QVERIFY(f->window->card_panel()->CardOpened());
  }

  void yearChangeAsksAboutTheCardBeforeTheYearChanges() {
    // A new fixed-salary card is marked changed, without locking the menus, as soon as the
    // register button gets the focus: the year change is still open to the operator.
    f->PrepareCompany();
    EmployeeRecord fixed = TestEmployee(1, "  山田　太郎 ");
    fixed.ku = kPayFixed;
    fixed.Kyu[0] = 200000;
    f->WriteEmployees({TestEmployee(3, "佐藤"), fixed, TestEmployee(2, "退職者", 1)});
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    QVERIFY(f->session.year.CardChanged());
    QVERIFY(f->Find<QAction>("MNendo")->isEnabled());
    f->op.ExpectMessage(kSaveQuestion, MessageAnswer::kYes);
    f->op.ExpectModal("FNendo", [](QDialog& shown) {
      auto& dialog = static_cast<FNendo&>(shown);
      dialog.CDir->setText("2023");
      dialog.CoOk->click();
      return dialog.result();
    });
    f->op.ExpectMessage(Plain(MissingFolderMessage(f->CompanyPath() + "2023")));
    f->Find<QAction>("MNendo")->trigger();
    QCOMPARE(f->session.year.DataYearText(), std::string("2023"));
    // The June card went into the year it was read from, and nothing into the other.
    QCOMPARE(f->StoredCards(), std::int64_t{1});
    QCOMPARE(OpenCardFiles(f->Company() / "2023").CardCount(), std::int64_t{0});
  }

  // The print menu's dialog on the program's printer: the month's sheet, list and ledger into
  // the PDF file the operator names.
  void printMenuPrintsTheMonthIntoAPdfFile() {
    testing::HomeFolder home;
    f->PrepareCompany();
    EmployeeRecord fixed = TestEmployee(1, "  山田　太郎 ");
    fixed.ku = kPayFixed;
    fixed.Kyu[0] = 200000;
    f->WriteEmployees({TestEmployee(3, "佐藤"), fixed, TestEmployee(2, "退職者", 1)});
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    f->Find<QPushButton>("CoToroku")->click();
    QCOMPARE(f->StoredCards(), std::int64_t{1});
    QVERIFY(f->Find<QAction>("Mprn")->isEnabled());

    const std::filesystem::path pdf = f->Company() / "june.pdf";
    f->op.ExpectModal("FPrn", [](QDialog& shown) {
      auto* printers = shown.findChild<QComboBox*>("ComPrn");
      // As the operator chooses it, whatever printer the machine has as its default.
      const int pdf_entry = printers->findText("PDFファイル");
      printers->setCurrentIndex(pdf_entry);
      emit printers->activated(pdf_entry);
      shown.findChild<QCheckBox*>("Check1(0)")->setChecked(true);  // the fixed-salary sheets
      shown.findChild<QPushButton*>("CPrnSt")->click();
      return shown.result();
    });
    f->op.ExpectSaveFile(TextMatch::Containing("PDF"), pdf.string());
    f->Find<QAction>("Mprn")->trigger();
    const std::string bytes = ReadFileBytes(pdf);
    QVERIFY2(bytes.starts_with("%PDF"), "no PDF file written");
    // A sheet, the list and the ledger: three pages.
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1)) {
      ++pages;
    }
    QCOMPARE(pages, 3);
    // The file is proposed in the user's documents folder; saved into the company folder, that
    // folder is not proposed next time, a folder of the operator's own is.
    auto proposed_folder = [&](std::size_t request) {
      return std::filesystem::path(f->op.save_file_requests().at(request).default_path)
          .parent_path();
    };
    auto print_again_into = [&](const std::filesystem::path& file) {
      f->op.ExpectModal("FPrn", [](QDialog& shown) {
        shown.findChild<QPushButton*>("CPrnSt")->click();
        return shown.result();
      });
      f->op.ExpectSaveFile(TextMatch::Containing("PDF"), file.string());
      f->Find<QAction>("Mprn")->trigger();
    };
    QCOMPARE(proposed_folder(0), home.Documents());
    print_again_into(f->dir / "again.pdf");
    QCOMPARE(proposed_folder(1), home.Documents());
    print_again_into(f->dir / "third.pdf");
    QCOMPARE(proposed_folder(2), f->dir.path());
  }

  // The daily summary's CSV file is proposed in the user's documents folder, then in the folder
  // saved into last.
  void daySummaryProposesTheDocumentsFolder() {
    testing::HomeFolder home;
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    QVERIFY(f->Find<QAction>("MNitiBetu")->isEnabled());
    auto save_csv = [&](const std::filesystem::path& file) {
      f->op.ExpectModal("FNitibetu", [](QDialog& shown) {
        shown.findChild<QPushButton*>("CoCsv")->click();
        shown.findChild<QPushButton*>("Command1")->click();
        return shown.result();
      });
      f->op.ExpectSaveFile(TextMatch::Containing("CSV"), file.string());
      f->Find<QAction>("MNitiBetu")->trigger();
    };
    save_csv(f->dir / "days.csv");
    save_csv(f->dir / "days2.csv");
    QVERIFY(std::filesystem::exists(f->dir / "days2.csv"));
    const auto& asked = f->op.save_file_requests();
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(std::filesystem::path(asked[0].default_path).parent_path(), home.Documents());
    QCOMPARE(std::filesystem::path(asked[1].default_path).parent_path(), f->dir.path());
  }

  // A settlement of the year-end window goes on the shown card's file: the main window reads the
  // card again, so that registering it later keeps the settlement.
  void yearEndSettlementIsKeptByTheShownCard() {
    const FixedClock december(DateTime{{2026, 12, 10}, 9, 0, 0});
    f->session.clock = &december;
    f->session.shipped_dir = ROKUVANE_BINARY_DIR;
    f->WriteSettings();
    std::filesystem::create_directories(f->Company());
    sample::WriteSampleCompany(f->Company(), ROKUVANE_BINARY_DIR, 2026, 12);
    {
      CardFiles files;
      OpenYearCards(files, f->Company() / "2026");
      const CompanyRecord company = f->ReadCompany();
      QVERIFY(RecomputeYearCards(files, company, 2026, LoadMonthRules(f->Program(), f->Company()))
                  .refused.empty());
    }
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    QCOMPARE(f->session.year.card().Code, std::int16_t{1});
    QCOMPARE(f->session.year.card().Tuki, std::int16_t{12});
    QVERIFY(!CardYearEndOf(f->session.year.card()));
    f->op.ExpectModal("FNenchoKei", [](QDialog& shown) {
      auto& window = static_cast<FNenchoKei&>(shown);
      window.Grid1->setCurrentCell(0, 0);
      window.CoSeisan->click();
      window.Command1->click();
      return window.result();
    });
    f->op.ExpectMessage(TextMatch::Containing("山田 太郎さんの年末調整を2026年12月分のカード"),
                        MessageAnswer::kYes);
    f->op.ExpectMessage("精算しました。");
    f->Find<QAction>("MNencho")->trigger();
    const std::optional<CardYearEndSettlement> shown = CardYearEndOf(f->session.year.card());
    QVERIFY(shown);
    // 29,070 withheld (three months at 2,340, nine at 2,450) and no annual tax: December's own
    // 2,450 set against, the rest paid back.
    QCOMPARE(shown->refund, std::int64_t{26620});
    QVERIFY(!f->session.year.CardChanged());
  }

  void yearChangeCancelledKeepsTheYear() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    const QString caption = f->window->windowTitle();
    f->op.ExpectModal("FNendo", [](QDialog& shown) {
      auto& dialog = static_cast<FNendo&>(shown);
      dialog.CDir->setText("2023");
      dialog.CoCan->click();
      return dialog.result();
    });
    f->Find<QAction>("MNendo")->trigger();
    QCOMPARE(f->session.year.DataYearText(), std::string("2024"));
    QCOMPARE(f->window->windowTitle(), caption);
    QCOMPARE(f->session.year.card_files().folder(), f->Company() / "2024");
    QVERIFY(!std::filesystem::exists(f->Company() / "2023"));
  }

  // ---- The master menus ----

  void companyMasterMenu_data() {
    QTest::addColumn<QString>("action");  // what the company master window does
    QTest::addColumn<bool>("restarts");
    QTest::newRow("登録 starts over") << "register" << true;
    QTest::newRow("ｷｬﾝｾﾙ keeps the window") << "cancel" << false;
    QTest::newRow("folder change starts over there") << "folder" << true;
  }

  void companyMasterMenu() {
    QFETCH(QString, action);
    QFETCH(bool, restarts);
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    const std::filesystem::path other = f->Program() / "Other";
    const std::string other_path = other.string() + "/";
    if (action == "register") {
      // Only the name changes: no card item, so no card question.
      f->ExpectCompanyNamed("新商会");
    } else if (action == "cancel") {
      f->ExpectCompanyCancelled();
    } else {
      f->ExpectCompanyFolderChanged("Other");
    }
    bool ended = false;
    QObject::connect(f->window.get(), &F1input::ended, [&] { ended = true; });
    f->Find<QAction>("Mkai")->trigger();

    QCOMPARE(ended, restarts);
    QCOMPARE(f->window->ending() == F1input::Ending::kRestart, restarts);
    QCOMPARE(f->window->ending() == F1input::Ending::kOpen, !restarts);
    QCOMPARE(f->session.year.card_files().is_open(), !restarts);
    QCOMPARE(ReadIniString(f->Settings(), "Main", "path", ""),
             action == "folder" ? other_path : f->CompanyPath());
    QVERIFY(!f->session.CompanyFolderChanged());
    QCOMPARE(f->ReadCompany().Sya.text,
             std::string(action == "register" ? "新商会" : kCompanyName));
    if (!restarts) return;

    // The next window runs the whole start-up: on the stored record, or on the new folder.
    f->window.reset();
    std::string caption_name = "新商会";
    if (action == "folder") {
      caption_name = "別会社";
      f->op.ExpectMessage(Plain(MissingFolderMessage(other_path)));
      f->op.ExpectMessage(kSetUpCompany);
      f->ExpectCompanyNamed(caption_name);
      f->op.ExpectMessage(kRegisterEmployeesFirst);
      f->ExpectEmployeeRegistered(1, "山田");
      f->op.ExpectMessage(Plain(MissingFolderMessage(other_path + "2024")));
    }
    QVERIFY(f->Load());
    QCOMPARE(f->window->windowTitle(),
             QString::fromStdString("Rokuvane Ver 1.31 " + caption_name + "　2024年度"));
    QCOMPARE(f->session.year.CompanyPath(), action == "folder" ? other_path : f->CompanyPath());
  }

  void employeeMasterMenuOpensOnAnyRecordSelected() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    // Entry 1 is code 1, master record 2: not the record the window falls back on.
    f->window->card_panel()->SelectNameEntry(1);
    std::int64_t opened_on = 0;
    f->op.ExpectModal("Fjyu", [&](QDialog& shown) {
      opened_on = static_cast<Fjyu&>(shown).CurRecord();
      return static_cast<int>(QDialog::Rejected);
    });
    f->Find<QAction>("Mjyu")->trigger();
    QCOMPARE(opened_on, std::int64_t{2});
  }

  void employeeMasterMenuOpensOnTheSelectedEmployee_data() {
    QTest::addColumn<bool>("masterTakesTheActivation");
    QTest::newRow("the master window is activated") << true;
    // Nothing activates the main window again: the list is built at once.
    QTest::newRow("the main window stays active") << false;
  }

  void employeeMasterMenuOpensOnTheSelectedEmployee() {
    QFETCH(bool, masterTakesTheActivation);
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    // Entry 2 is code 3, master record 1.
    f->window->card_panel()->SelectNameEntry(2);
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("3"));

    std::int64_t opened_on = 0;
    QString name_shown;
    f->op.ExpectModal("Fjyu", [&](QDialog& shown) {
      auto& window = static_cast<Fjyu&>(shown);
      opened_on = window.CurRecord();
      name_shown = window.Nama->text();
      if (masterTakesTheActivation) {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window)) return -1;
      }
      window.Nama->setText("佐藤　花子");
      window.Command3->click();
      return window.result();
    });
    f->Find<QAction>("Mjyu")->trigger();
    QCOMPARE(opened_on, std::int64_t{1});
    QCOMPARE(name_shown, QString("佐藤"));
    if (masterTakesTheActivation) QVERIFY(f->Show());

    // Built again, on the employee whose code is in the code box.
    QVERIFY(!f->session.EmployeeListStale());
    auto* names = f->Find<QComboBox>("NamaKen");
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->itemText(2), QString("3 : 佐藤　花子"));
    QCOMPARE(names->currentIndex(), 2);
    QCOMPARE(f->Find<QLineEdit>("Code")->text(), QString("3"));
    QCOMPARE(f->session.year.card().Nama.text, std::string("佐藤　花子"));
  }

  // ---- Activation after the employee master changed ----

  void activationRebuildsAStaleEmployeeList() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    {
      RecordFile employees = OpenEmployeeFile(EmployeeFilePath(f->CompanyPath()));
      WriteEmployee(employees, 4, TestEmployee(7, "鈴木"));
    }
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f->session.MarkEmployeeListStale();
    QVERIFY(f->Show());
    QVERIFY(!f->session.EmployeeListStale());
    auto* names = f->Find<QComboBox>("NamaKen");
    QCOMPARE(names->count(), 4);
    QCOMPARE(names->itemText(3), QString("7 : 鈴木"));
    QCOMPARE(f->window->RecordByListIndex(), (std::vector<std::int16_t>{0, 2, 1, 4}));
  }

  void restartLetsANewWindowStartOver() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    bool ended = false;
    QObject::connect(f->window.get(), &F1input::ended, [&] { ended = true; });
    f->window->Restart();
    QVERIFY(ended);
    QVERIFY(f->window->ending() == F1input::Ending::kRestart);
    QVERIFY(!f->session.year.card_files().is_open());
    // The program makes the next window once the old one is gone.
    f->window.reset();
    QVERIFY(f->Load());
    QVERIFY(f->session.year.card_files().is_open());
    QVERIFY(f->window->ending() == F1input::Ending::kOpen);
  }

  // ---- The data check ----

  void dataCheckRepairsTheYearAndTheProgramEnds() {
    f->PrepareCompany();
    // Card 2's index month is 13 and its own month 0: it cannot say which month it is; the card
    // file ends in part of a card.
    auto card = [](std::int16_t code, std::int16_t month) {
      CardRecord record = DecodeCardRecord(Bytes(kCardRecordSize, 0));
      record.Code = code;
      record.Tuki = month;
      record.Ver = "131";
      const Bytes bytes = EncodeCardRecord(record);
      return std::string(bytes.begin(), bytes.end());
    };
    auto entry = [](std::int16_t code, std::int16_t month) {
      const Bytes bytes = EncodeCardIndexEntry({code, month});
      return std::string(bytes.begin(), bytes.end());
    };
    const std::filesystem::path year = f->Company() / "2024";
    testing::WriteFileBytes(year / kCardDataFileName, card(1, 5) + card(3, 0) + card(3, 4) + "x");
    testing::WriteFileBytes(year / kCardIndexFileName, entry(1, 5) + entry(3, 13) + entry(3, 4));
    QVERIFY(f->Load());
    QVERIFY(f->Show());
    auto* check = f->Find<QAction>("MCheck");
    QVERIFY(check->isEnabled());

    f->op.ExpectModal("FCheck", [](QDialog& dialog) {
      dialog.show();
      QCoreApplication::processEvents();  // the check runs once the window is up
      return dialog.result();
    });
    f->op.ExpectMessage("2件の不正なデータを検出しました。\r不正なデータを削除しますか？",
                        MessageAnswer::kYes);
    f->op.ExpectMessage(
        "1件の不正なデータを削除しました。\rファイルの終わりの半端なデータを削除しました。"
        "Rokuvaneを再起動してください。");
    check->trigger();
    QVERIFY(f->window->ending() == F1input::Ending::kQuit);
    QCOMPARE(testing::ReadFileBytes(year / kCardDataFileName), card(1, 5) + card(3, 4));
    QCOMPARE(testing::ReadFileBytes(year / kCardIndexFileName), entry(1, 5) + entry(3, 4));

    // Started again, the program opens the repaired year and finds nothing wrong.
    f->window.reset();
    QVERIFY(f->Load());
    QCOMPARE(f->session.year.card_files().CardCount(), std::int64_t{2});
    f->op.ExpectModal("FCheck", [](QDialog& dialog) {
      dialog.show();
      QCoreApplication::processEvents();
      dialog.accept();
      return dialog.result();
    });
    f->op.ExpectMessage("不正なデータは、ありませんでした。");
    f->Find<QAction>("MCheck")->trigger();
    QVERIFY(f->window->ending() == F1input::Ending::kOpen);
  }

  // ---- A second copy ----

  void secondCopyIsTurnedAway() {
    f->PrepareCompany();
    InstanceLock running(f->Program());
    QVERIFY(running.state() == InstanceLock::State::kHeld);
    f->op.ExpectMessage(Plain("既に起動されています。"));
    QVERIFY(!f->Load());
    QVERIFY(f->session.year.CompanyPath().empty());
  }

  void aCompanyThatAnotherCopyWritesIsTurnedAway() {
    // A copy started from another program directory on the same company folder.
    f->PrepareCompany();
    const testing::OtherProcessLock other(f->Company(), "Rokuvane (process 1 on office)");
    QVERIFY(other.held());
    f->op.ExpectMessage(Plain("この会社のデータは、他のRokuvaneで使用中です。\r" +
                              f->CompanyPath() + "\rRokuvane (process 1 on office)"));
    QVERIFY(!f->Load());
    QVERIFY(!f->session.year.card_files().is_open());
  }

  void aCompanyWhoseLockCannotBeTakenIsNotOpened() {
    // A link in place of the lock file: the lock cannot be tried, so no writer could be kept
    // out, and the company is not opened at all.
    f->PrepareCompany();
    const std::filesystem::path lock = f->Company() / kCompanyLockFileName;
    std::filesystem::create_symlink(f->Company() / "elsewhere.lock", lock);
    f->op.ExpectMessage(Plain(
        "この会社のデータをロックできないため、データを書き込めません。\rフォルダー：" +
        f->CompanyPath() + "\rロックファイル：" + (f->CompanyPath() + kCompanyLockFileName) +
        "\rエラー：ロックファイルがリンクになっています。（Too many levels of symbolic links）"));
    QVERIFY(!f->Load());
    QVERIFY(!f->session.year.card_files().is_open());
    QVERIFY(!std::filesystem::exists(f->Company() / "elsewhere.lock"));
  }

  void theOpenCompanyIsHeldUntilTheWindowEnds() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    QVERIFY(CompanyLock(f->Company(), "tool").TakenByAnother());
    f->window->EndProgram();
    QCOMPARE(CompanyLock(f->Company(), "tool").state(), CompanyLock::State::kHeld);
  }

  void lockIsFreeAgainAfterTheFirstCopyEnded() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    f->window->EndProgram();
    f->window.reset();
    InstanceLock next(f->Program());
    QVERIFY(next.state() == InstanceLock::State::kHeld);
  }

  void runningWindowHoldsTheLock() {
    f->PrepareCompany();
    QVERIFY(f->Load());
    InstanceLock second(f->Program());
    QVERIFY(second.AnotherCopyRuns());
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::F1inputTest)
#include "f1input_test.moc"
