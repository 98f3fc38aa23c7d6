#pragma once
// Builds time cards for tests: stamps by table and row as "HH:MM" texts (blank = no stamp), and
// the settings the day computation reads. Starts from an all-zero card, as a new card is.

#include <string>
#include <vector>

#include "store/card_record.h"

namespace rokuvane::testing {

class CardBuilder {
 public:
  // The four stamps of row r of table h; "" leaves a column blank.
  CardBuilder& Stamps(int h, int r, std::string arrival, std::string going_out,
                      std::string coming_back, std::string leaving);
  // A day without going out.
  CardBuilder& Day(int h, int r, std::string arrival, std::string leaving);
  CardBuilder& Holiday(int h, int r);

  // Time-band ends Ti(0..), the rest blank.
  CardBuilder& Bands(const std::vector<std::string>& ends);
  CardBuilder& Standard(std::string start, std::string end);
  CardBuilder& Break(int b, std::string start, std::string end, bool paid = false);
  // KuriFS, KuriFE (step indexes 0..5) and KijyuF.
  CardBuilder& Rounding(int entry_step, int exit_step, int base);
  // Unconditional deduction i: its name ("+..." at arrival, else at leaving) and minutes.
  CardBuilder& Deduction(int i, std::string name, int minutes);
  // ZanWariCHK on with the rule ZanWariOP and its ZanJitu / ZanFun minutes.
  CardBuilder& Overtime(int rule, int after_worked, int after_clock);
  // SinWariCHK on with the window SinWariST..SinWariEN in minutes.
  CardBuilder& LateNight(int start, int end);
  CardBuilder& PayClass(int ku);

  const CardRecord& Build() const { return card_; }

 private:
  CardRecord card_;
};

}  // namespace rokuvane::testing
