#include "forms/company_folder_question.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/profile.h"
#include "store/settings.h"
#include "support/first_run_notes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;
using namespace std::string_literals;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

using testing::kFirstRunNotes;

// The web pages the first run stores after the main section.
const std::string kWebDefaults =
    "[Web]\r\nHomeURL=https://rokuvane.example.org/\r\n"
    "KeijiURL=https://rokuvane.example.org/support/\r\n"
    "MakerURL=https://rokuvane.example.org/about/\r\n";

// An input box that gives the scripted answers in turn and records each prompt.
struct ScriptedAnswers {
  std::deque<std::string> answers;
  std::vector<std::string> prompts;
  AskText callback() {
    return [this](const std::string& prompt) {
      prompts.push_back(prompt);
      if (answers.empty()) {
        ADD_FAILURE() << "asked more often than scripted";
        return std::string();
      }
      std::string answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
};

struct MessageLog {
  std::vector<std::string> shown;
  ShowMessage callback() {
    return [this](const std::string& text) { shown.push_back(text); };
  }
};
class AskCompanyFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path settings() const { return dir_ / "rokuvane.ini"; }
  std::string program() const { return dir_.path().string(); }

  CompanyFolderAnswer Ask() {
    return AskCompanyFolder(dir_.path(), settings(), answers_.callback(), messages_.callback());
  }

  TempDir dir_;
  ScriptedAnswers answers_;
  MessageLog messages_;
};

TEST_F(AskCompanyFolderTest, StoredPathIsUsedWithoutAsking) {
  WriteBytes(settings(), "[Main]\r\npath=/srv/rk/Data/\r\nVer=131\r\n");
  CompanyFolderAnswer answer = Ask();
  EXPECT_FALSE(answer.end_program);
  EXPECT_EQ(answer.company_path, "/srv/rk/Data/");
  EXPECT_TRUE(answers_.prompts.empty());
}

TEST_F(AskCompanyFolderTest, FirstRunCreatesFolderAndSettingsFile) {
  WriteBytes(settings(), "\r\n[Main]\r\nVer=131\r\n");  // what the conversion leaves of nothing
  answers_.answers = {"Data"};
  CompanyFolderAnswer answer = Ask();
  EXPECT_FALSE(answer.end_program);
  EXPECT_EQ(answer.company_path, program() + "/Data/");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Data"));
  EXPECT_EQ(answers_.prompts,
            std::vector<std::string>{"会社（部門）データーを登録するディレクトリ名を入力して"
                                     "ください。\n例：Data　(パスは必要ありません。)"});
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(ReadBytes(settings()), kFirstRunNotes + "[Main]\r\npath=" + program() +
                                       "/Data/\r\nVer=131\r\n" + kWebDefaults);
  EXPECT_EQ(ReadIniString(settings(), "Main", "path", ""), answer.company_path);
}

TEST_F(AskCompanyFolderTest, JapaneseFolderNameIsStoredInCodePage932) {
  answers_.answers = {"給与"};
  CompanyFolderAnswer answer = Ask();
  EXPECT_EQ(answer.company_path, program() + "/給与/");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "給与"));
  EXPECT_EQ(ReadBytes(settings()), kFirstRunNotes + "[Main]\r\npath=" + program() +
                                       "/\x8B\x8B\x97^/\r\nVer=131\r\n" + kWebDefaults);
}

TEST_F(AskCompanyFolderTest, ExistingFolderIsAcceptedWithoutMessage) {
  std::filesystem::create_directory(dir_ / "Data");
  WriteBytes(dir_ / "Data" / "kaisya.mas", "kept");
  answers_.answers = {"Data"};
  EXPECT_EQ(Ask().company_path, program() + "/Data/");
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(ReadBytes(dir_ / "Data" / "kaisya.mas"), "kept");
}

