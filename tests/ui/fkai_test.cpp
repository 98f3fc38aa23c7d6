// The company master window, driven offscreen with a scripted operator.

#include "ui/masters/fkai.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/company_form.h"
#include "store/card_files.h"
#include "store/company_file.h"
#include "store/company_settings.h"
#include "store/datetime.h"
#include "store/employee_file.h"
#include "store/folders.h"
#include "store/pay_item_slots.h"
#include "store/profile.h"
#include "store/published_insurance.h"
#include "store/published_periods.h"
#include "store/rate_files.h"
#include "store/settings.h"
#include "support/file_bytes.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/masters/fjyuikkatu.h"
#include "ui/masters/fkoutu.h"
#include "ui/masters/fkoyo.h"
#include "ui/masters/fkumiai.h"
#include "ui/masters/fzansin.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/simple_combo_box.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"

namespace rokuvane {
namespace {

// Expected as the whole message text, including the bare \r between its lines, so any change to
// the window's wording has to be repeated here. The answer decides what happens next: No lets the
// registration go on, as for a new company, while Yes stops it and sends the operator to the bank
// boxes, as in RefusedRegistrationWritesNothing.
constexpr char kBankQuestion[] =
    "口座情報が未入力になっています。\r"
    "入力すると口座情報(銀行名・支店名など)が\r"
    "従業員マスターの新規作成時に引用されます。\r"
    "入力しますか？";
// CardsFromStartMonthTakeTheCardItems expects this full text together with its title. Other tests
// recognise the same question by the fragment カードデータの新規入力時, so a change to the opening words has
// to be made in those tests as well.
constexpr char kCardQuestion[] =
    "カードデータの新規入力時に参照される項目が変更されました。\r"
    "すでに登録済みのカードデータのその項目を変更された値に更新しますか？\r"
    "ただし、給与支払日を過ぎたカードデータは、データ保護のため更新されません。";

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A company as it would be registered: named, bank data complete.
CompanyRecord NamedCompany() {
  // The qualifier matters: an unqualified NamedCompany() would find this function itself and
  // recurse without end. The fields not set below come from the shared builder, among them the
  // closing day 20 and the pay day 25 that the tests count with.
  CompanyRecord c = testing::NamedCompany();
  c.KyuSiha = 0;
  c.Dan = 16;
  c.YokinSyu = 1;
  c.TeiST = "08:00";
  c.TeiEN = "17:00";
  c.Koyo = 4;
  c.Ver = "131";
  return c;
}

// A company folder with its files, and the session a window of it gets.
class CompanyFolder {
 public:
  // Fills the session in the order its parts depend on each other. The folders exist before the
  // year opens the company path, and the path is known before RatesPath() is used at the end. The
  // session keeps pointers to op and clock_ inside this object, so a CompanyFolder must stay where
  // it was built and outlive any window made from its session.
  CompanyFolder() : clock_(DateTime{{2024, 5, 10}, 9, 30, 0}) {
    std::filesystem::create_directories(dir_ / "Data");
    std::filesystem::create_directories(dir_ / "Other");
    session.op = &op;
    session.clock = &clock_;
    session.program_dir = dir_.path();
    session.settings_path = dir_ / "rokuvane.ini";
    session.year.OpenCompany((dir_ / "Data").string() + "/");
    session.year.ChangeYear(2024);
    session.year.SetStart(2024, 4);
    // A company folder starts with the default rate periods, so a window can show a rate even if
    // the test stores no company. Tests that need other periods overwrite this file before they
    // call Load().
    WriteRatePeriods(RatesPath(), DefaultRatePeriods());
  }

  // The path follows the session's current company folder. After a successful folder change the
  // same call names a file in the new folder, which is why FolderChange takes the old company
  // file's path before it clicks.
  std::filesystem::path Path(const std::string& name) const {
    return std::filesystem::path(session.year.CompanyPath()) / name;
  }
  std::filesystem::path RatesPath() const { return Path(kRatePeriodsFileName); }
  std::filesystem::path SettingsPath() const { return Path(kCompanySettingsFileName); }
  // The published employment-insurance rates in the program directory, as shipped.
  void ShipPublishedRates() const {
    // Without this call the program directory holds no published rates, and a changed business
    // type leaves the rate periods as they are. The copy takes the files directly inside the
    // folder and fails if they already exist in the target, so call it once per CompanyFolder.
    std::filesystem::copy(
        std::filesystem::path(ROKUVANE_SOURCE_DIR) / "data" / kEmploymentInsuranceFolderName,
        dir_ / kEmploymentInsuranceFolderName);
  }
  PublishedInsurance Published() const { return ReadPublishedInsuranceOf(dir_.path()); }
  std::filesystem::path Parent() const { return dir_.path(); }

  // Opens the company file just for this write. Tests call it before the window loads; leaving it
  // out is how a test gets a company that was not registered yet.
  void StoreCompany(const CompanyRecord& company) const {
    RecordFile file = OpenCompanyFile(Path(kCompanyFileName));
    WriteCompany(file, company);
  }
  CompanyRecord StoredCompany() const {
    RecordFile file = OpenCompanyFile(Path(kCompanyFileName));
    return ReadCompany(file);
  }
  // The raw bytes, for tests that must show that nothing was written. Comparing bytes also catches
  // a rewrite of a field that the record comparison would not reveal.
  std::string CompanyBytes() const { return ReadFileBytes(Path(kCompanyFileName)); }

  void StoreEmployees(const std::vector<EmployeeRecord>& employees) const {
    RecordFile file = OpenEmployeeFile(Path(kEmployeeFileName));
    for (std::size_t i = 0; i < employees.size(); ++i) {
      // Record numbers start at 1, so employees[0] becomes record 1 and StoredEmployee(1) reads it
      // back.
      WriteEmployee(file, static_cast<std::int64_t>(i + 1), employees[i]);
    }
  }
  EmployeeRecord StoredEmployee(std::int64_t n) const {
    RecordFile file = OpenEmployeeFile(Path(kEmployeeFileName));
    return ReadEmployee(file, n);
  }

  // The card files of the session's year.
  void OpenCards() {
    // Opens the files of the year that is current at this moment. A test that works in another
    // year has to call ChangeYear first, as PaidDecember and OtherYearsPushOnlyCardsStillToPay do.
    // The text handed to the callback is dropped.
    session.year.OpenCardFiles([](const std::string&) {});
  }

  // Declared first, so it is built before the constructor needs it and destroyed after the
  // session, the clock and the operator. The directory therefore still exists while the session
  // goes away.
  testing::TempDir dir_;
  TestOperator op;
  FixedClock clock_;
  Session session;
};

// Focus checks need an active window, because QApplication::focusWidget() gives no widget of an
// inactive one. A failing QVERIFY returns from this helper only: the failure is recorded, but the
// calling test runs on.
void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Gives the box the focus as the Tab key would, types `text` over its selected text, and
// leaves it for `next`.
void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  // Typing an empty string sends no key at all and would leave the selected text standing, so
  // Delete removes it first.
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  // Moving the focus is what starts the box's own check, just as when the operator leaves it. If
  // the check refuses the value, it takes the focus back from next; processing the pending events
  // afterwards lets whatever was queued meanwhile settle before the test looks.
  next->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

// A click on the box of a check box or an option button, as the operator aims it.
void ClickBox(QAbstractButton* button) {
  // A check box or option button reacts to clicks on its indicator and label, not on its full
  // width. The default click in the middle of a wide widget could miss both, so the click lands 6
  // pixels from the left edge at half height.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Japanese text arrives from the input method, not as key presses.
void TypeWithInputMethodAndLeave(QLineEdit* box, const QString& text, QWidget* next) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  // A committed string replaces the selected text, so selecting everything beforehand gives the
  // same result as typing over the old content.
  QApplication::sendEvent(box, &commit);
  next->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

// Builds an hourly employee whose band i ends at ends[i] and pays 1000 + 100 × i, so three ends
// give the rates 1000, 1100 and 1200. The list must fit the record's Ti and Kyu arrays, as nothing
// here checks its length.
EmployeeRecord EmployeeWithBands(std::vector<std::string> ends) {
  EmployeeRecord e;
  e.Code = 1;
  e.Nama = "山田";
  e.ku = kPayHourly;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    e.Ti[i] = ends[i];
    e.Kyu[i] = 1000 + static_cast<std::int32_t>(i) * 100;
  }
  e.TeiST = "08:00";
  // A recognisable update stamp. Tests compare against it to see whether storing an employee set a
  // new one: the batch registration leaves it as it is, while removing the bands past midnight
  // replaces it with the clock's time.
  e.Kousin = 40000.25;
  return e;
}

}  // namespace

// Qt Test runs the private slots one by one; a slot named X_data fills the table whose rows X then
// runs through, one full run per row. Each test builds its own CompanyFolder, so no files, session
// or scripted answers pass from one to the next. The usual course is to store records, script the
// operator, load a window, act on its controls and compare the files.
class FkaiTest : public QObject {
  Q_OBJECT

