#pragma once
// The three web pages of the help menu and the main window's logo, kept as settings in a section
// of their own in rokuvane.ini, and the check an address passes before it goes to the browser.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace rokuvane {

inline constexpr char kWebSection[] = "Web";

enum class WebLink { kHome, kSupport, kMaker };

struct WebLinkSetting {
  WebLink link;
  const char* key;            // in [Web]
  const char* default_value;  // the project's own page
};

// "Rokuvaneﾎｰﾑﾍﾟｰｼﾞ", "Rokuvane掲示板" and the logo, in that order.
inline constexpr std::array<WebLinkSetting, 3> kWebLinkSettings{{
    {WebLink::kHome, "HomeURL", "https://rokuvane.example.org/"},
    {WebLink::kSupport, "KeijiURL", "https://rokuvane.example.org/support/"},
    {WebLink::kMaker, "MakerURL", "https://rokuvane.example.org/about/"},
}};

const WebLinkSetting& WebLinkSettingOf(WebLink link);

// Only an absolute http or https address with a host goes to the browser: any other scheme
// (file, javascript, a program's own) could run or open something on the computer. Blanks and
// control characters are refused anywhere in it.
bool IsOpenableWebAddress(std::string_view address);

// The address of a link from the settings file; its default when the file, the section or the
// key is missing or the value is empty.
std::string ReadWebAddress(const std::filesystem::path& settings_path, WebLink link);

// Writes each link's default whose key the file does not hold yet (the first run); an address
// the user set is kept.
void WriteDefaultWebAddresses(const std::filesystem::path& settings_path);

// Why a link's address is not opened: it names the value and where to set it.
std::string RefusedWebAddressMessage(WebLink link, std::string_view address);

}  // namespace rokuvane