TEST_F(AskCompanyFolderTest, TheProgramsOwnFoldersAreRefused) {
  std::filesystem::create_directory(dir_ / "help");
  WriteBytes(dir_ / "help" / "rokuvane.qhc", "help");
  std::filesystem::create_directory(dir_ / "Notes");
  WriteBytes(dir_ / "Notes" / "memo.txt", "memo");
  answers_.answers = {"help", "withholding", "Notes", "Data"};
  EXPECT_EQ(Ask().company_path, program() + "/Data/");
  EXPECT_EQ(messages_.shown,
            (std::vector<std::string>{
                "「help」は、プログラムのフォルダーです。会社のデータは置けません。",
                "「withholding」は、プログラムのフォルダーです。会社のデータは置けません。",
                "「Notes」には、会社のデータではないファイルがあります。\r"
                "会社のデータがあるフォルダーか、空のフォルダーを指定してください。"}));
  EXPECT_EQ(NamesIn(dir_ / "help"), std::set<std::string>{"rokuvane.qhc"});
  EXPECT_FALSE(std::filesystem::exists(dir_ / "withholding"));
}

TEST_F(AskCompanyFolderTest, AStoredProgramFolderIsAskedAgainKeepingTheSettings) {
  std::filesystem::create_directory(dir_ / "help");
  const std::string printer = "[PrintForm]\r\nPrinter=Laser\r\n";
  WriteBytes(settings(), "[Main]\r\npath=" + program() + "/help/\r\nVer=131\r\n" + printer);
  answers_.answers = {"Data"};
  CompanyFolderAnswer answer = Ask();
  EXPECT_FALSE(answer.end_program);
  EXPECT_EQ(answer.company_path, program() + "/Data/");
  EXPECT_EQ(messages_.shown,
            std::vector<std::string>{
                "「help」は、プログラムのフォルダーです。会社のデータは置けません。"});
  EXPECT_EQ(ReadBytes(settings()),
            "[Main]\r\npath=" + program() + "/Data/\r\nVer=131\r\n" + printer);
  EXPECT_TRUE(NamesIn(dir_ / "help").empty());

  // Cancel ends, and the settings file stays.
  WriteIniString(settings(), "Main", "path", program() + "/withholding/");
  const std::string before = ReadBytes(settings());
  answers_.answers = {""};
  EXPECT_TRUE(Ask().end_program);
  EXPECT_EQ(ReadBytes(settings()), before);
}

TEST_F(AskCompanyFolderTest, CancelDeletesSettingsFileAndEnds) {
  WriteBytes(settings(), "\r\n[Main]\r\nVer=131\r\n");
  answers_.answers = {""};
  CompanyFolderAnswer answer = Ask();
  EXPECT_TRUE(answer.end_program);
  EXPECT_TRUE(NamesIn(dir_.path()).empty());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(AskCompanyFolderTest, CancelAfterInvalidAnswerEnds) {
  answers_.answers = {"a/b", ""};
  EXPECT_TRUE(Ask().end_program);
  EXPECT_EQ(messages_.shown, std::vector<std::string>{"無効なディレクトリ名です。"});
  EXPECT_TRUE(NamesIn(dir_.path()).empty());
}

TEST_F(AskCompanyFolderTest, FreeTextSurvivesLaterWrites) {
  answers_.answers = {"Data"};
  Ask();
  WriteIniString(settings(), "PrintForm", "Printer", "Laser");
  WriteIniString(settings(), "Main", "path", program() + "/Other/");
  WriteIniString(settings(), "PrintForm", "OpPrn", "True");
  WriteIniString(settings(), "Main", "Ver", "131");
  EXPECT_EQ(ReadBytes(settings()), kFirstRunNotes + "[Main]\r\npath=" + program() +
                                       "/Other/\r\nVer=131\r\n" + kWebDefaults +
                                       "[PrintForm]\r\nPrinter=Laser\r\n"
                                       "OpPrn=True\r\n");
}

struct InvalidAnswerCase {
  const char* name;
  std::string answer;
};

class InvalidFirstRunAnswerTest : public AskCompanyFolderTest,
                                  public ::testing::WithParamInterface<InvalidAnswerCase> {};

TEST_P(InvalidFirstRunAnswerTest, RefusedThenNextValidAnswerAccepted) {
  WriteBytes(dir_ / "kaisya.mas", "a file, not a folder");
  answers_.answers = {GetParam().answer, "Data"};
  CompanyFolderAnswer answer = Ask();
  EXPECT_FALSE(answer.end_program);
  EXPECT_EQ(answer.company_path, program() + "/Data/");
  EXPECT_EQ(answers_.prompts.size(), 2u);
  EXPECT_EQ(messages_.shown, std::vector<std::string>{"無効なディレクトリ名です。"});
  EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"Data", "kaisya.mas", "rokuvane.ini"}));
  EXPECT_EQ(ReadBytes(dir_ / "kaisya.mas"), "a file, not a folder");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidFirstRunAnswerTest,
    ::testing::Values(InvalidAnswerCase{"Separator", "a/b"},
                      InvalidAnswerCase{"OutsideTheProgramDirectory", "../escaped"},
                      InvalidAnswerCase{"AbsolutePath", "/tmp"},
                      InvalidAnswerCase{"Backslash", "a\\b"}, InvalidAnswerCase{"Dot", "."},
                      InvalidAnswerCase{"DotDot", ".."}, InvalidAnswerCase{"Blank", "   "},
                      InvalidAnswerCase{"Nul", "Da\0ta"s},
                      InvalidAnswerCase{"LineBreak", "Data\r\n[Main]"},
                      InvalidAnswerCase{"NotCodePage932", "😀"},
                      InvalidAnswerCase{"TooLongToStore", std::string(300, 'x')},
                      InvalidAnswerCase{"FileOfThatName", "kaisya.mas"}),
    [](const auto& info) { return std::string(info.param.name); });