 private slots:
  void NewCompanyShowsTheDefaultsAndAsksNoCardQuestion();
  void PayMonthFollowsTheTwoDays_data();
  void PayMonthFollowsTheTwoDays();
  void RefusedDaysAreEmptiedAndKeepTheFocus_data();
  void RefusedDaysAreEmptiedAndKeepTheFocus();
  void MinuteBoxesKeepTheFocusOutsideTheirRange();
  void EnterRegistersTheDayTypedWithItsPayMonth();
  void ShinyaSwitchedOffIsConfirmed_data();
  void ShinyaSwitchedOffIsConfirmed();
  void ShinyaSwitchedOnExplainsTheClock();
  void HelpButtonOpensTheCompanyTopic();
  void KoutuTakesTheFirstNonTaxableName_data();
  void KoutuTakesTheFirstNonTaxableName();
  void KoutuTickedAtOpeningAsksAgain();
  void BatchRegistrationOnlyUnchanged();
  void BatchRegistrationAllItems();
  void BatchRegistrationCancelledStoresNothing();
  void CardsFromStartMonthTakeTheCardItems();
  void AClosingDayThatWouldPayDaysTwiceAsksFirst();
  void AClosingDayKeptByTheBatchRegistrationStoresNothing();
  void OtherYearsPushOnlyCardsStillToPay_data();
  void OtherYearsPushOnlyCardsStillToPay();
  void CommutingDialogKeepsTheMonthlyAmount();
  void PremiumDialogStartsFromTheCompanyOnlyWhenItHoldsSettings_data();
  void PremiumDialogStartsFromTheCompanyOnlyWhenItHoldsSettings();
  void RatePeriodsAreReadAgainAfterTheirDialog();
  void ARateWithADecimalIsShown();
  void ADamagedRatePeriodsFileIsReportedAndTheWindowOpens();
  void SecondHalfLabel_data();
  void SecondHalfLabel();
  void BreakPanelScrollsToTheFocusedRow();
  void BreakChecksReturnTheFocus();
  void TimesAsPeopleTypeThem_data();
  void TimesAsPeopleTypeThem();
  void BankTextsBecomeHalfWidth();
  void BankNumbersShowWithTheirZeros();
  void TabWalksTheControlsInOrder();
  void FolderChange_data();
  void FolderChange();
  void FolderListOffersCompaniesOnly();
  void FolderChangeAsksFirst();
  void CancelStoresNothing();
  void RefusedRegistrationWritesNothing_data();
  void RefusedRegistrationWritesNothing();
  void RunCompanyMasterTellsHowItEnded();
  void RunCompanyMasterShowsAFileErrorInsteadOfTheWindow();
  void CompanySettingsAreShown_data();
  void CompanySettingsAreShown();
  void CompanySettingsAreChosenByKeyAndRegistered();
  void ANewCompanysRatesFollowItsBusinessType();
  void AnotherBusinessTypeOffersItsPublishedRates_data();
  void AnotherBusinessTypeOffersItsPublishedRates();
  void AnotherBusinessTypeLeavesEditedRatesToCheck();
  void InsuranceSettingsAreChosenByKeyAndRegistered();
  void AUnionWithoutRatesOrWithABadRateIsRefused();
  void ADamagedInsuranceEntryIsReportedAndLeftAlone();
};

// Loads a window without a stored company, then registers it. The window supplies the defaults,
// and the same values must reach both the file and the session's record, so code that uses the
// session after the registration sees what was stored.
void FkaiTest::NewCompanyShowsTheDefaultsAndAsksNoCardQuestion() {
  CompanyFolder folder;
  // The card files are open as in CommutingDialogKeepsTheMonthlyAmount, where the card question
  // does come. Here the bank question is the one message scripted.
  folder.OpenCards();
  Fkai window(folder.session);
  window.Load();
  QVERIFY(window.CompanyFileWasEmpty());
  QVERIFY(window.NameWasEmpty());
  QCOMPARE(window.Sime->text(), QString("31"));
  QCOMPARE(window.GinFuriHi->text(), QString("25"));
  QCOMPARE(window.Koyo->text(), QString("4"));
  QVERIFY(window.Option1[1]->isChecked());
  // The first half holds 16 rows and the period starts on the 1st after a closing at month end, so
  // the days 1 to 16 form the first half and the second begins on the 17th.
  QCOMPARE(window.Label7[1]->text(), QString("後半始まり：17日"));
  QCOMPARE(window.Label6[3]->text(), QString("2001/04/01から"));
  QCOMPARE(window.Label6[4]->text(), QString("6"));
  // Pay day 25 comes before the month-end closing: paid the month after.
  QVERIFY(window.KyuSiha[1]->isChecked());
  QVERIFY(!window.KyuSiha[0]->isEnabled());
  QVERIFY(!window.CoJikan->isVisible());

  window.Sya->setText("新会社");
  // The expectation has to be in place before the click, because the message is shown and answered
  // while click() is still running.
  folder.op.ExpectMessage(Message{kBankQuestion, "", MessageButtons::kYesNo, MessageIcon::kQuestion,
                                  DefaultButton::kFirst},
                          MessageAnswer::kNo);
  window.Command1->click();

  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  const CompanyRecord stored = folder.StoredCompany();
  QCOMPARE(stored.Sya.text, std::string("新会社"));
  QCOMPARE(stored.Sime, std::int16_t{31});
  QCOMPARE(stored.GinFuriHi, std::int16_t{25});
  QCOMPARE(stored.KyuSiha, std::int16_t{1});
  QCOMPARE(stored.Koyo, 4.0f);
  QCOMPARE(stored.Dan, std::int16_t{16});
  QCOMPARE(stored.Ver.text, std::string(ProgramVersion));
  QVERIFY(folder.session.year.company() == stored);
}

// The pay month is the next one when the pay day is smaller than the closing day: 10 against 20
// gives the next month, 25 against 20 the same month. The rows with pay_day_last false type the
// closing day last, as leaving either box has to bring the option up to date.
void FkaiTest::PayMonthFollowsTheTwoDays_data() {
  QTest::addColumn<QString>("closing_day");
  QTest::addColumn<QString>("pay_day");
  QTest::addColumn<bool>("pay_day_last");
  QTest::addColumn<bool>("next_month");
  QTest::newRow("20/10 leaving the pay day") << "20"
                                             << "10" << true << true;
  QTest::newRow("20/10 leaving the closing day") << "20"
                                                 << "10" << false << true;
  QTest::newRow("20/25") << "20"
                         << "25" << true << false;
  QTest::newRow("20/25 leaving the closing day") << "20"
                                                 << "25" << false << false;
  QTest::newRow("5/25") << "5"
                        << "25" << true << false;
  // Equal days are the boundary: a pay day on the closing day itself still counts as the same
  // month.
  QTest::newRow("20/20") << "20"
                         << "20" << true << false;
}

void FkaiTest::PayMonthFollowsTheTwoDays() {
  QFETCH(QString, closing_day);
  QFETCH(QString, pay_day);
  QFETCH(bool, pay_day_last);
  QFETCH(bool, next_month);
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.KyuSiha = 1;  // chosen by hand before
  company.Sime = 15;
  company.GinFuriHi = 25;
  folder.StoreCompany(company);
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // Loading keeps the stored choice. The days alone, 15 and 25, would give the same month, so the
  // option found here comes from the record; it is worked out anew when a day box is left.
  QVERIFY(window.KyuSiha[1]->isChecked());

  if (pay_day_last) {
    TypeAndLeave(window.Sime, closing_day, window.GinFuriHi);
    TypeAndLeave(window.GinFuriHi, pay_day, window.Tan);
  } else {
    TypeAndLeave(window.GinFuriHi, pay_day, window.Sime);
    TypeAndLeave(window.Sime, closing_day, window.Tan);
  }
  QCOMPARE(window.KyuSiha[1]->isChecked(), next_month);
  QCOMPARE(window.KyuSiha[0]->isChecked(), !next_month);
  // The same-month option is locked when the pay day comes before the closing day, since the pay
  // would fall inside the period. The other direction is not locked: paying a month later stays
  // open to the operator even for 20/25.
  QCOMPARE(window.KyuSiha[0]->isEnabled(), !next_month);
  QVERIFY(window.KyuSiha[1]->isEnabled());
}

// The days run from 1 to 31, with 31 standing for the month end. The 29th and 30th lie inside that
// range and are refused with a message of their own, while 32 and 0 get the range message that
// quotes the typed value.
void FkaiTest::RefusedDaysAreEmptiedAndKeepTheFocus_data() {
  QTest::addColumn<bool>("closing_day");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::newRow("closing 29") << true << "29"
                              << "締日に29日と30日は、入力できません。";
  QTest::newRow("closing 30") << true << "30"
                              << "締日に29日と30日は、入力できません。";
  QTest::newRow("pay 29") << false << "29"
                          << "支払日に29日と30日は、入力できません。";
  QTest::newRow("closing 32") << true << "32"
                              << "[ 32 ] は無効な値です。\r1から31までの範囲で入力してください。";
  QTest::newRow("pay 0") << false << "0"
                         << "[ 0 ] は無効な値です。\r1から31までの範囲で入力してください。";
}

void FkaiTest::RefusedDaysAreEmptiedAndKeepTheFocus() {
  QFETCH(bool, closing_day);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  TextBox* box = closing_day ? window.Sime : window.GinFuriHi;
  folder.op.ExpectMessage(message.toStdString());
  TypeAndLeave(box, typed, window.Tan);
  // Two effects are checked together: the refused text is gone, and the focus is back in the box
  // although the operator had already moved on to Tan. Without the second, an empty day could go
  // unnoticed.
  QCOMPARE(box->text(), QString());
  QCOMPARE(QApplication::focusWidget(), box);
}

// Runs two minute boxes with different limits, 0 to 60 and 0 to 30, each with a value just above
// its limit, so 61 and 31 are refused. The second part couples KijyuF with its bar in both
// directions.
void FkaiTest::MinuteBoxesKeepTheFocusOutsideTheirRange() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  folder.op.ExpectMessage(Message{"[ 61 ] は無効な値です。\r0から60までの範囲で入力してください。",
                                  "入力エラー", MessageButtons::kOk, MessageIcon::kCritical,
                                  DefaultButton::kFirst});
  TypeAndLeave(window.TeyuST, "61", window.TeyuEN);
  QCOMPARE(QApplication::focusWidget(), window.TeyuST);
  TypeAndLeave(window.TeyuST, "", window.TeyuEN);
  QCOMPARE(window.TeyuST->text(), QString("0"));  // an empty box is 0

  folder.op.ExpectMessage(TextMatch::Containing("0から30までの範囲"));
  TypeAndLeave(window.KijyuF, "31", window.TeyuEN);
  QCOMPARE(QApplication::focusWidget(), window.KijyuF);
  TypeAndLeave(window.KijyuF, "15", window.TeyuEN);
  // The bar holds the minutes with their sign turned round, 15 as -15. Its upper arrow lowers the
  // value by one step to -16, which the box shows as 16. With positive values the arrow would
  // count the wrong way.
  QCOMPARE(window.VSc1->value(), -15);
  // The spin bar's upper arrow counts up.
  QTest::mouseClick(window.VSc1, Qt::LeftButton, {}, QPoint(window.VSc1->width() / 2, 2));
  QCOMPARE(window.KijyuF->text(), QString("16"));
  // Setting the bar from code must reach the box too, here at the far end of its range: -30
  // becomes 30.
  window.VSc1->setValue(-30);
  QCOMPARE(window.KijyuF->text(), QString("30"));
  QVERIFY(window.CardItemsChanged());
}

void FkaiTest::EnterRegistersTheDayTypedWithItsPayMonth() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // The box still has the focus when Enter presses the default button: its check runs then.
  window.GinFuriHi->setFocus(Qt::TabFocusReason);
  // No text is selected by hand here: a line edit that gets the focus by Tab selects its content,
  // so 10 replaces the stored 25 instead of being added to it.
  QTest::keyClicks(window.GinFuriHi, "10");
  QTest::keyClick(window.GinFuriHi, Qt::Key_Return);
  // Waits for the ending rather than reading it at once, as the registration may finish in events
  // processed after the key press. With closing day 20, the typed 10 also moves the pay month to
  // the next one, so both fields must have changed in the file.
  QTRY_COMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredCompany().GinFuriHi, std::int16_t{10});
  QCOMPARE(folder.StoredCompany().KyuSiha, std::int16_t{1});
}

// The rows show what becomes of the band ends once times past midnight are no longer allowed. An
// end of 48:00 becomes 24:00. With 10:00, 24:30 and 30:00, the band crossing midnight is cut to
// 24:00 and the one after it is emptied, its rate becoming 0. After a cancel the bands stay as
// they were.
void FkaiTest::ShinyaSwitchedOffIsConfirmed_data() {
  QTest::addColumn<bool>("confirm");
  QTest::addColumn<QStringList>("bands");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<int>("third_rate");
  QTest::newRow("cancel") << false << QStringList{"10:00", "48:00"} << QStringList{"10:00", "48:00"}
                          << 0;
  QTest::newRow("night end") << true << QStringList{"10:00", "48:00"}
                             << QStringList{"10:00", "24:00"} << 0;
  QTest::newRow("band past midnight")
      << true << QStringList{"10:00", "24:30", "30:00"} << QStringList{"10:00", "24:00", ""} << 0;
}

