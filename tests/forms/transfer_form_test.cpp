#include "forms/transfer_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "payroll/amounts.h"
#include "print/payment_list.h"
#include "print/payment_totals.h"
#include "print/recording_printer.h"
#include "print/report_cards.h"
#include "store/employee_file.h"
#include "store/output_file.h"
#include "support/card_builder.h"
#include "support/file_bytes.h"
#include "support/record_builders.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::PayingCompany;

constexpr int kYear = 2027;
constexpr std::int16_t kMonth = 1;

TransferSettings Settings() {
  TransferSettings s;
  s.requester_code = "1234567890";
  s.transfer_date = {kYear, 1, 25};
  return s;
}

EmployeeRecord Employee(std::int16_t code, const char* holder) {
  EmployeeRecord e;
  e.Code = code;
  e.Kinyu = 5;
  e.SitenBan = 12;
  e.YokinSyu = 1;
  e.KouzaBan = 1000 + code;
  e.YokinSya = holder;
  return e;
}

// A fixed-pay card of January paying `net` by `siha` (nothing deducted).
CardRecord Card(std::int16_t code, const char* name, std::int32_t net, std::int16_t siha,
                std::int16_t jyu_rec, std::int16_t month = kMonth) {
  CardRecord card = testing::CardBuilder().PayClass(0).Build();
  card.Code = code;
  card.Tuki = month;
  card.Nama = name;
  card.Kyu[0] = net;
  card.KihonG = net;
  card.Siha = siha;
  card.JyuRec = jyu_rec;
  return card;
}

// A year folder with its cards and the company's employee master.
class TransferFormFiles : public ::testing::Test {
 protected:
  void AddCard(const CardRecord& card) {
    const std::int64_t n = files_.index().Count() + 1;
    files_.data().Write(n, EncodeCardRecord(card));
    files_.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  }
  void AddEmployee(std::int64_t record, const EmployeeRecord& employee) {
    RecordFile file = OpenEmployeeFile(employee_file_);
    WriteEmployee(file, record, employee);
  }
  std::vector<TransferCard> Read() {
    return MonthTransferCards(files_, employee_file_, PayingCompany(), kYear, kMonth);
  }

  testing::TempDir dir_;
  CardFiles files_{dir_.path()};
  std::filesystem::path employee_file_ = dir_ / kEmployeeFileName;
};

TEST_F(TransferFormFiles, TheMonthsTransferCardsComeWithTheirEmployeesAndBadLines) {
  AddEmployee(1, Employee(3, "ｻﾄｳ ｷｭｳｲﾁ"));
  AddEmployee(2, Employee(1, "ﾔﾏﾀﾞ ﾀﾛｳ"));
  AddEmployee(3, Employee(12, "ｽｽﾞｷ ﾊﾅｺ"));
  // Record 2 holds code 1, not 3: the master was renumbered, the card finds its own employee.
  AddCard(Card(3, "佐藤　久一", 98765, kPaidByTransfer, 2));
  AddCard(Card(1, "山田　太郎", 223560, kPaidByTransfer, 2));
  AddCard(Card(5, "現金　払子", 50000, kPaidInCash, 0));
  AddCard(Card(12, "鈴木　花子", 150000, kPaidByTransfer, 3, 2));  // February's
  CardRecord bad = testing::CardBuilder()
                       .PayClass(2)
                       .Bands({"24:00"})
                       .Standard("09:00", "17:00")
                       .Day(0, 3, "09:00", "09:00")
                       .Build();
  bad.Code = 12;
  bad.Tuki = kMonth;
  bad.Nama = "鈴木　花子";
  bad.Siha = kPaidByTransfer;
  bad.JyuRec = 3;
  bad.Sime = 31;
  AddCard(bad);
  AddCard(Card(20, "迷子", 1000, kPaidByTransfer, 9));  // no employee holds the code

  const std::vector<TransferCard> cards = Read();
  std::vector<std::int16_t> codes;
  for (const TransferCard& entry : cards) codes.push_back(entry.card.Code);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{1, 3, 12, 20}));  // the payment list's order
  ASSERT_TRUE(cards[0].employee && cards[1].employee && cards[2].employee);
  EXPECT_EQ(cards[0].employee->Code, 1);
  EXPECT_EQ(cards[1].employee->Code, 3);
  EXPECT_EQ(cards[1].employee->YokinSya.text, "ｻﾄｳ ｷｭｳｲﾁ");
  EXPECT_EQ(cards[0].bad_day_line, "");
  EXPECT_EQ(cards[2].bad_day_line, "1月3日（前半の 3行目）のデータが不正です。");
  EXPECT_FALSE(cards[3].employee);
  // The stored figures are paid, not recomputed ones.
  EXPECT_EQ(cards[0].card.KihonG, 223560);
}

