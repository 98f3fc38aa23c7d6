#include "forms/bank_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace rokuvane {
namespace {

CompanyRecord PayingCompany() {
  CompanyRecord c;
  c.YokinSya = "ﾐﾄﾞﾘｼﾖｸﾋﾝ(ｶ";
  c.Kinyu = 9901;
  c.Ginkou = "ﾐﾄﾞﾘｷﾞﾝｺｳ";
  c.SitenBan = 101;
  c.SitenMei = "ﾎﾝﾃﾝ";
  c.YokinSyu = 1;
  c.KouzaBan = 1234567;
  return c;
}

TransferSettings Settings(TransferKind kind) {
  TransferSettings s;
  s.kind = kind;
  s.requester_code = "1234567890";
  s.transfer_date = {2027, 1, 25};
  return s;
}

// A card paying `net` (its base pay, nothing deducted) by `siha`, with its employee's account.
TransferCard Transfer(std::int16_t code, const std::string& name, std::int32_t net,
                      std::int16_t bank, const std::string& bank_name, std::int16_t branch,
                      const std::string& branch_name, std::int16_t type, std::int32_t account,
                      const std::string& holder, std::int16_t siha = 1) {
  TransferCard t;
  t.card.Code = code;
  t.card.Tuki = 1;
  t.card.Nama = name;
  t.card.KihonG = net;
  t.card.Siha = siha;
  EmployeeRecord e;
  e.Code = code;
  e.Kinyu = bank;
  e.Ginkou = bank_name;
  e.SitenBan = branch;
  e.SitenMei = branch_name;
  e.YokinSyu = type;
  e.KouzaBan = account;
  e.YokinSya = holder;
  t.employee = e;
  return t;
}

// Three transfers (one holder with small kana, one marked as a first transfer), a cash card and
// a transfer of nothing.
std::vector<TransferCard> January() {
  std::vector<TransferCard> cards = {
      Transfer(1, "山田　太郎", 223560, 5, "ﾐﾂﾋﾞｼUFJ", 12, "ｼﾝｼﾞﾕｸ", 1, 7654321, "ﾔﾏﾀﾞ ﾀﾛｳ"),
      Transfer(3, "佐藤　久一", 98765, 9, "ﾐﾂｲｽﾐﾄﾓ", 345, "ｳｴﾉ", 2, 1, "ｻﾄｳ ｷｭｳｲﾁ"),
      Transfer(5, "現金　払子", 50000, 0, "", 0, "", 0, 0, "", 0),
      Transfer(7, "無給　一郎", 0, 9, "", 1, "", 1, 1, "ﾑｷﾕｳ ｲﾁﾛｳ"),
      Transfer(12, "鈴木　花子", 150000, 9901, "ﾐﾄﾞﾘｷﾞﾝｺｳ", 101, "ﾎﾝﾃﾝ", 1, 2345678, "ｽｽﾞｷ ﾊﾅｺ"),
  };
  cards[1].new_code = 1;
  return cards;
}

std::string Fixture(const char* name) {
  return testing::ReadFileBytes(std::filesystem::path(ROKUVANE_SOURCE_DIR) / "tests/data/transfer" /
                                name);
}

TEST(BankTransferTest, BothKindsAreByteForByteTheHandWrittenFiles) {
  const TransferPlan plan =
      PlanTransfers(January(), PayingCompany(), Settings(TransferKind::kGeneral));
  ASSERT_TRUE(plan.problems.empty()) << plan.problems.front().what;
  ASSERT_EQ(plan.lines.size(), 3U);
  EXPECT_EQ(plan.lines[1].holder, "ｻﾄｳ ｷﾕｳｲﾁ");  // shown before writing
  EXPECT_EQ(plan.total, 223560 + 98765 + 150000);
  ASSERT_EQ(plan.skipped.size(), 1U);  // the cash card is no transfer at all
  EXPECT_EQ(plan.skipped[0].code, 7);
  EXPECT_EQ(TransferFileBytes(plan, PayingCompany(), Settings(TransferKind::kGeneral)),
            Fixture("general.txt"));
  TransferSettings salary = Settings(TransferKind::kSalary);
  salary.crlf = false;
  EXPECT_EQ(
      TransferFileBytes(PlanTransfers(January(), PayingCompany(), salary), PayingCompany(), salary),
      Fixture("salary.txt"));
}

TEST(BankTransferTest, NamesAreNormalisedOrRefused) {
  struct Case {
    const char* text;
    const char* refused;
    std::optional<std::string> name;
  } cases[] = {
      {"ｷｭｳﾖ ｲﾁﾛｳ", "", "ｷﾕｳﾖ ｲﾁﾛｳ"},
      {"ｼｮｯﾌﾟ(ｶ", "", "ｼﾖﾂﾌﾟ(ｶ"},
      {"abc ｺｰﾎﾟ.", "", "ABC ｺｰﾎﾟ."},
      {"ｺｰﾎﾟ", "ｰ", std::nullopt},  // the company's bank refuses the long sound
      {"ﾔﾏﾀﾞ･ﾀﾛｳ", "･,", std::nullopt},
      {"ヤマダ　タロウ", "", "ﾔﾏﾀﾞ ﾀﾛｳ"},  // full-width as the banks want it
      {"山田", "", std::nullopt},
      {"ﾔﾏﾀﾞ*", "", std::nullopt},
      {"", "", ""},
      {"\xC1\x81", "", std::nullopt},      // an overlong 'A' is no letter
      {"ﾔﾏﾀﾞ\xE3\x81", "", std::nullopt},  // a character cut short
  };
  for (const Case& c : cases) EXPECT_EQ(TransferName(c.text, c.refused), c.name) << c.text;
}

TEST(BankTransferTest, TheRefusedSignsAreKeptAsTheNamesSigns) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"ｰ,･", "ｰ,･"},     {"ー，・", "ｰ,･"},  // full-width as typed with an input method
      {"ｰ, ･ ｰ", "ｰ,･"},                      // blanks between them, a sign twice
      {"()-./", "()-./"},                     // every other sign can be refused too
      {"ｱA1*　", ""},                         // no sign at all
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusedSignsOf(c.typed), c.kept) << c.typed;
  // What is kept refuses what was meant.
  EXPECT_EQ(TransferName("ｺｰﾎﾟ", RefusedSignsOf("ー")), std::nullopt);
  EXPECT_EQ(TransferName("ﾔﾏﾀﾞ ﾀﾛｳ", RefusedSignsOf(" ")), "ﾔﾏﾀﾞ ﾀﾛｳ");
}

