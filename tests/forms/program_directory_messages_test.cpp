#include "forms/program_directory_messages.h"

#include <gtest/gtest.h>

namespace rokuvane {
namespace {

TEST(ProgramDirectoryMessagesTest, AddedRuleFilesOneALine) {
  EXPECT_EQ(AddedRuleFilesText("/home/me/.local/share/rokuvane", {"2027.txt", "2028.txt"}),
            "新しい源泉徴収税額の規則データを追加しました。\r"
            "\r/home/me/.local/share/rokuvane/withholding/2027.txt"
            "\r/home/me/.local/share/rokuvane/withholding/2028.txt");
}

TEST(ProgramDirectoryMessagesTest, FailureGivesTheReason) {
  EXPECT_EQ(ProgramDirectoryFailureText("cannot make the folder /x"),
            "プログラムディレクトリを用意できません。\r\rcannot make the folder /x");
}

}  // namespace
}  // namespace rokuvane
