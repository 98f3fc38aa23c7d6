#include "forms/second_half.h"

namespace rokuvane {

int SecondHalfStartDay(int sime, int dan) {
  const int day = sime + dan + 1;
  return day > 31 ? day - 31 : day;
}

std::string SecondHalfLabel(int sime, int dan) {
  return "後半始まり：" + std::to_string(SecondHalfStartDay(sime, dan)) + "日";
}

}  // namespace rokuvane
