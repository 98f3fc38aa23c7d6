#pragma once
// The records of earlier releases and how each becomes a current one. Every older layout is the
// leading part of the current record, field for field; what it lacks gets the values the
// conversion gives it, and the old bytes are kept as they were, with the stamp made "131".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/bytes.h"

namespace rokuvane {

// One older layout of a file, and where its copy is kept.
struct OldLayout {
  std::size_t record_size = 0;
  bool has_version = false;  // the old record ends after `Ver`, so it carries a stamp
  const char* backup_name = "";

  bool operator==(const OldLayout& other) const { return record_size == other.record_size; }
};

inline constexpr OldLayout kEmployeeLayout419{419, true, "Jyugyo.097"};
inline constexpr OldLayout kEmployeeLayout401{401, true, "Jyugyo.096"};
inline constexpr OldLayout kEmployeeLayout316{316, false, "Jyugyo.095"};
inline constexpr OldLayout kCardLayout1544{1544, true, "CaData.097"};
inline constexpr OldLayout kCardLayout1524{1524, true, "CaData.096"};
inline constexpr OldLayout kCardLayout1443{1443, false, "CaData.095"};

// What the version stamp of a file's first record says about the file.
enum class StampVerdict {
  kCurrent,          // written by this release or one whose layout it is
  kCurrentSize,      // cards only: "099", the current size with older contents
  kOlderLayout,      // `layout` says which
  kOldestOrUnknown,  // any other stamp: the oldest layout when the length fits, else refused
};
struct StampReading {
  StampVerdict verdict = StampVerdict::kCurrent;
  std::optional<OldLayout> layout;
};

// The stamp is the three bytes at the `Ver` offset of the current layout. Only three decimal
// digits count as a stamp: in the oldest layouts, which have no stamp, those bytes belong to the
// next record (its code), and a code such as 49 ("1", NUL) must not pass for a current file.
StampReading ReadEmployeeStamp(std::string_view stamp);
StampReading ReadCardStamp(std::string_view stamp);

// The bank data that a converted employee with an account number is given.
struct BankData {
  std::int16_t Kinyu = 0;
  std::string Ginkou;  // UTF-8, half-width katakana
  std::int16_t SitenBan = 0;
  std::string SitenMei;
  std::int16_t YokinSyu = 1;  // 1 ordinary, 2 current

  bool operator==(const BankData&) const = default;
};

// The account number in an old free-text account: trailing blanks off, full-width digits read
// as digits, the first run of digits as a number; 0 when there is none or it passes int32.
std::int32_t AccountNumberFromKouza(std::string_view kouza_utf8);

// The holiday amount from a weekday amount and the holiday premium in percent: `kyu` x
// (`percent` / 100 + 1), to the nearest yen, halves to the even yen (0 for a damaged premium).
std::int32_t HolidayAmount(std::int32_t kyu, float percent);

// An employee record of an older layout (`old_record` holds up to its record size; missing
// bytes read as zeros) as a 768-byte record. `bank` is what the bank fields get when the
// account number is not 0 (the empty set otherwise); `now` is the date-time value of `Kousin`.
Bytes ConvertEmployeeRecord(ByteView old_record, const OldLayout& layout, const BankData& bank,
                            double now);
// The account number the conversion finds in an old employee record.
std::int32_t OldEmployeeAccountNumber(ByteView old_record);

// A card of an older layout as a 2048-byte card; `now` is the date-time value of `Kousin`.
Bytes ConvertCardRecord(ByteView old_record, const OldLayout& layout, double now);
// A card stamped "099" (the current size) brought up to date in place: stamp, premium results
// cleared, premium defaults, paid breaks off, spare area blank; every other byte stays.
void UpgradeCurrentSizeCard(Bytes& card);

}  // namespace rokuvane