TEST_F(TransferFormFiles, AMissingMasterLeavesEveryCardWithoutEmployee) {
  AddCard(Card(1, "山田　太郎", 223560, kPaidByTransfer, 1));
  const std::vector<TransferCard> cards = Read();
  ASSERT_EQ(cards.size(), 1U);
  EXPECT_FALSE(cards[0].employee);
  EXPECT_FALSE(std::filesystem::exists(employee_file_));  // read, never made
}

// The row of the printed page whose first text is `first`.
std::vector<std::string> PrintedRow(const std::vector<RecordedPage>& pages,
                                    const std::string& first) {
  for (const RecordedPage& page : pages) {
    for (const RecordedText& text : page.texts) {
      if (text.text != first) continue;
      std::vector<std::string> row;
      for (const RecordedText& other : page.texts) {
        if (other.y == text.y) row.push_back(other.text);
      }
      return row;
    }
  }
  return {};
}

TEST_F(TransferFormFiles, CountAndTotalAreThePaymentListsTransfersLessTheLeftOutAndTheUnpaid) {
  AddEmployee(1, Employee(1, "ﾔﾏﾀﾞ ﾀﾛｳ"));
  AddEmployee(2, Employee(2, "山田"));  // not half-width: a problem, left out below
  AddEmployee(3, Employee(3, "ｻﾄｳ ｷｭｳｲﾁ"));
  AddEmployee(4, Employee(4, "ﾑｷﾕｳ"));
  AddEmployee(5, Employee(5, "ﾏｲﾅｽ"));
  AddCard(Card(1, "山田　太郎", 223560, kPaidByTransfer, 1));
  AddCard(Card(2, "山田　次郎", 180000, kPaidByTransfer, 2));
  AddCard(Card(3, "佐藤　久一", 98765, kPaidByTransfer, 3));
  AddCard(Card(4, "無給　一郎", 0, kPaidByTransfer, 4));
  CardRecord minus = Card(5, "控除　多子", 1000, kPaidByTransfer, 5);
  minus.KouG[0] = 4700;  // deductions above the pay
  AddCard(minus);
  AddCard(Card(6, "現金　払子", 50000, kPaidInCash, 0));
  AddCard(Card(7, "郵便　振子", 60000, kPaidByPostalTransfer, 0));

  TransferForm form(Read(), PayingCompany(), Settings());
  ASSERT_TRUE(form.Refusal());
  form.LeaveOut(2, true);
  ASSERT_FALSE(form.Refusal()) << *form.Refusal();
  const TransferPlan& plan = form.plan();
  const std::vector<TransferSkipped> left_out = form.LeftOutTransfers();

  // The payment list's own sums of the same month's cards.
  std::vector<CardRecord> month_cards;
  for (const IndexedCard& indexed : MonthCards(files_, kMonth)) {
    month_cards.push_back(ReadCard(files_, indexed.record_no));
  }
  const MethodTotal listed = SumPayments(month_cards).transfer;
  EXPECT_EQ(listed.count, 5);
  EXPECT_EQ(static_cast<std::size_t>(listed.count),
            plan.lines.size() + left_out.size() + plan.skipped.size());
  std::int64_t not_written = 0;
  for (const TransferSkipped& t : left_out) not_written += t.amount;
  for (const TransferSkipped& t : plan.skipped) not_written += t.amount;
  EXPECT_EQ(listed.total, plan.total + not_written);
  EXPECT_EQ(plan.total, 223560 + 98765);

  // And as the list prints it.
  RecordingPrinter printer;
  PaymentListRun run;
  run.DataYear = kYear;
  run.month_text = "1";
  run.month = kMonth;
  run.company = PayingCompany();
  PrintPaymentList(printer, run, files_, employee_file_);
  EXPECT_EQ(
      PrintedRow(printer.Pages(), "　├ 振込み扱い分　計"),
      (std::vector<std::string>{"　├ 振込み扱い分　計", FormatYen12(plan.total + not_written)}));

  EXPECT_EQ(form.ReportLines("/home/a/振込_2027年01月.txt"),
            (std::vector<std::string>{
                "振込データを保存しました: /home/a/振込_2027年01月.txt (2 件、322,325円)",
                "外した振込: コード 2 山田　次郎",
                "振込なし（差引支給額 0円）: コード 4 無給　一郎",
                "振込なし（差引支給額 -3,700円）: コード 5 控除　多子",
            }));
}

