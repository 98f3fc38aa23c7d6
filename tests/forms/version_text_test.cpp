#include "forms/version_text.h"

#include <gtest/gtest.h>

#include "store/settings.h"

namespace rokuvane {
namespace {

TEST(VersionLabelTextTest, TheProgramVersionShowsAsOnePointThirtyOne) {
  EXPECT_EQ(VersionLabelText(ProgramVersion), "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver 1.31");
}

TEST(VersionLabelTextTest, FirstCharacterAndLastTwo) {
  EXPECT_EQ(VersionLabelText("2045"), "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver 2.45");
  EXPECT_EQ(VersionLabelText("100"), "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver 1.00");
}

TEST(VersionLabelTextTest, AShortStampIsShownAsItIs) {
  EXPECT_EQ(VersionLabelText("13"), "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver 13");
  EXPECT_EQ(VersionLabelText(""), "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver ");
}

}  // namespace
}  // namespace rokuvane
