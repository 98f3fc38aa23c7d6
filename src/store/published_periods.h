#pragma once
// How the published employment-insurance rates meet a company's Koyo.dat: the periods a new
// company starts with, the published periods a company's file lacks, and the file with them
// added (two oldest lines joined when it would hold more than ten).

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "store/company_settings.h"
#include "store/published_insurance.h"
#include "store/rate_files.h"

namespace rokuvane {

// The periods of Koyo.dat for a new company of `type`: the published periods, each joined to
// the one before when its share for the type is the same (the employee's share did not change
// then), the ten most recent; the first without a start, so that it covers everything before,
// each ending the day before the next starts, the newest without an end. None without published
// periods.
std::vector<RatePeriod> NewCompanyRatePeriods(const PublishedInsurance& published,
                                              BusinessType type);

// Whether the file holds exactly the new-company periods of a business type: a file the program
// wrote and nobody changed since. (Types with the same shares give the same file.)
bool HoldsNewCompanyPeriods(const std::vector<RatePeriod>& periods,
                            const PublishedInsurance& published);

// The published periods that a company's file lacks: those starting after the latest start date
// in the file (a blank start lies before every date), taken in order, leaving out a period whose
// share for `type` is the same as the share before it (the file's newest rate, or the previous
// period taken) and a period whose start `answered` says the operator has answered already. An
// empty file lacks nothing (start-up fills it first), nor does a file with a start that is
// neither blank nor a date, which is left as it is.
std::vector<PublishedPeriod> MissingPublishedPeriods(
    const std::vector<RatePeriod>& periods, const PublishedInsurance& published, BusinessType type,
    const std::function<bool(const CalendarDate& start)>& answered);

// What becomes of Koyo.dat when the company master is registered with a business type.
enum class TypeChangeStep {
  kKeep,     // nothing to do
  kRewrite,  // a new company's file, as the program wrote it: it takes the type's periods
  kAsk,      // the file is the published periods of another type: ask before it takes these
  kCheck,    // the type changed but the file was edited: the operator is asked to check it
};
struct TypeChangePlan {
  TypeChangeStep step = TypeChangeStep::kKeep;
  std::vector<RatePeriod> periods;  // for kRewrite and kAsk: the periods of the new type
};
// `periods` is the file, `stored_type` the type the settings held before, `new_company` true
// while the company master has never been registered.
TypeChangePlan PlanTypeChange(const std::vector<RatePeriod>& periods,
                              const PublishedInsurance& published, bool new_company,
                              BusinessType stored_type, BusinessType chosen_type);

struct AddedPeriods {
  std::vector<RatePeriod> periods;  // what the file is to hold
  int joined = 0;                   // how many times the two oldest lines were made one
};

// The file's periods with `added` after them, each starting "yyyy/mm/dd" with its share for
// `type`; the period before each ends the day before it starts, the last added has no end.
// While there would be more than ten lines, the two oldest become one: the older's start and
// rate over the span of both (the younger's end).
AddedPeriods AddPublishedPeriods(std::vector<RatePeriod> periods,
                                 const std::vector<PublishedPeriod>& added, BusinessType type);

}  // namespace rokuvane
