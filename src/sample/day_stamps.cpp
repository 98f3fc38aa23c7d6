#include "sample/day_stamps.h"

namespace rokuvane::sample {

void StampDays(CardRecord& card, int year, int month, const StampRule& rule) {
  const PayPeriod period = BuildPayPeriod(year, month, card.Sime, card.Dan);
  int index = 0;
  for (const PaySlot& slot : period.days) {
    if (!slot.date) continue;
    const std::optional<DayStamps> stamps = rule(slot, index++);
    if (!stamps) continue;
    auto& line = card.Dakoku[slot.table][slot.row];
    line[kArrivalColumn] = stamps->arrival;
    line[kGoingOutColumn] = stamps->going_out;
    line[kComingBackColumn] = stamps->coming_back;
    line[kLeavingColumn] = stamps->leaving;
  }
}

}  // namespace rokuvane::sample
