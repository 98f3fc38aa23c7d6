// rokuvane-tool nencho: the year-end adjustment of one employee from a JSON file, run as a
// program on the rules shipped into the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/year_end_fixture_files.h"
#include "tool/tool_fixture.h"

namespace rokuvane {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

const fs::path kBuild = ROKUVANE_BINARY_DIR;
const fs::path kTool = kBuild / "rokuvane-tool";

// Example A of the reference: pay and bonuses 8,970,000, the last pay's tax left out.
const char kExampleA[] = R"({
  "year": 2026,
  "pay": 8970000,
  "social_insurance": 1300000,
  "social_insurance_declared": 86102,
  "small_business_mutual_aid": 0,
  "withheld": 156670,
  "last_pay_tax": 0,
  "life": {"new_general": 80000, "old_general": 35000, "care_medical": 80000,
           "new_pension": 30000, "old_pension": 90000},
  "earthquake": 42000,
  "old_long_term": 14800,
  "other_income": 0,
  "spouse": {"born": "1980-05-01", "income": 500000, "disability": "none"},
  "dependants": [
    {"born": "2009-04-01", "income": 0, "living_together": true, "disability": "none",
     "lineal_ascendant": false},
    {"born": "2006-06-15", "income": 0, "living_together": true, "disability": "none",
     "lineal_ascendant": false},
    {"born": "1950-03-03", "income": 400000, "living_together": true, "disability": "general",
     "lineal_ascendant": true}
  ],
  "specific_relatives": [{"born": "2005-09-09", "income": 1000000}],
  "self": {"disability": "none", "widow": false, "single_parent": false,
           "working_student": false},
  "housing_loan_credit": 76500,
  "income_adjustment_declared": true
}
)";

const char kExampleAResult[] =
    R"({"year":2026,"rules":"令和8年分","adjusted":true,"pay":8970000,"withheld":156670,)"
    R"("after_deduction":7020000,"income_adjustment":47000,"after_adjustment":6973000,)"
    R"("total_income":6973000,"deductions":{"social_insurance":1386102,)"
    R"("small_business_mutual_aid":0,"life":120000,"earthquake":50000,"spouse":380000,)"
    R"("spouse_special":0,"specific_relatives":410000,"dependants":1590000,"disability":270000,)"
    R"("widow":0,"single_parent":0,"working_student":0,"basic":620000,"total":4826102},)"
    R"("details":{"life":{"young_formula":true,"general":60000,"care_medical":40000,)"
    R"("pension":47500,"total":120000},"earthquake":{"earthquake":42000,"old_long_term":12400,)"
    R"("total":50000},"spouse":{"age":46,"kind":"spouse","deduction":380000,"disability":0},)"
    R"("dependants":[{"age":17,"kind":"general","deduction":380000,"disability":0},)"
    R"({"age":20,"kind":"specific","deduction":630000,"disability":0},)"
    R"({"age":76,"kind":"cohabiting_parent","deduction":580000,"disability":270000}],)"
    R"("specific_relatives":[{"age":21,"deduction":410000}]},"taxable":2146000,)"
    R"("computed_tax":117100,"after_housing":40600,"annual_tax":41400,"balance":115270,)"
    R"("set_against_last_pay":0,"refund":115270,"collect":0})"
    "\n";

// Example B: pay 4,390,000, December's tax of 6,963 computed; what is not declared left out.
const char kExampleB[] = R"({"year": 2026, "pay": 4390000, "social_insurance": 641525,
  "withheld": 51845, "last_pay_tax": 6963,
  "life": {"old_general": 50200, "new_pension": 56000}, "earthquake": 45000,
  "spouse": {"born": "1985-01-10", "income": 0},
  "dependants": [{"born": "2001-02-03", "income": 0}], "spouse_note": null})";

