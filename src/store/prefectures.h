#pragma once
// The 47 prefectures by their JIS X 0401 code (1 北海道 … 13 東京都 … 47 沖縄県): the company's
// prefecture chooses its 協会けんぽ rates and its minimum wage.

#include <optional>
#include <string_view>

namespace rokuvane {

inline constexpr int kPrefectureCount = 47;

// The name ("東京都") of code 1..47; empty for any other code.
std::string_view PrefectureName(int code);
// The code of a name as PrefectureName writes it; none for anything else.
std::optional<int> PrefectureNamed(std::string_view name);

}  // namespace rokuvane
