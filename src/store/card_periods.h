#pragma once
// The registered cards of a year folder as the pay periods they cover: month, employee and
// closing day, read without writing, creating or upgrading anything, so that a question about
// another year's cards can be asked before that year is opened.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rokuvane {

struct StoredCardPeriod {
  int year = 0;   // the year folder's
  int month = 0;  // 1..12
  std::int16_t code = 0;
  std::string name;  // `Nama`, trimmed
  std::int16_t Sime = 0;
  std::int16_t Dan = 0;

  bool operator==(const StoredCardPeriod&) const = default;
};

// The cards of `year_folder` (whose name is the year `year`): for current card files, each card
// whose index entry gives the same month as the card itself, within 1..12 (a card the data
// check would report is left out; a card past the index's end goes by its own month); for card
// files of an older layout, each card converted in memory as the upgrade would convert it, by
// its own month. A missing folder or file has no cards. Throws FileError when a file cannot be
// read, UnknownFileVersion for a file no release wrote.
std::vector<StoredCardPeriod> ReadCardPeriods(const std::filesystem::path& year_folder, int year);

}  // namespace rokuvane
