#pragma once
// nencho: the year-end adjustment (年末調整) of one employee from a JSON file of its inputs, or
// of a company's employees from their cards and declarations.

#include <ostream>
#include <span>
#include <string>

namespace rokuvane {

// A warning about the rules that answered goes to `err`.
int RunNencho(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace rokuvane
