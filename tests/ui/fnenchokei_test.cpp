// The year-end adjustment window on the sample company of 2026: every employee's row, the not
// adjusted with the reason, the CSV file and the clipboard, the declarations opened from a row,
// the settlement on the card chosen (written on the card, the main window's files kept open),
// the January card not there yet, a failing settlement never said to be done, and the 源泉徴収票
// and 給与支払報告書 printed.

#include "ui/views/fnenchokei.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "forms/text_table.h"
#include "payroll_files/month_rules.h"
#include "payroll_files/year_recompute.h"
#include "print/recording_printer.h"
#include "print/withholding_slip.h"
#include "sample/sample_company.h"
#include "store/card_files.h"
#include "store/card_year_end.h"
#include "store/company_file.h"
#include "store/year_opening.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "ui/masters/fnencho.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// The sample company's 2026, every card computed, opened as the main window holds it.
struct Fixture {
  testing::TempDir dir;
  TestOperator op;
  FixedClock clock{DateTime{{2027, 1, 4}, 9, 0, 0}};
  Session session;
  RecordingPrinter printer{{{"Alpha", "LPT1:"}, {"Beta", "LPT2:"}}};
  std::string csv_answer;

  Fixture() {
    sample::WriteSampleCompany(dir.path(), ROKUVANE_BINARY_DIR, 2026, 12);
    const CompanyRecord company =
        ReadCompany(RecordFile(dir.path() / kCompanyFileName, kCompanyRecordSize));
    {
      CardFiles files;
      OpenYearCards(files, dir.path() / "2026");
      const YearRecomputeResult computed =
          RecomputeYearCards(files, company, 2026, LoadMonthRules(ROKUVANE_BINARY_DIR, dir.path()));
      if (!computed.refused.empty()) qFatal("%s", computed.refused.front().c_str());
    }
    session.op = &op;
    session.clock = &clock;
    session.settings_path = dir.path() / "rokuvane.ini";
    session.shipped_dir = ROKUVANE_BINARY_DIR;
    session.year.OpenCompany(dir.path().string() + "/");
    session.year.ChangeYear(2026);
    session.year.SetCompany(company);
    session.year.OpenCardFiles([](const std::string&) {});
  }

  std::unique_ptr<FNenchoKei> Window() {
    auto window = std::make_unique<FNenchoKei>(session, printer,
                                               [this](const std::string&) { return csv_answer; });
    if (!window->ShowYear(2026)) qFatal("the year is not shown");
    return window;
  }

  // The settlement employee `code`'s card of `month` holds, read from the file.
  std::optional<CardYearEndSettlement> SettlementOn(std::int16_t code, std::int16_t month) {
    const CardFiles files = OpenYearCardsForReading(dir.path() / "2026");
    const std::optional<std::int64_t> n = FindCard(files, code, month);
    if (!n) qFatal("no card");
    return CardYearEndOf(ReadCard(files, *n));
  }
};

QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item == nullptr ? QString() : item->text();
}

}  // namespace

class FNenchoKeiTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsEveryEmployeeOfTheYearWithTheReasonOfThoseNotAdjusted() {
    Fixture f;
    auto window = f.Window();
    QCOMPARE(window->windowTitle(), QStringLiteral("年末調整　2026年分"));
    QCOMPARE(window->Nen->text(), QStringLiteral("2026"));
    QCOMPARE(window->Grid1->rowCount(), 5);  // the leaver without a card has no row
    QCOMPARE(window->Grid1->horizontalHeaderItem(4)->text(), QStringLiteral("給与等の支払金額"));
    // 山田 太郎: the spouse and a child of 18, no tax in the year: all withheld comes back, the
    // last pay's own 2,020 set against first. 3,240,000 paid is 2,188,000 after the deduction;
    // twelve months at 2,020 withheld.
    const char* yamada[][2] = {{"0", "1"},          {"1", "山田 太郎"}, {"2", "する"},
                               {"3", "2026/12/25"}, {"4", "3,240,000"}, {"5", "2,188,000"},
                               {"12", "380,000"},   {"15", "380,000"},  {"22", "0"},
                               {"26", "0"},         {"27", "24,240"},   {"28", "24,240"},
                               {"29", "2,020"},     {"30", "22,220"},   {"31", "0"}};
    for (const auto& [column, text] : yamada) {
      QCOMPARE(Cell(window->Grid1, 0, std::stoi(column)), QString::fromUtf8(text));
    }
    // 鈴木 一郎 owes nothing either way but pays his annual tax: 2,540,363 paid, 1,698,000 after
    // the deduction, less 1,263,323 deducted, 434,000 taxable: 21,700 and the 2.1 %, 22,100.
    QCOMPARE(Cell(window->Grid1, 2, 26), QStringLiteral("22,100"));
    // 高橋 健 is paid on the 乙欄: pay and tax only, with the reason.
    QCOMPARE(Cell(window->Grid1, 3, 2), QStringLiteral("しない"));
    QCOMPARE(Cell(window->Grid1, 3, 4), QStringLiteral("2,785,004"));
    QCOMPARE(Cell(window->Grid1, 3, 5), QString());
    QCOMPARE(Cell(window->Grid1, 3, 27), QStringLiteral("353,000"));
    QCOMPARE(Cell(window->Grid1, 3, 32),
             QStringLiteral("乙欄の従業員のため、年末調整をしません。"));
    QCOMPARE(window->Grid1->item(0, 4)->textAlignment(),
             static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(window->Grid1->item(0, 1)->textAlignment(),
             static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(window->Lab_Seisan->text(), QStringLiteral("山田 太郎：未精算"));
    window->Grid1->setCurrentCell(3, 0);
    QCOMPARE(window->Lab_Seisan->text(),
             QStringLiteral("高橋 健：乙欄の従業員のため、年末調整をしません。"));
  }

  // The file holds the grid's text: the table's one CSV text, which the tool's nencho --csv
  // writes too (tested there byte for byte).
  void SavesTheTableAsCsvAndCopiesItToTheClipboard() {
    Fixture f;
    auto window = f.Window();
    f.csv_answer = (f.dir.path() / "nencho.csv").string();
    window->CoCsv->click();
    const std::string saved = testing::ReadFileBytes(f.csv_answer);
    QCOMPARE(saved, CsvText(window->GridRows()));
    QVERIFY(saved.starts_with(
        "\xEF\xBB\xBF"
        "コード,氏名,年末調整,最終支払日,給与等の支払金額,給与所得控除後,所得金額調整控除,"));
    QVERIFY(saved.find("\r\n1,山田 太郎,する,2026/12/25,\"3,240,000\",\"2,188,000\",0,") !=
            std::string::npos);
    QCOMPARE(std::count(saved.begin(), saved.end(), '\n'), 6);

    f.op.ExpectMessage("クリップボードにデータをコピーしました。");
    window->Command2->click();
    QCOMPARE(f.op.clipboard_text(), TabSeparatedText(window->GridRows()));
  }

  void EnterOnARowOpensItsDeclarations() {
    Fixture f;
    auto window = f.Window();
    window->Grid1->setCurrentCell(2, 0);
    f.op.ExpectModal("FNencho", [](QDialog& shown) {
      auto& declarations = static_cast<FNencho&>(shown);
      [&] {
        QCOMPARE(declarations.windowTitle(),
                 QStringLiteral("年末調整の申告書　2026年分　3 鈴木 一郎"));
        QVERIFY(declarations.Teisyutu->isChecked());
      }();
      declarations.CoCancel->click();
      return declarations.result();
    });
    QTest::keyClick(window->Grid1, Qt::Key_Return);
    QCOMPARE(f.op.modals().size(), std::size_t{1});
  }

  void SettlesTheChosenEmployeeOnTheLastCardPaid() {
    Fixture f;
    auto window = f.Window();
    const std::int64_t cards_before = f.session.year.card_files().CardCount();
    window->Grid1->setCurrentCell(0, 0);
    window->SeiCard->setCurrentIndex(0);
    // No is the operator's way back: nothing is written.
    f.op.ExpectMessage(
        TextMatch("山田 太郎さんの年末調整を2026年12月分のカード（2026/12/25支払）で精算しますか？"
                  "\r過納額 24,240円"),
        MessageAnswer::kNo);
    window->CoSeisan->click();
    QVERIFY(!f.SettlementOn(1, 12));
    QVERIFY(!window->Settled());

    f.op.ExpectMessage(TextMatch::Containing("山田 太郎さんの年末調整を"), MessageAnswer::kYes);
    f.op.ExpectMessage("精算しました。");
    window->CoSeisan->click();
    const std::optional<CardYearEndSettlement> settled = f.SettlementOn(1, 12);
    QVERIFY(settled);
    QCOMPARE(settled->tax_year, 2026);
    QCOMPARE(settled->card, SettlementCard::kLastPaidInYear);
    QCOMPARE(settled->set_against, std::int64_t{2020});
    QCOMPARE(settled->refund, std::int64_t{22220});
    QCOMPARE(settled->collect, std::int64_t{0});
    QVERIFY(!f.SettlementOn(1, 11));
    QVERIFY(window->Settled());
    QCOMPARE(
        window->Lab_Seisan->text(),
        QStringLiteral("山田 太郎：精算済み（2026年12月分のカード）　充当 2,020円　還付 22,220円"));
    // The main window's files are still the year's files, every card in them.
    QVERIFY(f.session.year.card_files().is_open());
    QCOMPARE(f.session.year.card_files().CardCount(), cards_before);
    const std::optional<std::int64_t> n = FindCard(f.session.year.card_files(), 1, 12);
    QVERIFY(n);
    QCOMPARE(CardYearEndOf(ReadCard(f.session.year.card_files(), *n)), settled);
  }

  // A settlement stands on one card: another card is refused until it is taken off.
  void ASettlementIsTakenOffBeforeItGoesOnAnotherCard() {
    Fixture f;
    // January's card of 2027 for employee 1, in the next year folder.
    {
      CardFiles files;
      OpenYearCards(files, f.dir.path() / "2026");
      const std::optional<std::int64_t> n = FindCard(files, 1, 12);
      CardRecord january = ReadCard(files, *n);
      std::filesystem::create_directories(f.dir.path() / "2027");
      CardFiles next;
      OpenYearCards(next, f.dir.path() / "2027");
      january.Tuki = 1;
      WriteCard(next, 1, january, 1, 1, january.JyuRec);
    }
    auto window = f.Window();
    window->Grid1->setCurrentCell(0, 0);
    f.op.ExpectMessage("山田 太郎さんは精算されていません。");
    window->CoTorikesi->click();
    f.op.ExpectMessage(TextMatch::Containing("2026年12月分のカード"), MessageAnswer::kYes);
    f.op.ExpectMessage("精算しました。");
    window->CoSeisan->click();
    QVERIFY(f.SettlementOn(1, 12));

    window->SeiCard->setCurrentIndex(1);
    f.op.ExpectMessage(
        "山田 太郎さんは2026年12月分のカードで精算済みです。別のカードで精算するときは、先に精算を"
        "取り消してください。");
    window->CoSeisan->click();

    const Message cancel{"山田 太郎さんの2026年12月分のカードの精算を取り消しますか？", "年末調整",
                         MessageButtons::kYesNo, MessageIcon::kQuestion, DefaultButton::kSecond};
    f.op.ExpectMessage(cancel, MessageAnswer::kNo);
    window->CoTorikesi->click();
    QVERIFY(f.SettlementOn(1, 12));
    f.op.ExpectMessage(cancel, MessageAnswer::kYes);
    window->CoTorikesi->click();
    QVERIFY(!f.SettlementOn(1, 12));
    QCOMPARE(window->Lab_Seisan->text(), QStringLiteral("山田 太郎：未精算"));

    // January's card of the next year folder: the whole excess is refunded there.
    f.op.ExpectMessage(TextMatch::Containing("2027年1月分のカード（2027/01/25支払）"),
                       MessageAnswer::kYes);
    f.op.ExpectMessage("精算しました。");
    window->CoSeisan->click();
    const CardFiles next = OpenYearCardsForReading(f.dir.path() / "2027");
    const std::optional<CardYearEndSettlement> settled =
        CardYearEndOf(ReadCard(next, *FindCard(next, 1, 1)));
    QVERIFY(settled);
    QCOMPARE(settled->card, SettlementCard::kFirstPaidInJanuary);
    QCOMPARE(settled->refund, std::int64_t{24240});
    QCOMPARE(settled->set_against, std::int64_t{0});
    QCOMPARE(window->Lab_Seisan->text(),
             QStringLiteral("山田 太郎：精算済み（2027年1月分のカード）　還付 24,240円"));
  }

  void SettlesEveryoneAdjustedAndSaysWhoHasNoCard() {
    Fixture f;
    auto window = f.Window();
    // No card is paid in January 2027 yet: none can be settled there.
    window->SeiCard->setCurrentIndex(1);
    window->Grid1->setCurrentCell(0, 0);
    f.op.ExpectMessage("山田 太郎さんの翌年1月に支払うカードがまだありません。");
    window->CoSeisan->click();
    window->Grid1->setCurrentCell(3, 0);
    f.op.ExpectMessage("乙欄の従業員のため、年末調整をしません。");
    window->CoSeisan->click();

    window->SeiCard->setCurrentIndex(0);
    f.op.ExpectMessage(TextMatch("年末調整をした 4人を最終支払のカードで精算しますか？"),
                       MessageAnswer::kYes);
    f.op.ExpectMessage("精算しました。");
    window->CoZenSeisan->click();
    for (const std::int16_t code : {1, 2, 3, 5}) QVERIFY(f.SettlementOn(code, 12));
    QVERIFY(!f.SettlementOn(4, 12));
    // All are settled now.
    f.op.ExpectMessage("精算する従業員がいません。");
    window->CoZenSeisan->click();
  }

  // A settlement that fails is shown as the error it is: never followed by "精算しました。".
  void ASettlementThatFailsIsNotSaidToBeDone() {
    Fixture f;
    auto window = f.Window();
    // The next year's folder, its card file unreadable: no January card can be looked for.
    std::filesystem::create_directories(f.dir.path() / "2027" / kCardDataFileName);
    window->SeiCard->setCurrentIndex(1);
    f.op.ExpectMessage(TextMatch("年末調整をした 4人を翌年1月支払のカードで精算しますか？"),
                       MessageAnswer::kYes);
    f.op.ExpectMessage(TextMatch::Containing("エラー番号"));  // the settlement
    f.op.ExpectMessage(TextMatch::Containing("エラー番号"));  // the table shown again
    window->CoZenSeisan->click();
    for (const std::int16_t code : {1, 2, 3, 5}) QVERIFY(!f.SettlementOn(code, 12));
    QVERIFY(!window->Settled());
  }

  // Settlements that cannot be read are not known to be absent: no row is offered to settle, so
  // that none is settled a second time on another card.
  void AYearWhoseSettlementsCannotBeReadShowsNoRows() {
    Fixture f;
    auto window = f.Window();
    std::filesystem::create_directories(f.dir.path() / "2027" / kCardDataFileName);
    f.op.ExpectMessage(TextMatch::Containing("エラー番号"));
    QVERIFY(!window->ShowYear(2026));
    QCOMPARE(window->Grid1->rowCount(), 0);
    window->SeiCard->setCurrentIndex(0);
    f.op.ExpectMessage("精算する従業員がいません。");
    window->CoZenSeisan->click();
    for (const std::int16_t code : {1, 2, 3, 5}) QVERIFY(!f.SettlementOn(code, 12));
  }

  void PrintsTheSlipsAndThePaymentReportOnTheChosenPrinter() {
    Fixture f;
    auto window = f.Window();
    QCOMPARE(window->ComPrn->count(), 2);
    window->ComPrn->setCurrentIndex(1);
    QMetaObject::invokeMethod(window->ComPrn, "activated", Q_ARG(int, 1));
    QCOMPARE(f.printer.DeviceName(), std::string("Beta"));
    window->CoGensen->click();
    QCOMPARE(f.printer.DocumentName(), std::string(kWithholdingSlipTitle));
    QCOMPARE(f.printer.EndedDocuments(), 1);
    const std::size_t slip_pages = f.printer.Pages().size();
    QVERIFY(slip_pages >= 5);  // one page per employee paid
    QVERIFY(f.printer.Dump().find("山田") != std::string::npos);
    window->CoHoukoku->click();
    QCOMPARE(f.printer.DocumentName(), std::string("給与支払報告書"));
    QCOMPARE(f.printer.EndedDocuments(), 2);
  }

  void AYearWithoutRulesIsSaidAndShowsNoRows() {
    Fixture f;
    auto window = f.Window();
    f.op.ExpectMessage("2019年分の年末調整の計算規則がありません。");
    QVERIFY(!window->ShowYear(2019));
    QCOMPARE(window->Grid1->rowCount(), 0);
    window->Nen->setText("2026");
    QTest::keyClick(window->Nen, Qt::Key_Return);
    QCOMPARE(window->Grid1->rowCount(), 5);
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FNenchoKeiTest)
#include "fnenchokei_test.moc"