void FkaiTest::ShinyaSwitchedOffIsConfirmed() {
  QFETCH(bool, confirm);
  QFETCH(QStringList, bands);
  QFETCH(QStringList, after);
  QFETCH(int, third_rate);
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Shinya = 1;
  folder.StoreCompany(company);
  std::vector<std::string> ends;
  for (const QString& band : bands) ends.push_back(band.toStdString());
  const EmployeeRecord employee = EmployeeWithBands(ends);
  folder.StoreEmployees({employee});
  const std::string company_bytes = folder.CompanyBytes();

  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  QVERIFY(window.CoJikan->isVisible());
  // Unticking hides CoJikan at once and shows no message. The warning about the deleted data waits
  // until the registration, where it can still be cancelled.
  ClickBox(window.Shinya);
  QVERIFY(!window.Shinya->isChecked());
  QVERIFY(!window.CoJikan->isVisible());
  folder.op.ExpectMessage(
      Message{"従業員マスターで24:00以降の時給データは、削除されます。", "",
              MessageButtons::kOkCancel, MessageIcon::kNone, DefaultButton::kFirst},
      confirm ? MessageAnswer::kOk : MessageAnswer::kCancel);
  window.Command1->click();
  QCoreApplication::processEvents();

  const EmployeeRecord stored = folder.StoredEmployee(1);
  for (int i = 0; i < after.size(); ++i) {
    QCOMPARE(QString::fromStdString(stored.Ti[i].text), after[i]);
  }
  // Cancelling puts the window back as well as leaving the files alone: the tick returns, CoJikan
  // is visible again and the focus goes to Shinya. StoreRefused() tells this state apart from a
  // window on which no registration was tried.
  if (!confirm) {
    QCOMPARE(window.ending(), Fkai::Ending::kOpen);
    QVERIFY(window.StoreRefused());
    QVERIFY(window.Shinya->isChecked());
    QVERIFY(window.CoJikan->isVisible());
    QCOMPARE(QApplication::focusWidget(), window.Shinya);
    QCOMPARE(folder.CompanyBytes(), company_bytes);
    QVERIFY(stored == employee);
    return;
  }
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredCompany().Shinya, std::int16_t{0});
  // The rate can be checked only in the row with three bands; the other rows carry a 0 that is not
  // compared.
  if (after.size() > 2) QCOMPARE(stored.Kyu[2], third_rate);
  // The changed employee gets the fixed clock's time as its new stamp, in place of the 40000.25 it
  // was built with.
  QCOMPARE(stored.Kousin, DateTimeToSerial(folder.clock_.Now()));
}

// The reverse direction deletes nothing, so the window explains instead of asking. The same
// explanation comes when Shinya is ticked and when CoJikan is pressed, hence the two expectations.
// The registration then turns a band end of 24:00 into 48:00, the opposite of the change in
// ShinyaSwitchedOffIsConfirmed.
void FkaiTest::ShinyaSwitchedOnExplainsTheClock() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  folder.StoreEmployees({EmployeeWithBands({"10:00", "24:00"})});
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  const Message explanation{MidnightClockExplanation(), "従業員ﾏｽﾀｰの時間設定をご注意ください。",
                            MessageButtons::kOk, MessageIcon::kInformation, DefaultButton::kFirst};
  folder.op.ExpectMessage(explanation);
  ClickBox(window.Shinya);
  QVERIFY(window.CoJikan->isVisible());
  folder.op.ExpectMessage(explanation);
  QTest::mouseClick(window.CoJikan, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), window.Shinya);

  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredEmployee(1).Ti[1].text, std::string("48:00"));
}

void FkaiTest::HelpButtonOpensTheCompanyTopic() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  QCOMPARE(window.CoHelp->text(), QString("? ﾍﾙﾌﾟ"));
  window.CoHelp->click();
  // Compares the complete list of opened topics, so a second opening by the same click would fail
  // here too.
  QCOMPARE(folder.op.help_topics(), std::vector<std::string>{"6"});
  QVERIFY(window.isVisible());  // the help opens beside the window, which stays open
}

// Tea[3] is the first non-taxable allowance name and Tea[4] the second. An empty first name is
// filled without a question, and nothing is asked if it already reads 交 通 費. Another name leads to
// a question; on Yes it moves to the second place if that is empty, and is lost if 住宅 already
// stands there. On No, the tick and both names go back. An empty question column means that no
// message is expected.
void FkaiTest::KoutuTakesTheFirstNonTaxableName_data() {
  QTest::addColumn<QString>("tea3");
  QTest::addColumn<QString>("tea4");
  QTest::addColumn<bool>("yes");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("ticked");
  QTest::addColumn<QString>("tea3_after");
  QTest::addColumn<QString>("tea4_after");
  const QString replace =
      "非課税手当名１に設定されている「通勤」を「交 通 費」に入れ替えてもよいですか？";
  const QString move = replace + "\rその手当名「通勤」は、非課税手当名２に設定されます。";
  QTest::newRow("moved to the empty second") << "通勤"
                                             << "" << true << move << true << "交 通 費"
                                             << "通勤";
  QTest::newRow("no") << "通勤"
                      << "" << false << move << false << "通勤"
                      << "";
  QTest::newRow("second filled") << "通勤"
                                 << "住宅" << true << replace << true << "交 通 費"
                                 << "住宅";
  QTest::newRow("no name yet") << ""
                               << "住宅" << true << "" << true << "交 通 費"
                               << "住宅";
  QTest::newRow("already the name") << "交 通 費"
                                    << "" << true << "" << true << "交 通 費"
                                    << "";
}

void FkaiTest::KoutuTakesTheFirstNonTaxableName() {
  QFETCH(QString, tea3);
  QFETCH(QString, tea4);
  QFETCH(bool, yes);
  QFETCH(QString, question);
  QFETCH(bool, ticked);
  QFETCH(QString, tea3_after);
  QFETCH(QString, tea4_after);
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Tea[3] = tea3.toStdString();
  company.Tea[4] = tea4.toStdString();
  folder.StoreCompany(company);
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // The button of the commuting dialog follows the tick: disabled before it, enabled after a Yes,
  // and still disabled after a No has taken the tick back.
  QVERIFY(!window.ComKoutu->isEnabled());
  if (!question.isEmpty()) {
    folder.op.ExpectMessage(Message{question.toStdString(), "", MessageButtons::kYesNo,
                                    MessageIcon::kNone, DefaultButton::kFirst},
                            yes ? MessageAnswer::kYes : MessageAnswer::kNo);
  }
  ClickBox(window.Koutu);
  QCOMPARE(window.Koutu->isChecked(), ticked);
  QCOMPARE(window.ComKoutu->isEnabled(), ticked);
  QCOMPARE(window.Tea[3]->text(), tea3_after);
  QCOMPARE(window.Tea[4]->text(), tea4_after);
  // This holds for the row answered No as well, although the tick and both names end as they began
  // there.
  QVERIFY(window.CardItemsChanged());
}

void FkaiTest::KoutuTickedAtOpeningAsksAgain() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Koutu = 1;
  company.Tea[3] = "通勤";
  company.Tea[4] = "住宅";
  folder.StoreCompany(company);
  Fkai window(folder.session);
  // Scripted before Load(), because a record that has the tick but another name in the first place
  // brings up the question while it is being loaded.
  folder.op.ExpectMessage(TextMatch::Containing("「通勤」を「交 通 費」に入れ替えて"),
                          MessageAnswer::kYes);
  window.Load();
  QVERIFY(window.Koutu->isChecked());
  QVERIFY(window.ComKoutu->isEnabled());
  QCOMPARE(window.Tea[3]->text(), QString("交 通 費"));
  // A name replaced during loading does not count as a change to the card items, so opening the
  // window leaves the flag clear.
  QVERIFY(!window.CardItemsChanged());
}

// Batch registration: two employees, one still at the company's standard start, one changed by
// hand; the company's standard start then changes and the defaults go to the employees.
class BatchCase {
 public:
  // The first employee equals the company in both fields, 08:00 and 5. The second differs in both,
  // 07:30 and 0, which makes it recognisable as set by hand. The company's values are written out
  // here, as the whole case depends on them matching the first employee.
  BatchCase() {
    CompanyRecord company = NamedCompany();
    company.TeiST = "08:00";
    company.KijyuF = 5;
    folder.StoreCompany(company);
    EmployeeRecord at_default = EmployeeWithBands({"24:00"});
    at_default.TeiST = "08:00";
    at_default.KijyuF = 5;
    EmployeeRecord by_hand = at_default;
    by_hand.Code = 2;
    by_hand.TeiST = "07:30";
    by_hand.KijyuF = 0;
    folder.StoreEmployees({at_default, by_hand});
  }

  // Sets the new standard start and confirms the batch dialog with the given option: 0 changes
  // only employees still at the company's values, 1 changes everybody. The handler is registered
  // first because the dialog runs inside the button's click.
  void Register(Fkai& window, const QString& start, int option) {
    window.TeiST->setText(start);
    folder.op.ExpectModal("FJyuIkkatu", [option](QDialog& dialog) {
      auto& batch = static_cast<FJyuIkkatu&>(dialog);
      // QTest::qFail records the failure without leaving the handler. QVERIFY would not compile
      // here, as it returns without a value while this lambda has to return the dialog's result.
      if (!batch.Option1[0]->isChecked()) QTest::qFail("first option not selected", "", 0);
      batch.Option1[option]->click();
      batch.Command1->click();
      return dialog.result();
    });
    window.CoJyuTou->click();
  }

  CompanyFolder folder;
};

void FkaiTest::BatchRegistrationOnlyUnchanged() {
  BatchCase batch;
  Fkai window(batch.folder.session);
  window.Load();
  batch.Register(window, "09:00", 0);
  // Unlike a registration, the batch leaves the window open, so it can be run again from the same
  // window. The company itself is stored along with the employees.
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QCOMPARE(batch.folder.StoredCompany().TeiST.text, std::string("09:00"));
  EmployeeRecord first = batch.folder.StoredEmployee(1);
  EmployeeRecord second = batch.folder.StoredEmployee(2);
  QCOMPARE(first.TeiST.text, std::string("09:00"));
  QCOMPARE(second.TeiST.text, std::string("07:30"));
  QCOMPARE(second.KijyuF, std::int16_t{0});
  QCOMPARE(first.Kousin, 40000.25);

  // The defaults the employees took are the reference of the next batch registration.
  batch.Register(window, "10:00", 0);
  first = batch.folder.StoredEmployee(1);
  second = batch.folder.StoredEmployee(2);
  QCOMPARE(first.TeiST.text, std::string("10:00"));
  QCOMPARE(second.TeiST.text, std::string("07:30"));
  // OldCompany() still holds the start as it was loaded, 08:00. The second run therefore cannot
  // have compared against it: the first employee stood at 09:00 by then, would have counted as
  // changed by hand and would have kept that time instead of reaching 10:00.
  QCOMPARE(window.OldCompany().TeiST.text, std::string("08:00"));
}

void FkaiTest::BatchRegistrationAllItems() {
  BatchCase batch;
  Fkai window(batch.folder.session);
  window.Load();
  batch.Register(window, "09:00", 1);
  QCOMPARE(batch.folder.StoredEmployee(1).TeiST.text, std::string("09:00"));
  QCOMPARE(batch.folder.StoredEmployee(2).TeiST.text, std::string("09:00"));
  // This option hands over fields that were not edited in the window as well: the 0 set by hand
  // becomes the company's 5, although only the start was changed.
  QCOMPARE(batch.folder.StoredEmployee(2).KijyuF, std::int16_t{5});
  QVERIFY(batch.folder.session.year.company() == batch.folder.StoredCompany());
}

void FkaiTest::BatchRegistrationCancelledStoresNothing() {
  BatchCase batch;
  // The company and the employee are captured before the window exists, so writing anything during
  // loading would also show up at the end.
  const std::string company_bytes = batch.folder.CompanyBytes();
  const EmployeeRecord first = batch.folder.StoredEmployee(1);
  Fkai window(batch.folder.session);
  window.Load();
  window.TeiST->setText("09:00");
  batch.folder.op.ExpectModal("FJyuIkkatu", [](QDialog& dialog) {
    static_cast<FJyuIkkatu&>(dialog).Command2->click();
    return dialog.result();
  });
  window.CoJyuTou->click();
  QCOMPARE(batch.folder.CompanyBytes(), company_bytes);
  QVERIFY(batch.folder.StoredEmployee(1) == first);
}

