#pragma once
// The year-end adjustment as JSON: the inputs of one employee read from a document, and every
// figure of the result written.

#include <optional>
#include <string>
#include <vector>

#include "payroll/year_end.h"
#include "payroll/year_end_company.h"
#include "print/year_end_slip.h"
#include "tool/json_reader.h"
#include "tool/json_writer.h"

namespace rokuvane {

// The inputs of one employee with what the year-end forms print beside them, none of it needed
// by the computation: the employee's details (employee {code, name, kana, address,
// municipality, born, payment_kind, joined, left, minor, foreigner, died, disaster, otsu}), the
// name and kana of each person declared, the housing loan's breakdown (housing_loan {count,
// entries [{moved_in, kind, balance}]}) and the payer (payer {address, name, telephone,
// contact}). What is left out prints blank.
struct YearEndDocument {
  YearEndSlip slip;  // its input; the result is not read
  SlipPayer payer;
};

// Throws std::invalid_argument naming the field ("dependants[1].born: ...") for a member that is
// unknown, of the wrong kind or missing (year, pay and withheld are needed; the other amounts
// and flags are 0, false or none when left out, and each person needs born and income), a text
// with a control character, or a date of the employee outside what the year allows.
YearEndDocument ReadYearEndDocument(const JsonValue& document);
// Its inputs alone.
YearEndInput ReadYearEndInput(const JsonValue& document);

// The result as one JSON object (see the command's help for the keys).
std::string YearEndResultJson(const YearEndInput& input, const YearEndRules& rules,
                              const YearEndResult& result);
// The members of that object, written into an open object.
void WriteYearEndMembers(JsonWriter& json, const YearEndInput& input, const YearEndRules& rules,
                         const YearEndResult& result);

// One employee's adjustment from the cards, with what the cards gave.
struct EmployeeYearEndReport {
  EmployeeYearEnd adjustment;
  const YearEndRules& rules;
  int cards = 0;
  std::optional<CalendarDate> last_pay_date;
};
// Each as an object of code, name, cards, last_pay_date, social_insurance, last_pay_tax and the
// members above; an array of them when `as_array`, else the one object.
std::string EmployeeYearEndJson(const std::vector<EmployeeYearEndReport>& employees, bool as_array);

}  // namespace rokuvane
