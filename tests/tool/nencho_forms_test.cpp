// rokuvane-tool nencho --slip and --payment-report: the year-end forms of one adjustment from a
// JSON file that carries the employee's details beside the inputs, run as a program.

#include <gtest/gtest.h>

#include <cstdio>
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

class NenchoFormsTest : public ::testing::Test {
 protected:
  ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch_.path());
  }
  ProgramRun Nencho(const fs::path& input, std::vector<std::string> more) {
    std::vector<std::string> args = {"nencho", "--input", input.string()};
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

  TempDir dir_;
  TempDir scratch_;
};

// The slip of the file is the print body's reference page: every detail reached the form.
TEST_F(NenchoFormsTest, TheSlipOfExampleAIsTheReferencePage) {
  const ProgramRun run = Nencho(kExampleA, {"--slip", "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(MatchesReference(run.out, "print/gensen_slip.txt"));
}

TEST_F(NenchoFormsTest, ThePaymentReportHasTheSummaryAndTheDetailOfTheMunicipality) {
  const ProgramRun run = Nencho(kExampleA, {"--payment-report", "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(DumpPages(run.out), 2);
  for (const char* text :
       {"[令和8年分　給与支払報告書（総括表）]", "[青葉県みどり市長　殿]", "[8,970,000円]",
        "[41,400円]", "[総務部　山本]", "[令和8年分　給与支払報告書（個人別明細書）]",
        "[提出先　青葉県みどり市]", "[若葉　太郎]"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

// The details are for the forms: the figures printed as JSON are those of the inputs alone.
TEST_F(NenchoFormsTest, TheDetailsLeaveTheFiguresAsTheyAre) {
  const ProgramRun run = Nencho(kExampleA, {});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* figure : {R"("after_adjustment":6973000)", R"("total":4826102)",
                             R"("annual_tax":41400)", R"("refund":115270)"}) {
    EXPECT_NE(run.out.find(figure), std::string::npos) << figure;
  }
  EXPECT_EQ(run.out.find("若葉"), std::string::npos) << run.out;
}

// Through the Qt printer into PDF files: their pages and texts as poppler reads them back.
TEST_F(NenchoFormsTest, TheFormsGoIntoPdfFiles) {
  struct Case {
    const char* form;
    int pages;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"--slip", 1, {"給与所得の源泉徴収票", "8,970,000", "若葉", "みどり食品株式会社"}},
      {"--payment-report", 2, {"総括表", "個人別明細書", "青葉県みどり市長"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const fs::path pdf = dir_ / "form";
    const ProgramRun run = Nencho(kExampleA, {c.form, "--pdf", pdf.string()});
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

TEST_F(NenchoFormsTest, RefusesATargetWithoutAFormAndAFormWithoutOneTarget) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string pdf = (dir_ / "out.pdf").string();
  const Case cases[] = {
      {{"--dump"}, "--pdf, --printer and --dump go with --slip or --payment-report"},
      {{"--pdf", pdf}, "--pdf, --printer and --dump go with --slip or --payment-report"},
      {{"--slip"}, "give one of --pdf FILE, --printer NAME and --dump"},
      {{"--payment-report", "--dump", "--pdf", pdf}, "give one of --pdf FILE"},
      {{"--slip", "--payment-report", "--dump"}, "give --slip or --payment-report, not both"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Nencho(kExampleA, c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(fs::exists(pdf));
}

// A PDF file is never written over a folder or a file the program keeps, and that is known
// before anything is computed: the input is not even read.
TEST_F(NenchoFormsTest, ThePdfFileIsCheckedFirst) {
  const fs::path kept = fs::path(ROKUVANE_BINARY_DIR) / "gensen.dat";
  const std::string before = ReadFileBytes(kept);
  const ProgramRun over_kept = Nencho(dir_ / "missing.json", {"--slip", "--pdf", kept.string()});
  EXPECT_EQ(over_kept.status, 1);
  EXPECT_NE(over_kept.err.find("gensen.dat"), std::string::npos) << over_kept.err;
  EXPECT_EQ(over_kept.err.find("missing.json"), std::string::npos) << over_kept.err;
  EXPECT_EQ(ReadFileBytes(kept), before);

  const ProgramRun folder = Nencho(kExampleA, {"--slip", "--pdf", dir_.path().string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("フォルダーには書き込めません"), std::string::npos) << folder.err;
}

TEST_F(NenchoFormsTest, RefusesDetailsTheFormsCannotTake) {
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
    const ProgramRun run = Nencho(ExampleWith(c.from, c.to), {"--slip", "--dump"});
    EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

// Left out, the details print blank: a file of the inputs alone prints a slip too.
TEST_F(NenchoFormsTest, AFileWithoutDetailsPrintsTheFiguresAlone) {
  WriteFileBytes(dir_ / "bare.json", R"({"year": 2026, "pay": 4390000, "withheld": 51845})");
  const ProgramRun run = Nencho(dir_ / "bare.json", {"--slip", "--dump"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(DumpPages(run.out), 1);
  EXPECT_NE(run.out.find("[4,390,000]"), std::string::npos);
  EXPECT_NE(run.out.find("[給料・手当]"), std::string::npos);
}

TEST_F(NenchoFormsTest, HelpNamesTheFormsAndTheirDetails) {
  const ProgramRun run = Tool({"nencho", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"--slip", "--payment-report", "--dump", "--pdf FILE", "employee",
                           "municipality", "payment_kind", "housing_loan", "payer", "kana"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace rokuvane
