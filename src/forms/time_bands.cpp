#include "forms/time_bands.h"

#include "forms/master_times.h"

namespace rokuvane {
namespace {

constexpr std::size_t kCompleteLength = 5;  // "HH:MM"
constexpr char kStartMark[] = "～";

// Characters, not bytes: a damaged or odd text may hold more than ASCII.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool IsComplete(std::string_view end) { return CharacterCount(end) == kCompleteLength; }

}  // namespace

TimeBands NoBands() {
  TimeBands bands;
  bands.starts.fill(kFirstBandStart);
  bands.end_enabled[0] = true;
  return bands;
}

bool UpdateBands(TimeBands& bands, std::size_t i, std::string_view day_end) {
  if (i >= kTimeBands) return false;
  bool emptied = false;
  std::string& end = bands.ends[i];
  if (IsComplete(end)) {
    const int value = HhmmValue(end);
    if (value < HhmmValue(bands.starts[i])) {
      end.clear();
      emptied = true;
    } else if (value > HhmmValue(day_end)) {
      end = std::string(day_end);
    }
  }
  if (end.empty() || end == day_end) {
    for (std::size_t later = i + 1; later < kTimeBands; ++later) {
      bands.ends[later].clear();
      bands.end_enabled[later] = false;
    }
  } else if (IsComplete(end) && i + 1 < kTimeBands) {
    bands.starts[i + 1] = end + kStartMark;
    bands.ends[i + 1] = std::string(day_end);
    bands.end_enabled[i + 1] = true;
    // Setting the next end is a change of that box too.
    UpdateBands(bands, i + 1, day_end);
  }
  if (!bands.ends[3].empty()) bands.end_enabled[4] = false;
  return emptied;
}

TimeBands BandsOf(const std::array<std::string, kTimeBands>& ends, std::string_view day_end) {
  TimeBands bands = NoBands();
  for (std::size_t i = 0; i < kTimeBands; ++i) {
    if (i > 0 && !bands.end_enabled[i]) continue;
    bands.ends[i] = ends[i];
    UpdateBands(bands, i, day_end);
  }
  return bands;
}

}  // namespace rokuvane
