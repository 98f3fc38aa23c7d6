#include "payroll/card_times.h"

#include <stdexcept>
#include <string>

namespace rokuvane {

TimeReading ReadTimeBytesDecoded(ByteView field) {
  return ReadTime(GetFixedText(field, 0, field.size()));
}

TimeReading ReadTimeBytesOfAnyWidth(ByteView field) {
  std::uint8_t high = 0;
  for (const std::uint8_t byte : field) high |= byte;
  if (high >= 0x80) return ReadTimeBytesDecoded(field);
  return ReadTimeText({reinterpret_cast<const char*>(field.data()), field.size()});
}

CardTimes CardTimes::OfRecord(ByteView record) {
  if (record.size() != kCardRecordSize) throw std::invalid_argument("card record of wrong size");
  CardTimes times;
  times.record_ = record;
  return times;
}

TimeReading CardTimes::WorkTime(CardTimeText field, int i) const {
  if (card_ == nullptr) return ReadTimeBytes(CardTimeBytes(record_, field, i));
  const auto index = static_cast<std::size_t>(i);
  switch (field) {
    case CardTimeText::kTi:
      return ReadTime(card_->Ti.at(index));
    case CardTimeText::kTeiST:
      if (i != 0) break;
      return ReadTime(card_->TeiST);
    case CardTimeText::kTeiEN:
      if (i != 0) break;
      return ReadTime(card_->TeiEN);
    case CardTimeText::kKyuST:
      return ReadTime(card_->KyuST.at(index));
    case CardTimeText::kKyuEN:
      return ReadTime(card_->KyuEN.at(index));
  }
  throw std::out_of_range("no such element of a card's time text");
}

bool CardTimes::DeductionAtArrival(int i) const {
  if (card_ != nullptr) {
    const std::string& name = card_->SajiNe.at(static_cast<std::size_t>(i)).text;
    return !name.empty() && name.front() == '+';
  }
  const ByteView name = SajiNeBytes(record_, i);
  // A first byte below 0x80 is the name's first character (a blank one is trimmed away, and so
  // is no "+"); any other name is decoded first.
  if (name.front() < 0x80) return name.front() == '+';
  const std::string text = GetFixedText(name, 0, name.size()).text;
  return !text.empty() && text.front() == '+';
}

}  // namespace rokuvane
