#include "forms/web_links.h"

#include <gtest/gtest.h>

#include <string>

#include "store/profile.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostOpen) {
  struct Case {
    const char* address;
    bool openable;
  };
  for (const Case& c : {
           Case{"https://rokuvane.example.org/", true},
           Case{"http://rokuvane.example.org", true},
           Case{"HTTPS://Rokuvane.Example.org/support/?a=1#top", true},
           Case{"https://user@rokuvane.example.org:8443/x", true},
           Case{"http://[::1]:8080/", true},
           Case{"file:///etc/passwd", false},
           Case{"javascript:alert(1)", false},
           Case{"ftp://rokuvane.example.org/", false},
           Case{"mailto:support@rokuvane.example.org", false},
           Case{"C:\\Windows\\notepad.exe", false},
           Case{"rokuvane.example.org", false},
           Case{"https://", false},
           Case{"https:///path", false},
           Case{"https://:80/", false},
           Case{"https://host:80x/", false},
           Case{"https://[::1/", false},
           Case{"https://rokuvane.example.org/a b", false},
           Case{" https://rokuvane.example.org/", false},
           Case{"https://rokuvane.example.org/\r\nx", false},
           Case{"", false},
       }) {
    EXPECT_EQ(IsOpenableWebAddress(c.address), c.openable) << c.address;
  }
}

TEST(WebAddressTest, EveryDefaultOpens) {
  for (const WebLinkSetting& setting : kWebLinkSettings) {
    EXPECT_TRUE(IsOpenableWebAddress(setting.default_value)) << setting.key;
  }
}

TEST(WebAddressSettingsTest, MissingFileSectionOrValueGivesTheDefault) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  EXPECT_EQ(ReadWebAddress(ini, WebLink::kHome), "https://rokuvane.example.org/");
  WriteFileBytes(ini,
                 "[Main]\r\nVer=131\r\n[Web]\r\nKeijiURL=\r\nMakerURL=http://mine.example/\r\n");
  EXPECT_EQ(ReadWebAddress(ini, WebLink::kHome), "https://rokuvane.example.org/");
  EXPECT_EQ(ReadWebAddress(ini, WebLink::kSupport), "https://rokuvane.example.org/support/");
  EXPECT_EQ(ReadWebAddress(ini, WebLink::kMaker), "http://mine.example/");
}

TEST(WebAddressSettingsTest, DefaultsAreWrittenOnlyWhereNoKeyIsSet) {
  TempDir dir;
  const auto ini = dir / "rokuvane.ini";
  WriteFileBytes(ini,
                 "[Main]\r\nVer=131\r\n[Web]\r\nKeijiURL=http://mine.example/bbs\r\nMakerURL=\r\n");
  WriteDefaultWebAddresses(ini);
  EXPECT_EQ(ReadFileBytes(ini),
            "[Main]\r\nVer=131\r\n[Web]\r\nKeijiURL=http://mine.example/bbs\r\nMakerURL=\r\n"
            "HomeURL=https://rokuvane.example.org/\r\n");
  // A second run changes nothing.
  WriteDefaultWebAddresses(ini);
  EXPECT_EQ(ReadIniString(ini, "Web", "HomeURL", ""), "https://rokuvane.example.org/");
  EXPECT_EQ(ReadIniString(ini, "Web", "KeijiURL", ""), "http://mine.example/bbs");
}

TEST(WebAddressSettingsTest, TheRefusalNamesTheValueAndTheKey) {
  EXPECT_EQ(RefusedWebAddressMessage(WebLink::kSupport, "file:///x"),
            "[ file:///x ] は開けないアドレスです。\r"
            "rokuvane.ini の [Web] KeijiURL に http:// か https:// で始まるアドレスを設定して"
            "ください。");
}

}  // namespace
}  // namespace rokuvane
