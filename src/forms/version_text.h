#pragma once
// The text of the version window.

#include <string>
#include <string_view>

namespace rokuvane {

// "ﾊﾞｰｼﾞｮﾝ情報", an empty line, then "Rokuvane.exe : Ver " + the first character of `version`,
// "." and its last two characters ("131" -> 1.31); lines joined by "\n". A stamp shorter than
// three characters shows what it has after "Ver ".
std::string VersionLabelText(std::string_view version);

}  // namespace rokuvane
