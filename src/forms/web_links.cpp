#include "forms/web_links.h"

#include <algorithm>
#include <cctype>

#include "store/profile.h"

namespace rokuvane {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

const WebLinkSetting& WebLinkSettingOf(WebLink link) {
  for (const WebLinkSetting& setting : kWebLinkSettings) {
    if (setting.link == link) return setting;
  }
  return kWebLinkSettings.front();
}

bool IsOpenableWebAddress(std::string_view address) {
  for (char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  // The authority runs to the first "/", "?" or "#"; a user part ends at the last "@".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
    authority.remove_prefix(close + 1);
    if (!authority.empty() && authority.front() != ':') return false;
  } else {
    host = host.substr(0, host.find(':'));
    authority.remove_prefix(host.size());
  }
  if (host.empty() || host == "[]") return false;
  if (!authority.empty()) {
    // ":" and a port of digits
    const std::string_view port = authority.substr(1);
    if (!std::all_of(port.begin(), port.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
      return false;
    }
  }
  return true;
}

std::string ReadWebAddress(const std::filesystem::path& settings_path, WebLink link) {
  const WebLinkSetting& setting = WebLinkSettingOf(link);
  std::string value = ReadIniString(settings_path, kWebSection, setting.key, "");
  return value.empty() ? setting.default_value : value;
}

void WriteDefaultWebAddresses(const std::filesystem::path& settings_path) {
  // A key the user left empty counts as set: reading gives the default for it anyway.
  constexpr char kMissing[] = "\x01";
  for (const WebLinkSetting& setting : kWebLinkSettings) {
    if (ReadIniString(settings_path, kWebSection, setting.key, kMissing) != kMissing) continue;
    WriteIniString(settings_path, kWebSection, setting.key, setting.default_value);
  }
}

std::string RefusedWebAddressMessage(WebLink link, std::string_view address) {
  return "[ " + std::string(address) + " ] は開けないアドレスです。\r" + "rokuvane.ini の [" +
         kWebSection + "] " + WebLinkSettingOf(link).key +
         " に http:// か https:// で始まるアドレスを設定してください。";
}

}  // namespace rokuvane