// Three cards cover the three outcomes on 10 May 2024, with start month April and pay day 25.
// March lies before the start month and stays as it is. May is still to be paid and takes the new
// closing day and names. June carries a stamp, so it takes the names but keeps its closing day.
void FkaiTest::CardsFromStartMonthTakeTheCardItems() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Tea[0] = "精勤";
  company.Tea[1] = "資格";
  folder.StoreCompany(company);
  folder.StoreEmployees({EmployeeWithBands({"24:00"})});
  folder.OpenCards();
  folder.session.year.SetStart(2024, 4);
  auto card_of_month = [&](std::int16_t month, std::int64_t n, bool stamped) {
    CardRecord card;
    card.Sime = 20;
    card.Dan = 16;
    card.Tea[0] = "精勤";
    // An amount under the first allowance puts its name in use on the card. That is why 精勤
    // survives on May's card while 資格, without an amount, is replaced by 技能.
    card.TeaG[0] = 5000;
    card.Tea[1] = "資格";
    if (stamped) card.Dakoku[0][1][kArrivalColumn] = "09:00";
    WriteCard(folder.session.year.card_files(), n, card, 1, month, 1);
  };
  card_of_month(3, 1, false);
  card_of_month(5, 2, false);
  card_of_month(6, 3, true);

  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // Moving the closing day from 20 to 25 starts May's period on 26 April. It does not reach back
  // into a paid period as an earlier closing day would, so no closing-day question is scripted.
  TypeAndLeave(window.Sime, "25", window.Tan);
  window.Tea[0]->setText("皆勤");
  window.Tea[1]->setText("技能");
  folder.op.ExpectMessage(
      Message{kCardQuestion, "会社マスターの変更は、通常次回の新規入力から有効になります。",
              MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst},
      MessageAnswer::kYes);
  // The second message counts the cards that kept their closing day, here the one stamped card of
  // June. It follows the card question, as the count exists only once the cards have been updated.
  folder.op.ExpectMessage(
      Message{"打刻済み、または休日を個別に指定したカード1枚は、日付がずれないよう締日を変更して"
              "いません。",
              "", MessageButtons::kOk, MessageIcon::kInformation, DefaultButton::kFirst});
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);

  const CardRecord paid = ReadCard(folder.session.year.card_files(), 1);
  const CardRecord later = ReadCard(folder.session.year.card_files(), 2);
  const CardRecord stamped = ReadCard(folder.session.year.card_files(), 3);
  QCOMPARE(paid.Sime, std::int16_t{20});
  QCOMPARE(paid.Tea[1].text, std::string("資格"));
  QCOMPARE(later.Sime, std::int16_t{25});
  QCOMPARE(later.Tea[0].text, std::string("精勤"));  // in use on the card
  QCOMPARE(later.Tea[1].text, std::string("技能"));
  // Its stamp stays on its day.
  QCOMPARE(stamped.Sime, std::int16_t{20});
  QCOMPARE(stamped.Tea[1].text, std::string("技能"));
}

// On 10 January 2027, pay day 25 of the card month: December 2026's cards (21 November to 20
// December) are paid; with closing day 15 January's cards would start on 16 December.
struct PaidDecember {
  PaidDecember() {
    // The date lies between two pay days: 25 December has passed, 25 January is still ahead. A
    // much earlier or later date would change which cards count as paid, and with it the expected
    // question.
    folder.clock_.Set(DateTime{{2027, 1, 10}, 9, 0, 0});
    folder.session.year.ChangeYear(2027);
    folder.session.year.SetStart(2027, 1);
    folder.StoreCompany(NamedCompany());
    folder.StoreEmployees({EmployeeWithBands({"24:00"})});
    std::filesystem::create_directories(folder.Path("2026"));
    // December's cards belong to the year before the session's, so they are written straight into
    // the 2026 folder with a CardFiles object of their own. OpenCards() below opens the session's
    // year, 2027, for January's card.
    CardFiles december(folder.Path("2026"));
    CardRecord card;
    card.Sime = 20;
    card.Dan = 16;
    card.Nama = "山田";
    WriteCard(december, 1, card, 1, 12, 1);
    // Only one employee is stored, so the name 鈴木 that the question lists can come from this card
    // alone.
    card.Nama = "鈴木";
    WriteCard(december, 2, card, 2, 12, 1);
    folder.OpenCards();
    // January's card has no stamps, which leaves it free to take a new closing day once the
    // operator agrees.
    CardRecord january;
    january.Sime = 20;
    january.Dan = 16;
    WriteCard(folder.session.year.card_files(), 1, january, 1, 1, 1);
  }
  CompanyFolder folder;
};

// Follows from the PaidDecember data. Closing on the 15th makes January run from 16 December to 15
// January, while the paid December ran from 21 November to 20 December. The two share 16 to 20
// December, five days, and both of December's cards fall into them.
constexpr char kClosingDayQuestion[] =
    "締日を20日から15日に変更すると、\r"
    "2027年1月分のカードは2026/12/16～2027/01/15になり、\r"
    "次の日が支払日を過ぎたカードの期間と重なります。\r"
    "　2026/12/16～2026/12/20\r"
    "その期間のカード：\r"
    "　2026年12月分 2026/11/21～2026/12/20（支払日 2026/12/25）2枚\r"
    "　　1 山田、2 鈴木\r"
    "重なる日は二重に支払われるおそれがあります。\r"
    "締日を変更して登録しますか？\r"
    "「いいえ」では締日を20日に戻し、何も登録しません。";

void FkaiTest::AClosingDayThatWouldPayDaysTwiceAsksFirst() {
  PaidDecember paid;
  CompanyFolder& folder = paid.folder;
  const std::string company_bytes = folder.CompanyBytes();
  const std::string january_bytes = ReadFileBytes(folder.Path("2027") / kCardDataFileName);
  // The default button is No, so pressing Enter without reading does not risk paying days twice.
  const Message question{kClosingDayQuestion, "締日の変更", MessageButtons::kYesNo,
                         MessageIcon::kExclamation, DefaultButton::kSecond};
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);

  // No: the old closing day comes back, nothing is written and the window stays open.
  TypeAndLeave(window.Sime, "15", window.Tan);
  // The second half starts at closing day + rows + 1, less 31 when that passes 31. With 16 rows,
  // 15 gives 32 and so the 1st, while the restored 20 gives 37 and so the 6th.
  QCOMPARE(window.Label7[1]->text(), QStringLiteral("後半始まり：1日"));
  folder.op.ExpectMessage(question, MessageAnswer::kNo);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QVERIFY(window.StoreRefused());
  QCOMPARE(window.Sime->text(), QStringLiteral("20"));
  QCOMPARE(window.Label7[1]->text(), QStringLiteral("後半始まり：6日"));
  QVERIFY(window.KyuSiha[0]->isChecked());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Sime));
  QCOMPARE(folder.CompanyBytes(), company_bytes);
  QCOMPARE(ReadFileBytes(folder.Path("2027") / kCardDataFileName), january_bytes);
  QCOMPARE(folder.session.year.company().Sime, std::int16_t{0});  // the program's record untouched

  // Registering the old closing day with another change asks nothing about it.
  window.Tan->setText("佐藤");
  // The card question comes at this registration and is answered No, so January's card keeps
  // closing day 20 and the last part can still show it changing.
  folder.op.ExpectMessage(TextMatch::Containing("カードデータの新規入力時"), MessageAnswer::kNo);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredCompany().Sime, std::int16_t{20});
  QCOMPARE(folder.StoredCompany().Tan.text, std::string("佐藤"));

  // Yes: the change is registered as before, and the card question follows.
  Fkai again(folder.session);
  again.Load();
  ShowActive(again);
  TypeAndLeave(again.Sime, "15", again.Tan);
  // The closing-day question has to come first: a No there stops the registration, and a question
  // about updating cards would then have been pointless.
  folder.op.ExpectMessage(question, MessageAnswer::kYes);
  folder.op.ExpectMessage(TextMatch::Containing("カードデータの新規入力時"), MessageAnswer::kYes);
  again.Command1->click();
  QCOMPARE(again.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredCompany().Sime, std::int16_t{15});
  // January's card, without stamps, takes the new period.
  QCOMPARE(ReadCard(folder.session.year.card_files(), 1).Sime, std::int16_t{15});
}

// Takes the other way of storing, the batch registration. The employee stands at the company's
// 08:00 and would have taken 09:00 once the dialog was confirmed, so an unchanged record shows
// that the No stops the employees' update as well as the company's.
void FkaiTest::AClosingDayKeptByTheBatchRegistrationStoresNothing() {
  PaidDecember paid;
  CompanyFolder& folder = paid.folder;
  const std::string company_bytes = folder.CompanyBytes();
  const EmployeeRecord employee = folder.StoredEmployee(1);
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  TypeAndLeave(window.Sime, "15", window.Tan);
  window.TeiST->setText("09:00");
  folder.op.ExpectModal("FJyuIkkatu", [](QDialog& dialog) {
    static_cast<FJyuIkkatu&>(dialog).Command1->click();
    return dialog.result();
  });
  folder.op.ExpectMessage(TextMatch::Containing("締日を20日から15日に変更すると"),
                          MessageAnswer::kNo);
  window.CoJyuTou->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QCOMPARE(window.Sime->text(), QStringLiteral("20"));
  QCOMPARE(folder.CompanyBytes(), company_bytes);
  QVERIFY(folder.StoredEmployee(1) == employee);
}

// The month number alone would mislead in both rows. May 2023 comes after the start month April by
// number, yet its pay day passed a year ago, so the card stays. February 2025 comes before April
// by number, yet it is still to be paid, so the card is updated.
void FkaiTest::OtherYearsPushOnlyCardsStillToPay_data() {
  QTest::addColumn<QString>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<bool>("pushed");
  // Started on 10 May 2024 with April as the start month; pay day 25 of the card month.
  QTest::newRow("earlier year, paid after the start month") << "2023" << 5 << false;
  QTest::newRow("later year, before the start month") << "2025" << 2 << true;
}

void FkaiTest::OtherYearsPushOnlyCardsStillToPay() {
  QFETCH(QString, year);
  QFETCH(int, month);
  QFETCH(bool, pushed);
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Tea[1] = "資格";
  folder.StoreCompany(company);
  // The year has to change before the card files are opened, or the card would be written into the
  // folder of 2024.
  folder.session.year.ChangeYear(year.toInt());
  folder.OpenCards();
  CardRecord card;
  card.Sime = 20;
  card.Tea[1] = "資格";
  WriteCard(folder.session.year.card_files(), 1, card, 1, static_cast<std::int16_t>(month), 1);
  const std::string before =
      ReadFileBytes(folder.Path(folder.session.year.DataYearText()) / kCardDataFileName);

  Fkai window(folder.session);
  window.Load();
  window.Tea[1]->setText("技能");
  folder.op.ExpectMessage(TextMatch::Containing("カードデータの新規入力時"), MessageAnswer::kYes);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);

  if (pushed) {
    QCOMPARE(ReadCard(folder.session.year.card_files(), 1).Tea[1].text, std::string("技能"));
  } else {
    // Compares the whole card data file, so a rewrite of another field on a paid card would fail
    // here too, not just a changed name.
    QCOMPARE(ReadFileBytes(folder.Path(folder.session.year.DataYearText()) / kCardDataFileName),
             before);
  }
}

