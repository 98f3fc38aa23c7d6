#include "ui/print/ffuri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "payroll/pay_amounts.h"
#include "print/payment_totals.h"
#include "store/company_file.h"
#include "store/employee_file.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/record_builders.h"
#include "support/toolkit/test_operator.h"
#include "ui/print_dialog_fixture.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

using testing::PayingCompany;
using testing::PrintDialogWorld;
using testing::ReadFileBytes;

constexpr char kSaveTitle[] = "振込データの保存";

// April 2024 of the print dialog's world: five cards paid by transfer (a holder with small kana,
// a holder the banks cannot take, an employee without account number, one paying nothing) and
// a cash card; the company's bank data and its 委託者コード.
struct TransferWorld : PrintDialogWorld {
  testing::HomeFolder home;

  TransferWorld() {
    session.year.SetCompany(PayingCompany());
    Employee(1, 1, "ﾔﾏﾀﾞ ﾀﾛｳ");
    Employee(2, 3, "ｻﾄｳ ｷｭｳｲﾁ");
    Employee(3, 8, "伊藤");
    Employee(4, 12, "ｽｽﾞｷ ﾊﾅｺ", 0);
    Employee(5, 15, "ﾑｷﾕｳ");
    Card(1, "山田　太郎", 223560, kPaidByTransfer, 1);
    Card(3, "佐藤　久一", 98765, kPaidByTransfer, 2);
    Card(5, "現金　払子", 50000, kPaidInCash, 0);
    Card(8, "伊藤　一", 120000, kPaidByTransfer, 3);
    Card(12, "鈴木　花子", 150000, kPaidByTransfer, 4);
    Card(15, "無給　一郎", 0, kPaidByTransfer, 5);
    Settings("[Company]\r\nBusinessType=general\r\n[Transfer]\r\nRequesterCode=1234567890\r\n");
  }

  std::filesystem::path Folder() const { return dir.path(); }
  std::filesystem::path SettingsFile() const { return dir / kCompanySettingsFileName; }
  void Settings(const std::string& text) { testing::WriteFileBytes(SettingsFile(), text); }

  void Employee(std::int64_t record, std::int16_t code, const char* holder,
                std::int32_t account = -1) {
    RecordFile file = OpenEmployeeFile(dir / kEmployeeFileName);
    EmployeeRecord e;
    e.Code = code;
    e.Kinyu = 5;
    e.SitenBan = 12;
    e.YokinSyu = 1;
    e.KouzaBan = account >= 0 ? account : 1000 + code;
    e.YokinSya = holder;
    WriteEmployee(file, record, e);
  }

  void Card(std::int16_t code, const char* name, std::int32_t net, std::int16_t siha,
            std::int16_t jyu_rec) {
    CardRecord card;
    card.Code = code;
    card.Tuki = 4;
    card.Nama = name;
    card.Kyu[0] = net;
    card.KihonG = net;
    card.Siha = siha;
    card.JyuRec = jyu_rec;
    CardFiles& files = session.year.card_files();
    const std::int64_t n = files.index().Count() + 1;
    files.data().Write(n, EncodeCardRecord(card));
    files.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  }

  // The file the plain writer makes of the month's transfers, less `left_out`.
  std::string PlainFile(const TransferSettings& settings, std::vector<std::int16_t> left_out,
                        std::int16_t first_transfer = 0) {
    std::vector<TransferCard> cards = MonthTransferCards(
        session.year.card_files(), dir / kEmployeeFileName, PayingCompany(), 2024, 4);
    std::erase_if(cards, [&](const TransferCard& c) {
      return std::find(left_out.begin(), left_out.end(), c.card.Code) != left_out.end();
    });
    for (TransferCard& c : cards) {
      if (c.card.Code == first_transfer) c.new_code = 1;
    }
    return TransferFileBytes(PlanTransfers(cards, PayingCompany(), settings), PayingCompany(),
                             settings);
  }
};

// A list's texts, row by row, the cells joined by "|".
QStringList Rows(const QTableWidget* table) {
  QStringList rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      const QTableWidgetItem* item = table->item(r, c);
      QString text = item != nullptr ? item->text() : QString();
      if (item != nullptr && (item->flags() & Qt::ItemIsUserCheckable)) {
        text = item->checkState() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
      }
      cells << text;
    }
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

void LeaveOut(QTableWidget* problems, int row) {
  QTableWidgetItem* box = problems->item(row, FFuri::kLeaveOutColumn);
  QVERIFY(box != nullptr && (box->flags() & Qt::ItemIsUserCheckable));
  box->setCheckState(Qt::Checked);
}