TEST(BankTransferTest, EveryMissingItemIsListedAndNothingIsWritten) {
  std::vector<TransferCard> cards = January();
  cards[0].employee->Kinyu = 0;
  cards[0].employee->KouzaBan = 0;
  cards[1].employee->YokinSya = "佐藤";
  cards[4].bad_day_line = "1月9日（前半の 4行目）のデータが不正です。";
  cards[3].card.KihonG = 0;
  TransferCard orphan = Transfer(20, "迷子", 1000, 1, "", 1, "", 1, 1, "ﾏｲｺﾞ");
  orphan.employee.reset();
  cards.push_back(orphan);
  TransferCard huge = Transfer(21, "巨額", 0, 1, "", 1, "", 1, 1, "ｷﾖｶﾞｸ");
  huge.card.KihonG = 2'000'000'000;
  huge.card.ChoHi = 2'000'000'000;
  for (int i = 0; i < 5; ++i) huge.card.TeaG[static_cast<std::size_t>(i)] = 2'000'000'000;
  cards.push_back(huge);
  CompanyRecord company = PayingCompany();
  company.KouzaBan = 0;
  TransferSettings settings = Settings(TransferKind::kGeneral);
  settings.requester_code = "12345678901";

  const TransferPlan plan = PlanTransfers(cards, company, settings);
  std::vector<std::string> found;
  for (const TransferProblem& p : plan.problems)
    found.push_back(std::to_string(p.code) + " " + p.what);
  const std::vector<std::string> expected = {
      "0 振込依頼人コード（10桁以内の数字）がありません",
      "0 会社の口座番号がありません",
      "1 銀行コードがありません",
      "1 口座番号がありません",
      "3 口座名義に振込データで使えない文字があります: 佐藤",
      "12 1月9日（前半の 4行目）のデータが不正です。",
      "20 従業員マスターにありません",
      "21 振込金額が10桁を超えます",
  };
  EXPECT_EQ(found, expected);
  EXPECT_THROW(TransferFileBytes(plan, company, settings), std::invalid_argument);
}

TEST(BankTransferTest, TheFileNameFollowsTheCardsMonth) {
  EXPECT_EQ(TransferFileName(2027, 1), "振込_2027年01月.txt");
  EXPECT_EQ(TransferFileName(2026, 12), "振込_2026年12月.txt");
}

}  // namespace
}  // namespace rokuvane