void FkaiTest::CommutingDialogKeepsTheMonthlyAmount() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Koutu = 1;
  // With this name already in its place, the tick loads without the question about replacing the
  // first non-taxable name.
  company.Tea[3] = "交 通 費";
  company.koutuTei = 5000;
  company.Gaso = 12.5f;
  folder.StoreCompany(company);
  folder.OpenCards();
  Fkai window(folder.session);
  window.Load();
  QVERIFY(window.ComKoutu->isEnabled());
  folder.op.ExpectModal("FKoutu", [](QDialog& dialog) {
    auto& commuting = static_cast<FKoutu&>(dialog);
    if (commuting.TuKM->isEnabled()) QTest::qFail("the distance is the employees'", "", 0);
    if (commuting.koutuTei->Value() != 5000) QTest::qFail("not filled from the company", "", 0);
    commuting.koutuTei->SetValue(12000);
    commuting.koutuKei[3]->setChecked(true);
    commuting.ComTou->click();
    return dialog.result();
  });
  window.ComKoutu->click();
  // Confirming the dialog changes the window's working record and nothing more; the file follows
  // with the registration. koutuKei[3] becomes the stored value 3, and Gaso, which the dialog was
  // not asked to change, keeps its 12.5.
  QCOMPARE(window.Company().koutuTei, 12000);
  QCOMPARE(window.Company().koutuKei, std::int16_t{3});
  QVERIFY(window.CardItemsChanged());

  folder.op.ExpectMessage(TextMatch::Containing("カードデータの新規入力時"), MessageAnswer::kNo);
  window.Command1->click();
  QCOMPARE(folder.StoredCompany().koutuTei, 12000);
  QCOMPARE(folder.StoredCompany().Gaso, 12.5f);
}

// The dialog starts from the company's 30 percent only if the company has a name and the settings
// file carries a version that knows premiums. Otherwise it starts from its own 25 percent, even
// though the record holds 3000.
void FkaiTest::PremiumDialogStartsFromTheCompanyOnlyWhenItHoldsSettings_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("version");
  QTest::addColumn<QString>("shown_rate");
  QTest::newRow("named, current settings") << "山田商店"
                                           << "131"
                                           << "30";
  QTest::newRow("settings before premiums") << "山田商店"
                                            << "099"
                                            << "25";
  QTest::newRow("no name yet") << ""
                               << "131"
                               << "25";
}

void FkaiTest::PremiumDialogStartsFromTheCompanyOnlyWhenItHoldsSettings() {
  QFETCH(QString, name);
  QFETCH(QString, version);
  QFETCH(QString, shown_rate);
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Sya = name.toStdString();
  company.ZanWari = 3000;
  company.ZanJitu = 450;
  folder.StoreCompany(company);
  // The version is read from the program's settings file. The company record says 131 in all three
  // rows, so the 099 row shows that the record's own version does not decide this.
  WriteIniString(folder.session.settings_path, kMainSection, kVersionKey, version.toStdString());
  Fkai window(folder.session);
  window.Load();
  // Without a standard end, the second premium option has no time to refer to, and the dialog must
  // offer it disabled.
  window.TeiEN->clear();
  folder.op.ExpectModal("FZanSin", [shown_rate](QDialog& dialog) {
    auto& premiums = static_cast<FZanSin&>(dialog);
    if (premiums.windowTitle() != "[会社マスター] 残業・深夜割増設定(時給計算用)") {
      QTest::qFail("caption", "", 0);
    }
    if (premiums.ZanWari->text() != shown_rate) QTest::qFail("rate shown", "", 0);
    if (premiums.ZanWariOP[2]->isEnabled()) QTest::qFail("option 2 needs TeiEN", "", 0);
    if (premiums.CoIkkatu->isVisible()) QTest::qFail("batch button shown", "", 0);
    premiums.ZanWari->setText("37.5");
    premiums.Command1->click();
    return dialog.result();
  });
  window.Command3->click();
  // The rate is kept in hundredths of a percent: 37.5 is stored as 3750, just as the company's
  // 3000 is shown as 30.
  QCOMPARE(window.Company().ZanWari, std::int16_t{3750});
  // The company's 7 h 30 min, or the dialog's own 8 hours.
  const int worked_minutes = shown_rate == "30" ? 450 : 480;
  // The dialog's start values are taken over with the confirmation, not just the edited rate. 450
  // minutes come from the company, 480 from the dialog where the company's settings were passed
  // over.
  QCOMPARE(int{window.Company().ZanJitu}, worked_minutes);
}

void FkaiTest::RatePeriodsAreReadAgainAfterTheirDialog() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  const std::filesystem::path rates = folder.RatesPath();
  // The handler writes the file itself and then rejects the dialog. The labels must still change,
  // so the window reads the periods again however the dialog ends. An empty end marks the open
  // period, which is why the former last one is closed on 2002/03/31 before the next is added.
  folder.op.ExpectModal("FKoyo", [rates](QDialog& dialog) {
    std::vector<RatePeriod> periods = DefaultRatePeriods();
    periods.back().end = "2002/03/31";
    periods.push_back({"2002/04/01", "", 8});
    WriteRatePeriods(rates, periods);
    dialog.reject();
    return dialog.result();
  });
  window.Bt_KoSet->click();
  QCOMPARE(window.Label6[3]->text(), QString("2002/04/01から"));
  QCOMPARE(window.Label6[4]->text(), QString("8"));
}

void FkaiTest::ARateWithADecimalIsShown() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  WriteRatePeriods(folder.RatesPath(),
                   {{"", "2025/03/31", 6}, {"2025/04/01", "", RatePerMille::FromTenths(55)}});
  Fkai window(folder.session);
  window.Load();
  QCOMPARE(window.Label6[3]->text(), QString("2025/04/01から"));
  QCOMPARE(window.Label6[4]->text(), QString("5.5"));
}

void FkaiTest::ADamagedRatePeriodsFileIsReportedAndTheWindowOpens() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string damaged = "\"\",\"2001/03/31\",4\r\n2001/04\"01,\"\",6\r\n";
  {
    // The inner block closes the stream, so the damaged text is on disk before the window reads
    // it.
    std::ofstream out(folder.RatesPath(), std::ios::binary | std::ios::trunc);
    out << damaged;
  }
  folder.op.ExpectMessage(TextMatch::Containing("2行目の形式が正しくありません。"));
  Fkai window(folder.session);
  window.Load();
  // Both labels stay empty instead of showing the rate of the readable first row. The company's
  // own data still loads, and the damaged file keeps its bytes, so the operator can repair it.
  QCOMPARE(window.Label6[3]->text(), QString());
  QCOMPARE(window.Label6[4]->text(), QString());
  QCOMPARE(window.Company().Sya.text, std::string("山田商店"));
  QCOMPARE(testing::ReadFileBytes(folder.RatesPath()), damaged);
}

// Option 0 stands for 15 rows and option 1 for 16. The label is closing day + rows + 1, less 31
// when that passes 31: 15 + 16 + 1 = 32 gives the 1st, 31 + 15 + 1 = 47 the 16th, and 20 + 15 + 1
// = 36 the 5th.
void FkaiTest::SecondHalfLabel_data() {
  QTest::addColumn<QString>("closing_day");
  QTest::addColumn<int>("option");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("dan");
  QTest::newRow("15 with 16 rows") << "15" << 1 << "後半始まり：1日" << 16;
  QTest::newRow("month end with 15 rows") << "31" << 0 << "後半始まり：16日" << 15;
  QTest::newRow("20 with 15 rows") << "20" << 0 << "後半始まり：5日" << 15;
}

void FkaiTest::SecondHalfLabel() {
  QFETCH(QString, closing_day);
  QFETCH(int, option);
  QFETCH(QString, label);
  QFETCH(int, dan);
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  TypeAndLeave(window.Sime, closing_day, window.Tan);
  ClickBox(window.Option1[option]);
  QCOMPARE(window.Label7[1]->text(), label);
  QCOMPARE(window.Dan->text(), QString::number(dan));
  window.Command1->click();
  QCOMPARE(folder.StoredCompany().Dan, std::int16_t(dan));
}

void FkaiTest::BreakPanelScrollsToTheFocusedRow() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  const QWidget* viewport = window.BreakPanel->viewport();
  // Measures the box against the visible part of the panel: a negative top means that it is
  // scrolled out above, and a bottom beyond the viewport's height that it is cut off below.
  auto fully_shown = [viewport](const QWidget* box) {
    const int top = box->mapTo(viewport, QPoint(0, 0)).y();
    return top >= 0 && top + box->height() <= viewport->height();
  };
  QCOMPARE(window.VSc2->value(), 0);
  // The last row has to be hidden at the start; otherwise the later checks would pass without any
  // scrolling.
  QVERIFY(!fully_shown(window.KyuEN[7]));

  window.KyuEN[7]->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  QVERIFY(fully_shown(window.KyuEN[7]));
  const int scrolled = window.VSc2->value();
  QVERIFY(scrolled > 0);

  // Going back up has to scroll too. The bar needs to have moved towards the top, not merely to
  // show the row by chance.
  window.KyuST[0]->setFocus(Qt::BacktabFocusReason);
  QCoreApplication::processEvents();
  QVERIFY(fully_shown(window.KyuST[0]));
  QVERIFY(window.VSc2->value() < scrolled);

  // The bar moves the panel.
  window.VSc2->setValue(window.VSc2->maximum());
  QVERIFY(fully_shown(window.KyuST[7]));
}

// The last two digits are the minutes when the colon is missing, so 900 reads as 9:00, and a
// single hour digit gets its leading zero.
void FkaiTest::TimesAsPeopleTypeThem_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("with the colon") << "9:00"
                                  << "09:00";
  QTest::newRow("three digits") << "900"
                                << "09:00";
  QTest::newRow("four digits") << "0900"
                               << "09:00";
}

// The standard start, end and a break take a time however it is typed, and register it as
// HH:MM.
void FkaiTest::TimesAsPeopleTypeThem() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  window.TeiST->clear();
  TypeAndLeave(window.TeiST, typed, window.Tan);
  QCOMPARE(window.TeiST->text(), stored);
  // The focus arriving at Tan shows that the time was accepted; a refused one would have called it
  // back.
  QCOMPARE(QApplication::focusWidget(), window.Tan);
  TypeAndLeave(window.KyuST[1], typed, window.KyuEN[1]);
  QCOMPARE(window.KyuST[1]->text(), stored);
  TypeAndLeave(window.KyuEN[1], "930", window.Tan);
  QCOMPARE(window.KyuEN[1]->text(), QString("09:30"));
  QCOMPARE(QApplication::focusWidget(), window.Tan);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(folder.StoredCompany().TeiST.text, stored.toStdString());
  QCOMPARE(folder.StoredCompany().KyuST[1].text, stored.toStdString());
  QCOMPARE(folder.StoredCompany().KyuEN[1].text, std::string("09:30"));
}

