// rokuvane-tool print --report gensen-slip and payment-report: the year-end forms of a company's
// adjustment, or of one adjustment from a JSON file that carries the employee's details beside
// the inputs, run as a program.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/reference_dump.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::DumpPages;
using testing::MatchesReference;
using testing::ProgramRun;
using testing::ReadFileBytes;
using testing::ShellQuote;
using testing::TempDir;
using testing::WriteFileBytes;

const fs::path kTool = fs::path(ROKUVANE_BINARY_DIR) / "rokuvane-tool";
// Example A of the reference with the names of a fictitious family and their payer: the same
// slip as the print tests' ExampleA().
const fs::path kExampleA =
    fs::path(ROKUVANE_SOURCE_DIR) / "tests" / "data" / "nencho" / "example_a.json";

class YearEndFormsTest : public ::testing::Test {
 protected:
  ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch_.path());
  }
  ProgramRun Print(const std::string& report, std::vector<std::string> more) {
    std::vector<std::string> args = {"print", "--report", report};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  }
  // Example A with `from` replaced by `to` once.
  fs::path ExampleWith(const std::string& from, const std::string& to) {
    std::string text = ReadFileBytes(kExampleA);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const fs::path path = dir_ / "input.json";
    WriteFileBytes(path, text);
    return path;
  }
  // The sample company with every card of 2026 and its year-end declarations.
  const fs::path& Sample() {
    if (sample_.empty()) {
      sample_ = dir_ / "sample";
      const ProgramRun run =
          Tool({"sample", "--out", sample_.string(), "--year", "2026", "--today", "2027-01-25"});
      EXPECT_EQ(run.status, 0) << run.err;
    }
    return sample_;
  }

  TempDir dir_;
  TempDir scratch_;
  fs::path sample_;
};

