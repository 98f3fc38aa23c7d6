#pragma once
// The employee's share of an insurance premium deducted from wages, in whole yen, by the
// company's rule (被保険者負担分の端数): the legal rule drops a fraction of 50 sen or less and
// takes more than 50 sen up to the next yen; truncation drops every fraction. Not the rounding of
// pay amounts (payroll/rounding.h), which follows the company's own choice for hourly pay.

#include <cstdint>

#include "store/company_settings.h"

namespace rokuvane {

// The share of exactly `numerator` / `denominator` yen (denominator above 0), rounded by
// `rounding` in integer arithmetic. A negative amount (only from damaged data) is rounded as its
// magnitude is, so that the rule is the same on both sides of 0.
std::int64_t RoundEmployeeShare(std::int64_t numerator, std::int64_t denominator,
                                ShareRounding rounding);

}  // namespace rokuvane
