#pragma once
// Where the monthly computation reads the times of a card: the decoded texts of the card, or
// the bytes of the record it was decoded from. Work over a whole year decodes no text at all:
// each time comes as minutes straight from the record, the same minutes its text gives. The
// readings are inline: a year's recompute reads some 150 times of every card.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "payroll/times.h"
#include "store/bytes.h"
#include "store/card_record.h"
#include "store/fixed_text.h"

namespace rokuvane {

// A time text as the computation reads it.
struct TimeReading {
  std::int16_t minutes = 0;  // TimeToMinutes of the text
  bool is_time = false;      // the text holds ":"; a day line counts only with such an arrival

  bool operator==(const TimeReading&) const = default;
};

// Whether the text holds ":", looked for in place: a time text is a few characters.
inline bool HoldsColon(std::string_view text) {
  bool colon = false;
  for (const char c : text) colon |= c == ':';
  return colon;
}

inline TimeReading ReadTimeText(std::string_view text) {
  return {TimeToMinutes(text), HoldsColon(text)};
}
inline TimeReading ReadTime(const FixedText& field) { return ReadTimeText(field.text); }

// ReadTimeBytes of a field with a byte of 0x80 or above: through its decoded text.
TimeReading ReadTimeBytesDecoded(ByteView field);
// ReadTimeBytes of a field of another width than the card's times.
TimeReading ReadTimeBytesOfAnyWidth(ByteView field);

// The same from the field's bytes in a record: what ReadTime gives for the text they decode to.
// Bytes below 0x80 are their own characters in code page 932, and the text is the bytes less
// the trailing blanks and NULs, which neither hold ":" nor change the positional minutes; so
// such a field is read as it is.
inline TimeReading ReadTimeBytes(ByteView field) {
  if (field.size() != kCardTimeWidth) return ReadTimeBytesOfAnyWidth(field);
  // The card's five bytes, written out.
  const std::uint8_t* b = field.data();
  if ((b[0] | b[1] | b[2] | b[3] | b[4]) >= 0x80) return ReadTimeBytesDecoded(field);
  return {TimeToMinutes({reinterpret_cast<const char*>(b), kCardTimeWidth}),
          b[0] == ':' || b[1] == ':' || b[2] == ':' || b[3] == ':' || b[4] == ':'};
}

// The four stamps of a day line: arrival, going out, coming back, leaving.
using DayLineTimes = std::array<TimeReading, 4>;
static_assert(kGoingOutColumn == kArrivalColumn + 1 && kComingBackColumn == kArrivalColumn + 2 &&
              kLeavingColumn == kArrivalColumn + 3);

class CardTimes {
 public:
  // The decoded texts of `card`, which outlives this.
  explicit CardTimes(const CardRecord& card) : card_(&card) {}
  // The bytes of `record` (exactly the record size), which outlives this; the texts of the card
  // decoded from it need not be decoded (DecodeCardFields with CardTexts::kNone).
  static CardTimes OfRecord(ByteView record);

  // Dakoku[h][r][c].
  TimeReading DayCell(int h, int r, int c) const {
    if (card_ == nullptr) return ReadTimeBytes(DakokuBytes(record_, h, r, c));
    return ReadTime(card_->Dakoku.at(h).at(r).at(c));
  }
  // Dakoku[h][r][kArrivalColumn .. kLeavingColumn], what DayCell gives for each. A record's four
  // cells lie side by side, so they are looked at together: a line of bytes below 0x80 is read
  // as it stands.
  DayLineTimes DayLine(int h, int r) const {
    if (card_ != nullptr || h < 0 || h >= kCardTables || r < 0 || r >= kCardRows) {
      return {DayCell(h, r, kArrivalColumn), DayCell(h, r, kGoingOutColumn),
              DayCell(h, r, kComingBackColumn), DayCell(h, r, kLeavingColumn)};
    }
    const std::uint8_t* b = record_.data() + DakokuOffset(h, r, kArrivalColumn);
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint32_t third = 0;
    std::memcpy(&first, b, 8);
    std::memcpy(&second, b + 8, 8);
    std::memcpy(&third, b + 16, 4);
    if (((first | second | third) & 0x8080808080808080ULL) != 0) {
      return {DayCell(h, r, kArrivalColumn), DayCell(h, r, kGoingOutColumn),
              DayCell(h, r, kComingBackColumn), DayCell(h, r, kLeavingColumn)};
    }
    DayLineTimes times;
    for (int c = 0; c < 4; ++c) {
      const std::uint8_t* t = b + kCardTimeWidth * static_cast<std::size_t>(c);
      times[c] = {TimeToMinutes({reinterpret_cast<const char*>(t), kCardTimeWidth}),
                  t[0] == ':' || t[1] == ':' || t[2] == ':' || t[3] == ':' || t[4] == ':'};
    }
    return times;
  }
  TimeReading WorkTime(CardTimeText field, int i = 0) const;  // Ti, TeiST, TeiEN, KyuST, KyuEN
  // Whether deduction i is taken at arrival: its name SajiNe[i] begins with "+".
  bool DeductionAtArrival(int i) const;

 private:
  CardTimes() = default;

  const CardRecord* card_ = nullptr;  // none: read from record_
  ByteView record_;
};

}  // namespace rokuvane
