/*
 * Builds a card for tests by setting groups of fields on one card_, each method returning the
 * builder so that calls can be chained. Calls may come in any order, and a later one overwrites
 * what an earlier one set in the same fields. Positions passed by the caller go through at(), so
 * one out of range is caught instead of written past the end.
 */
#include "support/card_builder.h"

#include <utility>

namespace rokuvane::testing {

CardBuilder& CardBuilder::Stamps(int h, int r, std::string arrival, std::string going_out,
                                 std::string coming_back, std::string leaving) {
  // This must be a reference, or the four texts would go into a copy of the row.
  auto& line = card_.Dakoku.at(h).at(r);
  line[kArrivalColumn] = std::move(arrival);
  line[kGoingOutColumn] = std::move(going_out);
  line[kComingBackColumn] = std::move(coming_back);
  line[kLeavingColumn] = std::move(leaving);
  return *this;
}

// The empty texts also clear a going out and coming back set earlier for the same row.
CardBuilder& CardBuilder::Day(int h, int r, std::string arrival, std::string leaving) {
  return Stamps(h, r, std::move(arrival), "", "", std::move(leaving));
}

CardBuilder& CardBuilder::Holiday(int h, int r) {
  card_.KyuHi.at(h).at(r) = 1;
  return *this;
}

CardBuilder& CardBuilder::Bands(const std::vector<std::string>& ends) {
  std::size_t i = 0;
  for (const std::string& end : ends) card_.Ti.at(i++) = end;
  // Slots beyond the given ends are blanked, so nothing remains of a longer earlier call.
  for (; i < card_.Ti.size(); ++i) card_.Ti[i] = "";
  return *this;
}

CardBuilder& CardBuilder::Standard(std::string start, std::string end) {
  card_.TeiST = std::move(start);
  card_.TeiEN = std::move(end);
  return *this;
}

CardBuilder& CardBuilder::Break(int b, std::string start, std::string end, bool paid) {
  card_.KyuST.at(b) = std::move(start);
  card_.KyuEN.at(b) = std::move(end);
  card_.KyuSi.at(b) = paid ? 1 : 0;
  return *this;
}

CardBuilder& CardBuilder::Rounding(int entry_step, int exit_step, int base) {
  card_.KuriFS = static_cast<std::int16_t>(entry_step);
  card_.KuriFE = static_cast<std::int16_t>(exit_step);
  card_.KijyuF = static_cast<std::int16_t>(base);
  return *this;
}

CardBuilder& CardBuilder::Deduction(int i, std::string name, int minutes) {
  card_.SajiNe.at(i) = std::move(name);
  card_.Saji.at(i) = static_cast<std::int16_t>(minutes);
  return *this;
}

CardBuilder& CardBuilder::Overtime(int rule, int after_worked, int after_clock) {
  // The flag is set along with the values, so no separate call is needed to switch the rule on.
  card_.ZanWariCHK = 1;
  card_.ZanWariOP = static_cast<std::int16_t>(rule);
  card_.ZanJitu = static_cast<std::int16_t>(after_worked);
  card_.ZanFun = static_cast<std::int16_t>(after_clock);
  return *this;
}

CardBuilder& CardBuilder::LateNight(int start, int end) {
  card_.SinWariCHK = 1;
  card_.SinWariST = static_cast<std::int16_t>(start);
  card_.SinWariEN = static_cast<std::int16_t>(end);
  return *this;
}

CardBuilder& CardBuilder::PayClass(int ku) {
  card_.ku = static_cast<std::int16_t>(ku);
  return *this;
}

}  // namespace rokuvane::testing