// Walks through the break checks in one window with a first break from 12:00 to 13:00. A refused
// time stays in its box, already brought into HH:MM form, and holds the focus until it is
// corrected or emptied, so each step has to clean up before the next one can leave its box.
void FkaiTest::BreakChecksReturnTheFocus() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.KyuST[0] = "12:00";
  company.KyuEN[0] = "13:00";
  folder.StoreCompany(company);
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  folder.op.ExpectMessage("重複した時間は、入力できません。");
  TypeAndLeave(window.KyuST[1], "1230", window.Tan);
  QCOMPARE(window.KyuST[1]->text(), QString("12:30"));
  QCOMPARE(QApplication::focusWidget(), window.KyuST[1]);
  // A break may begin at the minute the previous one ends: 13:00 touches the first break without
  // overlapping it, so no message is scripted here.
  TypeAndLeave(window.KyuST[1], "1300", window.KyuEN[1]);
  folder.op.ExpectMessage("入力エラー(終了時間のほうが小さいです。)");
  TypeAndLeave(window.KyuEN[1], "1200", window.Tan);
  QCOMPARE(QApplication::focusWidget(), window.KyuEN[1]);
  TypeAndLeave(window.KyuEN[1], "1330", window.Tan);
  QCOMPARE(QApplication::focusWidget(), window.Tan);

  // Past midnight only with Shinya.
  folder.op.ExpectMessage("[ 25:00 ] は無効な値です。");
  TypeAndLeave(window.KyuST[2], "2500", window.Tan);
  QCOMPARE(QApplication::focusWidget(), window.KyuST[2]);
  window.KyuST[2]->clear();
  window.Tan->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();

  // An end without a start, and a standard end before the start.
  folder.op.ExpectMessage("[  ] は無効な値です。");
  TypeAndLeave(window.KyuEN[3], "1500", window.Tan);
  QCOMPARE(QApplication::focusWidget(), window.KyuEN[3]);
  QTest::keyClick(window.KyuEN[3], Qt::Key_Backspace);
  QCOMPARE(window.KyuEN[3]->text(), QString());
  window.Tan->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  window.TeiST->clear();
  // The standard times are treated more mildly than the breaks: a missing start is filled in with
  // 00:00 instead of being refused.
  TypeAndLeave(window.TeiEN, "1700", window.Tan);
  QCOMPARE(window.TeiST->text(), QString("00:00"));

  // A break refused by its check cannot be registered by clicking past it.
  window.KyuST[4]->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(window.KyuST[4], "1215");
  const std::string company_bytes = folder.CompanyBytes();
  folder.op.ExpectMessage("重複した時間は、入力できません。");
  // A real mouse click is needed, because click() would press the button without moving the focus,
  // and the box's check runs when the focus leaves. The refusal must then stop the press from
  // registering anything.
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  QCoreApplication::processEvents();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QCOMPARE(QApplication::focusWidget(), window.KyuST[4]);
  QCOMPARE(folder.CompanyBytes(), company_bytes);
}

void FkaiTest::BankTextsBecomeHalfWidth() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  TypeWithInputMethodAndLeave(window.Ginkou, "ぎんこう", window.Tan);
  // Hiragana is turned into half-width katakana, where the voicing mark is a character of its own:
  // the four characters ぎんこう become the five of ｷﾞﾝｺｳ. Kanji such as 本店 has no such form, so that
  // text is refused and the focus held.
  QCOMPARE(window.Ginkou->text(), QString("ｷﾞﾝｺｳ"));
  folder.op.ExpectMessage("半角ｶﾀｶﾅで入力してください。");
  TypeWithInputMethodAndLeave(window.SitenMei, "本店", window.Tan);
  QCOMPARE(QApplication::focusWidget(), window.SitenMei);
  TypeWithInputMethodAndLeave(window.SitenMei, "ほんてん", window.Tan);
  QCOMPARE(window.SitenMei->text(), QString("ﾎﾝﾃﾝ"));
  // Digits only in the numeric bank boxes.
  window.Kinyu->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(window.Kinyu, "12a34");
  QCOMPARE(window.Kinyu->text(), QString("1234"));
}

void FkaiTest::TabWalksTheControlsInOrder() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  // The record is set up so that conditional controls take part in the walk: Koutu enables
  // ComKoutu and Shinya shows CoJikan. The allowance name already stands in its slot, so loading
  // asks nothing. The insurer stays at its default, which leaves Bt_Kumiai disabled and out of the
  // list.
  company.SajiNe[0] = ComposeSajiNe({true, "朝礼"});
  company.Tea[kCommutingAllowanceSlot] = kCommutingAllowanceName;
  company.Koutu = 1;
  company.Shinya = 1;
  folder.StoreCompany(company);
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // Column by column, top to bottom; an option group is one stop, a disabled box none. The
  // folder list's box has no name of its own.
  const QStringList order = {
      "Sya",      "Sime",      "GinFuriHi",  "KyuSiha(0)", "Tan",      "Tea(0)",     "Kou(0)",
      "Tea(1)",   "Kou(1)",    "Tea(2)",     "Kou(2)",     "Tea(3)",   "Kou(3)",     "Tea(4)",
      "Kou(4)",   "SajiNe(0)", "OpST1(0)",   "SajiNe(1)",  "OpST1(1)", "SajiNe(2)",  "OpST1(2)",
      "TeyuST",   "TeyuEN",    "KijyuF",     "KuriFS",     "KuriFE",   "Bt_KoSet",   "Jigyo",
      "KoyoHasu", "CoJyuTou",  "Option1(0)", "TeiST",      "TeiEN",    "SajiNeF(0)", "BreakPanel",
      "KyuSi(0)", "KyuST(0)",  "KyuEN(0)",   "KyuSi(1)",   "KyuST(1)", "KyuEN(1)",   "KyuSi(2)",
      "KyuST(2)", "KyuEN(2)",  "KyuSi(3)",   "KyuST(3)",   "KyuEN(3)", "KyuSi(4)",   "KyuST(4)",
      "KyuEN(4)", "KyuSi(5)",  "KyuST(5)",   "KyuEN(5)",   "KyuSi(6)", "KyuST(6)",   "KyuEN(6)",
      "KyuSi(7)", "KyuST(7)",  "KyuEN(7)",   "ComKyujitu", "ComKoutu", "Command3",   "Koutu",
      "Gen12",    "Shinya",    "CoJikan",    "Ret",        "Com_Hasu", "CoGenHyou",  "Todofuken",
      "Hokensya", "Tyousyu",   "Kinyu",      "SitenBan",   "YokinSyu", "KouzaBan",   "Ginkou",
      "SitenMei", "YokinSya",  "CDir",       "CoHen",      "Command1", "Command2",   "CoHelp",
  };
  // Presses the key from Sya until the focus comes round to it again, noting the name of each
  // stop. The limit of 200 ends the walk if a broken order circles without reaching Sya, and the
  // comparison then fails instead of hanging.
  auto walk = [&window](Qt::Key key) {
    QStringList names;
    window.Sya->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
      QWidget* focused = QApplication::focusWidget();
      if (focused == nullptr || (i > 0 && focused == window.Sya)) break;
      names << (focused->objectName().isEmpty() ? focused->parentWidget()->objectName()
                                                : focused->objectName());
      QTest::keyClick(focused, key);
    }
    return names;
  };
  QCOMPARE(walk(Qt::Key_Tab), order);
  QStringList back = order;
  // The backward walk starts at Sya as well, so the first name stays in place and the rest is
  // reversed: the stop after Sya is CoHelp, the last one of the forward walk.
  std::reverse(back.begin() + 1, back.end());
  QCOMPARE(walk(Qt::Key_Backtab), back);
}

void FkaiTest::BankNumbersShowWithTheirZeros() {
  CompanyFolder folder;
  CompanyRecord company = NamedCompany();
  company.Kinyu = 5;
  company.SitenBan = 9;
  company.KouzaBan = 12345;
  folder.StoreCompany(company);
  const std::string bytes = folder.CompanyBytes();
  Fkai window(folder.session);
  window.Load();
  // The zeros are added for display up to the boxes' widths of four, three and seven digits, so 5,
  // 9 and 12345 become 0005, 009 and 0012345. Registering them unchanged must give the same
  // numbers back.
  QCOMPARE(window.Kinyu->text(), QString("0005"));
  QCOMPARE(window.SitenBan->text(), QString("009"));
  QCOMPARE(window.KouzaBan->text(), QString("0012345"));
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  const CompanyRecord stored = folder.StoredCompany();
  QCOMPARE(stored.Kinyu, std::int16_t{5});
  QCOMPARE(stored.SitenBan, std::int16_t{9});
  QCOMPARE(stored.KouzaBan, std::int32_t{12345});
}

void FkaiTest::FolderChange_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("program_elsewhere");  // the company folders lie outside the program's
  QTest::addColumn<QString>("message");
  // With the temporary folder's path in front, longer than the 127 bytes "path" keeps.
  const QString long_name(120, 'x');
  QTest::newRow("bare name") << "Other" << false << "";
  QTest::newRow("new folder") << "New" << false << "";
  // The test creates no folder called help or withholding, so these names are refused by name,
  // whether or not such a folder exists.
  QTest::newRow("the program's help")
      << "help" << false << "「help」は、プログラムのフォルダーです。会社のデータは置けません。";
  QTest::newRow("the program's rules")
      << "withholding" << false
      << "「withholding」は、プログラムのフォルダーです。会社のデータは置けません。";
  QTest::newRow("the folder in use")
      << "Data" << false << "「Data」は、いま使っている会社のフォルダーです。";
  QTest::newRow("separator") << "Other/Sub" << false << "無効なディレクトリ名です。";
  QTest::newRow("parent") << ".." << false << "無効なディレクトリ名です。";
  QTest::newRow("empty") << "" << false << "ディレクトリ名を入力してください。";
  QTest::newRow("long, stored relative") << long_name << false << "";
  QTest::newRow("long, outside the program directory")
      << long_name << true
      << "会社のフォルダーを置く場所のパスに使えない文字があるか、長すぎるため、"
         "このフォルダーを設定ファイルに記録できません。";
}

void FkaiTest::FolderChange() {
  QFETCH(QString, name);
  QFETCH(bool, program_elsewhere);
  QFETCH(QString, message);
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string company_bytes = folder.CompanyBytes();
  const std::string path_before = folder.session.year.CompanyPath();
  const std::filesystem::path company_file = folder.Path(kCompanyFileName);
  // Puts the company folders outside the program directory, so the new folder cannot be recorded
  // relative to it and the long name no longer fits.
  if (program_elsewhere) folder.session.program_dir = folder.Parent() / "program";
  Fkai window(folder.session);
  window.Load();
  QCOMPARE(window.CDir->text(), QString("Data"));
  QCOMPARE(window.CDir->List()->count(), 2);  // Data and Other
  window.Sya->setText("変更しない");
  window.CDir->setText(name);
  // An empty message column stands for an accepted name. The window then asks before it switches,
  // and the question has to be answered Yes for the change to happen.
  if (!message.isEmpty()) {
    folder.op.ExpectMessage(message.toStdString());
  } else {
    folder.op.ExpectMessage(TextMatch::Containing("切り替えます。"), MessageAnswer::kYes);
  }
  window.CoHen->click();

  if (!message.isEmpty()) {
    QCOMPARE(window.ending(), Fkai::Ending::kOpen);
    QCOMPARE(folder.session.year.CompanyPath(), path_before);
    QVERIFY(!folder.session.CompanyFolderChanged());
    return;
  }
  QCOMPARE(window.ending(), Fkai::Ending::kFolderChanged);
  QVERIFY(folder.session.CompanyFolderChanged());
  QCOMPARE(folder.session.year.CompanyPath(),
           folder.Parent().string() + "/" + name.toStdString() + "/");
  // The name typed into Sya above must not reach the old company's file: changing the folder gives
  // up the edits. The path was taken before the change and still names that file.
  QCOMPARE(ReadFileBytes(company_file), company_bytes);
}