// The slip of the file is the print body's reference page: every detail reached the form.
TEST_F(YearEndFormsTest, TheSlipOfExampleAIsTheReferencePage) {
  const ProgramRun run = Print("gensen-slip", {"--input", kExampleA.string(), "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(MatchesReference(run.out, "print/gensen_slip.txt"));
}

TEST_F(YearEndFormsTest, ThePaymentReportOfTheFileHasTheSummaryAndTheDetail) {
  const ProgramRun run = Print("payment-report", {"--input", kExampleA.string(), "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(DumpPages(run.out), 2);
  for (const char* text :
       {"[令和8年分　給与支払報告書（総括表）]", "[青葉県みどり市長　殿]", "[8,970,000円]",
        "[41,400円]", "[総務部　山本]", "[令和8年分　給与支払報告書（個人別明細書）]",
        "[提出先　青葉県みどり市]", "[若葉　太郎]"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

// The details are for the forms: nencho prints the figures of the inputs alone.
TEST_F(YearEndFormsTest, TheDetailsLeaveTheFiguresAsTheyAre) {
  const ProgramRun run = Tool({"nencho", "--input", kExampleA.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* figure : {R"("after_adjustment":6973000)", R"("total":4826102)",
                             R"("annual_tax":41400)", R"("refund":115270)"}) {
    EXPECT_NE(run.out.find(figure), std::string::npos) << figure;
  }
  EXPECT_EQ(run.out.find("若葉"), std::string::npos) << run.out;
}

// The sample company's adjustment of 2026: a slip for each employee paid in the year, the
// employee's details from Jyugyo.ini, the declared people's names, the payer from kaisya.ini.
TEST_F(YearEndFormsTest, TheSampleCompanyHasASlipForEachEmployeePaid) {
  const std::string company = Sample().string();
  const ProgramRun run = Print("gensen-slip", {"--company", company, "--year", "2026", "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Codes 1 to 5; 6 left in 2025 and has no pay in the year.
  EXPECT_EQ(DumpPages(run.out), 5);
  for (const char* text : {"[山田 太郎]", "[ﾔﾏﾀﾞ ﾀﾛｳ]", "[愛知県名古屋市中区栄三丁目１５番３３号]",
                           "[山田 花江]", "[高橋 健]", "[田中 美咲]", "[みどり食品株式会社]",
                           "[愛知県名古屋市中区みどり町一丁目１番１号]", "[052-000-0123]",
                           "[3,240,000]", "[昭和]", "[56]"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
  // 高橋 健 is on the 乙 column: the fourth page marks 乙欄 and shows the tax withheld.
  const std::size_t fourth = run.out.find("page 4 ");
  const std::size_t fifth = run.out.find("page 5 ");
  ASSERT_NE(fourth, std::string::npos);
  const std::string takahashi = run.out.substr(fourth, fifth - fourth);
  EXPECT_NE(takahashi.find("[高橋 健]"), std::string::npos);
  EXPECT_NE(takahashi.find("[○]"), std::string::npos);

  const ProgramRun chosen = Print("gensen-slip", {"--company", company, "--year", "2026", "--code",
                                                  "3", "--code", "1", "--dump"});
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(DumpPages(chosen.out), 2);
  EXPECT_LT(chosen.out.find("[山田 太郎]"), chosen.out.find("[鈴木 一郎]")) << "in code order";

  const ProgramRun left =
      Print("gensen-slip", {"--company", company, "--year", "2026", "--code", "6", "--dump"});
  EXPECT_EQ(left.status, 4);
  EXPECT_EQ(left.out, "");
  EXPECT_EQ(left.err, "rokuvane-tool: 印刷するデーターはありません。\n");
}

TEST_F(YearEndFormsTest, TheSampleCompanysPaymentReportGoesToEachMunicipality) {
  const ProgramRun run =
      Print("payment-report", {"--company", Sample().string(), "--year", "2026", "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Five employees in five municipalities: a 総括表 and a 個人別明細書 each.
  EXPECT_EQ(DumpPages(run.out), 10);
  for (const char* text : {"[名古屋市中区長　殿]", "[名古屋市千種区長　殿]", "[春日井市長　殿]",
                           "[提出先　名古屋市中区]", "[5人]", "[1人]", "[総務部　山本]"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

// Through the Qt printer into PDF files: their pages and texts as poppler reads them back.
TEST_F(YearEndFormsTest, TheFormsGoIntoPdfFiles) {
  struct Case {
    std::vector<std::string> args;
    int pages;
    std::vector<std::string> texts;
  };
  const std::string company = Sample().string();
  const Case cases[] = {
      {{"gensen-slip", "--input", kExampleA.string()},
       1,
       {"給与所得の源泉徴収票", "8,970,000", "若葉", "みどり食品株式会社"}},
      {{"payment-report", "--input", kExampleA.string()},
       2,
       {"総括表", "個人別明細書", "青葉県みどり市長"}},
      {{"gensen-slip", "--company", company, "--year", "2026"}, 5, {"山田", "高橋"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const fs::path pdf = dir_ / "form";
    std::vector<std::string> args = {"--pdf", pdf.string()};
    args.insert(args.begin(), c.args.begin() + 1, c.args.end());
    const ProgramRun run = Print(c.args[0], args);
    if (run.status == 1 && run.err.find("without the Qt printer") != std::string::npos) {
      GTEST_SKIP() << "a build without the windows prints only --dump";
    }
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const fs::path written = dir_ / "form.pdf";
    ASSERT_TRUE(fs::exists(written)) << "\".pdf\" is added to a name without an extension";
    const std::optional<std::string> info = CommandOutput("pdfinfo " + ShellQuote(written));
    ASSERT_TRUE(info.has_value());
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(*info, pages, std::regex(R"(Pages:\s+(\d+))"))) << *info;
    EXPECT_EQ(std::stoi(pages[1]), c.pages);
    EXPECT_NE(info->find("A4"), std::string::npos) << *info;
    const std::optional<std::string> text =
        CommandOutput("pdftotext " + ShellQuote(written) + " -");
    ASSERT_TRUE(text.has_value());
    for (const std::string& expected : c.texts) {
      EXPECT_NE(text->find(expected), std::string::npos) << expected << " not in\n" << *text;
    }
    fs::remove(written);
  }
}

TEST_F(YearEndFormsTest, RefusesWhatTheFormsDoNotTake) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string input = kExampleA.string();
  const std::string company = dir_.path().string();
  const Case cases[] = {
      {{"--report", "gensen-slip", "--dump"},
       "--report gensen-slip needs --company DIR --year YYYY or --input FILE.json"},
      {{"--report", "gensen-slip", "--input", input, "--company", company, "--dump"},
       "give --input FILE.json or --company DIR --year YYYY, not both"},
      {{"--report", "payment-report", "--input", input, "--year", "2026", "--dump"}, "not both"},
      {{"--report", "gensen-slip", "--input", input, "--month", "12", "--dump"},
       "--month goes with the reports of the cards, not with --report gensen-slip"},
      {{"--report", "gensen-slip", "--input", input}, "give one of --pdf FILE"},
      {{"--report", "gensen-slip", "--company", company, "--dump"}, "option --year is required"},
      {{"--report", "gensen-slip", "--company", company, "--year", "2026", "--code", "0", "--dump"},
       "code"},
      {{"--report", "list", "--company", company, "--year", "2026", "--month", "4", "--input",
        input, "--dump"},
       "--input and --program-dir go with --report gensen-slip or payment-report"},
      {{"--report", "slip", "--company", company, "--year", "2026", "--dump"},
       "gensen-slip or payment-report, not \"slip\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"print"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = Tool(args);
    EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A company folder without a company.
  const ProgramRun empty =
      Print("gensen-slip", {"--company", (dir_ / "none").string(), "--year", "2026", "--dump"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("none"), std::string::npos) << empty.err;
}

// A PDF file is never written over a folder or a file the program keeps, and that is known
// before anything is read: the input is not even opened.
TEST_F(YearEndFormsTest, ThePdfFileIsCheckedFirst) {
  const fs::path kept = fs::path(ROKUVANE_BINARY_DIR) / "gensen.dat";
  const std::string before = ReadFileBytes(kept);
  const ProgramRun over_kept =
      Print("gensen-slip", {"--input", (dir_ / "missing.json").string(), "--pdf", kept.string()});
  EXPECT_EQ(over_kept.status, 1);
  EXPECT_NE(over_kept.err.find("gensen.dat"), std::string::npos) << over_kept.err;
  EXPECT_EQ(over_kept.err.find("missing.json"), std::string::npos) << over_kept.err;
  EXPECT_EQ(ReadFileBytes(kept), before);

  const ProgramRun into_company =
      Print("gensen-slip", {"--company", Sample().string(), "--year", "2026", "--pdf",
                            (Sample() / "Nencho2026.ini").string()});
  EXPECT_EQ(into_company.status, 1);
  EXPECT_NE(into_company.err.find("Nencho2026.ini"), std::string::npos) << into_company.err;

  const ProgramRun folder =
      Print("gensen-slip", {"--input", kExampleA.string(), "--pdf", dir_.path().string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("フォルダーには書き込めません"), std::string::npos) << folder.err;
}

TEST_F(YearEndFormsTest, RefusesDetailsTheFormsCannotTake) {
  struct Case {
    std::string from;
    std::string to;
    const char* message;
  };
  const Case cases[] = {
      {R"("code": 1)", R"("code": 40000)", "employee.code: 40000 is outside 0..32767"},
      {R"("code": 1)", R"("code": "1")", "employee.code: expected a whole number, not a string"},
      {R"("born": "1978-11-20")", R"("born": "2027-01-01")",
       "employee.born: born after the end of the year"},
      {R"("born": "1978-11-20")", R"("born": "1978-11-20", "joined": "2025-12-31")",
       "employee.joined: not a day of 2026"},
      {R"("born": "1978-11-20")",
       R"("born": "1978-11-20", "joined": "2026-05-01", "left": "2026-04-30")",
       "employee.left: before the day the employee joined"},
      {R"("born": "1978-11-20")", R"("born": "1978-11-20", "nickname": "タロ")",
       "employee.nickname: unknown field"},
      {R"("name": "若葉　花子")", R"("name": "若葉　花子", "nickname": "ハナ")",
       "spouse.nickname: unknown field"},
      {R"("name": "若葉　一郎")", R"("name": "若葉\u0007一郎")",
       "dependants[0].name: \"若葉?一郎\" holds a control character"},
      {R"("name": "若葉　太郎")", R"("name": 1)", "employee.name: expected a string, not a number"},
      {R"("balance": 10928600}])", R"("balance": 10928600}, {"kind": "住"}, {"kind": "増"}])",
       "housing_loan.entries[2]: the form holds two entries"},
      {R"("balance": 10928600)", R"("balance": -1)",
       "housing_loan.entries[0].balance: -1 is outside 0..1000000000000 yen"},
      {R"("count": 1)", R"("count": 100)", "housing_loan.count: 100 is outside 0..99"},
      {R"("contact": "総務部　山本")", R"("contact": "総務部　山本", "fax": "")",
       "payer.fax: unknown field"},
  };
  for (const Case& c : cases) {
    const fs::path input = ExampleWith(c.from, c.to);
    for (const char* command : {"print", "nencho"}) {
      const std::vector<std::string> args =
          command == std::string("print")
              ? std::vector<std::string>{"print",   "--report",     "gensen-slip",
                                         "--input", input.string(), "--dump"}
              : std::vector<std::string>{"nencho", "--input", input.string()};
      const ProgramRun run = Tool(args);
      EXPECT_EQ(run.status, 2) << command << ": " << c.message << "\n" << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find('\x07'), std::string::npos);
      EXPECT_EQ(run.out, "");
    }
  }
}

// Left out, the details print blank: a file of the inputs alone prints a slip too.
TEST_F(YearEndFormsTest, AFileWithoutDetailsPrintsTheFiguresAlone) {
  WriteFileBytes(dir_ / "bare.json", R"({"year": 2026, "pay": 4390000, "withheld": 51845})");
  const ProgramRun run = Print("gensen-slip", {"--input", (dir_ / "bare.json").string(), "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(DumpPages(run.out), 1);
  EXPECT_NE(run.out.find("[4,390,000]"), std::string::npos);
  EXPECT_NE(run.out.find("[給料・手当]"), std::string::npos);
}

TEST_F(YearEndFormsTest, HelpNamesTheFormsAndTheirSources) {
  const ProgramRun run = Tool({"print", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* text :
       {"gensen-slip", "payment-report", "--input FILE.json", "Jyugyo.ini", "[Payer]",
        "municipality", "payment_kind", "housing_loan", "payer", "kana"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace rokuvane
