// rokuvane-tool transfer on the sample company of January 2027.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/company_settings.h"
#include "store/employee_file.h"
#include "store/rate_files.h"
#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class TransferCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Tool({"sample", "--out", company_.string(), "--today", "2027-01-25"}).status, 0);
  }

  testing::ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool", args, dir_.path());
  }

  testing::ProgramRun Transfer(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"transfer", "--company", company_.string(),
                                     "--year",   "2027",      "--month",
                                     "1",        "--out",     out_.string()};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  }

  void SetRequesterCode() {
    WriteFileBytes(company_ / kCompanySettingsFileName,
                   ReadFileBytes(company_ / kCompanySettingsFileName) +
                       "[Transfer]\r\nRequesterCode=1234567890\r\n");
  }

  // The payment list's total of the transfers, as the print dump holds it ("933,021円": 233,638 +
  // 243,341 + 230,559 + 225,483, the fixed-pay employee's insurance computed from his
  // 標準報酬月額).
  std::string PaymentListTransfers() {
    const testing::ProgramRun list = Tool({"print", "--company", company_.string(), "--year",
                                           "2027", "--month", "1", "--report", "list", "--dump"});
    const std::size_t label = list.out.find("振込み扱い分　計]");
    const std::size_t open = list.out.find('[', label);
    std::string amount = list.out.substr(open + 1, list.out.find(']', open) - open - 1);
    amount.erase(0, amount.find_first_not_of(' '));
    return amount;
  }

  testing::TempDir dir_;
  fs::path company_ = dir_ / "company";
  fs::path out_ = dir_ / "transfer.txt";
};

TEST_F(TransferCommandTest, WritesTheTransfersOfThePaymentList) {
  SetRequesterCode();
  const testing::ProgramRun run = Transfer();
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string file = ReadFileBytes(out_);
  ASSERT_EQ(file.size(), 7U * 122U);  // header, four transfers, trailer, end, each with CR LF
  EXPECT_EQ(file.substr(0, 14), "12101234567890");
  EXPECT_EQ(file.substr(54, 4), "0125");  // 振込指定日: the month's pay date
  // The trailer's count and total are the payment list's transfers.
  const std::string trailer = file.substr(5 * 122, 19);
  EXPECT_EQ(trailer, "8000004000000933021");
  EXPECT_EQ(PaymentListTransfers(), "933,021円");
  EXPECT_NE(run.out.find("(4 件、933,021円)"), std::string::npos) << run.out;
  // --no-crlf, 給与振込 and a date moved off a bank holiday.
  ASSERT_EQ(Transfer({"--kind", "11", "--no-crlf", "--date", "2027-01-26"}).status, 0);
  EXPECT_EQ(ReadFileBytes(out_).size(), 7U * 120U);
  EXPECT_EQ(ReadFileBytes(out_).substr(0, 3), "111");
  EXPECT_EQ(ReadFileBytes(out_).substr(54, 4), "0126");
}

TEST_F(TransferCommandTest, AFailedCheckWritesNothingUntilTheTransferIsLeftOut) {
  // No 委託者コード yet.
  testing::ProgramRun run = Transfer();
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("会社: 振込依頼人コード"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(out_));

  SetRequesterCode();
  {
    RecordFile employees = OpenEmployeeFile(company_ / kEmployeeFileName);
    EmployeeRecord first = ReadEmployee(employees, 1);
    first.YokinSya = "山田";
    WriteEmployee(employees, 1, first);
  }
  run = Transfer();
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("口座名義に振込データで使えない文字があります: 山田"), std::string::npos)
      << run.out;
  EXPECT_FALSE(fs::exists(out_));

  run = Transfer({"--leave-out", "1"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("外した振込: コード 1 "), std::string::npos) << run.out;
  EXPECT_EQ(ReadFileBytes(out_).substr(5 * 122 - 122, 7), "8000003");
}

TEST_F(TransferCommandTest, WithoutTheOptionsTheKindAndLineEndsAreTheWindowsLast) {
  WriteFileBytes(company_ / kCompanySettingsFileName,
                 ReadFileBytes(company_ / kCompanySettingsFileName) +
                     "[Transfer]\r\nRequesterCode=1234567890\r\nKind=11\r\nLineEnds=none\r\n");
  testing::ProgramRun run = Transfer();
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ReadFileBytes(out_).size(), 7U * 120U);
  EXPECT_EQ(ReadFileBytes(out_).substr(0, 3), "111");
  // The options still choose.
  run = Transfer({"--kind", "21", "--crlf"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(ReadFileBytes(out_).size(), 7U * 122U);
  EXPECT_EQ(ReadFileBytes(out_).substr(0, 3), "121");
  run = Transfer({"--crlf", "--no-crlf"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--crlf and --no-crlf cannot go together"), std::string::npos) << run.err;
}

TEST_F(TransferCommandTest, AMonthWithoutATransferWritesNothing) {
  SetRequesterCode();
  WriteFileBytes(out_, "an earlier file");
  const std::string refusal = "rokuvane-tool: 振込データにする振込がありません。\n";
  // No card in February.
  testing::ProgramRun run = Tool({"transfer", "--company", company_.string(), "--year", "2027",
                                  "--month", "2", "--out", out_.string()});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, refusal);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileBytes(out_), "an earlier file");
  // Every transfer of January left out: the list says why there is none.
  run = Transfer({"--leave-out", "1", "--leave-out", "2", "--leave-out", "3", "--leave-out", "4"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, refusal);
  for (const char* code : {"1", "2", "3", "4"}) {
    EXPECT_NE(run.out.find(std::string("外した振込: コード ") + code + " "), std::string::npos)
        << run.out;
  }
  EXPECT_EQ(run.out.find("振込データを保存しました"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFileBytes(out_), "an earlier file");
}

TEST_F(TransferCommandTest, NeverWritesOverTheCompanysFiles) {
  SetRequesterCode();
  const fs::path rates = company_ / kRatePeriodsFileName;
  const std::string before = ReadFileBytes(rates);
  const testing::ProgramRun run = Tool({"transfer", "--company", company_.string(), "--year",
                                        "2027", "--month", "1", "--out", rates.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFileBytes(rates), before);
  // Nor a file of its own among the company's or a year's files.
  for (const fs::path& target : {company_ / "transfer.txt", company_ / "2027" / "transfer.txt"}) {
    const testing::ProgramRun refused = Tool({"transfer", "--company", company_.string(), "--year",
                                              "2027", "--month", "1", "--out", target.string()});
    EXPECT_EQ(refused.status, 1) << target;
    EXPECT_NE(refused.err.find("会社やプログラムのフォルダーには振込データを保存できません: " +
                               target.string()),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(target));
  }
}

}  // namespace
}  // namespace rokuvane