// The parent of the company folder is the program directory, as after a first run: its own
// folders and a folder of other files are not offered.
void FkaiTest::FolderListOffersCompaniesOnly() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::filesystem::path program = folder.Parent();
  std::filesystem::create_directories(program / "help");
  WriteFileBytes(program / "help" / "rokuvane.qhc", "help");
  std::filesystem::create_directories(program / "withholding");
  WriteFileBytes(program / "withholding" / "2026.txt", "label x\n");
  std::filesystem::create_directories(program / "Notes");
  WriteFileBytes(program / "Notes" / "memo.txt", "memo");
  std::filesystem::create_directories(program / "Branch");
  WriteFileBytes(program / "Branch" / kCompanyFileName, std::string(672, '\0'));
  Fkai window(folder.session);
  window.Load();
  QStringList listed;
  for (int i = 0; i < window.CDir->List()->count(); ++i) {
    listed << window.CDir->List()->item(i)->text();
  }
  // Other is empty and still offered, since a new company can be placed there, and so is Data, the
  // folder in use. Branch qualifies by its company file, while Notes is left out because it holds
  // something else.
  QCOMPARE(listed, (QStringList{"Branch", "Data", "Other"}));
}

void FkaiTest::FolderChangeAsksFirst() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string path_before = folder.session.year.CompanyPath();
  WriteFileBytes(folder.Parent() / "Other" / kCompanyFileName, std::string(672, '\0'));
  Fkai window(folder.session);
  window.Load();
  window.CDir->setText("Other");
  const Message question{
      "会社のフォルダーを「Other」に切り替えます。\r"
      "この画面で変更した内容は登録されません。よろしいですか？",
      "", MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kSecond};
  folder.op.ExpectMessage(question, MessageAnswer::kNo);
  window.CoHen->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QCOMPARE(folder.session.year.CompanyPath(), path_before);
  QVERIFY(!folder.session.CompanyFolderChanged());

  // No leaves the typed folder name in its box, so a second click asks the same question again
  // without any retyping.
  folder.op.ExpectMessage(question, MessageAnswer::kYes);
  window.CoHen->click();
  QCOMPARE(window.ending(), Fkai::Ending::kFolderChanged);
  QCOMPARE(folder.session.year.CompanyPath(), folder.Parent().string() + "/Other/");
}

void FkaiTest::CancelStoresNothing() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string company_bytes = folder.CompanyBytes();
  Fkai window(folder.session);
  window.Load();
  window.Sya->setText("変更しない");
  window.Command2->click();
  QCOMPARE(window.ending(), Fkai::Ending::kCancelled);
  QCOMPARE(folder.CompanyBytes(), company_bytes);
  QVERIFY(!window.Loaded());
}

// A name of blanks counts as no name. In the last row only the bank's name is missing, yet that is
// enough for the bank question, and a Yes leads to Kinyu, the first of the bank boxes, rather than
// to the empty one.
void FkaiTest::RefusedRegistrationWritesNothing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("bank_name");
  QTest::addColumn<QString>("focus");
  QTest::newRow("no name") << ""
                           << "ｷﾞﾝｺｳ"
                           << "Sya";
  QTest::newRow("blank name") << "   "
                              << "ｷﾞﾝｺｳ"
                              << "Sya";
  QTest::newRow("bank data to enter") << "山田商店"
                                      << ""
                                      << "Kinyu";
}

void FkaiTest::RefusedRegistrationWritesNothing() {
  QFETCH(QString, name);
  QFETCH(QString, bank_name);
  QFETCH(QString, focus);
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string company_bytes = folder.CompanyBytes();
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  window.Sya->setText(name);
  window.Ginkou->setText(bank_name);
  if (name.trimmed().isEmpty()) {
    folder.op.ExpectMessage(Message{"会社名を入力してください。", "", MessageButtons::kOk,
                                    MessageIcon::kNone, DefaultButton::kFirst});
  } else {
    folder.op.ExpectMessage(kBankQuestion, MessageAnswer::kYes);
  }
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QVERIFY(window.StoreRefused());
  QCOMPARE(QApplication::focusWidget()->objectName(), focus);
  QCOMPARE(folder.CompanyBytes(), company_bytes);
}

// Runs the window through the function the program calls, twice on one session. The handlers are
// registered before the call because the window is modal and ends before RunCompanyMaster returns.
void FkaiTest::RunCompanyMasterTellsHowItEnded() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  folder.op.ExpectModal("Fkai", [](QDialog& dialog) {
    auto& window = static_cast<Fkai&>(dialog);
    if (window.Sya->text() != "山田商店") QTest::qFail("the record was not shown", "", 0);
    window.Command1->click();
    return dialog.result();
  });
  QCOMPARE(RunCompanyMaster(folder.session), Fkai::Ending::kRegistered);
  folder.op.ExpectModal("Fkai", [](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  });
  QCOMPARE(RunCompanyMaster(folder.session), Fkai::Ending::kCancelled);
}

void FkaiTest::RunCompanyMasterShowsAFileErrorInsteadOfTheWindow() {
  CompanyFolder folder;
  // A folder where the company file should be cannot be opened as a record file.
  std::filesystem::create_directories(folder.Path(kCompanyFileName));
  folder.op.ExpectMessage(TextMatch::Containing("エラー番号 "));
  QCOMPARE(RunCompanyMaster(folder.session), Fkai::Ending::kCancelled);
  // The error takes the place of the window, so no modal was opened. The caller sees the same
  // result as for a cancelled window and needs no case of its own.
  QCOMPARE(folder.op.modals().size(), std::size_t{0});
}

void FkaiTest::CompanySettingsAreShown_data() {
  QTest::addColumn<bool>("named");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("business_type");
  QTest::addColumn<QString>("rounding");
  QTest::newRow("a new company starts with the legal rule") << false << ""
                                                            << "一般の事業"
                                                            << "50銭以下切り捨て（法定）";
  QTest::newRow("a company of an older release keeps truncation") << true << ""
                                                                  << "一般の事業"
                                                                  << "切り捨て";
  QTest::newRow("a company with settings")
      << true << "[Company]\r\nBusinessType=agriculture\r\nShareRounding=legal\r\n"
      << "農林水産・清酒製造の事業"
      << "50銭以下切り捨て（法定）";
  // Unknown values fall back as missing entries would for a registered company. The rounding
  // therefore becomes truncation, not the legal rule that a new company starts with.
  QTest::newRow("a value this release does not know")
      << true << "[Company]\r\nBusinessType=mining\r\nShareRounding=up\r\n"
      << "一般の事業"
      << "切り捨て";
}

void FkaiTest::CompanySettingsAreShown() {
  QFETCH(bool, named);
  QFETCH(QString, file);
  QFETCH(QString, business_type);
  QFETCH(QString, rounding);
  CompanyFolder folder;
  if (named) folder.StoreCompany(NamedCompany());
  if (!file.isEmpty()) testing::WriteFileBytes(folder.SettingsPath(), file.toStdString());
  Fkai window(folder.session);
  window.Load();
  QCOMPARE(window.Jigyo->currentText(), business_type);
  QCOMPARE(window.KoyoHasu->currentText(), rounding);
  QCOMPARE(window.Jigyo->count(), 3);
  QCOMPARE(window.KoyoHasu->count(), 2);
  // Opening writes nothing.
  QCOMPARE(std::filesystem::exists(folder.SettingsPath()), !file.isEmpty());
}

void FkaiTest::CompanySettingsAreChosenByKeyAndRegistered() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  // A key of a later release is kept where it stands.
  testing::WriteFileBytes(folder.SettingsPath(), "[Transfer]\r\nBank=0001\r\n");
  const std::string rates = ReadFileBytes(folder.RatesPath());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // From "設定" the Tab key comes to the business type and then to the rounding; the arrow keys
  // choose.
  window.Bt_KoSet->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window.Bt_KoSet, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Jigyo));
  // The list runs general, agriculture, construction, so two steps down reach 建設の事業. In the
  // rounding list the legal rule stands first and truncation second, so one step up changes it.
  QTest::keyClick(window.Jigyo, Qt::Key_Down);
  QTest::keyClick(window.Jigyo, Qt::Key_Down);
  QCOMPARE(window.Jigyo->currentText(), QString("建設の事業"));
  QTest::keyClick(window.Jigyo, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.KoyoHasu));
  QCOMPARE(window.KoyoHasu->currentText(), QString("切り捨て"));
  QTest::keyClick(window.KoyoHasu, Qt::Key_Up);
  QCOMPARE(window.KoyoHasu->currentText(), QString("50銭以下切り捨て（法定）"));
  // Nothing is stored before the registration.
  QCOMPARE(ReadFileBytes(folder.SettingsPath()), std::string("[Transfer]\r\nBank=0001\r\n"));

  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  // The sections the window writes come after the foreign one. The insurance defaults are written
  // out although they were not touched, while no prefecture entry appears as long as none is
  // chosen.
  QCOMPARE(ReadFileBytes(folder.SettingsPath()),
           std::string("[Transfer]\r\nBank=0001\r\n"
                       "[Company]\r\nBusinessType=construction\r\nShareRounding=legal\r\n"
                       "[Insurance]\r\nInsurer=kyokai\r\nCollection=next\r\n"));
  // No published rates in this program directory: the rate periods stay as they are.
  QCOMPARE(ReadFileBytes(folder.RatesPath()), rates);
}

void FkaiTest::ANewCompanysRatesFollowItsBusinessType() {
  CompanyFolder folder;
  folder.ShipPublishedRates();
  // As start-up writes them for a new company.
  WriteRatePeriods(folder.RatesPath(),
                   NewCompanyRatePeriods(folder.Published(), BusinessType::kGeneral));
  Fkai window(folder.session);
  window.Load();
  QCOMPARE(window.Label6[3]->text(), QString("2026/04/01から"));
  QCOMPARE(window.Label6[4]->text(), QString("5"));
  window.Sya->setText("新会社");
  // No company is stored, so this is a first registration. Changing the type replaces the general
  // rates with those of construction, and the label goes from 5 to 6.
  window.Jigyo->setCurrentIndex(2);
  folder.op.ExpectMessage(Message{kBankQuestion, "", MessageButtons::kYesNo, MessageIcon::kQuestion,
                                  DefaultButton::kFirst},
                          MessageAnswer::kNo);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  // No question: nobody could have used the periods yet.
  QCOMPARE(ReadRatePeriods(folder.RatesPath()),
           NewCompanyRatePeriods(folder.Published(), BusinessType::kConstruction));
  QCOMPARE(window.Label6[4]->text(), QString("6"));
  QCOMPARE(ReadFileBytes(folder.SettingsPath()),
           std::string("[Company]\r\nBusinessType=construction\r\nShareRounding=legal\r\n"
                       "[Insurance]\r\nInsurer=kyokai\r\nCollection=next\r\n"));
}

void FkaiTest::AnotherBusinessTypeOffersItsPublishedRates_data() {
  QTest::addColumn<bool>("replace");
  QTest::newRow("yes") << true;
  QTest::newRow("no") << false;
}