const char kExampleBResult[] =
    R"({"year":2026,"rules":"令和8年分","adjusted":true,"pay":4390000,"withheld":51845,)"
    R"("after_deduction":3070400,"income_adjustment":0,"after_adjustment":3070400,)"
    R"("total_income":3070400,"deductions":{"social_insurance":641525,)"
    R"("small_business_mutual_aid":0,"life":71550,"earthquake":45000,"spouse":380000,)"
    R"("spouse_special":0,"specific_relatives":0,"dependants":380000,"disability":0,"widow":0,)"
    R"("single_parent":0,"working_student":0,"basic":1040000,"total":2558075},)"
    R"("details":{"life":{"young_formula":false,"general":37550,"care_medical":0,)"
    R"("pension":34000,"total":71550},"earthquake":{"earthquake":45000,"old_long_term":0,)"
    R"("total":45000},"spouse":{"age":41,"kind":"spouse","deduction":380000,"disability":0},)"
    R"("dependants":[{"age":25,"kind":"general","deduction":380000,"disability":0}],)"
    R"("specific_relatives":[]},"taxable":512000,"computed_tax":25600,"after_housing":25600,)"
    R"("annual_tax":26100,"balance":25745,"set_against_last_pay":6963,"refund":18782,)"
    R"("collect":0})"
    "\n";

class NenchoCommandTest : public ::testing::Test {
 protected:
  ProgramRun Tool(const std::vector<std::string>& args) {
    return testing::RunProgram(kTool, args, scratch_.path());
  }

  // Runs nencho on a file holding `json`.
  ProgramRun Nencho(const std::string& json, std::vector<std::string> more = {}) {
    const fs::path input = dir_ / "input.json";
    WriteFileBytes(input, json);
    std::vector<std::string> args = {"nencho", "--input", input.string()};
    args.insert(args.end(), more.begin(), more.end());
    return Tool(args);
  }

  TempDir dir_;
  TempDir scratch_;
};

TEST_F(NenchoCommandTest, ExamplesReproduceEveryIntermediateFigure) {
  const ProgramRun a = Nencho(kExampleA);
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, kExampleAResult);
  EXPECT_EQ(a.err, "");
  // "spouse_note" is unknown: example B first fails, and passes without it.
  std::string b_input = kExampleB;
  const ProgramRun refused = Nencho(b_input);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("spouse_note: unknown field"), std::string::npos) << refused.err;
  b_input.replace(b_input.find(R"(, "spouse_note": null)"), 21, "");
  const ProgramRun b = Nencho(b_input);
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(b.out, kExampleBResult);
}

TEST_F(NenchoCommandTest, PayAboveTheLimitIsNotAdjustedWithTheReason) {
  const ProgramRun run = Nencho(R"({"year": 2026, "pay": 20000001, "withheld": 3500000})");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, R"({"year":2026,"rules":"令和8年分","adjusted":false,)"
                     R"("reason":"給与の支払金額が20,000,000円を超えるため、年末調整をしません。",)"
                     R"("pay":20000001,"withheld":3500000})"
                     "\n");
}

TEST_F(NenchoCommandTest, ALaterYearIsComputedWithTheLatestRulesAndTold) {
  std::string input = kExampleA;
  input.replace(input.find("2026"), 4, "2027");
  const ProgramRun run = Nencho(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "rokuvane-tool: warning: 令和9年分の年末調整の規則が組み込まれていません。令和8年分で"
            "計算しました。新しい規則が出ていることがあります。\n");
  EXPECT_NE(run.out.find(R"("year":2027,"rules":"令和8年分")"), std::string::npos) << run.out;
  // A year before every rule file is not guessed.
  input.replace(input.find("2027"), 4, "2025");
  const ProgramRun early = Nencho(input);
  EXPECT_EQ(early.status, 1);
  EXPECT_NE(early.err.find("no year-end rules for 2025"), std::string::npos) << early.err;
  EXPECT_EQ(early.out, "");
}