// Three transfers, one holder the bank cannot take, one employee without an account.
std::vector<TransferCard> January() {
  std::vector<TransferCard> cards;
  auto add = [&cards](std::int16_t code, const char* name, std::int32_t net, const char* holder) {
    TransferCard entry;
    entry.card = Card(code, name, net, kPaidByTransfer, code);
    entry.employee = Employee(code, holder);
    cards.push_back(entry);
  };
  add(1, "山田　太郎", 223560, "ﾔﾏﾀﾞ ﾀﾛｳ");
  add(3, "佐藤　久一", 98765, "ｻﾄｳ ｷｭｳｲﾁ");
  add(8, "伊藤　一", 120000, "伊藤");
  add(12, "鈴木　花子", 150000, "ｽｽﾞｷ ﾊﾅｺ");
  cards[3].employee->KouzaBan = 0;
  cards[3].employee->Kinyu = 0;
  return cards;
}

TEST(TransferFormTest, ProblemsRefuseUntilTheirTransfersAreLeftOut) {
  TransferSettings settings = Settings();
  settings.requester_code = "";
  TransferForm form(January(), PayingCompany(), settings);
  auto listed = [&form] {
    std::vector<std::string> texts;
    for (const ListedTransferProblem& p : form.Problems()) {
      texts.push_back((p.left_out ? "[x] " : "[ ] ") + TransferProblemText(p.problem));
    }
    return texts;
  };
  EXPECT_EQ(listed(),
            (std::vector<std::string>{
                "[ ] 会社: 振込依頼人コード（10桁以内の数字）がありません",
                "[ ] コード 8 伊藤　一: 口座名義に振込データで使えない文字があります: 伊藤",
                "[ ] コード 12 鈴木　花子: 銀行コードがありません",
                "[ ] コード 12 鈴木　花子: 口座番号がありません",
            }));
  EXPECT_EQ(form.Refusal(), std::string(kTransferProblemsRefusal));
  EXPECT_THROW(form.FileBytes(), std::invalid_argument);

  form.LeaveOut(8, true);
  form.LeaveOut(12, true);
  // The company's own data cannot be left out.
  form.LeaveOut(0, true);
  EXPECT_EQ(form.Refusal(), std::string(kTransferProblemsRefusal));
  settings.requester_code = "1234567890";
  form.SetSettings(settings);
  EXPECT_EQ(form.Refusal(), std::nullopt);
  EXPECT_EQ(listed(),
            (std::vector<std::string>{
                "[x] コード 8 伊藤　一: 口座名義に振込データで使えない文字があります: 伊藤",
                "[x] コード 12 鈴木　花子: 銀行コードがありません",
                "[x] コード 12 鈴木　花子: 口座番号がありません",
            }));
  EXPECT_EQ(TransferCountText(form.plan()), "2 件、322,325円");

  // Taken in again, the employee refuses once more.
  form.LeaveOut(12, false);
  EXPECT_FALSE(form.IsLeftOut(12));
  EXPECT_EQ(form.Refusal(), std::string(kTransferProblemsRefusal));
}

TEST(TransferFormTest, TheFileIsThePlainWritersOfTheTransfersKept) {
  TransferForm form(January(), PayingCompany(), Settings());
  form.LeaveOut(8, true);
  form.LeaveOut(12, true);
  form.SetNewCode(3, 2);
  EXPECT_EQ(form.NewCode(3), 2);
  EXPECT_EQ(form.NewCode(1), 0);
  std::vector<TransferCard> kept = January();
  kept.erase(kept.begin() + 2, kept.end());
  kept[1].new_code = 2;
  const std::string expected = TransferFileBytes(PlanTransfers(kept, PayingCompany(), Settings()),
                                                 PayingCompany(), Settings());
  EXPECT_EQ(form.FileBytes(), expected);
  // The mark is in column 91 of the second data record.
  EXPECT_EQ(expected.substr(2 * 122 + 90, 1), "2");
  EXPECT_EQ(form.plan().lines[1].holder, "ｻﾄｳ ｷﾕｳｲﾁ");
}

