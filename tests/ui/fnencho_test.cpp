// The declarations window on the sample company's 2026: a declaration entered by keyboard (Enter
// moves on through the tabs) and registered, read back by a new window; both files kept byte for
// byte where the window did not change them; a bad box refused with its message and focused;
// the question on leaving with changes; a declarations file the window cannot show.

#include "ui/masters/fnencho.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "payroll_files/year_end_declarations_files.h"
#include "sample/sample_company.h"
#include "store/employee_details.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// Returns false when the window does not become active in time, so that callers can wrap it in
// QVERIFY. The tests compare QApplication::focusWidget(), which is null while no window of the
// program is active.
bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Each test makes its own fixture and declares its windows after it, so the windows are destroyed
// before the session they were given.
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  Session session;

  Fixture() {
    // Writes the complete sample company for 2026 into a new temporary folder. The names, amounts
    // and codes expected in the tests come from this sample.
    sample::WriteSampleCompany(dir.path(), ROKUVANE_BINARY_DIR, 2026, 1);
    session.op = &op;
    session.year.OpenCompany(dir.path().string() + "/");
  }

  std::filesystem::path Declarations() const { return dir.path() / "Nencho2026.ini"; }
  std::filesystem::path Details() const { return dir.path() / "Jyugyo.ini"; }

  // The caller owns the window. Assigning a new one to the same pointer builds it first and then
  // destroys the old one.
  std::unique_ptr<FNencho> Window(std::int16_t code, const std::string& name) {
    return std::make_unique<FNencho>(session, 2026, code, name);
  }
};

// Types `text` into the focused box after selecting what it holds, then Enter.
void TypeAndEnter(QWidget* window, const QString& text) {
  // The text goes to whichever box has the focus, so a run of calls follows the window's own order
  // of boxes. If Enter led to another box than expected, the next value would land there and the
  // values read back would differ.
  QWidget* box = QApplication::focusWidget();
  // Selecting first makes the typed text replace the old value. A box that is not a line edit,
  // such as a combo box, skips this.
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
  QTest::keyClicks(box, text);
  // Enter is sent to the window and not to the box, because moving on to the next box is the
  // window's work.
  QTest::keyClick(window, Qt::Key_Return);
}

const Message kBadAmount{
    "[ abc ] は無効な値です。\r0から1000000000000までの範囲で入力してください。", "入力エラー",
    MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst};

}  // namespace

class FNenchoTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheEmployeesDeclarationAndDetails() {
    Fixture f;
    auto window = f.Window(1, "山田 太郎");
    // The title joins the year, the code and the name handed to the window.
    QCOMPARE(window->windowTitle(), QStringLiteral("年末調整の申告書　2026年分　1 山田 太郎"));
    QCOMPARE(window->SSTab1->count(), 5);
    QCOMPARE(window->SSTab1->tabText(3), QStringLiteral("保険料・住宅"));
    QCOMPARE(window->Kana->text(), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    QCOMPARE(window->Born->text(), QStringLiteral("1981/04/12"));
    QCOMPARE(window->Sityoson->text(), QStringLiteral("名古屋市中区"));
    QVERIFY(window->Teisyutu->isChecked());
    QCOMPARE(window->HaiBorn->text(), QStringLiteral("1983/07/14"));
    QCOMPARE(window->Fuyo[0].Born->text(), QStringLiteral("2008/05/20"));
    QVERIFY(window->Fuyo[1].Dokyo->isChecked());
    // The third dependant row has no name; unused rows stay empty.
    QCOMPARE(window->Fuyo[2].Nama->text(), QString());
    // Amounts are shown with thousands separators, while the declarations file takes plain digits.
    QCOMPARE(window->SeiSin->text(), QStringLiteral("96,000"));
    QCOMPARE(window->NenSin->text(), QStringLiteral("120,000"));
    QCOMPARE(window->Jisin->text(), QStringLiteral("18,500"));
    QCOMPARE(window->SeiKyu->text(), QString());  // 0 shows empty
  }

