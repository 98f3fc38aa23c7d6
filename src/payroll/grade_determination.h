#pragma once
// The 報酬月額 behind an employee's 標準報酬月額 from the cards paid to him: the average of April,
// May and June for the September grades (定時決定), and the average of the three months paid from
// a change of fixed pay for a change during the year (随時改定). A month counts only with enough
// payment base days (payroll/pay_base_days.h), as many as the rules' BaseDayRules ask. The
// grades themselves are looked up by the caller in the grade table in force.
//
// The pay of a month is the total pay (CardPayAmounts::TotalPay, commuting included) of every
// card paid in it: a card belongs to the month of its pay date.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "payroll/year_end_cards.h"
#include "store/insured_work.h"
#include "store/social_insurance_rules.h"

namespace rokuvane {

struct PaidMonth {
  int year = 0;
  int month = 0;         // of the pay date
  int cards = 0;         // cards paid in it; 0: nothing paid
  std::int64_t pay = 0;  // 報酬
  std::int64_t base_days = 0;
  bool counted = false;  // has the base days it needed

  bool operator==(const PaidMonth&) const = default;
};

struct PayAverage {
  std::array<PaidMonth, 3> months{};
  int required_days = 0;  // what a month needed
  int counted = 0;        // months counted
  // The counted months' pay over their number, the fraction of a yen dropped; none when no month
  // counted.
  std::optional<std::int64_t> average;

  bool operator==(const PayAverage&) const = default;
};

// 定時決定: April, May and June of `year`. A part-timer with no month of `days.regular` counts his
// months of `days.part_time`; with none of either the average is none, and the grade stays as it
// is.
PayAverage RegularDetermination(const std::vector<PaidCard>& cards, int year, InsuredWorkKind kind,
                                const BaseDayRules& days);

// A change of fixed pay: the fixed wage, the daily rate or an hourly band rate (Kyu) or the pay
// class differs from the card paid before. A change of class is neither raised nor lowered.
struct FixedPayChange {
  int year = 0;
  int month = 0;        // the first month paid at the new pay
  bool raised = false;  // the new figures are all at or above the old, one of them above
  bool lowered = false;
  // The three months paid from the change; `average` only when all three counted (each with
  // its `days.regular`, `days.short_time` for a short-time worker).
  PayAverage paid;

  bool operator==(const FixedPayChange&) const = default;
};

// Every change of fixed pay among `cards` (one employee's), in the order paid, whose first month
// is paid in `year`; the three months may run into the next year only as far as `cards` reach.
std::vector<FixedPayChange> FixedPayChanges(const std::vector<PaidCard>& cards, int year,
                                            InsuredWorkKind kind, const BaseDayRules& days);

}  // namespace rokuvane
