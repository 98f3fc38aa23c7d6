#pragma once
// Numbers that dialogs show as plain text: no separators, as many decimals as the value needs.

#include <string>

namespace rokuvane {

// The shortest plain decimal text that reads back as the same float: 12.5f -> "12.5",
// 0.1f -> "0.1", 3.0f -> "3", 0 -> "0". Never an exponent; a value that is not finite gives
// "nan", "inf" or "-inf", which no box reads as a number.
std::string PlainNumberText(float value);

}  // namespace rokuvane
