#pragma once
// The year-end adjustment as JSON: the inputs of one employee read from a document, and every
// figure of the result written.

#include <string>

#include "payroll/year_end.h"
#include "tool/json_reader.h"

namespace rokuvane {

// Throws std::invalid_argument naming the field ("dependants[1].born: ...") for a member that is
// unknown, of the wrong kind or missing (year, pay and withheld are needed; the other amounts
// and flags are 0, false or none when left out, and each person needs born and income).
YearEndInput ReadYearEndInput(const JsonValue& document);

// The result as one JSON object (see the command's help for the keys).
std::string YearEndResultJson(const YearEndInput& input, const YearEndRules& rules,
                              const YearEndResult& result);

}  // namespace rokuvane