void FkaiTest::AnotherBusinessTypeOffersItsPublishedRates() {
  QFETCH(bool, replace);
  CompanyFolder folder;
  folder.ShipPublishedRates();
  folder.StoreCompany(NamedCompany());
  const std::vector<RatePeriod> general =
      NewCompanyRatePeriods(folder.Published(), BusinessType::kGeneral);
  // The stored periods equal the published ones of the old business type, so they show no edits of
  // the operator's own, and the window may offer to replace them. With other periods it gives just
  // a reminder, as the next test shows.
  WriteRatePeriods(folder.RatesPath(), general);
  Fkai window(folder.session);
  window.Load();
  window.Jigyo->setCurrentIndex(1);
  folder.op.ExpectMessage(
      Message{"事業の種類が「農林水産・清酒製造の事業」に変わりました。\r"
              "雇用保険料率を「農林水産・清酒製造の事業」の公表料率に置き換えますか？",
              "", MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kFirst},
      replace ? MessageAnswer::kYes : MessageAnswer::kNo);
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(
      ReadRatePeriods(folder.RatesPath()),
      replace ? NewCompanyRatePeriods(folder.Published(), BusinessType::kAgriculture) : general);
  // The answer concerns the rates alone: the new business type is stored after a No as well.
  QCOMPARE(BusinessTypeOf(CompanySettings::Read(folder.SettingsPath())),
           BusinessType::kAgriculture);
}

void FkaiTest::AnotherBusinessTypeLeavesEditedRatesToCheck() {
  CompanyFolder folder;
  folder.ShipPublishedRates();
  folder.StoreCompany(NamedCompany());
  // The periods in this folder are the defaults, not the published ones for construction. The
  // window takes them as edited and must not overwrite them, so it asks the operator to check them
  // instead of offering a replacement.
  testing::WriteFileBytes(folder.SettingsPath(), "[Company]\r\nBusinessType=construction\r\n");
  const std::string rates = ReadFileBytes(folder.RatesPath());  // the two old default periods
  Fkai window(folder.session);
  window.Load();
  QCOMPARE(window.Jigyo->currentText(), QString("建設の事業"));
  window.Jigyo->setCurrentIndex(0);
  folder.op.ExpectMessage(
      Message{"事業の種類が変わりました。雇用保険料率は変更していません。\r"
              "「設定」で雇用保険料率を確認してください。",
              "", MessageButtons::kOk, MessageIcon::kInformation, DefaultButton::kFirst});
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(ReadFileBytes(folder.RatesPath()), rates);
  // The rule of a company written before the setting existed is written out as it was.
  QCOMPARE(ReadFileBytes(folder.SettingsPath()),
           std::string("[Company]\r\nBusinessType=general\r\nShareRounding=truncate\r\n"
                       "[Insurance]\r\nInsurer=kyokai\r\nCollection=next\r\n"));
}

// Types `text` into the current cell of `grid` as the operator does: the first key opens the
// cell's editor (after Tab the next cell's editor is open already, its text selected), Tab
// takes the text and moves on.
void TypeInCell(QTableWidget* grid, const QString& text) {
  QString rest = text;
  if (QApplication::focusWidget() == grid) {
    QTest::keyClicks(grid, text.left(1));
    rest = text.mid(1);
  }
  // The focus widget is asked for again, since the first key has just moved the focus from the
  // grid to the cell's editor. Sending the rest to the grid would miss the open editor.
  QTest::keyClicks(QApplication::focusWidget(), rest);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void FkaiTest::InsuranceSettingsAreChosenByKeyAndRegistered() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // A company of an older release: no prefecture, 協会けんぽ, 翌月徴収; no union rates to edit.
  QCOMPARE(window.Todofuken->currentText(), QString("（未設定）"));
  // The 47 prefectures and the entry for none chosen. That entry comes first, so thirteen steps
  // down reach 東京都, which is later stored as 13.
  QCOMPARE(window.Todofuken->count(), 48);
  QCOMPARE(window.Hokensya->currentText(), QString("協会けんぽ"));
  QCOMPARE(window.Tyousyu->currentText(), QString("翌月徴収"));
  QVERIFY(!window.Bt_Kumiai->isEnabled());

  // From the withholding list the Tab key comes to the prefecture; the arrow keys choose.
  window.CoGenHyou->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window.CoGenHyou, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Todofuken));
  for (int i = 0; i < 13; ++i) QTest::keyClick(window.Todofuken, Qt::Key_Down);
  QCOMPARE(window.Todofuken->currentText(), QString("東京都"));
  QTest::keyClick(window.Todofuken, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Hokensya));
  QTest::keyClick(window.Hokensya, Qt::Key_Down);
  QCOMPARE(window.Hokensya->currentText(), QString("健康保険組合"));
  QVERIFY(window.Bt_Kumiai->isEnabled());
  QTest::keyClick(window.Hokensya, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Bt_Kumiai));

  folder.op.ExpectModal("FKumiai", [](QDialog& shown) {
    auto& dialog = static_cast<FKumiai&>(shown);
    ShowActive(dialog);
    // A first period starts with today's month and a half share.
    QTableWidget* grid = dialog.Grid1;
    // Returning early leaves the rates unentered, so a wrong first row shows up in the later
    // checks of the settings file.
    if (grid->rowCount() != 1 || grid->item(0, 0)->text() != "2024/05" ||
        grid->item(0, 4)->text() != "50") {
      return 0;
    }
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    TypeInCell(grid, "2026/3");
    TypeInCell(grid, "9.5");
    TypeInCell(grid, "1.6");
    TypeInCell(grid, "0");
    // The next period follows the newest; its share typed over.
    QTest::mouseClick(dialog.Bt_Add, Qt::LeftButton);
    if (grid->rowCount() != 2 || grid->item(1, 0)->text() != "2026/04") return 0;
    grid->setCurrentCell(1, 3);
    // The new row has taken 9.5 and 1.6 over from the period before it, so typing starts at the
    // fourth column. Tab then opens the share, where 45 replaces the 50.
    TypeInCell(grid, "0.23");
    TypeInCell(grid, "45");
    QTest::mouseClick(dialog.Bt_OK, Qt::LeftButton);
    return dialog.result();
  });
  QTest::keyClick(window.Bt_Kumiai, Qt::Key_Space);
  // The window takes the focus back where it was, as it becomes active again.
  ShowActive(window);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Bt_Kumiai));
  QTest::keyClick(window.Bt_Kumiai, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Tyousyu));
  QTest::keyClick(window.Tyousyu, Qt::Key_Down);
  QCOMPARE(window.Tyousyu->currentText(), QString("当月徴収"));
  // Nothing is stored before the registration.
  QVERIFY(!std::filesystem::exists(folder.SettingsPath()));

  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  const std::string written = ReadFileBytes(folder.SettingsPath());
  // The first period is written without a share, as it kept the usual 50, while the second carries
  // its 45. The months typed as 2026/3 and shown as 2026/04 are stored as 2026-03 and 2026-04.
  QVERIFY2(written.find("[Insurance]\r\nPrefecture=13\r\nInsurer=union\r\nCollection=same\r\n"
                        "UnionRates.2026-03=9.5 1.6 0\r\nUnionRates.2026-04=9.5 1.6 0.23 45\r\n") !=
               std::string::npos,
           written.c_str());

  // Opened again, the window shows what was registered, and registering again changes no byte.
  Fkai again(folder.session);
  again.Load();
  QCOMPARE(again.Todofuken->currentText(), QString("東京都"));
  QCOMPARE(again.Hokensya->currentText(), QString("健康保険組合"));
  QCOMPARE(again.Tyousyu->currentText(), QString("当月徴収"));
  QVERIFY(again.Bt_Kumiai->isEnabled());
  folder.op.ExpectModal("FKumiai", [](QDialog& shown) {
    auto& dialog = static_cast<FKumiai&>(shown);
    const bool rows = dialog.Grid1->rowCount() == 2 && dialog.Grid1->item(1, 3)->text() == "0.23" &&
                      dialog.Grid1->item(1, 4)->text() == "45";
    return rows ? 0 : 1;  // cancelled: nothing changes
  });
  again.Bt_Kumiai->click();
  again.Command1->click();
  QCOMPARE(again.ending(), Fkai::Ending::kRegistered);
  QCOMPARE(ReadFileBytes(folder.SettingsPath()), written);
}

void FkaiTest::AUnionWithoutRatesOrWithABadRateIsRefused() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string company = folder.CompanyBytes();
  Fkai window(folder.session);
  window.Load();
  ShowActive(window);
  // Entry 1 is the health insurance union. Choosing it without rates must stop the registration,
  // send the focus to the button for entering them, and leave both the company file and the
  // settings file unwritten.
  window.Hokensya->setCurrentIndex(1);
  folder.op.ExpectMessage(Message{"健康保険組合の保険料率を「組合料率」で入力してください。", "",
                                  MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst});
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Bt_Kumiai));
  QCOMPARE(folder.CompanyBytes(), company);
  QVERIFY(!std::filesystem::exists(folder.SettingsPath()));

  // The dialog refuses a rate it cannot hold, names it and keeps the cell; cancelled, nothing
  // is taken.
  folder.op.ExpectModal("FKumiai", [&folder](QDialog& shown) {
    auto& dialog = static_cast<FKumiai&>(shown);
    ShowActive(dialog);
    QTableWidget* grid = dialog.Grid1;
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 1);
    TypeInCell(grid, "9.5%");
    // Scripted inside the handler, just before OK is pressed, because the message belongs to the
    // dialog's own check. The percent sign makes the value unreadable as a number, and the message
    // quotes it as typed.
    folder.op.ExpectMessage(Message{
        "[ 9.5% ] は無効な値です。\r0から100までの範囲で、小数点以下3桁まで入力してください。",
        "入力エラー", MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    dialog.Bt_OK->click();
    const bool kept = dialog.isVisible() && grid->currentRow() == 0 && grid->currentColumn() == 1;
    dialog.Bt_Can->click();
    return kept ? dialog.result() : 99;
  });
  window.Bt_Kumiai->click();
  QCOMPARE(folder.op.modals().size(), std::size_t{1});
  // Cancelling the dialog brought no rates, so the second registration meets the same refusal as
  // the first.
  folder.op.ExpectMessage(Message{"健康保険組合の保険料率を「組合料率」で入力してください。", "",
                                  MessageButtons::kOk, MessageIcon::kNone, DefaultButton::kFirst});
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kOpen);
  QCOMPARE(folder.CompanyBytes(), company);
}

void FkaiTest::ADamagedInsuranceEntryIsReportedAndLeftAlone() {
  CompanyFolder folder;
  folder.StoreCompany(NamedCompany());
  const std::string damaged = "[Insurance]\r\nInsurer=union\r\nUnionRates.2026-03=9.5\r\n";
  testing::WriteFileBytes(folder.SettingsPath(), damaged);
  Fkai window(folder.session);
  // The entry gives one number where the other tests' entries give at least three. It is reported
  // by its key during Load(), so the expectation has to stand before that call.
  folder.op.ExpectMessage(TextMatch::Containing("UnionRates.2026-03"));
  window.Load();
  QVERIFY(!window.Todofuken->isEnabled());
  window.Command1->click();
  QCOMPARE(window.ending(), Fkai::Ending::kRegistered);
  const std::string written = ReadFileBytes(folder.SettingsPath());
  // The damaged section must still open the file byte for byte. The insurance controls are
  // disabled, so the registration goes through without asking for union rates and without writing
  // defaults over what it could not read.
  QVERIFY2(written.find(damaged) == 0, written.c_str());
}

}  // namespace rokuvane

// Supplies main() with the application object that the widgets need, then runs the slots. The moc
// file is included below because the class with Q_OBJECT is declared in this source file; without
// it the test would not link.
QTEST_MAIN(rokuvane::FkaiTest)
#include "fkai_test.moc"