TEST_F(NenchoCommandTest, RefusesABadInputFileNamingWhatIsWrong) {
  struct Case {
    std::string json;
    const char* message;
  };
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const Case cases[] = {
      {"", "line 1 column 1: the text ends where a value is expected"},
      {"{\"year\": 2026,", "line 1 column 15: expected a key in double quotes"},
      {"{\"year\": 2026}\n{}", "line 2 column 1: more text after the value"},
      {"{\"year\": 2026, \"year\": 2026}", "the key \"year\" is given twice"},
      {"{'year': 2026}", "expected a key in double quotes"},
      {"{\"year\": 2026,}", "expected a key in double quotes"},
      {"[1, 2,]", "expected a value"},
      {"{\"year\": 02026}", "a number may not start with 0"},
      {"{\"year\": -}", "expected a digit"},
      {"{\"year\": 2026.}", "expected a digit after the decimal point"},
      {"{\"year\": tru}", "expected a value"},
      {"{\"year\": \"20\x01\"}", "a control character inside a string"},
      {"{\"year\": \"\xff\"}", "text that is not UTF-8"},
      {"{\"year\": \"\xc0\xaf\"}", "text that is not UTF-8"},
      {"{\"year\": \"\xed\xa0\x80\"}", "text that is not UTF-8"},
      {"{\"year\": \"\\ud800\"}", "a high surrogate without its low half"},
      {"{\"year\": \"\\udc00\"}", "a lone low surrogate"},
      {"{\"year\": \"\\x41\"}", "an unknown escape \\x"},
      {"{\"year\": \"\\u12\"}", "expected four hexadecimal digits after \\u"},
      {"{\"year\": \"abc", "the text ends inside a string"},
      {deep, "nested deeper than 64 levels"},
      {"[]", "the document: expected an object, not an array"},
      {R"({"pay": 1, "withheld": 0})", "year: missing"},
      {R"({"year": 2026, "withheld": 0})", "pay: missing"},
      {R"({"year": 2026, "pay": 1})", "withheld: missing"},
      {R"({"year": 2026, "pay": 1.5, "withheld": 0})", "pay: expected a whole number, not 1.5"},
      {R"({"year": 2026, "pay": 1e6, "withheld": 0})", "pay: expected a whole number, not 1e6"},
      {R"({"year": 2026, "pay": 99999999999999999999, "withheld": 0})",
       "pay: expected a whole number, not 99999999999999999999"},
      {R"({"year": 2026, "pay": "5000000", "withheld": 0})",
       "pay: expected a whole number, not a string"},
      {R"({"year": 2026, "pay": -1, "withheld": 0})", "pay: -1 is outside 0..1000000000000 yen"},
      {R"({"year": 20260, "pay": 1, "withheld": 0})", "year: 20260 is not a year"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "payy": 2})", "payy: unknown field"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "life": {"new": 1}})", "life.new: unknown field"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "life": []})",
       "life: expected an object, not an array"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "income_adjustment_declared": 1})",
       "income_adjustment_declared: expected true or false, not a number"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "spouse": {"income": 0}})",
       "spouse.born: missing"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "spouse": {"born": "1980-02-30", "income": 0}})",
       "spouse.born: \"1980-02-30\" is not a date YYYY-MM-DD"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "dependants": {}})",
       "dependants: expected an array, not an object"},
      {R"({"year": 2026, "pay": 1, "withheld": 0,
           "dependants": [{"born": "2000-01-01", "income": 0}, {"born": "2027-01-01", "income": 0}]})",
       "dependants[1].born: born after the end of the year"},
      {R"({"year": 2026, "pay": 1, "withheld": 0,
           "dependants": [{"born": "2000-01-01", "income": 0, "disability": "yes"}]})",
       "dependants[0].disability: \"yes\" is not none, general, special or "
       "special_living_together"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "self": {"disability": "special_living_together"}})",
       "self.disability: \"special_living_together\" is not none, general or special"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "self": {"widow": true, "single_parent": true}})",
       "self: widow and single_parent exclude each other"},
      {R"({"year": 2026, "pay": 1, "withheld": 10, "last_pay_tax": 11})",
       "last_pay_tax: the last pay's tax is part of withheld and cannot exceed it"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "specific_relatives": [{"born": "2005-01-01"}]})",
       "specific_relatives[0].income: missing"},
      {R"({"year": 2026, "pay": 1, "withheld": 0, "\u001b[31m": 1})", "?[31m: unknown field"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Nencho(c.json);
    EXPECT_EQ(run.status, 2) << c.json << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("rokuvane-tool: " + (dir_ / "input.json").string() + ": "))
        << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.json << "\n" << run.err;
    EXPECT_NE(run.err.find("see \"rokuvane-tool nencho --help\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(NenchoCommandTest, TakesAByteOrderMarkAndEscapedText) {
  std::string input = "\xEF\xBB\xBF" + std::string(kExampleA);
  input.replace(input.find("\"none\", \"widow\""), 6, "\"\\u006eone\"");
  const ProgramRun run = Nencho(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kExampleAResult);
}

TEST_F(NenchoCommandTest, RefusesWhatIsNotAnInputFile) {
  const ProgramRun missing = Tool({"nencho", "--input", (dir_ / "none.json").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;

  const ProgramRun folder = Tool({"nencho", "--input", dir_.path().string()});
  EXPECT_EQ(folder.status, 1);

  WriteFileBytes(dir_ / "large.json", std::string((1 << 20) + 1, ' '));
  const ProgramRun large = Tool({"nencho", "--input", (dir_ / "large.json").string()});
  EXPECT_EQ(large.status, 1);
  EXPECT_NE(large.err.find("larger than 1048576 bytes"), std::string::npos) << large.err;

  const ProgramRun none = Tool({"nencho"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("option --input is required"), std::string::npos) << none.err;
}

// The fixture's employee 1 (support/year_end_fixture_files.h): 12 cards paid in 2026 of 320,000
// pay, 49,250 social insurance and 7,000 tax: 3,840,000 → 2,632,000; deductions 591,000 + life
// 37,550 + earthquake 45,000 + spouse 380,000 + dependant 380,000 + basic 1,040,000; taxable
// 158,000 → 7,900 → 8,000; withheld 84,000: 7,000 set against the last pay, 69,000 refunded.
const char kFixtureEmployee1[] =
    R"({"code":1,"name":"山田 太郎","cards":12,"last_pay_date":"2026-12-25",)"
    R"("social_insurance":591000,"last_pay_tax":7000,"year":2026,"rules":"令和8年分",)"
    R"("adjusted":true,"pay":3840000,"withheld":84000,"after_deduction":2632000,)"
    R"("income_adjustment":0,"after_adjustment":2632000,"total_income":2632000,)"
    R"("deductions":{"social_insurance":591000,"small_business_mutual_aid":0,"life":37550,)"
    R"("earthquake":45000,"spouse":380000,"spouse_special":0,"specific_relatives":0,)"
    R"("dependants":380000,"disability":0,"widow":0,"single_parent":0,"working_student":0,)"
    R"("basic":1040000,"total":2473550},"details":{"life":{"young_formula":false,)"
    R"("general":37550,"care_medical":0,"pension":0,"total":37550},"earthquake":)"
    R"({"earthquake":45000,"old_long_term":0,"total":45000},"spouse":{"age":41,)"
    R"("kind":"spouse","deduction":380000,"disability":0},"dependants":[{"age":25,)"
    R"("kind":"general","deduction":380000,"disability":0}],"specific_relatives":[]},)"
    R"("taxable":158000,"computed_tax":7900,"after_housing":7900,"annual_tax":8000,)"
    R"("balance":76000,"set_against_last_pay":7000,"refund":69000,"collect":0})";

const char kFixtureNotAdjusted[] =
    R"({"code":2,"name":"鈴木 一郎","cards":1,"last_pay_date":"2026-04-25",)"
    R"("social_insurance":49250,"last_pay_tax":7000,"year":2026,"rules":"令和8年分",)"
    R"("adjusted":false,"reason":"乙欄の従業員のため、年末調整をしません。","pay":120000,)"
    R"("withheld":7000},)"
    R"({"code":3,"name":"佐藤 花子","cards":1,"last_pay_date":"2026-06-25",)"
    R"("social_insurance":49250,"last_pay_tax":7000,"year":2026,"rules":"令和8年分",)"
    R"("adjusted":false,"reason":"扶養控除等申告書の提出がないため、年末調整をしません。",)"
    R"("pay":220000,"withheld":7000},)"
    R"({"code":4,"name":"高橋 次郎","cards":5,"last_pay_date":"2026-06-25",)"
    R"("social_insurance":246250,"last_pay_tax":7000,"year":2026,"rules":"令和8年分",)"
    R"("adjusted":false,"reason":"年の中途で退職したため、年末調整をしません。",)"
    R"("pay":1350000,"withheld":35000},)"
    R"({"code":5,"name":"伊藤 三郎","cards":1,"last_pay_date":"2026-07-25",)"
    R"("social_insurance":49250,"last_pay_tax":7000,"year":2026,"rules":"令和8年分",)"
    R"("adjusted":false,"reason":"給与の支払金額が20,000,000円を超えるため、年末調整をしません。",)"
    R"("pay":20000001,"withheld":7000})";

TEST_F(NenchoCommandTest, AdjustsACompanyFromTheCardsPaidInTheYearAndItsDeclarations) {
  const fs::path company = dir_ / "company";
  testing::WriteYearEndFixture(company);
  const testing::Snapshot before = testing::TakeSnapshot(company);
  const ProgramRun all = Tool({"nencho", "--company", company.string(), "--year", "2026"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");
  EXPECT_EQ(all.out, std::string("[") + kFixtureEmployee1 + "," + kFixtureNotAdjusted + "]\n");

  const ProgramRun one =
      Tool({"nencho", "--company", company.string(), "--year", "2026", "--code", "1"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, std::string(kFixtureEmployee1) + "\n");
  EXPECT_EQ(testing::TakeSnapshot(company), before);  // reads only

  // 2027 holds December 2026's card alone, without declarations.
  const ProgramRun next =
      Tool({"nencho", "--company", company.string(), "--year", "2027", "--code", "1"});
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out.find(R"("cards":1,"last_pay_date":"2027-01-25")"), std::string::npos)
      << next.out;
  EXPECT_NE(next.out.find("扶養控除等申告書の提出がないため"), std::string::npos) << next.out;
}

// The window's table of the same company (forms/year_end_table.h), as CSV text.
TEST_F(NenchoCommandTest, CsvIsTheAdjustmentWindowsTable) {
  const fs::path company = dir_ / "company";
  testing::WriteYearEndFixture(company);
  const ProgramRun csv =
      Tool({"nencho", "--company", company.string(), "--year", "2026", "--code", "1", "--csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.err, "");
  EXPECT_EQ(csv.out,
            "\xEF\xBB\xBF"
            "コード,氏名,年末調整,最終支払日,給与等の支払金額,給与所得控除後,所得金額調整控除,"
            "調整控除後,社会保険料等,小規模企業共済等,生命保険料,地震保険料,配偶者控除,"
            "配偶者特別控除,特定親族特別控除,扶養控除,障害者控除,寡婦控除,ひとり親控除,"
            "勤労学生控除,基礎控除,所得控除の合計,課税給与所得金額,算出所得税額,"
            "住宅借入金等特別控除,年調所得税額,年調年税額,徴収税額,過不足額,最終支払の税額から,"
            "還付,徴収,年末調整をしない理由\r\n"
            "1,山田 太郎,する,2026/12/25,\"3,840,000\",\"2,632,000\",0,\"2,632,000\",\"591,000\","
            "0,\"37,550\",\"45,000\",\"380,000\",0,0,\"380,000\",0,0,0,0,\"1,040,000\","
            "\"2,473,550\",\"158,000\",\"7,900\",0,\"7,900\",\"8,000\",\"84,000\",\"76,000\","
            "\"7,000\",\"69,000\",0,\r\n");

  const ProgramRun all = Tool({"nencho", "--company", company.string(), "--year", "2026", "--csv"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.substr(0, csv.out.size()), csv.out);
  EXPECT_NE(all.out.find("\r\n5,伊藤 三郎,しない,2026/07/25,\"20,000,001\","), std::string::npos)
      << all.out;

  const ProgramRun refused = Tool({"nencho", "--input", "x.json", "--csv"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--csv goes with --company DIR --year YYYY"), std::string::npos)
      << refused.err;
}

TEST_F(NenchoCommandTest, RefusesWhatTheCompanyAdjustmentCannotTake) {
  const fs::path company = dir_ / "company";
  testing::WriteYearEndFixture(company);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::string folder = company.string();
  const Case cases[] = {
      {{"nencho", "--company", folder}, 2, "option --year is required"},
      {{"nencho", "--year", "2026"}, 2, "option --company is required"},
      {{"nencho", "--company", folder, "--year", "2026", "--input", "x.json"},
       2,
       "give --input or --company, not both"},
      {{"nencho", "--company", folder, "--year", "2026", "--code", "0"}, 2, "code"},
      {{"nencho", "--company", (dir_ / "none").string(), "--year", "2026"}, 1, "company folder"},
      {{"nencho", "--company", folder, "--year", "2026", "--code", "9"},
       1,
       "employee 9 has no card paid in 2026 and no declarations in"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status) << c.message << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }

  // A damaged declaration is named with its file, never taken for 0.
  const fs::path declarations = company / "Nencho2026.ini";
  WriteFileBytes(declarations, ReadFileBytes(declarations) + "[7]\r\nEarthquake=1,000\r\n");
  const ProgramRun bad = Tool({"nencho", "--company", folder, "--year", "2026"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(
      bad.err.find(declarations.string() + ": [7] Earthquake: \"1,000\" is not an amount in yen"),
      std::string::npos)
      << bad.err;
  EXPECT_EQ(bad.out, "");
}

// The sample company of 2026, as the year-end adjustment takes it in January 2027: its 甲欄
// employees have filed their declarations, the 乙欄 night shift is listed as not adjusted.
TEST_F(NenchoCommandTest, TheSampleCompanysAdjustmentRuns) {
  const fs::path company = dir_ / "sample";
  const ProgramRun sample =
      Tool({"sample", "--out", company.string(), "--year", "2026", "--today", "2027-01-25"});
  ASSERT_EQ(sample.status, 0) << sample.err;
  EXPECT_TRUE(fs::is_regular_file(company / "Nencho2026.ini"));
  EXPECT_TRUE(fs::is_regular_file(company / "Jyugyo.ini"));

  const ProgramRun run = Tool({"nencho", "--company", company.string(), "--year", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* code : {R"({"code":1,)", R"({"code":2,)", R"({"code":3,)", R"({"code":5,)"}) {
    const std::size_t at = run.out.find(code);
    ASSERT_NE(at, std::string::npos) << code << run.out;
    EXPECT_EQ(run.out.find(R"("cards":12,)", at), run.out.find(R"("cards")", at)) << code;
    EXPECT_EQ(run.out.find(R"("adjusted":true)", at), run.out.find(R"("adjusted")", at)) << code;
  }
  EXPECT_NE(run.out.find(R"({"code":4,"name":"高橋 健","cards":12,)"), std::string::npos);
  EXPECT_NE(run.out.find(R"("reason":"乙欄の従業員のため、年末調整をしません。")"),
            std::string::npos);
  EXPECT_EQ(run.out.find(R"("code":6,)"), std::string::npos);  // left, without a card
  // 山田 太郎: 270,000 a month, 3,240,000 a year, 2,188,000 after the deduction (× 70 % less
  // 80,000), the spouse and a child of 18, life and earthquake premiums: no tax in the year, so
  // all that was withheld comes back.
  const ProgramRun yamada =
      Tool({"nencho", "--company", company.string(), "--year", "2026", "--code", "1"});
  ASSERT_EQ(yamada.status, 0) << yamada.err;
  for (const char* figure :
       {R"("pay":3240000,)", R"("after_deduction":2188000,)", R"("spouse":380000,)",
        R"("dependants":380000,)", R"("taxable":0,)", R"("annual_tax":0,)"}) {
    EXPECT_NE(yamada.out.find(figure), std::string::npos) << figure << yamada.out;
  }
}

TEST_F(NenchoCommandTest, RulesComeFromTheProgramDirectoryGiven) {
  const fs::path program = dir_ / "program";
  fs::create_directories(program / "year_end");
  const ProgramRun empty = Nencho(kExampleA, {"--program-dir", program.string()});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("no year-end rules in " + (program / "year_end").string()),
            std::string::npos)
      << empty.err;

  WriteFileBytes(program / "year_end" / "2026.txt",
                 ReadFileBytes(kBuild / "year_end" / "2026.txt") + "bonus 1\n");
  const ProgramRun bad = Nencho(kExampleA, {"--program-dir", program.string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("unknown entry \"bonus\""), std::string::npos) << bad.err;

  fs::copy_file(kBuild / "year_end" / "2026.txt", program / "year_end" / "2026.txt",
                fs::copy_options::overwrite_existing);
  const ProgramRun good = Nencho(kExampleA, {"--program-dir", program.string()});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, kExampleAResult);
}

// Installed into a prefix, the tool reads the rules where they were installed.
TEST_F(NenchoCommandTest, TheInstalledToolReadsTheInstalledRules) {
  const fs::path prefix = dir_ / "prefix";
  const fs::path share = prefix / "share" / "rokuvane";
  fs::create_directories(prefix / "bin");
  fs::create_directories(share / "year_end");
  fs::copy_file(kTool, prefix / "bin" / "rokuvane-tool");
  for (const char* table : {"gensen.dat", "Koyo0104.dat"}) {
    fs::copy_file(kBuild / table, share / table);
  }
  fs::copy_file(kBuild / "year_end" / "2026.txt", share / "year_end" / "2026.txt");
  WriteFileBytes(dir_ / "a.json", kExampleA);
  const fs::path home = dir_ / "home";
  fs::create_directories(home);
  const ProgramRun run = testing::RunProgram(
      prefix / "bin" / "rokuvane-tool", {"nencho", "--input", (dir_ / "a.json").string()},
      scratch_.path(), "env -i HOME=" + testing::ShellQuote(home.string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kExampleAResult);
}

TEST_F(NenchoCommandTest, HelpNamesEveryInputAndOutput) {
  const ProgramRun tool = Tool({"--help"});
  EXPECT_NE(tool.out.find("  nencho "), std::string::npos) << tool.out;
  const ProgramRun run = Tool({"nencho", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("usage: rokuvane-tool nencho --input FILE.json")) << run.out;
  for (const char* key : {"social_insurance_declared",
                          "small_business_mutual_aid",
                          "last_pay_tax",
                          "new_general",
                          "old_general",
                          "care_medical",
                          "new_pension",
                          "old_pension",
                          "earthquake",
                          "old_long_term",
                          "other_income",
                          "spouse",
                          "dependants",
                          "living_together",
                          "lineal_ascendant",
                          "specific_relatives",
                          "widow",
                          "single_parent",
                          "working_student",
                          "housing_loan_credit",
                          "income_adjustment_declared",
                          "after_deduction",
                          "income_adjustment",
                          "after_adjustment",
                          "deductions",
                          "taxable",
                          "computed_tax",
                          "after_housing",
                          "annual_tax",
                          "balance",
                          "set_against_last_pay",
                          "refund",
                          "collect"}) {
    EXPECT_NE(run.out.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace rokuvane