TEST(TransferFormTest, AMonthWithoutTransfersIsRefused) {
  std::vector<TransferCard> cards = January();
  cards.resize(1);
  cards[0].card.KihonG = 0;
  TransferForm form(cards, PayingCompany(), Settings());
  EXPECT_EQ(form.Refusal(), std::string(kNoTransfersRefusal));
  EXPECT_THROW(form.FileBytes(), std::invalid_argument);
  EXPECT_EQ(form.plan().skipped.size(), 1U);
}

TEST(TransferFormTest, TheSettingsAreKeptInTheCompanySettings) {
  const CalendarDate date{2027, 1, 22};
  CompanySettings file;
  TransferSettings absent = TransferSettingsOf(file, date);
  EXPECT_EQ(absent.kind, TransferKind::kGeneral);
  EXPECT_TRUE(absent.crlf);
  EXPECT_EQ(absent.requester_code, "");
  EXPECT_EQ(absent.refused_signs, "");
  EXPECT_EQ(absent.transfer_date, date);

  TransferSettings chosen = absent;
  chosen.kind = TransferKind::kSalary;
  chosen.crlf = false;
  chosen.requester_code = "0012345678";
  chosen.refused_signs = "ｰ,";
  SetTransferSettings(file, chosen);
  EXPECT_EQ(file.Get(kTransferKindSetting), "11");
  EXPECT_EQ(file.Get(kTransferLineEndsSetting), "none");
  EXPECT_EQ(file.Get(kTransferRequesterCodeSetting), "0012345678");
  EXPECT_EQ(file.Get(kTransferRefusedSignsSetting), "ｰ,");
  const TransferSettings read = TransferSettingsOf(file, date);
  EXPECT_EQ(read.kind, TransferKind::kSalary);
  EXPECT_FALSE(read.crlf);
  EXPECT_EQ(read.requester_code, "0012345678");
  EXPECT_EQ(read.refused_signs, "ｰ,");

  // A value this release does not know reads as the absent one.
  file.Set(kTransferKindSetting, "99");
  file.Set(kTransferLineEndsSetting, "lf");
  EXPECT_EQ(TransferSettingsOf(file, date).kind, TransferKind::kGeneral);
  EXPECT_TRUE(TransferSettingsOf(file, date).crlf);
}

TEST(TransferFormTest, TheFileNeverGoesAmongTheProgramsOrACompanysFiles) {
  testing::TempDir dir;
  const std::filesystem::path program = dir / "program";
  const std::filesystem::path company = dir / "company";
  const std::filesystem::path other_year = dir / "other" / "2026";
  const std::filesystem::path documents = dir / "Documents";
  for (const auto& folder : {program, company / "2027", other_year, documents}) {
    std::filesystem::create_directories(folder);
  }
  testing::WriteFileBytes(other_year / kCardDataFileName, "");
  const KeptFolders kept{{program}, company};
  for (const std::filesystem::path& target :
       {program / "振込.txt", company / "振込.txt", company / "2027" / "振込.txt",
        other_year / "振込.txt", company / "2027" / ".." / "振込.txt"}) {
    try {
      CheckTransferTarget(target, kept);
      ADD_FAILURE() << target << " was taken";
    } catch (const OutputFileError& error) {
      EXPECT_EQ(FileErrorText(error), std::string(kDataFolderRefusal) + ": " + target.string());
    }
  }
  EXPECT_NO_THROW(CheckTransferTarget(documents / "振込_2027年01月.txt", kept));
  EXPECT_NO_THROW(CheckTransferTarget(kStandardOutputName, kept));
}

TEST(TransferFormTest, TheProposedTransferDateIsThePayDateOfThePaymentList) {
  struct Case {
    int month;
    std::int16_t pay_day;
    std::int16_t next_month;  // KyuSiha
    CalendarDate date;
  } cases[] = {
      {1, 25, 0, {2027, 1, 25}}, {2, 31, 0, {2027, 2, 28}},  // the month's last day, not 3 March
      {4, 31, 0, {2027, 4, 30}}, {1, 10, 1, {2027, 2, 10}}, {12, 5, 1, {2028, 1, 5}},
  };
  for (const Case& c : cases) {
    CompanyRecord company = PayingCompany();
    company.GinFuriHi = c.pay_day;
    company.KyuSiha = c.next_month;
    EXPECT_EQ(DefaultTransferDate(2027, c.month, company), c.date) << c.month << " " << c.pay_day;
  }
}

}  // namespace
}  // namespace rokuvane