  void RegisteringWithoutChangesKeepsBothFilesByteForByte() {
    Fixture f;
    // Entries this release does not know, in and around the employee's sections.
    testing::WriteFileBytes(
        f.Declarations(),
        "; kept\r\n" + testing::ReadFileBytes(f.Declarations()) + "[1]\r\nLater.Key=x\r\n");
    // Adds a second section for the same employee with a key the window has no box for.
    // Registering must leave both the key and the repeated section where they are.
    testing::WriteFileBytes(f.Details(),
                            testing::ReadFileBytes(f.Details()) + "[1]\r\nGrade.2026-09=22\r\n");
    // Read after the additions, so that these are part of what must survive.
    const std::string declarations = testing::ReadFileBytes(f.Declarations());
    const std::string details = testing::ReadFileBytes(f.Details());
    auto window = f.Window(1, "山田 太郎");
    QVERIFY(ShowActive(*window));
    window->CoToroku->click();
    // Registered tells a registration from a plain close; the window is hidden in both cases.
    QVERIFY(window->Registered());
    QVERIFY(!window->isVisible());
    QCOMPARE(testing::ReadFileBytes(f.Declarations()), declarations);
    QCOMPARE(testing::ReadFileBytes(f.Details()), details);

    // The 乙欄 employee declared nothing: registering adds no section for them.
    QVERIFY(!ReadYearEndDeclarations(f.Declarations()).Has(4));
    window = f.Window(4, "高橋 健");
    QVERIFY(ShowActive(*window));
    // An employee without a section is shown with the form unticked. Registering that unchanged
    // must not turn it into an empty section.
    QVERIFY(!window->Teisyutu->isChecked());
    window->CoToroku->click();
    QVERIFY(window->Registered());
    QCOMPARE(testing::ReadFileBytes(f.Declarations()), declarations);
    QCOMPARE(testing::ReadFileBytes(f.Details()), details);
  }