// A program directory so deep that the company path only just fits the 127 bytes the settings
// reader gives back: one character more is stored relative to the program directory instead, and
// still reads back as the whole absolute path.
TEST(AskCompanyFolderLimitTest, PathThatWouldBeCutIsStoredRelative) {
  TempDir dir;
  std::filesystem::path program = dir.path();
  while (program.string().size() < 100) program /= "deeper";
  std::filesystem::create_directories(program);
  std::filesystem::path settings = program / "rokuvane.ini";
  std::size_t fits = kProfileValueLimit - program.string().size() - 2;  // two "/"
  for (std::size_t length : {fits, fits + 1}) {
    std::filesystem::remove(settings);
    const std::string name(length, 'n');
    ScriptedAnswers answers;
    answers.answers = {name};
    MessageLog messages;
    CompanyFolderAnswer answer =
        AskCompanyFolder(program, settings, answers.callback(), messages.callback());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(answer.company_path, program.string() + "/" + name + "/");
    EXPECT_EQ(ReadIniString(settings, "Main", "path", ""),
              length == fits ? answer.company_path : name + "/");
    EXPECT_EQ(ReadCompanyPath(settings, program), answer.company_path);
  }
}

// A program directory whose own path the settings file cannot hold: a character outside code
// page 932, or more than the 127 bytes the reader gives back.
struct ProgramDirCase {
  const char* name;
  std::string folder;
};

class UnstorableProgramDirTest : public ::testing::TestWithParam<ProgramDirCase> {};

TEST_P(UnstorableProgramDirTest, CompanyFolderIsStoredRelativeAndReadBackWhole) {
  TempDir dir;
  const std::filesystem::path program = dir / GetParam().folder;
  std::filesystem::create_directories(program);
  const std::filesystem::path settings = program / "rokuvane.ini";
  ScriptedAnswers answers;
  answers.answers = {"Data"};
  MessageLog messages;
  CompanyFolderAnswer answer =
      AskCompanyFolder(program, settings, answers.callback(), messages.callback());
  EXPECT_FALSE(answer.end_program);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(answer.company_path, program.string() + "/Data/");
  EXPECT_TRUE(std::filesystem::is_directory(program / "Data"));
  EXPECT_EQ(ReadBytes(settings),
            kFirstRunNotes + "[Main]\r\npath=Data/\r\nVer=131\r\n" + kWebDefaults);

  // The next start finds the same folder without asking.
  ScriptedAnswers next_start;
  CompanyFolderAnswer again =
      AskCompanyFolder(program, settings, next_start.callback(), messages.callback());
  EXPECT_FALSE(again.end_program);
  EXPECT_EQ(again.company_path, answer.company_path);
  EXPECT_TRUE(next_start.prompts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnstorableProgramDirTest,
                         ::testing::Values(ProgramDirCase{"AccentedHomeFolder", "josé/rokuvane"},
                                           ProgramDirCase{"LongerThanTheValue",
                                                          "rk/" + std::string(130, 'p')}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace rokuvane