// Types `text` into a box and leaves it, as the operator does.
void TypeInto(QLineEdit* box, const QString& text, QWidget* next) {
  box->setFocus();
  box->selectAll();
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(box, text);
  } else {  // as an input method commits it
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
  }
  next->setFocus();
  emit box->editingFinished();
}

}  // namespace

class FFuriTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheMonthsTransfersProblemsAndSettings() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("振込データ作成"));
    QCOMPARE(dialog.MonthCaption->text(),
             QStringLiteral("2024年4月分の振込（給与支払い一覧表の振込み扱い分）"));
    QVERIFY(dialog.Kind[0]->isChecked());
    QVERIFY(dialog.LineEnds->isChecked());
    QCOMPARE(dialog.TransferDate->text(), QStringLiteral("2024/04/25"));  // the pay date
    QCOMPARE(dialog.RequesterCode->text(), QStringLiteral("1234567890"));
    QCOMPARE(dialog.RefusedSigns->text(), QString());
    QCOMPARE(Rows(dialog.Transfers),
             (QStringList{"1|山田　太郎|ﾔﾏﾀﾞ ﾀﾛｳ|223,560|0", "3|佐藤　久一|ｻﾄｳ ｷﾕｳｲﾁ|98,765|0"}));
    QCOMPARE(dialog.Totals->text(), QStringLiteral("振込 2 件、322,325円"));
    QCOMPARE(Rows(dialog.Problems),
             (QStringList{"[ ]|8|伊藤　一|口座名義に振込データで使えない文字があります: 伊藤",
                          "[ ]|12|鈴木　花子|口座番号がありません"}));
    QCOMPARE(dialog.Skipped->text(),
             QStringLiteral("振込なし（差引支給額 0円）: コード 15 無給　一郎"));
    QVERIFY(dialog.SignsNote->text().contains(QStringLiteral("( ) - . / , ｢ ｣ ･ ｰ")));
  }

  void ProblemsRefuseCreatingUntilTheirTransfersAreLeftOut() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    op.ExpectMessage(Message{
        "振込データを作成できません。\r"
        "問題の一覧にあることを直すか、\r"
        "その振込の「外す」をチェックしてください。",
        "振込データ作成", MessageButtons::kOk, MessageIcon::kExclamation, DefaultButton::kFirst});
    dialog.Create->click();
    QCOMPARE(op.save_file_requests().size(), std::size_t{0});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    LeaveOut(dialog.Problems, 0);
    QCOMPARE(Rows(dialog.Transfers).size(), 2);
    op.ExpectMessage(TextMatch::Containing("振込データを作成できません。"));
    dialog.Create->click();  // 鈴木 is still a problem

    LeaveOut(dialog.Problems, 1);
    QCOMPARE(dialog.Totals->text(), QStringLiteral("振込 2 件、322,325円"));
    const std::filesystem::path file = world.home.Documents() / "振込_2024年04月.txt";
    op.ExpectSaveFile(kSaveTitle, file.string());
    op.ExpectMessage(Message{"振込データを保存しました: " + file.string() +
                                 " (2 件、322,325円)\r"
                                 "外した振込: コード 8 伊藤　一\r"
                                 "外した振込: コード 12 鈴木　花子\r"
                                 "振込なし（差引支給額 0円）: コード 15 無給　一郎",
                             "振込データ作成", MessageButtons::kOk, MessageIcon::kInformation,
                             DefaultButton::kFirst});
    dialog.Create->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TransferSettings settings;
    settings.requester_code = "1234567890";
    settings.transfer_date = {2024, 4, 25};
    QCOMPARE(ReadFileBytes(file), world.PlainFile(settings, {8, 12}));
    QCOMPARE(ReadFileBytes(file).size(), std::size_t{5 * 122});
  }

  void AnEmployeesProblemsAreLeftOutTogetherAndTakenInAgain() {
    TransferWorld world;
    {
      RecordFile employees = OpenEmployeeFile(world.dir / kEmployeeFileName);
      EmployeeRecord e = ReadEmployee(employees, 4);
      e.Kinyu = 0;  // 鈴木 has two problems now
      WriteEmployee(employees, 4, e);
    }
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    QCOMPARE(dialog.Problems->rowCount(), 3);
    LeaveOut(dialog.Problems, 1);
    QCOMPARE(Rows(dialog.Problems),
             (QStringList{"[ ]|8|伊藤　一|口座名義に振込データで使えない文字があります: 伊藤",
                          "[x]|12|鈴木　花子|銀行コードがありません",
                          "[x]|12|鈴木　花子|口座番号がありません"}));
    QVERIFY(dialog.Form().IsLeftOut(12));
    // The space bar on a problem takes the employee in again.
    dialog.Problems->setFocus();
    dialog.Problems->setCurrentCell(2, 3);
    QTest::keyClick(dialog.Problems, Qt::Key_Space);
    QVERIFY(!dialog.Form().IsLeftOut(12));
    QCOMPARE(Rows(dialog.Problems)[1], QStringLiteral("[ ]|12|鈴木　花子|銀行コードがありません"));
  }

  void TheCompanysOwnProblemCannotBeLeftOut() {
    TransferWorld world;
    world.Settings("");
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    const QStringList rows = Rows(dialog.Problems);
    QCOMPARE(rows.first(), QStringLiteral("||会社|振込依頼人コード（10桁以内の数字）がありません"));
    // Typed in, the problem goes.
    TypeInto(dialog.RequesterCode, "0012345678", dialog.RefusedSigns);
    QCOMPARE(dialog.Problems->rowCount(), rows.size() - 1);
    QCOMPARE(dialog.Form().settings().requester_code, std::string("0012345678"));
  }

  void TheChoicesAreKeptInTheCompanySettings() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    dialog.Kind[1]->click();
    dialog.LineEnds->click();
    TypeInto(dialog.TransferDate, "2024/4/26", dialog.RequesterCode);
    QCOMPARE(dialog.TransferDate->text(), QStringLiteral("2024/04/26"));
    // Full-width as an input method gives them; kept half-width.
    TypeInto(dialog.RefusedSigns, QStringLiteral("ー，"), dialog.Transfers);
    QCOMPARE(dialog.RefusedSigns->text(), QStringLiteral("ｰ,"));
    LeaveOut(dialog.Problems, 0);
    LeaveOut(dialog.Problems, 1);
    const std::filesystem::path file = world.home.Documents() / "salary";
    op.ExpectSaveFile(kSaveTitle, file.string());
    op.ExpectMessage(TextMatch::Containing("振込データを保存しました: " + file.string() + ".txt"));
    dialog.Create->click();
    // The other entries of the file stay as they were; the file is in code page 932.
    QCOMPARE(ReadFileBytes(world.SettingsFile()),
             std::string("[Company]\r\nBusinessType=general\r\n[Transfer]\r\n"
                         "RequesterCode=1234567890\r\nKind=11\r\nLineEnds=none\r\n"
                         "RefusedSigns=\xB0,\r\n"));
    TransferSettings settings;
    settings.kind = TransferKind::kSalary;
    settings.crlf = false;
    settings.requester_code = "1234567890";
    settings.refused_signs = "ｰ,";
    settings.transfer_date = {2024, 4, 26};
    const std::string written = ReadFileBytes(file.string() + ".txt");
    QCOMPARE(written, world.PlainFile(settings, {8, 12}));
    QCOMPARE(written.substr(0, 3), std::string("111"));
    QCOMPARE(written.substr(54, 4), std::string("0426"));

    // Opened again, the dialog shows what was chosen.
    FFuri again(world.session, op, 4);
    QVERIFY(again.Kind[1]->isChecked());
    QVERIFY(!again.LineEnds->isChecked());
    QCOMPARE(again.RefusedSigns->text(), QStringLiteral("ｰ,"));
    QCOMPARE(again.TransferDate->text(), QStringLiteral("2024/04/25"));  // a date is the month's
  }

  void TheNewCodeIsChosenPerEmployee() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    LeaveOut(dialog.Problems, 0);
    LeaveOut(dialog.Problems, 1);
    QTableWidgetItem* mark = dialog.Transfers->item(1, FFuri::kNewCodeColumn);
    QVERIFY(mark->flags() & Qt::ItemIsEditable);
    dialog.Transfers->setFocus();
    dialog.Transfers->setCurrentItem(mark);
    QTest::keyClick(dialog.Transfers, Qt::Key_F2);
    auto* list = dialog.Transfers->findChild<QComboBox*>("NewCodeList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("1 初回振込"));
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(mark->text(), QStringLiteral("1 初回振込"));
    QCOMPARE(dialog.Form().NewCode(3), std::int16_t{1});
    // Leaving another employee out keeps the mark.
    LeaveOut(dialog.Problems, 0);
    QCOMPARE(dialog.Transfers->item(1, FFuri::kNewCodeColumn)->text(),
             QStringLiteral("1 初回振込"));

    const std::filesystem::path file = world.home.Documents() / "mark.txt";
    op.ExpectSaveFile(kSaveTitle, file.string());
    op.ExpectMessage(TextMatch::Containing("振込データを保存しました"));
    dialog.Create->click();
    TransferSettings settings;
    settings.requester_code = "1234567890";
    settings.transfer_date = {2024, 4, 25};
    QCOMPARE(ReadFileBytes(file), world.PlainFile(settings, {8, 12}, 3));
    QCOMPARE(ReadFileBytes(file).substr(2 * 122 + 90, 1), std::string("1"));
  }

  void TheSaveDialogProposesTheDocumentsOrTheLastFolderNeverTheCompanys() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    LeaveOut(dialog.Problems, 0);
    LeaveOut(dialog.Problems, 1);
    // The company folder as the last one saved into is not proposed.
    world.session.SetLastSaveFolder(world.Folder());
    op.ExpectSaveFile(kSaveTitle, std::nullopt);
    dialog.Create->click();
    QCOMPARE(op.save_file_requests().back().default_path,
             (world.home.Documents() / "振込_2024年04月.txt").string());
    QCOMPARE(op.save_file_requests().back().filter, std::string("テキストファイル (*.txt)"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));  // cancelled: nothing written, still open

    // A file chosen among the company's is refused and nothing is written there.
    op.ExpectSaveFile(kSaveTitle, (world.Folder() / "振込.txt").string());
    op.ExpectMessage(Message{"会社やプログラムのフォルダーには振込データを保存できません: " +
                                 (world.Folder() / "振込.txt").string(),
                             "エラー", MessageButtons::kOk, MessageIcon::kExclamation,
                             DefaultButton::kFirst});
    dialog.Create->click();
    QVERIFY(!std::filesystem::exists(world.Folder() / "振込.txt"));

    // Written elsewhere, that folder is proposed next.
    const std::filesystem::path elsewhere = world.home.Home() / "bank";
    std::filesystem::create_directories(elsewhere);
    op.ExpectSaveFile(kSaveTitle, (elsewhere / "april.txt").string());
    op.ExpectMessage(TextMatch::Containing("振込データを保存しました"));
    dialog.Create->click();
    QCOMPARE(world.session.LastSaveFolder(), elsewhere);
    FFuri next(world.session, op, 4);
    LeaveOut(next.Problems, 0);
    LeaveOut(next.Problems, 1);
    op.ExpectSaveFile(kSaveTitle, std::nullopt);
    next.Create->click();
    QCOMPARE(op.save_file_requests().back().default_path,
             (elsewhere / "振込_2024年04月.txt").string());
  }

  void ATransferDateThatIsNoDateIsRefused() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    LeaveOut(dialog.Problems, 0);
    LeaveOut(dialog.Problems, 1);
    // As every box of the program refuses a value: the text typed, then how to type it.
    TypeInto(dialog.TransferDate, "2024/02/30", dialog.RequesterCode);
    op.ExpectMessage(
        Message{"[ 2024/02/30 ] は無効な値です。\r振込指定日は 2027/01/25 の形で入力してください。",
                "入力エラー", MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    dialog.Create->click();
    QVERIFY(op.save_file_requests().empty());
    QCOMPARE(dialog.focusWidget(), dialog.TransferDate);
    // An empty box has no value to show.
    dialog.TransferDate->clear();
    op.ExpectMessage(Message{"振込指定日は 2027/01/25 の形で入力してください。", "入力エラー",
                             MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst});
    dialog.Create->click();
    QVERIFY(op.save_file_requests().empty());
  }

  void AMonthWithoutTransfersWritesNothing() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 5);
    QCOMPARE(dialog.Transfers->rowCount(), 0);
    QCOMPARE(dialog.Totals->text(), QStringLiteral("振込 0 件、0円"));
    op.ExpectMessage(TextMatch::Containing("振込データにする振込がありません。"));
    dialog.Create->click();
    QVERIFY(op.save_file_requests().empty());
  }

  void TheTabOrderFollowsTheDialog() {
    TransferWorld world;
    TestOperator op;
    FFuri dialog(world.session, op, 4);
    std::vector<QWidget*> order;
    QWidget* widget = dialog.Kind[0];
    for (int i = 0; i < 10; ++i) {
      order.push_back(widget);
      do {
        widget = widget->nextInFocusChain();
      } while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    QCOMPARE(order, (std::vector<QWidget*>{dialog.Kind[0], dialog.Kind[1], dialog.LineEnds,
                                           dialog.TransferDate, dialog.RequesterCode,
                                           dialog.RefusedSigns, dialog.Transfers, dialog.Problems,
                                           dialog.Create, dialog.Close}));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FFuriTest)
#include "ffuri_test.moc"
