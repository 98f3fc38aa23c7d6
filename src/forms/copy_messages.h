#pragma once
// What a window says when it has copied its table to the clipboard; the details view, the data
// check and the year-end adjustment window share it.

namespace rokuvane {

inline constexpr char kCopiedMessage[] = "クリップボードにデータをコピーしました。";

}  // namespace rokuvane