  void ADeclarationEnteredByKeyboardIsRegisteredAndReadBack() {
    Fixture f;
    // Kept to compare the other employees with after employee 3 has been registered.
    const YearEndDeclarations before = ReadYearEndDeclarations(f.Declarations());
    auto window = f.Window(3, "鈴木 一郎");
    QVERIFY(ShowActive(*window));
    QCOMPARE(QApplication::focusWidget(), window->Kana);
    // Enter without typing keeps the value of the box and moves on.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->Born);
    // Month and day may be typed without leading zeros: 1997/1/21 is read back as 21 January 1997.
    TypeAndEnter(window.get(), "1997/1/21");
    QCOMPARE(QApplication::focusWidget(), window->Jyusyo);

    // The spouse on the second tab, chosen with the mouse.
    window->SSTab1->setCurrentIndex(1);
    // The tab was changed by a call, so the test sets the focus itself before typing.
    window->HaiNama->setFocus();
    TypeAndEnter(window.get(), "Suzuki Hanako");
    QCOMPARE(QApplication::focusWidget(), window->HaiKana);
    QTest::keyClick(window.get(), Qt::Key_Return);
    TypeAndEnter(window.get(), "1996/5/5");
    QCOMPARE(QApplication::focusWidget(), window->HaiSyotoku);
    TypeAndEnter(window.get(), "480000");
    QCOMPARE(QApplication::focusWidget(), window->HaiSyo);
    // One step down from the empty choice selects the general disability, which is read back as
    // kGeneral.
    QTest::keyClick(window->HaiSyo, Qt::Key_Down);  // 一般
    QTest::keyClick(window.get(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->Fuyo[0].Nama);

    // The premiums; the last box of a tab goes on to the next tab's first.
    window->SSTab1->setCurrentIndex(3);
    window->SeiSin->setFocus();
    TypeAndEnter(window.get(), "50000");
    // Within a tab, Enter goes to the next box and the tab stays.
    QCOMPARE(QApplication::focusWidget(), window->SeiKyu);
    QCOMPARE(window->SSTab1->currentIndex(), 3);
    // Jumps to the last box of the tab to test the passage to the next one.
    window->Jyutaku->setFocus();
    TypeAndEnter(window.get(), "12300");
    QCOMPARE(QApplication::focusWidget(), window->Zen[0].Ku);
    QCOMPARE(window->SSTab1->currentIndex(), 4);
    // The kind is left at its first choice, which is read back as a previous employer.
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The five entries fill the row in the order payer, pay, social insurance, tax withheld and
    // leaving date. The last Enter goes on to the second row.
    TypeAndEnter(window.get(), "Maeno");
    TypeAndEnter(window.get(), "1200000");
    TypeAndEnter(window.get(), "150000");
    TypeAndEnter(window.get(), "30000");
    TypeAndEnter(window.get(), "2026/3/31");
    QCOMPARE(QApplication::focusWidget(), window->Zen[1].Ku);
    // Enter on the register button registers.
    window->CoToroku->setFocus();
    // With the focus on the button, Enter presses it instead of moving on.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QVERIFY(window->Registered());
    QVERIFY(!window->isVisible());

    // Read from the disk, so the checks below do not depend on what the window holds in memory.
    const YearEndDeclarations after = ReadYearEndDeclarations(f.Declarations());
    const EmployeeDeclaration d = after.Of(3);
    QVERIFY(d.dependants_form_filed);
    // No box for this amount was touched, so registering must carry the old value over.
    QCOMPARE(d.social_insurance_declared, std::int64_t{210120});  // as it was
    QVERIFY(d.spouse);
    QCOMPARE(d.spouse->name, std::string("Suzuki Hanako"));
    QCOMPARE(d.spouse->facts.born, (CalendarDate{1996, 5, 5}));
    QCOMPARE(d.spouse->facts.income, std::int64_t{480000});
    QCOMPARE(d.spouse->facts.disability, Disability::kGeneral);
    QCOMPARE(d.life.new_general, std::int64_t{50000});
    QCOMPARE(d.housing_loan_credit, std::int64_t{12300});
    // The second row had the focus but was left empty and is not registered.
    QCOMPARE(d.outside.size(), std::size_t{1});
    QCOMPARE(d.outside[0].kind, OutsidePayKind::kPreviousEmployer);
    QCOMPARE(d.outside[0].payer, std::string("Maeno"));
    QCOMPARE(d.outside[0].pay, std::int64_t{1200000});
    QCOMPARE(d.outside[0].social_insurance, std::int64_t{150000});
    QCOMPARE(d.outside[0].withheld, std::int64_t{30000});
    QCOMPARE(d.outside[0].left, (std::optional<CalendarDate>{{2026, 3, 31}}));
    // The other employees' declarations are as they were.
    for (const std::int16_t code : {1, 2, 5}) QCOMPARE(after.Of(code), before.Of(code));
    const EmployeeDetails details = EmployeeDetails::Read(f.Details());
    // The birth date belongs to the employee details, a separate file from the declarations; one
    // registration updates both.
    QCOMPARE(DetailOf(details, 3).born, (std::optional<CalendarDate>{{1997, 1, 21}}));
    QCOMPARE(MunicipalityOn(details, 3, 2027), std::string("春日井市"));

    // A new window shows what was registered.
    const DeclarationFormValues registered = window->Values();
    auto again = f.Window(3, "鈴木 一郎");
    QCOMPARE(again->Values(), registered);
  }

  void ABadBoxIsRefusedWithItsMessageAndGetsTheFocus() {
    Fixture f;
    const std::string declarations = testing::ReadFileBytes(f.Declarations());
    auto window = f.Window(2, "佐藤 花子");
    QVERIFY(ShowActive(*window));
    // The box is on the fourth tab while the first one is shown, so the refusal must also change
    // the tab to bring the box into view.
    window->Kaigo->setText("abc");
    f.op.ExpectMessage(Message{kBadAmount.text.substr(0), kBadAmount.title, kBadAmount.buttons,
                               kBadAmount.icon, kBadAmount.default_button});
    window->CoToroku->click();
    QVERIFY(window->isVisible());
    QVERIFY(!window->Registered());
    QCOMPARE(QApplication::focusWidget(), window->Kaigo);
    QCOMPARE(window->SSTab1->currentIndex(), 3);
    // Nothing is written when a box is refused.
    QCOMPARE(testing::ReadFileBytes(f.Declarations()), declarations);

    // A dependant without a birth date.
    window->Kaigo->setText("36,000");
    // A name alone makes the row a dependant, and a dependant needs a birth date. The care premium
    // was made valid first, so this is the error that is reported; its 36,000 also shows that a
    // box accepts a thousands separator.
    window->Fuyo[3].Nama->setText("X");
    f.op.ExpectMessage("生年月日を入力してください。");
    window->CoToroku->click();
    QCOMPARE(QApplication::focusWidget(), window->Fuyo[3].Born);
    QCOMPARE(window->SSTab1->currentIndex(), 1);
    QCOMPARE(testing::ReadFileBytes(f.Declarations()), declarations);
  }

  void LeavingWithChangesAsksWhetherToRegister() {
    Fixture f;
    const std::string details = testing::ReadFileBytes(f.Details());
    auto window = f.Window(2, "佐藤 花子");
    QVERIFY(ShowActive(*window));
    // Unchanged, it closes without a question.
    window->CoCancel->click();
    // No message was announced to the operator before this, and the window closes straight away.
    QVERIFY(!window->isVisible());

    window = f.Window(2, "佐藤 花子");
    QVERIFY(ShowActive(*window));
    // A single changed box is enough to bring up the question on leaving. This one is stored in
    // the employee details, so that is the file checked afterwards.
    window->Jyusyo->setText("名古屋市東区");
    const Message question{"佐藤 花子さんの申告書が変更されています。登録しますか？", "",
                           MessageButtons::kYesNoCancel, MessageIcon::kQuestion,
                           DefaultButton::kFirst};
    f.op.ExpectMessage(question, MessageAnswer::kCancel);
    // The question comes from all three ways out tried here: the cancel button, Escape and closing
    // the window. Cancel as the answer keeps the window open with the change still in it.
    window->CoCancel->click();
    QVERIFY(window->isVisible());
    f.op.ExpectMessage(question, MessageAnswer::kNo);
    // The change from the earlier attempt is still there, so the question comes again. No closes
    // the window and drops the change.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(testing::ReadFileBytes(f.Details()), details);

    window = f.Window(2, "佐藤 花子");
    QVERIFY(ShowActive(*window));
    window->Jyusyo->setText("名古屋市東区");
    f.op.ExpectMessage(question, MessageAnswer::kYes);
    // Yes registers first and then lets the window close.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(window->Registered());
    QCOMPARE(DetailOf(EmployeeDetails::Read(f.Details()), 2).address, std::string("名古屋市東区"));
  }

  void AFileTheWindowCannotShowIsSaidAndTheWindowNotShown() {
    Fixture f;
    // The file takes amounts as plain digits, so 1,000 in it is refused, although a box on the
    // window would accept the same text.
    testing::WriteFileBytes(
        f.Declarations(), testing::ReadFileBytes(f.Declarations()) + "[7]\r\nEarthquake=1,000\r\n");
    // Matches a part of the message: section, key and value, enough for the user to find the entry
    // in the file.
    f.op.ExpectMessage(TextMatch::Containing("[7] Earthquake: \"1,000\" is not an amount in yen"));
    // False means that nothing was registered. The empty list of modals shows that the window was
    // not opened over a file that it could not read in full.
    QVERIFY(!EditDeclarations(f.session, 2026, 7, "七"));
    QVERIFY(f.op.modals().empty());
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FNenchoTest)
#include "fnencho_test.moc"
