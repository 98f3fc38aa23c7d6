#include "forms/version_text.h"

namespace rokuvane {

std::string VersionLabelText(std::string_view version) {
  std::string shown(version);
  if (version.size() >= 3) {
    shown =
        std::string(version.substr(0, 1)) + "." + std::string(version.substr(version.size() - 2));
  }
  return "ﾊﾞｰｼﾞｮﾝ情報\n\nRokuvane.exe : Ver " + shown;
}

}  // namespace rokuvane
