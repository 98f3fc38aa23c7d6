#include "store/clock.h"

#include <algorithm>
#include <ctime>

namespace rokuvane {

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime value;
  value.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  value.hour = local.tm_hour;
  value.minute = local.tm_min;
  value.second = std::min(local.tm_sec, 59);  // a leap second has no place in a stored time
  return value;
}

}  // namespace rokuvane
