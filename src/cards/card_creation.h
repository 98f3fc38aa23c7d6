#pragma once
// A card made from the masters: a new card of an employee's month (the company's card settings,
// the holiday marks of the employee's rules, the employee's snapshot), the snapshot taken again,
// and the card the card window opens for an employee and month.

#include <cstdint>
#include <functional>

#include "cards/insurance_basis.h"
#include "cards/pay_period.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "store/company_record.h"
#include "store/employee_record.h"

namespace rokuvane {

// The holiday marks the employee's rules give the days of a card of `month` (in year `year`)
// whose period has closing day `sime` and `dan` first-table rows; a new card starts with them.
HolidayMarks RuleHolidayMarks(const EmployeeRecord& employee, int year, int month, int sime,
                              int dan);
// A new card of `month` (in year `year`, the year folder's) for the employee as read from
// record `employee_record_no` of the employee master: the company's card settings, the
// holiday marks of the employee's rules and the employee's snapshot. Nothing is written.
// With `insurance`, the card also takes the employee's social-insurance snapshot
// (TakeInsuranceSnapshot); without, it holds none, as for typed amounts.
CardRecord CreateCard(const EmployeeRecord& employee, std::int64_t employee_record_no,
                      const CompanyRecord& company, std::int16_t month, int year,
                      const InsuranceMasters* insurance = nullptr);
// Takes the employee's snapshot again: stamps, company settings, names, adjustments and computed
// results stay; holiday marks of the employee's rules are added, never removed. When the
// employee's number of first-table rows differs from the card's, the day lines move with it, so
// that every stamp and mark stays on its day.
// With `insurance`, the social-insurance snapshot is taken again too; without, it stays as it is.
void RefreshSnapshot(CardRecord& card, const EmployeeRecord& employee,
                     std::int64_t employee_record_no, int year,
                     const InsuranceSnapshotSource* insurance = nullptr);
// The employee record was saved after the card's snapshot was taken.
bool MasterChangedSince(const CardRecord& card, const EmployeeRecord& employee);

// The card for an employee and month as the card window opens it: the stored card, or a new
// card when there is none or the stored one is blank (a blank card keeps its record number).
// Whether a stored card is blank is asked with the card CreateCard makes in its place, so that a
// card is rebuilt only when nothing the operator entered would be lost.
struct OpenedCard {
  CardRecord card;
  std::int64_t record_no = 0;
  bool stored = false;  // shown as stored, not made new from the masters
};
using CardIsBlankFn = std::function<bool(const CardRecord& stored, const CardRecord& rebuilt)>;
OpenedCard OpenCardForMonth(const CardFiles& files, const EmployeeRecord& employee,
                            std::int64_t employee_record_no, const CompanyRecord& company,
                            std::int16_t month, int year, const CardIsBlankFn& card_is_blank,
                            const InsuranceMasters* insurance = nullptr);

}  // namespace rokuvane
